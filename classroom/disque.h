#pragma once

#include <QFile>
#include <QString>

// Putting on the disk what was written, so that it survives the power going: the file's bytes, and the folder's
// entry of a file or folder just created. Internal to the journal.

// Flushes Qt's buffer, then asks the system to write the file's bytes to its disk (fsync; _commit, that is
// FlushFileBuffers, on Windows; F_FULLFSYNC on macOS).
bool synchroniser(QFile& fichier);

// Writes a folder's entries to its disk, after a file or folder was created in it. POSIX only: Windows has no such
// call, and its file systems keep their entries with the file. A file system that refuses it (some network shares
// do) is not an error.
void synchroniserDossier(const QString& dossier);

// Creates the folder `nom` inside `parent`, which must exist (so that a share that is not mounted never gets a
// folder made in its place), and puts its entry on disk. True when the folder exists afterwards.
bool creerDossier(const QString& parent, const QString& nom);

// Creates every missing folder of the path, each entry put on disk. True when the folder exists afterwards.
bool creerChemin(const QString& chemin);
