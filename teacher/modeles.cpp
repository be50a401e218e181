/*
 * Writes numbers, percentages, dates and durations the French way. It also serves two Qt table
 * models: ModeleClasse, one row a pupil, and ModeleSeries, one row a series. Each model is filled
 * through definir, which resets it whole; views then read it through rowCount, columnCount, data
 * and headerData. data answers per role: text to show, a raw value under roleTri to sort by, and
 * alignment. For the class table it also gives the italics, grey, tooltips and screen-reader texts
 * of pupils without series. The static texte, titre and explication give the same texts without a
 * model instance.
 */
#include "modeles.h"

#include <QBrush>
#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QPalette>

#include <cmath>
#include <limits>

namespace ecriture {

namespace {

    // A French locale without thousand separators is built each time, so the output never depends
    // on the computer's language.
    QLocale francais()
    {
        QLocale l(QLocale::French, QLocale::France);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        return l;
    }

    // The value is rounded half away from zero to the given decimals and written with a comma.
    // Trailing zeros are then dropped, then a bare comma. Example: 2.5 with 2 decimals gives
    // "2,50", then "2,5"; 3.004 gives "3,00", then "3". With 0 decimals nothing is cut, so "10"
    // keeps its zero.
    QString arrondi(double valeur, int decimales)
    {
        const double facteur = std::pow(10.0, decimales);
        const double v = std::round(valeur * facteur) / facteur;
        QString texte = francais().toString(v, 'f', decimales);
        if (decimales > 0) {
            while (texte.endsWith(QLatin1Char('0')))
                texte.chop(1);
            if (texte.endsWith(QLatin1Char(',')))
                texte.chop(1);
        }
        return texte;
    }

} // namespace

QString nombre(double valeur, int decimales) { return arrondi(valeur, decimales); }

// The no-break space keeps the sign on the same line as the number: 66.67 gives "66,7 %".
QString pourcentage(double valeur) { return arrondi(valeur, 1) + QStringLiteral("\u00a0%"); }

QString date(const QDateTime& instant)
{
    // An invalid instant gives an empty string. A valid one is shown in local time.
    return instant.isValid() ? instant.toLocalTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")) : QString();
}

QString duree(qint64 secondes)
{
    // Under a minute, seconds only: 45 gives "45 s". Otherwise seconds are padded to two digits:
    // 245 gives "4 min 05 s". Negative values take the first branch.
    if (secondes < 60)
        return QStringLiteral("%1 s").arg(secondes);
    return QStringLiteral("%1 min %2 s").arg(secondes / 60).arg(secondes % 60, 2, 10, QLatin1Char('0'));
}

} // namespace ecriture

namespace {

// A pupil has played once at least one series is counted.
bool aJoue(const BilanEleve& e) { return e.series > 0; }

QString pasEncoreJoue(const BilanEleve& e) { return QStringLiteral("%1 n'a pas encore joué.").arg(e.eleve); }

QString horsListe(const BilanEleve& e)
{
    return QStringLiteral("%1 n'est plus dans la liste de la classe ; ses résultats restent.").arg(e.eleve);
}

// A header of two words on two lines, so that the columns are as narrow as their figures.
QString surDeuxLignes(QString titre)
{
    // Only the first space becomes a line break, and a leading space is left as is. "Meilleur
    // rendement" becomes "Meilleur" above "rendement".
    const qsizetype espace = titre.indexOf(QLatin1Char(' '));
    if (espace > 0)
        titre[espace] = QLatin1Char('\n');
    return titre;
}

// Never-played pupils sort before everyone on the figures they have none of.
constexpr double aucuneValeur = -1;

} // namespace

ModeleClasse::ModeleClasse(QObject* parent)
    : QAbstractTableModel(parent)
{
}

// A full reset makes every attached view drop its rows and selection and read the model again.
void ModeleClasse::definir(QList<BilanEleve> eleves)
{
    beginResetModel();
    eleves_ = std::move(eleves);
    endResetModel();
}

// The search is linear on the exact name, and the first match wins.
int ModeleClasse::ligneDe(const QString& eleve) const
{
    for (qsizetype i = 0; i < eleves_.size(); ++i) {
        if (eleves_[i].eleve == eleve)
            return int(i);
    }
    return -1;
}

