#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

// The class list, DOSSIER/eleves.txt: one first name a line, in UTF-8. Reading it ignores a byte order mark, blank
// lines and the blanks around a name, accepts CR LF and LF line ends, and keeps the first of two lines that give one
// name (names compare as normaliserNom makes them); the order of the file is kept. It is written back in UTF-8
// with a byte order mark and CR LF line ends (what Windows' Notepad reads best), atomically: a reader sees the old
// list or the new one, never half of one.
class ListeClasse {
public:
    ListeClasse() = default;

    // The names of a text: the file's bytes, or a list pasted into the teacher's window.
    static ListeClasse depuisTexte(QByteArrayView utf8);
    static ListeClasse depuisTexte(const QString& texte);

    // The list in a file. A missing file in an existing folder is an empty list (a new class); a missing folder or
    // a file that cannot be read gives nothing, and the reason in French in *erreur.
    static std::optional<ListeClasse> lire(const QString& fichier, QString* erreur = nullptr);
    // Replaces the file at once and whole (QSaveFile); false, and the reason in French in *erreur, on failure, the
    // old file then left as it was.
    bool ecrire(const QString& fichier, QString* erreur = nullptr) const;
    QByteArray enTexte() const;

    const QStringList& noms() const { return noms_; }
    qsizetype taille() const { return noms_.size(); }
    bool contient(const QString& nom) const;

    // Adds a name at the end; false when it is blank or already in the list.
    bool ajouter(const QString& nom);
    // Adds each line of a pasted text, as a file's lines are read; returns how many were new.
    int ajouterTexte(const QString& texte);
    // Removes the pupil; false when the name is not in the list.
    bool retirer(const QString& nom);

    friend bool operator==(const ListeClasse& a, const ListeClasse& b) { return a.noms_ == b.noms_; }

private:
    QStringList noms_; // normalised, in the file's order
    QSet<QString> presents_;
};
