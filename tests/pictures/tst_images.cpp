// The pictures carried by the program: sizes, indexed colours, transparency and palettes, at the natural size
// and in the sets drawn twice and three times finer for scaled screens ("name@2x.png", "name@3x.png").

#include <QImage>
#include <QList>
#include <QSet>
#include <QTest>

using Couleurs = QList<QRgb>;

// Three data-driven tests. For each one, the `_data` slot fills rows, and QTest then runs the slot
// of the same name without the suffix once per row.
class TestImages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyPictureHasItsSizeAndItsOwnIndexedColoursOnly_data();
    void everyPictureHasItsSizeAndItsOwnIndexedColoursOnly();
    void theDesktopIconsAreIndexedInTheWindowIconsColours_data();
    void theDesktopIconsAreIndexedInTheWindowIconsColours();
    void theSmallWeightKeepsItsPatternAtEveryScale_data();
    void theSmallWeightKeepsItsPatternAtEveryScale();
};

namespace {

// Whole QRgb values with alpha 255, compared exactly against what QImage::pixel returns. A pixel
// with any other alpha never matches one of them.
const QRgb presqueNoir = qRgb(8, 0, 0), brun = qRgb(181, 99, 0), vertVif = qRgb(64, 255, 64);
const QRgb jaune = qRgb(255, 255, 0), bleu = qRgb(0, 0, 255), blanc = qRgb(255, 255, 255);
const QRgb noir = qRgb(0, 0, 0), gris = qRgb(128, 128, 128), rougeSombre = qRgb(128, 0, 0);
const QRgb cyan = qRgb(0, 255, 255), jauneSombre = qRgb(128, 128, 0), vert = qRgb(0, 255, 0);
const QRgb rouge = qRgb(255, 0, 0);

// Sixteen evenly spaced greys. Since 17 * 15 = 255, entry 0 is black and entry 15 is white, the
// two colours the weights are required to use.
Couleurs seizeGris()
{
    Couleurs c;
    for (int g = 0; g < 16; ++g)
        c.append(qRgb(17 * g, 17 * g, 17 * g));
    return c;
}

// Every opaque grey, as a palette that admits any shade of grey but no tint.
Couleurs tousLesGris()
{
    Couleurs c;
    for (int g = 0; g < 256; ++g)
        c.append(qRgb(g, g, g));
    return c;
}

QString fichier(const QString& nom, int facteur)
{
    return facteur == 1 ? QStringLiteral(":/images/%1.png").arg(nom)
                        : QStringLiteral(":/images/%1@%2x.png").arg(nom).arg(facteur);
}

// An unreadable file yields a null image of size 0 by 0 and a warning, so the caller's size
// comparison fails rather than crashing.
QImage charger(const QString& fichier)
{
    QImage image(fichier);
    if (image.isNull())
        qWarning("cannot read %s", qPrintable(fichier));
    return image;
}

// The colours that the pixels show, transparency apart.
QSet<QRgb> couleursVisibles(const QImage& image, bool* transparence)
{
    QSet<QRgb> vues;
    *transparence = false;
    // Every pixel is read, so a 3x picture costs nine times as many reads as its natural size.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // For an indexed image, pixel() returns the colour-table entry for that index, alpha
            // included.
            const QRgb c = image.pixel(x, y);
            // A half-transparent pixel keeps its alpha, so that no opaque palette admits it.
            if (qAlpha(c) == 0)
                *transparence = true;
            else
                vues.insert(c);
        }
    return vues;
}

// True only for formats whose pixels are indices into a colour table: 8-bit, or 1-bit in either
// bit order.
bool indexee(const QImage& image)
{
    return image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono
        || image.format() == QImage::Format_MonoLSB;
}

