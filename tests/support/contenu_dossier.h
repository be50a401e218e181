#pragma once

#include <QDir>
#include <QDirIterator>
#include <QString>
#include <QStringList>

// Every entry under a folder, hidden ones included, as paths relative to it, sorted: what a test compares to say
// that a folder holds exactly what it should, or nothing.
inline QStringList contenuDe(const QString& dossier)
{
    QStringList r;
    QDirIterator it(
        dossier, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        r.append(QDir(dossier).relativeFilePath(it.next()));
    r.sort();
    return r;
}
