#pragma once

#include "consignes.h"

#include <QString>
#include <QStringList>

#include <chrono>

// What the teacher set for the class, kept in DOSSIER/reglages.ini: a plain INI file, UTF-8, that a teacher or an
// administrator may also write by hand. Every key may be left out, and then the exercise is as without a class:
//
//   [classe]
//   code=CE2A              letters and digits, case ignored: every pupil draws the same packages
//   maximum=500            the package's largest mass, 2 to 1000 (read as the "Changer" box reads it)
//   chronometre=cache      or visible: whether the pupils see the chronometer and the yield
//   pesees_par_serie=10    1 to 100: the right answers that end a series
//
// Blank lines and lines starting with ';' or '#' are comments. The pupil's program only reads the file; the
// teacher's window writes it whole.
struct ReglagesClasse {
    QString code; // upper case; empty for none
    Consignes consignes;

    friend bool operator==(const ReglagesClasse&, const ReglagesClasse&) = default;
};

// The longest code: short enough to be read aloud and typed by a class.
inline constexpr int longueurMaxCode = 16;

// The code as kept: blanks around it removed, upper case; empty when it is not 1 to longueurMaxCode ASCII letters
// and digits.
QString codeNormalise(const QString& code);

// Reads the file. A missing file is a class without presets. Whatever cannot be used (a line or a key the program
// does not know, a value out of range, a file that cannot be read) is said in messages, in French, one a setting,
// and that setting keeps its default; the rest is used. The file is never written.
ReglagesClasse lireReglages(const QString& chemin, QStringList* messages = nullptr);

// The same, as the pupil's program reads it at start: a class folder on a share that hangs must not keep the pupil
// waiting. A reading that takes longer than `delai` is left to finish on its own, and every preset keeps its
// default, which messages says.
ReglagesClasse lireReglagesPrudemment(
    const QString& chemin, std::chrono::milliseconds delai, QStringList* messages = nullptr);

// The file's text for these presets: only the keys that differ from the defaults.
QByteArray texteReglages(const ReglagesClasse& reglages);
// Writes the file whole (through a temporary file, so that a pupil's program never reads half of it).
bool ecrireReglages(const QString& chemin, const ReglagesClasse& reglages);