// For example, qRgb(128, 0, 0) prints "(128, 0, 0, alpha 255)".
QString nomCouleur(QRgb c)
{
    return QStringLiteral("(%1, %2, %3, alpha %4)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)).arg(qAlpha(c));
}

// A failed QVERIFY2 or QCOMPARE returns from this helper only. The calling test then goes on to
// its next check, already marked failed.
void verifierCouleurs(
    const QImage& image, bool transparente, const Couleurs& permises, const Couleurs& requises, int maximum)
{
    QVERIFY2(indexee(image), "not an indexed picture");
    // maximum bounds the entries of the colour table, not the colours actually drawn.
    QVERIFY2(image.colorCount() <= maximum, qPrintable(QString::number(image.colorCount())));

    bool transparence = false;
    const QSet<QRgb> vues = couleursVisibles(image, &transparence);
    // Every colour seen must be allowed. Fully transparent pixels were set aside, so they never
    // need a palette entry.
    for (QRgb c : vues)
        QVERIFY2(
            permises.contains(c), qPrintable(QStringLiteral("colour %1 is not in the palette").arg(nomCouleur(c))));
    // Every required colour must appear in at least one pixel.
    for (QRgb c : requises)
        QVERIFY2(vues.contains(c), qPrintable(QStringLiteral("colour %1 is never used").arg(nomCouleur(c))));

    QCOMPARE(transparence, transparente);
    if (transparente) {
        // The background is the transparent colour: the corners show what lies behind.
        const int w = image.width() - 1, h = image.height() - 1;
        // w and h are the last column and row. In a 1 by 1 picture all four corners are the same
        // pixel.
        for (auto [x, y] : { std::pair { 0, 0 }, { w, 0 }, { 0, h }, { w, h } })
            QVERIFY2(qAlpha(image.pixel(x, y)) == 0, qPrintable(QStringLiteral("corner %1,%2").arg(x).arg(y)));
    }
}

} // namespace

// The rows are the cross product of 23 pictures and the factors 1, 2 and 3, giving 69 rows.
void TestImages::everyPictureHasItsSizeAndItsOwnIndexedColoursOnly_data()
{
    // clang-format off
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("facteur");
    // The test multiplies this by the factor, so 187 x 150 must be 561 x 450 at 3x.
    QTest::addColumn<QSize>("taille"); // at the natural size
    QTest::addColumn<bool>("transparente");
    QTest::addColumn<Couleurs>("permises");
    QTest::addColumn<Couleurs>("requises");
    QTest::addColumn<int>("maximum"); // entries of the colour table

    // Each picture is tested at the natural size and at 2x and 3x.
    struct Image {
        // The row label, combined with the factor into a name such as "weight 5 g, 2x".
        const char* cas;
        const char* nom;
        QSize taille;
        bool transparente;
        Couleurs permises, requises;
        int maximum;
    };
    std::vector<Image> images;

    // Both colours are allowed and both must be used: the scales are two-coloured plus
    // transparency.
    const Couleurs balance { presqueNoir, brun };
    images.push_back({ "neutral scale", "balance", { 187, 150 }, true, balance, balance, 256 });
    images.push_back({ "level scale on green", "equilibre", { 187, 150 }, false,
        { presqueNoir, brun, vertVif }, { presqueNoir, brun, vertVif }, 256 });
    images.push_back({ "scale tipped, plate too heavy", "trop", { 187, 150 }, true, balance, balance, 256 });
    images.push_back(
        { "scale tipped, plate too light", "manque", { 187, 150 }, true, balance, balance, 256 });
    images.push_back({ "package", "paquet", { 83, 87 }, true, { jaune, bleu }, { jaune, bleu }, 256 });
    images.push_back({ "plate", "plateau", { 71, 89 }, false, { brun, blanc }, { brun, blanc }, 256 });
    // Its exact pixel pattern is checked separately by theSmallWeightKeepsItsPatternAtEveryScale.
    images.push_back({ "small weight", "mini", { 8, 8 }, false, { gris, blanc }, { gris, blanc }, 256 });

    const struct {
        const char* ligne;
        const char* nom;
        QSize taille;
    } poids[] = {
        { "weight 500 g", "poids500", { 136, 231 } },
        { "weight 200 g", "poids200", { 114, 168 } },
        { "weight 100 g", "poids100", { 86, 120 } },
        { "weight 50 g", "poids50", { 66, 98 } },
        { "weight 20 g", "poids20", { 46, 73 } },
        { "weight 10 g", "poids10", { 29, 45 } },
        { "weight 5 g", "poids5", { 26, 40 } },
        { "weight 2 g", "poids2", { 21, 29 } },
        { "weight 1 g", "poids1", { 24, 18 } },
    };
    // Each weight may use any of the sixteen greys, must use black and white, and is opaque.
    for (const auto& p : poids)
        images.push_back({ p.ligne, p.nom, p.taille, false, seizeGris(), { noir, blanc }, 256 });

    const Couleurs icone { cyan, noir, rougeSombre };
    // The icons' tables are limited to 16 entries, against 256 for the other pictures.
    images.push_back({ "window icon", "icone_balance32", { 32, 32 }, false, icone, icone, 16 });
    const Couleurs feu { noir, gris, rougeSombre, jauneSombre, vert };
    images.push_back({ "start icon 32", "feu32", { 32, 32 }, true, feu, feu, 16 });
    images.push_back({ "start icon 16", "feu16", { 16, 16 }, true, feu, feu, 16 });
    const Couleurs stop { rouge, blanc };
    images.push_back({ "stop icon 32", "stop32", { 32, 32 }, true, stop, stop, 16 });
    images.push_back({ "stop icon 16", "stop16", { 16, 16 }, true, stop, stop, 16 });
    // The spanner admits any grey, but only black and white are required.
    images.push_back({ "spanner icon 32", "cle32", { 32, 32 }, true, tousLesGris(), { noir, blanc }, 16 });
    images.push_back({ "spanner icon 16", "cle16", { 16, 16 }, true, tousLesGris(), { noir, blanc }, 16 });

    for (const int facteur : { 1, 2, 3 })
        for (const Image& i : images)
            QTest::addRow("%s, %dx", i.cas, facteur)
                << QString::fromLatin1(i.nom) << facteur << i.taille << i.transparente << i.permises
                << i.requises << i.maximum;
    // clang-format on
}

