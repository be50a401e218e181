/*
 * Records, without widgets, what the exercise does to its window. The starting view is built from
 * the window's definition. After that, each operation first writes a line to journal, then checks
 * that the control's kind accepts it; if so it updates vue_, and otherwise it adds a line to
 * anomalies and leaves the view unchanged. Input boxes and messages copy the whole view, Text1 and
 * Err as they stand when they open. Input boxes are answered from the scripted queue first, then
 * once by horsScript, then by throwing ScriptEpuise.
 */
#include "fausse_fenetre.h"

#include "definition.h"
#include "etat.h"

#include <QDebug>

namespace {

bool valide(Controle c) { return existe(c); }

// Picture-bearing kinds: only these take donnerImage, effacerImage and definirHaut.
bool porteImage(Controle c)
{
    const Genre g = genreDe(c);
    return g == Genre::Image || g == Genre::Poids || g == Genre::Cellule || g == Genre::Porteur;
}

const char* texteBool(bool b) { return b ? "1" : "0"; }

} // namespace

// An index below zero marks a control outside any array, giving "Command1"; index 3 of boite gives
// "boite 3".
QString nomDe(Controle c)
{
    const std::string_view n = fiche(c.nom).nom;
    const QString nom = QString::fromLatin1(n.data(), qsizetype(n.size()));
    return c.index < 0 ? nom : QStringLiteral("%1 %2").arg(nom).arg(c.index);
}

QString texteCouleur(Couleur c) { return QStringLiteral("%1,%2,%3").arg(c.rouge).arg(c.vert).arg(c.bleu); }

namespace {

// The key list is the expected keys followed by the obtained ones, with duplicates dropped. A key
// missing from one map is reported with that map's default value, such as an empty string, false
// or 0.
template <typename Valeur>
QString differenceCarte(const char* quoi, const QMap<QString, Valeur>& attendu, const QMap<QString, Valeur>& obtenu)
{
    QStringList cles = attendu.keys() + obtenu.keys();
    cles.removeDuplicates();
    for (const QString& cle : cles) {
        if (!attendu.contains(cle) || !obtenu.contains(cle) || !(attendu.value(cle) == obtenu.value(cle))) {
            QString a, o;
            // QDebug quotes strings, so an empty text shows as "" rather than as nothing.
            QDebug(&a) << attendu.value(cle);
            QDebug(&o) << obtenu.value(cle);
            return QStringLiteral("%1 of %2: expected %3, got %4").arg(QLatin1String(quoi), cle, a, o);
        }
    }
    return {};
}

} // namespace

// The maps are compared in a fixed order, and the first non-empty message wins. The timer and the
// tab order are checked only once all maps agree.
QString difference(const Vue& attendu, const Vue& obtenu)
{
    for (const QString& d : {
             differenceCarte("image", attendu.image, obtenu.image),
             differenceCarte("visible", attendu.visible, obtenu.visible),
             differenceCarte("texte", attendu.texte, obtenu.texte),
             differenceCarte("couleurTexte", attendu.couleurTexte, obtenu.couleurTexte),
             differenceCarte("fond", attendu.fond, obtenu.fond),
             differenceCarte("haut", attendu.haut, obtenu.haut),
             differenceCarte("infobulle", attendu.infobulle, obtenu.infobulle),
             differenceCarte("legende", attendu.legende, obtenu.legende),
         }) {
        if (!d.isEmpty())
            return d;
    }
    if (attendu.minuterie != obtenu.minuterie)
        return QStringLiteral("timer running: expected %1").arg(texteBool(attendu.minuterie));
    if (attendu.premierTabulation != obtenu.premierTabulation)
        return QStringLiteral("first in the tab order: expected %1, got %2")
            .arg(attendu.premierTabulation, obtenu.premierTabulation);
    return {};
}

FausseFenetre::FausseFenetre()
{
    // The window's definition, then Form_Load, which puts Command1 first in the tab order.
    for (const DefinitionControle& d : definitionFenetre()) {
        const QString nom = nomDe(d.controle);
        // Every defined control gets a visibility and a tooltip entry, whatever its kind.
        vue_.visible[nom] = d.montre;
        vue_.infobulle[nom] = QString::fromUtf8(d.infobulle);
        switch (genreDe(d.controle)) {
        case Genre::Bouton:
            vue_.legende[nom] = QString::fromUtf8(d.texte);
            break;
        case Genre::Texte:
            vue_.texte[nom] = QString::fromUtf8(d.texte);
            // A text box with no colour in its definition records the text of a
            // default-constructed Couleur.
            vue_.couleurTexte[nom] = texteCouleur(d.couleurTexte.value_or(Couleur {}));
            break;
        case Genre::Image:
        case Genre::Poids:
        case Genre::Porteur:
        case Genre::Cellule:
            // A weight's picture is named after its weight, as two weights share one drawing.
            if (!d.image)
                vue_.image[nom] = QString();
            else if (d.controle.index >= 0)
                vue_.image[nom] = QStringLiteral("poids %1").arg(d.controle.index);
            else
                vue_.image[nom] = QString::fromUtf8(d.image);
            // Only picture-bearing controls get a height entry; haut() returns -1 for every other
            // control.
            vue_.haut[nom] = d.haut;
            if (d.couleurFond)
                vue_.fond[nom] = texteCouleur(*d.couleurFond);
            break;
        // Labels and frames keep only their visibility and tooltip.
        case Genre::Etiquette:
        case Genre::Cadre:
            break;
        }
    }
    vue_.premierTabulation = nomDe(controles::Command1);
}

// An anomaly reads, for example, "legende Text1". Returning false makes the caller skip the view
// change.
bool FausseFenetre::verifierGenre(Controle c, const char* operation, bool accepte)
{
    if (valide(c) && accepte)
        return true;
    anomalies << QStringLiteral("%1 %2").arg(QLatin1String(operation), nomDe(c));
    return false;
}

