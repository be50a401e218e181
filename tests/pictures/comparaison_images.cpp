#include "comparaison_images.h"

#include <QRect>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

QString couleur(QRgb c) { return QStringLiteral("#%1").arg(c, 8, 16, QLatin1Char('0')); }

// The smoothing of letters' edges, where another FreeType hints a stem a pixel over or smooths it with other grey
// levels. A pixel may differ only as another blend of an edge beside it, seen from both pictures: within `rayon`
// pixels of it, each picture must hold two colours at least `contrasteBord` levels apart in a channel such that the
// other picture's pixel lies within `ecartMelange` levels of the line between them (between them, or beyond either
// by at most `debordMelange` of their difference: a stem darker, a fringe lighter). And no more pixels may differ so
// than `partBords` of those that lie near an edge in the expected picture. So a pixel that differs away from any edge
// (a control moved by two pixels or more), where an edge has gone (a control or a text missing), in another hue (a
// control or a text recoloured), or edges moved everywhere, differ. A control moved by one pixel passes, as a stem
// hinted a pixel over does: the exact comparison is the one that sees it.
constexpr int rayon = 2;
constexpr int contrasteBord = 48;
constexpr double ecartMelange = 24;
constexpr double debordMelange = 0.5;
constexpr double partBords = 0.10;

using Voisins = std::array<QRgb, (2 * rayon + 1) * (2 * rayon + 1)>;

// The colours of the picture within `rayon` pixels of (x, y), without repeats.
int voisins(const QImage& image, int x, int y, Voisins& v)
{
    int n = 0;
    for (int j = std::max(0, y - rayon); j <= std::min(image.height() - 1, y + rayon); ++j) {
        const auto* ligne = reinterpret_cast<const QRgb*>(image.constScanLine(j));
        for (int i = std::max(0, x - rayon); i <= std::min(image.width() - 1, x + rayon); ++i) {
            if (std::find(v.begin(), v.begin() + n, ligne[i]) == v.begin() + n)
                v[n++] = ligne[i];
        }
    }
    return n;
}

std::array<double, 4> canaux(QRgb c)
{
    return { double(qRed(c)), double(qGreen(c)), double(qBlue(c)), double(qAlpha(c)) };
}

int contraste(QRgb a, QRgb b)
{
    return std::max({ std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
        std::abs(qAlpha(a) - qAlpha(b)) });
}

bool auBord(const Voisins& v, int n)
{
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (contraste(v[i], v[j]) >= contrasteBord)
                return true;
        }
    }
    return false;
}

// The largest difference in a channel between c and the nearest point of the line from a to b, taken from
// `debordMelange` before a to as far beyond b.
double ecartAuMelange(QRgb c, QRgb a, QRgb b)
{
    const auto pc = canaux(c);
    const auto pa = canaux(a);
    const auto pb = canaux(b);
    double produit = 0;
    double longueur = 0;
    for (int k = 0; k < 4; ++k) {
        produit += (pc[k] - pa[k]) * (pb[k] - pa[k]);
        longueur += (pb[k] - pa[k]) * (pb[k] - pa[k]);
    }
    const double t = longueur > 0 ? std::clamp(produit / longueur, -debordMelange, 1 + debordMelange) : 0.0;
    double ecart = 0;
    for (int k = 0; k < 4; ++k)
        ecart = std::max(ecart, std::abs(pc[k] - (pa[k] + t * (pb[k] - pa[k]))));
    return ecart;
}

bool melange(QRgb c, const Voisins& v, int n)
{
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (contraste(v[i], v[j]) >= contrasteBord && ecartAuMelange(c, v[i], v[j]) <= ecartMelange)
                return true;
        }
    }
    return false;
}

qsizetype pixelsAuBord(const QImage& image)
{
    qsizetype n = 0;
    Voisins v;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (auBord(v, voisins(image, x, y, v)))
                ++n;
        }
    }
    return n;
}

QString format(QImage::Format f) { return QString::number(int(f)); }

} // namespace

Comparaison comparerImages(const QImage& a, const QImage& b, Tolerance tolerance)
{
    Comparaison resultat;
    if (a.size() != b.size()) {
        resultat.ecart
            = QStringLiteral("%1x%2 pixels, not %3x%4").arg(b.width()).arg(b.height()).arg(a.width()).arg(a.height());
        return resultat;
    }
    const bool indexees = a.format() == QImage::Format_Indexed8 || b.format() == QImage::Format_Indexed8;
    if (indexees) {
        if (a.format() != b.format()) {
            resultat.ecart = QStringLiteral("format %1, not %2").arg(format(b.format()), format(a.format()));
            return resultat;
        }
        if (a.colorTable() != b.colorTable()) {
            const auto pa = a.colorTable();
            const auto pb = b.colorTable();
            QString ecart = QStringLiteral("%1 colours against %2").arg(pb.size()).arg(pa.size());
            for (qsizetype i = 0; i < std::min(pa.size(), pb.size()); ++i) {
                if (pa[i] != pb[i]) {
                    ecart = QStringLiteral("entry %1 is %2, not %3").arg(i).arg(couleur(pb[i]), couleur(pa[i]));
                    break;
                }
            }
            resultat.ecart = QStringLiteral("another palette: %1").arg(ecart);
            return resultat;
        }
    }
    const bool lissage = tolerance == Tolerance::LissageDesLettres && !indexees;
    const QImage ca = indexees ? a : a.convertToFormat(QImage::Format_ARGB32);
    const QImage cb = indexees ? b : b.convertToFormat(QImage::Format_ARGB32);
    qsizetype refuses = 0;
    QRect zone;
    QStringList premiers;
    Voisins v;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const uint va = indexees ? uint(ca.pixelIndex(x, y)) : ca.pixel(x, y);
            const uint vb = indexees ? uint(cb.pixelIndex(x, y)) : cb.pixel(x, y);
            if (va == vb)
                continue;
            ++resultat.differents;
            if (lissage) {
                if (melange(vb, v, voisins(ca, x, y, v)) && melange(va, v, voisins(cb, x, y, v))) {
                    ++resultat.toleres;
                    continue;
                }
            }
            ++refuses;
            zone |= QRect(x, y, 1, 1);
            if (premiers.size() < 5) {
                premiers << (indexees
                        ? QStringLiteral("(%1,%2) index %3, not %4").arg(x).arg(y).arg(vb).arg(va)
                        : QStringLiteral("(%1,%2) %3, not %4").arg(x).arg(y).arg(couleur(vb), couleur(va)));
            }
        }
    }
    QStringList ecarts;
    if (refuses > 0) {
        ecarts << QStringLiteral("%1 pixels differ%2, within x %3..%4, y %5..%6; first: %7")
                      .arg(refuses)
                      .arg(lissage ? QStringLiteral(" otherwise than at a letter's edge") : QString())
                      .arg(zone.left())
                      .arg(zone.right())
                      .arg(zone.top())
                      .arg(zone.bottom())
                      .arg(premiers.join(QStringLiteral("; ")));
    }
    if (lissage && resultat.toleres > 0) {
        const auto bords = pixelsAuBord(ca);
        const auto plafond = qsizetype(double(bords) * partBords);
        if (resultat.toleres > plafond) {
            ecarts << QStringLiteral("%1 pixels differ at letters' edges, more than %2 (%3 % of the %4 pixels "
                                     "near an edge)")
                          .arg(resultat.toleres)
                          .arg(plafond)
                          .arg(partBords * 100)
                          .arg(bords);
        }
    }
    resultat.memes = ecarts.isEmpty();
    resultat.ecart = ecarts.join(QStringLiteral("; "));
    return resultat;
}
