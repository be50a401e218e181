/*
 * Puts written bytes and new folder entries on the disk with each platform's call, and builds
 * folder paths one level at a time. creerChemin recurses up to the first folder that exists, then
 * creerDossier makes each level on the way down and syncs its parent's entry.
 */
#include "disque.h"

#include <QDir>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

bool synchroniser(QFile& fichier)
{
    // Qt's buffer is written first, or the sync would miss the bytes still held in it.
    if (!fichier.flush())
        return false;
    const int descripteur = fichier.handle();
    // A file that is not open has no descriptor and cannot be synced.
    if (descripteur < 0)
        return false;
#if defined(Q_OS_WIN)
    return ::_commit(descripteur) == 0;
#elif defined(Q_OS_MACOS)
    // fsync leaves the bytes in the drive's cache on macOS.
    return ::fcntl(descripteur, F_FULLFSYNC) == 0 || ::fsync(descripteur) == 0;
#else
    return ::fsync(descripteur) == 0;
#endif
}

void synchroniserDossier([[maybe_unused]] const QString& dossier)
{
#ifndef Q_OS_WIN
    const int descripteur = ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descripteur < 0)
        return;
    ::fsync(descripteur);
    ::close(descripteur);
#endif
}

bool creerDossier(const QString& parent, const QString& nom)
{
    QDir dossier(parent);
    if (!dossier.exists())
        return false;
    if (dossier.mkdir(nom)) {
        synchroniserDossier(parent);
        return true;
    }
    // Another program may have made it in the meantime.
    return QFileInfo(dossier.filePath(nom)).isDir();
}

bool creerChemin(const QString& chemin)
{
    const QFileInfo info(QDir::cleanPath(chemin));
    if (info.isDir())
        return true;
    const QString parent = info.absolutePath();
    // At the root the parent is the path itself, so a missing root stops the recursion here.
    if (parent == info.absoluteFilePath())
        return false;
    return creerChemin(parent) && creerDossier(parent, info.fileName());
}
