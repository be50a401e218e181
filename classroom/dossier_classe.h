#pragma once

#include <QDateTime>
#include <QString>

// What a class folder holds, named in one place:
//
//   DOSSIER/eleves.txt        the class list (ListeClasse): one first name a line.
//   DOSSIER/enseignant.ini    the teacher's code, as a random salt and a slow hash (CodeEnseignant); absent when
//                             the class has no code.
//   DOSSIER/reglages.ini      what the teacher set for the exercise (lireReglages); absent when nothing is set.
//   DOSSIER/resultats/<pupil>/<start>_<machine>_<run>.csv
//                             the answers (Journal), one file per series and per run of the program:
//     <pupil>    the pupil's folder: nomDossierEleve() of the name, never the name as typed;
//     <start>    the series' start in local time, yyyyMMdd-HHmmss;
//     <machine>  the computer's name, made safe the same way;
//     <run>      8 hexadecimal digits drawn at random by each run of the program.
//   So no file is ever written by two programs, even for one pupil on two computers at once, and a series' rows
//   stay together. The pupil's real name is in every row: a reader never trusts a path.
//
// Erasing a pupil's results is erasing their folder under resultats/; erasing the class's, erasing resultats/.
class DossierClasse {
public:
    explicit DossierClasse(QString racine);

    const QString& racine() const { return racine_; }
    QString listeEleves() const;
    QString codeEnseignant() const;
    QString reglages() const;
    QString resultats() const;
    // The folder of a pupil's results, under resultats/.
    QString dossierEleve(const QString& eleve) const;

    // The one path component a pupil's name becomes. ASCII letters and digits of the name (accents dropped, other
    // characters replaced by '_'), at most 40 of them, then '_' and 12 hexadecimal digits of a hash of the
    // normalised name (normaliserNom): two names never share a folder, the same pupil always has the same one, and
    // the result is valid on Windows and Linux (no reserved device name, no dot, no trailing blank, 53 characters at
    // most). A name with no such letter gives "eleve_" and the hash.
    static QString nomDossierEleve(const QString& eleve);
    // A computer's name made a safe part of a file name: ASCII letters, digits and '-', at most 30; "poste" if none.
    static QString nomMachine(const QString& machine);
    // The file name of a series' rows: <start>_<machine>_<run>.csv, the start written in its own offset's time.
    static QString nomFichierSerie(const QDateTime& debutSerie, const QString& machine, quint32 tirage);

private:
    QString racine_;
};

// Whether a file of the class folder is a CSV file, as Windows names them: ".csv" in any case. Compared by hand, not
// through a name filter: a filter is a regular expression, whose compiled code each thread keeps until it ends, and
// the threads that read and deliver rows end as they please (on Windows a thread's compiled code has crashed there).
inline bool estCsv(const QString& nomFichier)
{
    return nomFichier.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
}

// A name as the class compares names: blanks around it removed, Unicode canonical composition (NFC), so that "Léa"
// typed with a combining accent and "Léa" pasted from a list are one pupil.
QString normaliserNom(const QString& nom);