// For a pupil who never played, the ratios and yields stay blank, while the counts show 0. The
// date cell says so in words. A pupil no longer on the class list keeps the row, with a suffix on
// the name.
QString ModeleClasse::texte(const BilanEleve& e, int colonne)
{
    const bool joue = aJoue(e);
    switch (colonne) {
    case Eleve:
        return e.dansLaListe ? e.eleve : QStringLiteral("%1 (hors de la liste)").arg(e.eleve);
    case Series:
        return QString::number(e.series);
    case Reussies:
        return QString::number(e.reussies);
    case Erreurs:
        return QString::number(e.erreurs);
    case Reussite:
        return joue ? ecriture::pourcentage(e.reussite) : QString();
    case MeilleurRendement:
        return joue ? ecriture::nombre(e.meilleurRendement) : QString();
    case DernierRendement:
        return joue ? ecriture::nombre(e.dernierRendement) : QString();
    case DerniereSeance:
        return joue ? ecriture::date(e.derniereSeance) : QStringLiteral("pas encore joué");
    case ErreursTypiques:
        // This column shows the glissements count.
        return QString::number(e.glissements);
    default:
        return {};
    }
}

QString ModeleClasse::titre(int colonne)
{
    switch (colonne) {
    case Eleve:
        return QStringLiteral("Élève");
    case Series:
        return QStringLiteral("Séries");
    case Reussies:
        return QStringLiteral("Pesées réussies");
    case Erreurs:
        return QStringLiteral("Erreurs");
    case Reussite:
        return QStringLiteral("Réussite");
    case MeilleurRendement:
        return QStringLiteral("Meilleur rendement");
    case DernierRendement:
        return QStringLiteral("Dernier rendement");
    case DerniereSeance:
        return QStringLiteral("Dernière séance");
    case ErreursTypiques:
        return QStringLiteral("Erreurs typiques");
    default:
        return {};
    }
}

QString ModeleClasse::explication(int colonne)
{
    switch (colonne) {
    case Eleve:
        return QStringLiteral("Le prénom de l'élève, tel que la liste de la classe le donne.");
    case Series:
        return QStringLiteral("Le nombre de séries jouées.");
    case Reussies:
        return QStringLiteral("Le nombre de pesées réussies : les réponses justes.");
    case Erreurs:
        return QStringLiteral("Le nombre de réponses fausses, « Annuler » compris.");
    case Reussite:
        return QStringLiteral("Les réponses justes parmi toutes les réponses données, en pourcentage.");
    case MeilleurRendement:
        return QStringLiteral("Le meilleur rendement d'une série : les pesées réussies par minute.");
    case DernierRendement:
        return QStringLiteral("Le rendement de la dernière série : les pesées réussies par minute.");
    case DerniereSeance:
        return QStringLiteral("Le début de la dernière série jouée.");
    case ErreursTypiques:
        return QStringLiteral("Les réponses fausses d'un élève qui a presque réussi : la réponse diffère de la "
                              "masse du paquet d'exactement un poids posé sur le plateau (un poids oublié, ou compté "
                              "deux fois), ou elle est dix fois trop grande ou trop petite (un chiffre de trop, ou "
                              "un de moins).");
    default:
        return {};
    }
}

// A valid parent is a cell, and cells have no children, so the model stays a flat table.
int ModeleClasse::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(eleves_.size()); }

int ModeleClasse::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : NombreColonnes; }

