#pragma once

#include "ligne_journal.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// The journal's CSV files, as a French spreadsheet opens them: ';' between fields, UTF-8 with a byte order mark,
// CR LF line ends, fields quoted as RFC 4180 says (those holding ';', '"', CR or LF, quotes doubled), and one header
// line:
//
//   élève;série;pesée;masse du paquet (g);poids sur le plateau;réponse;résultat;secondes;code
//
//   série                 the series' start, ISO 8601 with its offset: 2026-12-13T14:05:09+01:00
//   poids sur le plateau  the weights largest first, joined by '+': 200+100+20+5
//   réponse               the text as typed, empty for Cancel
//   résultat              juste or faux
//   secondes              whole seconds from the weighing's start to the answer
//   code                  the common series' code the packages were drawn from; empty without one (and a file
//                         written before this column has none)
//
// A value that a spreadsheet would run as a formula (one starting with '=', '+', '-', '@', a tab or a carriage
// return) is written after a "'" and read back without it, so "-5" typed reads back "-5"; a value starting with "'"
// followed by one of those, or by another "'", takes one more "'" the same way.
//
// The reader also takes a file without a byte order mark and LF line ends (a file saved again by a spreadsheet), and
// columns in another order, found by their names in the header, and ignores columns it does not know (a teacher's
// notes, or a column added by a later version). It guesses nothing: a line it cannot read whole (a field missing or
// too many, a value of the wrong form, a truncated last line left by a program stopped while writing) is reported
// with its number and left out, and the other lines are read.
//
// A new column: a field of LigneJournal, and a row of the column table in format_journal.cpp, which says how it is
// written and read and what files written before it give.

// The start of every file: the byte order mark and the header line.
QByteArray enteteJournal();
// One row, ended by CR LF.
QByteArray ligneCsv(const LigneJournal& ligne);

enum class GenreProbleme {
    FichierIllisible, // could not be opened or read
    EnteteInconnu, // not a journal's header: the file is not read
    LigneTronquee, // the last line stops before its end
    LigneMalFormee, // a quoted field not closed where it should be, a quote inside an unquoted field, a lone CR
    NombreDeChamps, // more or fewer fields than the header has
    ValeurInvalide, // a field whose value has the wrong form
};

struct ProblemeLecture {
    QString fichier; // relative to the class folder when read by LecteurResultats
    int ligne = 0; // the first line of the row, from 1; 0 for the whole file
    GenreProbleme genre = GenreProbleme::ValeurInvalide;
    QString explication; // in French, for the teacher

    friend bool operator==(const ProblemeLecture&, const ProblemeLecture&) = default;
};

struct LectureJournal {
    QList<LigneJournal> lignes;
    QList<ProblemeLecture> problemes;
};

// Reads a journal file's bytes; fichier only names the file in the problems.
LectureJournal lireJournal(QByteArrayView contenu, const QString& fichier);

// The length of contenu up to the end of its last complete row (outside quotes, a line end closes a row): what
// stays when a truncated last row is cut off.
qsizetype finDerniereLigne(QByteArrayView contenu);
