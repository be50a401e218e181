#pragma once

#include "journal.h"

#include <QLockFile>
#include <QString>

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

// The journal's inner parts: what its threads share, and the delivering thread. Internal to the journal.

// What the Journal, its writing thread and its delivering thread share. The delivering thread may outlive the
// Journal (a share that hangs at its end): it holds this by a shared pointer, and the Journal empties the callbacks
// before it goes.
struct Partage {
    Partage(QString classe, QString attente, quint32 tirage, ReglagesJournal reglages);

    const QString classe; // the class folder
    const QString attente; // the waiting place's folder for this class
    const quint32 tirage; // this run's random number, in its files' names
    const QString jeton; // the same, as 8 hexadecimal digits: this run's folder and lock in the waiting place
    const ReglagesJournal reglages;

    // Held while a file of this run's waiting folder is written, read or removed, and for the fields below.
    std::mutex verrou;
    std::condition_variable reveil;
    bool travail = false; // rows were kept since the last delivery
    bool arret = false; // the Journal is going: one last delivery, then the end
    bool fini = false; // the delivering thread is done
    std::function<void(bool)> etat; // the class folder became reachable or not
    std::function<void()> toutLivre;
    // This run's lock in the waiting place, taken with its first row.
    std::unique_ptr<QLockFile> verrouRun;

    QString dossierRun() const;
};

// The delivering thread's body: delivers the waiting files of this run and of the runs that are gone, then waits
// for rows or for the next try, until the Journal stops it.
void livrer(std::shared_ptr<Partage> partage);

// Where this run delivered a file to, and how much of it: a file the class folder holds as it was left needs not be
// read again to be known as the mirror's start.
struct DejaLivre {
    int rang = 0; // 1 for <name>.csv, 2 for <name>_2.csv...; 0: not known
    qint64 taille = -1;
};

// Delivers a mirror (a whole journal file, as it must be) to resultats/<relatif> of the class folder: appends what the
// file there lacks, and has it put on disk. Should that file hold something else than the mirror's start (edited
// by hand), the mirror goes to <name>_2.csv, <name>_3.csv... instead. False when the class folder cannot be written.
// With dejaLivre, what an earlier delivery left is trusted when the file still has the size it left, and updated.
bool livrerMiroir(
    const QString& classe, const QString& relatif, const QByteArray& miroir, DejaLivre* dejaLivre = nullptr);
