#pragma once

#include "ligne_journal.h"
#include "statistiques.h"

#include <QByteArray>
#include <QList>
#include <QString>

// What the teacher takes away from the window: the class table and every answer as CSV files that a French
// spreadsheet opens as the journal's own (';' between fields, UTF-8 with a byte order mark, CR LF, fields quoted as
// RFC 4180 says, a value that a spreadsheet would run as a formula written after a "'"), and a PDF report for a
// parents' meeting.

// One field, quoted and made safe as the journal's files write theirs.
QByteArray champCsv(const QString& valeur);
// The class table, one row a pupil, the figures as the window shows them.
QByteArray tableauClasseCsv(const QList<BilanEleve>& eleves);
// Every answer read, in the journal's own format, in one file.
QByteArray reponsesCsv(const QList<LigneJournal>& lignes);

// Replaces the file whole, or leaves it as it was (QSaveFile); false and the reason in French on failure.
bool ecrireFichier(const QString& fichier, const QByteArray& contenu, QString* erreur = nullptr);

// An A4 report: the class table on the first page, then one page a pupil with their figures and their plot.
bool ecrireRapportPdf(
    const QString& fichier, const QString& nomClasse, const QList<BilanEleve>& eleves, QString* erreur = nullptr);
