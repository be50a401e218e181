#pragma once

#include "ligne_journal.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <memory>

struct ReglagesJournal {
    // The computer's name in the files' names; empty: the host's name (QSysInfo::machineHostName()).
    QString machine;
    // Between two tries to reach the class folder while it cannot be written, and between two looks for a waiting
    // place left by a run that was stopped.
    std::chrono::milliseconds relance { 3000 };
    // The longest the destructor waits for the last rows to be delivered.
    std::chrono::milliseconds attenteFinale { 2000 };
};

// Keeps every answer of a class without loss, and never makes the window wait.
//
// enregistrer() is called on the window's thread and returns at once: the row is handed to a thread of the Journal,
// which appends it to a file of the waiting place, a folder of the computer's own disk given to the constructor
// (the caller passes a QStandardPaths location of the account), and asks the system to put it on the disk (fsync,
// FlushFileBuffers). Then another thread delivers it to the class folder, often a network share: it appends to the
// series' file there what that file lacks, has it put on the share's disk, and only then drops the waiting copy.
// A row handed over is so on the computer's disk within milliseconds, and survives the program being killed or the
// power going; it reaches the class folder as soon as the folder can be written.
//
// The waiting place:
//   ATTENTE/<class>/                        one folder per class folder: attenteDeLaClasse()
//   ATTENTE/<class>/<run>.lock              held (QLockFile) by the run of the program whose files these are
//   ATTENTE/<class>/<run>/<pupil>/<file>.csv
//                                           the rows not yet delivered of resultats/<pupil>/<file>.csv: the whole
//                                           file as it must be, header included; delivery appends what the class
//                                           folder's copy lacks, so delivering twice, or after a run killed half-way,
//                                           writes each row once.
// A run's files are delivered only by that run, or, once it is gone (killed, or stopped before the class folder came
// back), by the next run of the program in the same account for the same class folder, which holds its lock while
// it does. Two runs of one account never deliver the same file, and rows never go to another class than their own.
//
// While the class folder cannot be written (missing, read-only, full, the share gone), the rows wait, and delivery
// is tried again every ReglagesJournal::relance; etatChange() tells the window when that starts and ends. The
// delivering thread alone touches the class folder, so a share that hangs holds back neither the window nor the
// waiting place. The destructor first writes the rows still queued to the waiting place (the computer's own disk),
// then waits at most ReglagesJournal::attenteFinale for the last deliveries, and leaves what is not delivered
// waiting for the next run.
class Journal : public QObject {
    Q_OBJECT

public:
    Journal(const QString& dossierClasse, const QString& dossierAttente, QObject* parent = nullptr);
    Journal(const QString& dossierClasse, const QString& dossierAttente, const ReglagesJournal& reglages,
        QObject* parent = nullptr);
    ~Journal() override;

    // Keeps the row; returns at once. The pupil's name is kept as normaliserNom() makes it. A row without a pupil,
    // without a valid series start, or with a weighing number below 1 is refused (false) and kept nowhere. Rows of
    // one pupil and one series start go to one file, in the order given.
    bool enregistrer(const LigneJournal& ligne);

    // Whether the last try to write to the class folder worked; true until a try fails.
    bool dossierJoignable() const { return joignable_; }

    // The folder of the waiting place that holds the rows waiting for this class folder: a name made of the class
    // folder's absolute path as DossierClasse::nomDossierEleve() makes a name.
    static QString attenteDeLaClasse(const QString& dossierAttente, const QString& dossierClasse);

Q_SIGNALS:
    // The class folder could not be written (false), or can be again (true); sent on each change only.
    void etatChange(bool dossierJoignable);
    // A row given to enregistrer() is now on the computer's disk (one signal a row, in order).
    void ligneGardee();
    // Every row given so far, and every row left by an earlier run, is on the class folder: nothing waits.
    void toutLivre();

private:
    struct Prive;
    std::unique_ptr<Prive> d_;
    bool joignable_ = true;
};
