/*
 * Draws a pupil's series as two stacked line charts with QPainter: the yield on top and the errors
 * below, one point a series, left to right. It also builds the matching text for a screen reader.
 * dispositionGraphique splits the area into the two data rectangles, using only the font's line
 * height. dessinerGraphique gathers the values and scales each panel with axe and pasGraduation.
 * It then draws the panels through panneau and writes the series numbers underneath.
 * GraphiqueSeries keeps the series given to definir, refreshes its accessible name and
 * description, and repaints by calling dessinerGraphique with its own palette and font.
 */
#include "graphique.h"

#include "modeles.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// The step between two marks of an axis, 1, 2 or 5 times a power of ten, so that at most `marques` steps cover
// `maximum`; never below `plusPetit` (errors are whole).
double pasGraduation(double maximum, int marques, double plusPetit)
{
    // With a maximum of zero or less, every value is zero. The step is then plusPetit or 1,
    // whichever is larger, so std::log10 never sees zero and the axis still has one step.
    if (maximum <= 0)
        return std::max(plusPetit, 1.0);
    const double brut = maximum / std::max(marques, 1);
    // puissance is the largest power of ten not above brut. Example: maximum 12 with 5 marks gives
    // brut 2.4 and puissance 1, so 1 and 2 are too small and the step is 5.
    const double puissance = std::pow(10.0, std::floor(std::log10(brut)));
    // This is kept when none of 1, 2 and 5 reaches brut. Example: brut 7.4 with puissance 1 gives
    // a step of 10.
    double pas = puissance * 10;
    for (double facteur : { 1.0, 2.0, 5.0 }) {
        if (puissance * facteur >= brut) {
            pas = puissance * facteur;
            break;
        }
    }
    // The floor is 0.01 for the yield and 1 for the errors, so the error scale never shows
    // fractional marks.
    return std::max(pas, plusPetit);
}

struct Axe {
    double maximum;
    double pas;
};

Axe axe(double plusGrand, double hauteur, double ligne, double plusPetitPas)
{
    // One mark fits in each 1.6 lines of height, with at least one. Example: a height of 200 with
    // lines of 20 gives 6 marks.
    const int marques = std::max(1, int(hauteur / (1.6 * ligne)));
    const double pas = pasGraduation(plusGrand, marques, plusPetitPas);
    // The top of the axis is rounded up to a whole number of steps. The 1e-9 keeps an exact
    // multiple from climbing one step through rounding. Example: 12 with a step of 5 gives
    // ceil(2.4) × 5 = 15. It is at least one step, so ordonnee never divides by zero.
    return { std::max(pas, std::ceil(plusGrand / pas - 1e-9) * pas), pas };
}

double abscisse(const QRectF& zone, qsizetype i, qsizetype n)
{
    // Each series sits at the centre of its own slot, one of n equal slots. Example: width 400 and
    // n 4 put series 0 at left + 50; n must not be zero.
    return zone.left() + (double(i) + 0.5) * zone.width() / double(n);
}

double ordonnee(const QRectF& zone, double valeur, const Axe& a)
{
    // Zero is drawn at the bottom and a.maximum at the top. Because axe rounds the maximum up past
    // every value, the points stay inside the zone.
    return zone.bottom() - valeur / a.maximum * zone.height();
}

enum class Forme { Rond, Carre };

void marque(QPainter& p, QPointF centre, double rayon, Forme forme)
{
    if (forme == Forme::Rond)
        p.drawEllipse(centre, rayon, rayon);
    else
        p.drawRect(QRectF(centre.x() - rayon, centre.y() - rayon, 2 * rayon, 2 * rayon));
}