void FausseFenetre::definirLegende(Controle bouton, const QString& legende)
{
    // The journal line is written before the check, so it records rejected attempts too.
    journal << QStringLiteral("legende %1: %2").arg(nomDe(bouton), legende);
    if (verifierGenre(bouton, "legende", genreDe(bouton) == Genre::Bouton))
        vue_.legende[nomDe(bouton)] = legende;
}

void FausseFenetre::montrer(Controle c, bool visible)
{
    journal << QStringLiteral("montrer %1 %2").arg(nomDe(c), QLatin1String(texteBool(visible)));
    // Any existing control may be shown or hidden.
    if (verifierGenre(c, "montrer", true))
        vue_.visible[nomDe(c)] = visible;
}

void FausseFenetre::mettrePremierDansTabulation(Controle bouton)
{
    journal << QStringLiteral("premier %1").arg(nomDe(bouton));
    const Genre g = genreDe(bouton);
    // Only buttons and text boxes may head the tab order.
    if (verifierGenre(bouton, "premier", g == Genre::Bouton || g == Genre::Texte))
        vue_.premierTabulation = nomDe(bouton);
}

void FausseFenetre::donnerImage(Controle cible, Controle source)
{
    journal << QStringLiteral("donner %1 %2").arg(nomDe(cible), nomDe(source));
    // The && stops at a bad target, so the source is then neither checked nor reported.
    const bool bon = verifierGenre(cible, "donner (cible)", porteImage(cible))
        && verifierGenre(source, "donner (source)", porteImage(source));
    if (bon)
        vue_.image[nomDe(cible)] = vue_.image.value(nomDe(source));
}

void FausseFenetre::effacerImage(Controle c)
{
    journal << QStringLiteral("effacer %1").arg(nomDe(c));
    if (verifierGenre(c, "effacer", porteImage(c)))
        vue_.image[nomDe(c)] = QString();
}

void FausseFenetre::definirHaut(Controle c, int twips)
{
    journal << QStringLiteral("haut %1 %2").arg(nomDe(c)).arg(twips);
    if (verifierGenre(c, "haut", porteImage(c)))
        vue_.haut[nomDe(c)] = twips;
}

void FausseFenetre::definirFond(Controle c, Couleur couleur)
{
    journal << QStringLiteral("fond %1 %2").arg(nomDe(c), texteCouleur(couleur));
    if (verifierGenre(c, "fond", genreDe(c) == Genre::Cellule))
        vue_.fond[nomDe(c)] = texteCouleur(couleur);
}

void FausseFenetre::definirInfobulle(Controle c, const QString& texte)
{
    journal << QStringLiteral("infobulle %1: %2").arg(nomDe(c), texte);
    if (verifierGenre(c, "infobulle", true))
        vue_.infobulle[nomDe(c)] = texte;
}

void FausseFenetre::definirTexte(Controle c, const QString& texte)
{
    journal << QStringLiteral("texte %1: %2").arg(nomDe(c), texte);
    if (verifierGenre(c, "texte", genreDe(c) == Genre::Texte))
        vue_.texte[nomDe(c)] = texte;
}

void FausseFenetre::definirCouleurTexte(Controle c, Couleur couleur)
{
    journal << QStringLiteral("couleur %1 %2").arg(nomDe(c), texteCouleur(couleur));
    if (verifierGenre(c, "couleur", genreDe(c) == Genre::Texte))
        vue_.couleurTexte[nomDe(c)] = texteCouleur(couleur);
}

void FausseFenetre::activerMinuterie(bool active)
{
    journal << QStringLiteral("minuterie %1").arg(QLatin1String(texteBool(active)));
    // The timer takes no control, so it is never rejected.
    vue_.minuterie = active;
}

QString FausseFenetre::demanderTexte(
    const QString& invite, const QString& titre, const QString& propose, Placement placement)
{
    journal << QStringLiteral("demander: %1").arg(titre);
    // Text1, its colour and Err are read before the box is answered, as the pupil sees them behind
    // it.
    const QString text1 = vue_.texte.value(QStringLiteral("Text1"));
    const QString couleur = vue_.couleurTexte.value(QStringLiteral("Text1"));
    const QString err = vue_.texte.value(QStringLiteral("Err"));
    // Vue holds only value types, so this copy keeps the window as it stood when the box opened.
    demandes << Demande { invite, titre, propose, placement, text1, couleur, err, vue_ };
    // pendantDemande runs after the copy is taken, so its changes show in later boxes but not in
    // this one.
    if (pendantDemande)
        pendantDemande();
    // horsScriptServi_ is never reset, so horsScript answers at most one box for the object's
    // whole life.
    if (reponses_.isEmpty() && horsScript && !horsScriptServi_) {
        horsScriptServi_ = true;
        return horsScript(demandes.last());
    }
    if (reponses_.isEmpty()) {
        // The test runner reports a stray exception without its text.
        qWarning("input box \"%s\" opened with no answer left in the script", qPrintable(titre));
        throw ScriptEpuise("input box opened with no answer left in the script: " + titre.toStdString());
    }
    // The answers are taken first in, first out, in the order scripted.
    return reponses_.dequeue();
}

void FausseFenetre::afficherMessage(const QString& texte, const QString& titre, Icone icone)
{
    journal << QStringLiteral("message: %1").arg(texte);
    // Messages are never answered, so they neither consume the script nor throw.
    messages << Message { texte, titre, icone, vue_.texte.value(QStringLiteral("Text1")),
        vue_.couleurTexte.value(QStringLiteral("Text1")), vue_.texte.value(QStringLiteral("Err")), vue_ };
}
