#pragma once

#include "format_journal.h"

#include <QList>
#include <QString>

struct Resultats {
    QList<LigneJournal> lignes; // file by file, in the order of their paths, each file's rows in its order
    QList<ProblemeLecture> problemes; // what could not be read, file by file
};

// Reads every journal file under DOSSIER/resultats/ (every *.csv at any depth; a spreadsheet's lock file "~$…" is
// skipped). A damaged file, or one edited by hand, gives its problems, each with the file and the line, and every
// row that could be read, of that file and the others. It never writes a file. The pupil is the one named in each
// row: the folders' names are not read.
//
// Reading 67,000 rows takes a fraction of a second from a local disk, longer from a share: the teacher's window may
// call lire() from a thread of its own; a LecteurResultats holds no state between calls.
class LecteurResultats {
public:
    explicit LecteurResultats(QString dossierClasse);

    Resultats lire() const;

private:
    QString dossierClasse_;
};