// Each picture's size, its indexed colours (all used, no other), its transparency, one table at every scale.
void TestImages::everyPictureHasItsSizeAndItsOwnIndexedColoursOnly()
{
    QFETCH(QString, nom);
    QFETCH(int, facteur);
    QFETCH(QSize, taille);
    QFETCH(bool, transparente);
    QFETCH(Couleurs, permises);
    QFETCH(Couleurs, requises);
    QFETCH(int, maximum);

    const QImage image = charger(fichier(nom, facteur));
    // QSize times int scales both sides. At factor 3, the 8 by 8 small weight must be 24 by 24.
    QCOMPARE(image.size(), taille * facteur);
    verifierCouleurs(image, transparente, permises, requises, maximum);
    // The finer pictures keep the natural one's colour table, entry for entry.
    QCOMPARE(image.colorTable(), charger(fichier(nom, 1)).colorTable());
}

// Not carried by the program: the desktop's icon theme installs them beside it.
void TestImages::theDesktopIconsAreIndexedInTheWindowIconsColours_data()
{
    // clang-format off
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("taille");
    QTest::newRow("48 pixels") << "icone_balance48" << 48;
    QTest::newRow("256 pixels") << "icone_balance256" << 256;
    // clang-format on
}

// The desktop's larger icons: square, indexed, in the window icon's three colours.
void TestImages::theDesktopIconsAreIndexedInTheWindowIconsColours()
{
    QFETCH(QString, nom);
    QFETCH(int, taille);
    // DOSSIER_IMAGES must expand to a string literal, since it is joined to "/%1.png" at compile
    // time. These files come from disk, not from the resources.
    const QImage image = charger(QStringLiteral(DOSSIER_IMAGES "/%1.png").arg(nom));
    QCOMPARE(image.size(), QSize(taille, taille));
    const Couleurs icone { cyan, noir, rougeSombre };
    // The large icons must be opaque, use exactly the window icon's three colours, and have at
    // most 16 table entries.
    verifierCouleurs(image, false, icone, icone, 16);
}

void TestImages::theSmallWeightKeepsItsPatternAtEveryScale_data()
{
    // clang-format off
    QTest::addColumn<int>("facteur");
    QTest::newRow("natural size") << 1;
    QTest::newRow("2x") << 2;
    QTest::newRow("3x") << 3;
    // clang-format on
}

// Finer, each of its pixels is a block of the finer picture's pixels.
void TestImages::theSmallWeightKeepsItsPatternAtEveryScale()
{
    QFETCH(int, facteur);
    // '#' stands for grey and '.' for white. The top row has two grey pixels in the middle, above
    // a wider grey body.
    const char* const motif[]
        = { "...##...", ".######.", ".######.", ".######.", ".######.", ".######.", ".######.", ".######." };
    const QImage image = charger(fichier(QStringLiteral("mini"), facteur));
    // If the size is wrong, QCOMPARE returns here, so the loop below never indexes the motif out
    // of range.
    QCOMPARE(image.size(), QSize(8, 8) * facteur);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            QVERIFY2(image.pixel(x, y) == (motif[y / facteur][x / facteur] == '#' ? gris : blanc),
                qPrintable(QStringLiteral("pixel %1,%2").arg(x).arg(y)));
}

// A GUI-less application is enough, since QImage reads and inspects pictures without widgets.
QTEST_GUILESS_MAIN(TestImages)
#include "tst_images.moc"
