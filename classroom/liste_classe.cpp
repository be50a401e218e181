/*
 * Reads and writes the class list. Bytes lose a leading byte order mark and become text, and each
 * line goes to ajouter, which keeps a name only when normaliserNom leaves it non-empty and it is
 * not yet in presents_. noms_ keeps the order and presents_ the lookup; ajouter and retirer change
 * both, so they hold the same names. Writing builds a byte order mark and CR LF lines, and
 * QSaveFile replaces the file.
 */
#include "liste_classe.h"

#include "dossier_classe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

ListeClasse ListeClasse::depuisTexte(QByteArrayView utf8)
{
    if (utf8.startsWith("\xEF\xBB\xBF"))
        utf8 = utf8.sliced(3);
    return depuisTexte(QString::fromUtf8(utf8));
}

ListeClasse ListeClasse::depuisTexte(const QString& texte)
{
    ListeClasse liste;
    liste.ajouterTexte(texte);
    return liste;
}

std::optional<ListeClasse> ListeClasse::lire(const QString& fichier, QString* erreur)
{
    QFile f(fichier);
    if (!f.exists()) {
        // A missing file in an existing folder is a new class: an empty list, with *erreur left
        // untouched.
        if (QFileInfo(QFileInfo(fichier).absolutePath()).isDir())
            return ListeClasse {};
        if (erreur)
            *erreur = QStringLiteral("Le dossier de la classe est introuvable : %1").arg(QFileInfo(fichier).path());
        return std::nullopt;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        if (erreur)
            *erreur = QStringLiteral("La liste de la classe ne peut pas être lue : %1").arg(f.errorString());
        return std::nullopt;
    }
    const QByteArray contenu = f.readAll();
    // readAll can stop part way, so error() is checked to keep a half-read file from passing as
    // the whole list.
    if (f.error() != QFileDevice::NoError) {
        if (erreur)
            *erreur = QStringLiteral("La liste de la classe ne peut pas être lue : %1").arg(f.errorString());
        return std::nullopt;
    }
    return depuisTexte(QByteArrayView(contenu));
}

QByteArray ListeClasse::enTexte() const
{
    QByteArray texte("\xEF\xBB\xBF");
    for (const QString& nom : noms_) {
        texte += nom.toUtf8();
        texte += "\r\n";
    }
    return texte;
}

bool ListeClasse::ecrire(const QString& fichier, QString* erreur) const
{
    QSaveFile f(fichier);
    const QByteArray texte = enTexte();
    // When any step fails, commit is never reached or fails itself, and QSaveFile leaves the old
    // file as it was.
    if (!f.open(QIODevice::WriteOnly) || f.write(texte) != texte.size() || !f.commit()) {
        if (erreur)
            *erreur = QStringLiteral("La liste de la classe ne peut pas être enregistrée : %1").arg(f.errorString());
        return false;
    }
    return true;
}

bool ListeClasse::contient(const QString& nom) const { return presents_.contains(normaliserNom(nom)); }

bool ListeClasse::ajouter(const QString& nom)
{
    const QString normalise = normaliserNom(nom);
    if (normalise.isEmpty() || presents_.contains(normalise))
        return false;
    presents_.insert(normalise);
    noms_.append(normalise);
    return true;
}

int ListeClasse::ajouterTexte(const QString& texte)
{
    int nouveaux = 0;
    // Every line, blank ones included, goes to ajouter, which refuses blank and repeated names, so
    // they are not counted.
    for (QStringView ligne : QStringView(texte).tokenize(u'\n')) {
        // trimmed() takes off the CR of a CR LF line end; a byte order mark starts each file pasted after another.
        if (ligne.startsWith(QChar(0xFEFF)))
            ligne = ligne.sliced(1);
        if (ajouter(ligne.toString()))
            ++nouveaux;
    }
    return nouveaux;
}

bool ListeClasse::retirer(const QString& nom)
{
    const QString normalise = normaliserNom(nom);
    if (!presents_.remove(normalise))
        return false;
    // presents_ holds each name once, so noms_ does too, and removeOne takes out its only copy.
    noms_.removeOne(normalise);
    return true;
}