// The caller must pass a non-empty list, since the slot width divides by its size.
void panneau(QPainter& p, const QRectF& zone, const QList<double>& valeurs, const Axe& a, const QColor& couleur,
    Forme forme, const QString& titre, const QPalette& palette, const QFontMetricsF& fm)
{
    const double ligne = fm.height();
    const qsizetype n = valeurs.size();

    // The grid and the scale.
    p.setPen(QPen(palette.color(QPalette::Mid), std::max(1.0, ligne / 16)));
    // The half-step slack keeps the floating sum v += pas from missing the top line. Lines are
    // drawn from 0 up to a.maximum inclusive.
    for (double v = 0; v <= a.maximum + a.pas / 2; v += a.pas) {
        const double y = ordonnee(zone, v, a);
        p.drawLine(QPointF(zone.left(), y), QPointF(zone.right(), y));
    }
    p.drawLine(zone.topLeft(), zone.bottomLeft());
    p.setPen(palette.color(QPalette::Text));
    for (double v = 0; v <= a.maximum + a.pas / 2; v += a.pas) {
        const double y = ordonnee(zone, v, a);
        // Labels are right-aligned in a box ten lines wide that ends a third of a line left of the
        // zone. This uses the margin that dispositionGraphique keeps for "00,00".
        const QRectF place(zone.left() - 10 * ligne - ligne / 3, y - ligne / 2, 10 * ligne, ligne);
        p.drawText(place, Qt::AlignRight | Qt::AlignVCenter, ecriture::nombre(v));
    }

    // The title, after a mark of the same shape and colour as the points.
    const double rayonLegende = ligne / 4;
    p.setPen(QPen(palette.color(QPalette::Text), std::max(1.0, ligne / 14)));
    p.setBrush(couleur);
    // The legend mark sits above the zone's top-left corner, in the band that the layout leaves
    // above each panel.
    marque(p, QPointF(zone.left() + rayonLegende, zone.top() - ligne * 0.75), rayonLegende, forme);
    p.setBrush(Qt::NoBrush);
    const double largeurTitre = zone.width() - 3 * rayonLegende;
    // The title starts after the mark and is elided with "…" when it is wider than the panel.
    p.drawText(QRectF(zone.left() + 3 * rayonLegende, zone.top() - ligne * 1.35, largeurTitre, ligne),
        Qt::AlignLeft | Qt::AlignVCenter, fm.elidedText(titre, Qt::ElideRight, largeurTitre));

    // The points, joined from one series to the next.
    const double largeurSerie = zone.width() / double(n);
    // Mark radius is 0.3 of a slot, kept between a tenth and a quarter of a line. Example: slots
    // of 10 and lines of 20 give 3, inside the bounds 2 to 5.
    const double rayon = std::clamp(largeurSerie * 0.3, ligne / 10, ligne / 4);
    QPolygonF trace;
    for (qsizetype i = 0; i < n; ++i)
        trace << QPointF(abscisse(zone, i, n), ordonnee(zone, valeurs[i], a));
    // The line is drawn first and the marks over it, each outlined in Base, so every point stands
    // out from the line.
    p.setPen(QPen(couleur, std::max(1.0, ligne / 10), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(trace);
    p.setPen(QPen(palette.color(QPalette::Base), std::max(0.5, ligne / 24)));
    p.setBrush(couleur);
    for (const QPointF& point : std::as_const(trace))
        marque(p, point, rayon, forme);
    p.setBrush(Qt::NoBrush);
}

} // namespace

// A left margin of "00,00" plus one line holds the scale. The layout leaves 1.6 lines above for
// the first title, 2.4 lines below for the numbers and caption, and 2 lines between panels. What
// remains goes 60 % to the yield and 40 % to the errors. Example: a height of 400 with lines of 20
// leaves 280, so 168 and 112. Sizes too small give zero, not negative, extents.
DispositionGraphique dispositionGraphique(const QRectF& zone, const QFont& police, const QPaintDevice* appareil)
{
    const QFontMetricsF fm(police, appareil);
    const double ligne = fm.height();
    const double gauche = zone.left() + fm.horizontalAdvance(QStringLiteral("00,00")) + ligne;
    const double droite = zone.right() - ligne;
    const double haut = zone.top() + 1.6 * ligne;
    const double bas = zone.bottom() - 2.4 * ligne;
    const double entre = 2 * ligne;
    const double utile = std::max(0.0, bas - haut - entre);
    const double largeur = std::max(0.0, droite - gauche);
    const QRectF rendement(gauche, haut, largeur, utile * 0.6);
    const QRectF erreurs(gauche, rendement.bottom() + entre, largeur, utile * 0.4);
    return { rendement, erreurs };
}

void dessinerGraphique(
    QPainter& p, const QRectF& zone, const QList<BilanSerie>& series, const QPalette& palette, const QFont& police)
{
    // Every state change is undone by the restore calls, the early return included.
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(police);
    p.fillRect(zone, palette.color(QPalette::Base));
    const QFontMetricsF fm(police, p.device());
    const double ligne = fm.height();

    // Without series only the placeholder is drawn, which also keeps panneau from dividing by
    // zero.
    if (series.isEmpty()) {
        p.setPen(palette.color(QPalette::PlaceholderText));
        p.drawText(zone, Qt::AlignCenter, QStringLiteral("Pas encore de série."));
        p.restore();
        return;
    }

    const DispositionGraphique d = dispositionGraphique(zone, police, p.device());
    QList<double> rendements;
    QList<double> erreurs;
    double rendementMax = 0;
    double erreursMax = 0;
    // The maxima start at 0, so the axes always begin at zero.
    for (const BilanSerie& s : series) {
        rendements << s.rendement;
        erreurs << s.erreurs;
        rendementMax = std::max(rendementMax, s.rendement);
        erreursMax = std::max(erreursMax, double(s.erreurs));
    }
    panneau(p, d.rendement, rendements, axe(rendementMax, d.rendement.height(), ligne, 0.01),
        palette.color(QPalette::Highlight), Forme::Rond, QStringLiteral("Rendement (pesées réussies par minute)"),
        palette, fm);
    panneau(p, d.erreurs, erreurs, axe(erreursMax, d.erreurs.height(), ligne, 1), palette.color(QPalette::Text),
        Forme::Carre, QStringLiteral("Erreurs"), palette, fm);

    // The series' numbers under the errors, spaced so that they never touch.
    const qsizetype n = series.size();
    // Each label gets the width of the largest number plus one line of gap. Example: a width of
    // 400 and a place of 40 give 10 marks; 37 series then give brut 3.7, so a step of 5.
    const double place = fm.horizontalAdvance(QString::number(n)) + ligne;
    const int marques = std::max(1, int(d.erreurs.width() / place));
    const auto pas = qsizetype(std::max(1.0, pasGraduation(double(n), marques, 1)));
    p.setPen(palette.color(QPalette::Text));
    // The first label is 1. The first jump is pas − 1, so later labels fall on multiples of the
    // step: 1, 5, 10, 15 for a step of 5. A step of 1 labels every series.
    for (qsizetype numero = 1; numero <= n; numero += (numero == 1 && pas > 1 ? pas - 1 : pas)) {
        const double x = abscisse(d.erreurs, numero - 1, n);
        p.drawText(QRectF(x - 2 * ligne, d.erreurs.bottom() + ligne / 4, 4 * ligne, ligne), Qt::AlignCenter,
            QString::number(numero));
    }
    const QString legende = QStringLiteral("Séries, de la plus ancienne à la plus récente");
    p.drawText(QRectF(d.erreurs.left(), d.erreurs.bottom() + 1.3 * ligne, d.erreurs.width(), ligne), Qt::AlignCenter,
        fm.elidedText(legende, Qt::ElideRight, d.erreurs.width()));
    p.restore();
}

// Values come in the series' order, yields through ecriture::nombre and errors as whole numbers,
// each list joined by " ; ".
QString descriptionGraphique(const QList<BilanSerie>& series)
{
    if (series.isEmpty())
        return QStringLiteral("Pas encore de série.");
    QStringList rendements;
    QStringList erreurs;
    for (const BilanSerie& s : series) {
        rendements << ecriture::nombre(s.rendement);
        erreurs << QString::number(s.erreurs);
    }
    return QStringLiteral("Rendement par série : %1. Erreurs par série : %2.")
        .arg(rendements.join(QStringLiteral(" ; ")), erreurs.join(QStringLiteral(" ; ")));
}

GraphiqueSeries::GraphiqueSeries(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("graphique"));
    setFocusPolicy(Qt::TabFocus);
    // An empty pupil name with no series gives the general accessible name and the placeholder
    // description from the start.
    definir({}, {});
}