QVariant ModeleClasse::data(const QModelIndex& index, int role) const
{
    // Rows past the end give an empty value rather than reading outside the list.
    if (!index.isValid() || index.row() >= eleves_.size())
        return {};
    const BilanEleve& e = eleves_[index.row()];
    const int colonne = index.column();
    const bool joue = aJoue(e);

    switch (role) {
    case Qt::DisplayRole:
        return texte(e, colonne);
    // Sort values are the raw figures, not their text, so 10 follows 9. A missing figure is −1. A
    // missing date is the smallest qint64, so in ascending order those pupils come first; a played
    // pupil with an invalid date is treated the same way.
    case roleTri:
        switch (colonne) {
        case Eleve:
            return e.eleve;
        case Series:
            return e.series;
        case Reussies:
            return e.reussies;
        case Erreurs:
            return e.erreurs;
        case Reussite:
            return joue ? e.reussite : aucuneValeur;
        case MeilleurRendement:
            return joue ? e.meilleurRendement : aucuneValeur;
        case DernierRendement:
            return joue ? e.dernierRendement : aucuneValeur;
        case DerniereSeance:
            return joue && e.derniereSeance.isValid() ? e.derniereSeance.toMSecsSinceEpoch()
                                                      : std::numeric_limits<qint64>::min();
        case ErreursTypiques:
            return e.glissements;
        default:
            return {};
        }
    case Qt::TextAlignmentRole:
        // Names line up at the start of the text and figures at the end, both following the layout
        // direction.
        return colonne == Eleve ? QVariant(Qt::AlignLeading | Qt::AlignVCenter)
                                : QVariant(Qt::AlignTrailing | Qt::AlignVCenter);
    case Qt::FontRole:
        // Every cell of a never-played pupil's row is italic, not only the name.
        if (!joue) {
            QFont italique;
            italique.setItalic(true);
            return italique;
        }
        return {};
    case Qt::ForegroundRole:
        if (!joue)
            return QGuiApplication::palette().brush(QPalette::PlaceholderText);
        return {};
    case Qt::ToolTipRole:
        // The first case that applies gives the tooltip: never played, then off the list, then the
        // explanation on the typical-errors column only.
        if (!joue)
            return pasEncoreJoue(e);
        if (!e.dansLaListe)
            return horsListe(e);
        if (colonne == ErreursTypiques)
            return QStringLiteral("%1 erreur(s) typique(s). %2").arg(e.glissements).arg(explication(colonne));
        return {};
    case Qt::AccessibleTextRole:
        // The grey italics cannot be heard, so a screen reader hears the fact beside the name.
        if (colonne == Eleve && !joue)
            return QStringLiteral("%1, n'a pas encore joué").arg(texte(e, colonne));
        return texte(e, colonne);
    case Qt::AccessibleDescriptionRole:
        if (!joue)
            return QStringLiteral("n'a pas encore joué");
        if (!e.dansLaListe)
            return horsListe(e);
        return {};
    default:
        return {};
    }
}

QVariant ModeleClasse::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers keep the base class's behaviour.
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Shown headers break onto two lines, while screen readers get the one-line title. Tooltips
    // and descriptions give the column's explanation.
    if (role == Qt::DisplayRole)
        return surDeuxLignes(titre(section));
    if (role == Qt::AccessibleTextRole)
        return titre(section);
    if (role == Qt::ToolTipRole || role == Qt::AccessibleDescriptionRole)
        return explication(section);
    return {};
}

ModeleSeries::ModeleSeries(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void ModeleSeries::definir(QList<BilanSerie> series)
{
    beginResetModel();
    series_ = std::move(series);
    endResetModel();
}

// A valid parent gives no rows, as in the class table.
int ModeleSeries::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(series_.size()); }

int ModeleSeries::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : NombreColonnes; }

QVariant ModeleSeries::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= series_.size())
        return {};
    const BilanSerie& s = series_[index.row()];
    // Shown and spoken text are the same. The number is the model row plus one, so it follows the
    // order given to definir, not a view's sort.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        switch (index.column()) {
        case Numero:
            return QString::number(index.row() + 1);
        case Debut:
            return ecriture::date(s.debut);
        case Reussies:
            return QString::number(s.reussies);
        case Erreurs:
            return QString::number(s.erreurs);
        case Duree:
            return ecriture::duree(s.duree);
        case Rendement:
            return ecriture::nombre(s.rendement);
        default:
            return {};
        }
    }
    if (role == roleTri) {
        switch (index.column()) {
        case Numero:
            // The sort value for the number is an integer, so series 10 sorts after 9.
            return index.row() + 1;
        case Debut:
            return s.debut.toMSecsSinceEpoch();
        case Reussies:
            return s.reussies;
        case Erreurs:
            return s.erreurs;
        case Duree:
            return s.duree;
        case Rendement:
            return s.rendement;
        default:
            return {};
        }
    }
    // Every column, the date included, is aligned to the end of the text.
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignTrailing | Qt::AlignVCenter);
    return {};
}

QVariant ModeleSeries::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Here only horizontal text and tooltips are answered; every other role and orientation goes
    // to the base class.
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    // Only the duration and yield headers have a tooltip; the others return nothing.
    if (role == Qt::ToolTipRole) {
        if (section == Duree)
            return QStringLiteral("Le temps passé à peser et à calculer, sans les pauses entre deux pesées.");
        if (section == Rendement)
            return QStringLiteral("Les pesées réussies par minute de la série.");
        return {};
    }
    switch (section) {
    case Numero:
        return QStringLiteral("Série");
    case Debut:
        return QStringLiteral("Début");
    case Reussies:
        // The line break is written in the text to keep this column narrow.
        return QStringLiteral("Pesées\nréussies");
    case Erreurs:
        return QStringLiteral("Erreurs");
    case Duree:
        return QStringLiteral("Durée");
    case Rendement:
        return QStringLiteral("Rendement");
    default:
        return {};
    }
}