// The list is replaced, not merged. update only schedules a repaint, so the accessible texts
// change before the picture does.
void GraphiqueSeries::definir(const QString& eleve, QList<BilanSerie> series)
{
    series_ = std::move(series);
    setAccessibleName(eleve.isEmpty()
            ? QStringLiteral("Graphique du rendement et des erreurs")
            : QStringLiteral("Graphique du rendement et des erreurs de %1, série après série").arg(eleve));
    setAccessibleDescription(descriptionGraphique(series_));
    update();
}

// The widget's rectangle and font are the ones paintEvent uses, so these areas match what is
// painted.
DispositionGraphique GraphiqueSeries::disposition() const { return dispositionGraphique(QRectF(rect()), font(), this); }

// The preferred size is 36 × 20 lines, so it scales with the font.
QSize GraphiqueSeries::sizeHint() const
{
    const int ligne = fontMetrics().height();
    return { 36 * ligne, 20 * ligne };
}

// Below 20 × 14 lines the two panels and their margins would get cramped.
QSize GraphiqueSeries::minimumSizeHint() const
{
    const int ligne = fontMetrics().height();
    return { 20 * ligne, 14 * ligne };
}

void GraphiqueSeries::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    dessinerGraphique(p, QRectF(rect()), series_, palette(), font());
}
