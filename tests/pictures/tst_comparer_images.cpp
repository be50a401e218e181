// The comparison of two pictures of the window, exact and with letters smoothed otherwise. Its fixture is one
// weighing grabbed twice on the same day: by the Linux build (captures/linux.png) and by the Windows build under
// Wine (captures/windows.png), whose FreeType hints and smooths the letters otherwise. The Windows grab must pass
// the tolerant comparison; the same grab with a control moved, taken away or recoloured must not.
#include "comparaison_images.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>

namespace {

QImage capture(const char* nom)
{
    const QImage image(QStringLiteral(DOSSIER_CAPTURES "/%1.png").arg(QLatin1String(nom)));
    if (image.isNull())
        qFatal("cannot read %s/%s.png", DOSSIER_CAPTURES, nom);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Where the controls of the fixture lie, in the grab's pixels (the window's menu bar included).
// clang-format off
const QRect poids500 { 32, 355, 101, 153 };  // boite(0), the 500 g weight in the box
const QRect maximum { 520, 243, 41, 19 };     // Text2, the maximum mass
const QRect reussies { 232, 219, 41, 19 };    // pesees, the right answers
const QRect message { 200, 187, 193, 19 };    // Text1, yellow on black
const QRect etiquette { 120, 219, 105, 17 };  // Label1, "Pesées réussies:" in green
const QRect sousLeMenu { 0, 20, 588, 501 };   // all that lies below the menu bar and its first row
// clang-format on

enum class Defaut { Aucun, Deplace, Absent, Recolore, EncreRecoloree };

// The picture with what lies at `zone` moved by `decalage`, painted over with the ground above its left corner, or
// recoloured.
QImage abimer(QImage image, Defaut defaut, QRect zone, QPoint decalage)
{
    const QColor sol = image.pixelColor(std::max(zone.left() - 1, 0), std::max(zone.top() - 1, 0));
    switch (defaut) {
    case Defaut::Aucun:
        break;
    case Defaut::Deplace: {
        const QImage controle = image.copy(zone);
        QPainter p(&image);
        p.fillRect(zone, sol);
        p.drawImage(zone.topLeft() + decalage, controle);
        break;
    }
    case Defaut::Absent:
        QPainter(&image).fillRect(zone, sol);
        break;
    case Defaut::Recolore: {
        // The control's own ground, the colour at its middle left, becomes navy blue.
        const QRgb avant = image.pixel(zone.left() + 2, zone.center().y());
        for (int y = zone.top(); y <= zone.bottom(); ++y) {
            for (int x = zone.left(); x <= zone.right(); ++x) {
                if (image.pixel(x, y) == avant)
                    image.setPixel(x, y, qRgb(0, 0, 128));
            }
        }
        break;
    }
    case Defaut::EncreRecoloree:
        // Red and green swapped: the green letters turn red, their white ground stays white.
        for (int y = zone.top(); y <= zone.bottom(); ++y) {
            for (int x = zone.left(); x <= zone.right(); ++x) {
                const QRgb c = image.pixel(x, y);
                image.setPixel(x, y, qRgb(qGreen(c), qRed(c), qBlue(c)));
            }
        }
        break;
    }
    return image;
}

} // namespace

class TestComparerImages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void onlyTheSmoothingOfLettersPasses_data();
    void onlyTheSmoothingOfLettersPasses();
    void edgesMovedEverywhereAreNotSmoothing();
    void anIndexedPictureKeepsItsPaletteWhateverTheTolerance();
};

void TestComparerImages::onlyTheSmoothingOfLettersPasses_data()
{
    // clang-format off
    QTest::addColumn<QString>("grab");
    QTest::addColumn<int>("defaut");
    QTest::addColumn<QRect>("zone");
    QTest::addColumn<QPoint>("decalage");
    QTest::addColumn<bool>("exacteMemes");
    QTest::addColumn<bool>("tolereeMemes");

    QTest::newRow("the same grab") << "linux" << int(Defaut::Aucun) << QRect() << QPoint() << true << true;
    QTest::newRow("the Windows grab") << "windows" << int(Defaut::Aucun) << QRect() << QPoint() << false << true;
    QTest::newRow("a weight moved 3 px right") << "windows" << int(Defaut::Deplace) << poids500 << QPoint(3, 0) << false << false;
    QTest::newRow("a weight moved 3 px up") << "windows" << int(Defaut::Deplace) << poids500 << QPoint(0, -3) << false << false;
    QTest::newRow("a field moved 3 px down") << "windows" << int(Defaut::Deplace) << maximum << QPoint(0, 3) << false << false;
    QTest::newRow("a field moved 2 px right") << "windows" << int(Defaut::Deplace) << maximum << QPoint(2, 0) << false << false;
    QTest::newRow("a field moved 3 px left") << "windows" << int(Defaut::Deplace) << reussies << QPoint(-3, 0) << false << false;
    QTest::newRow("a weight missing") << "windows" << int(Defaut::Absent) << poids500 << QPoint() << false << false;
    QTest::newRow("a field missing") << "windows" << int(Defaut::Absent) << reussies << QPoint() << false << false;
    QTest::newRow("a label missing") << "windows" << int(Defaut::Absent) << etiquette << QPoint() << false << false;
    QTest::newRow("the message line on navy") << "windows" << int(Defaut::Recolore) << message << QPoint() << false << false;
    QTest::newRow("a field on navy") << "windows" << int(Defaut::Recolore) << maximum << QPoint() << false << false;
    QTest::newRow("a label in red") << "windows" << int(Defaut::EncreRecoloree) << etiquette << QPoint() << false << false;
    QTest::newRow("the whole window 1 px lower") << "windows" << int(Defaut::Deplace) << sousLeMenu << QPoint(0, 1) << false << false;
    // clang-format on
}

void TestComparerImages::onlyTheSmoothingOfLettersPasses()
{
    QFETCH(QString, grab);
    QFETCH(int, defaut);
    QFETCH(QRect, zone);
    QFETCH(QPoint, decalage);
    QFETCH(bool, exacteMemes);
    QFETCH(bool, tolereeMemes);

    const QImage attendue = capture("linux");
    const QImage obtenue = abimer(capture(qPrintable(grab)), static_cast<Defaut>(defaut), zone, decalage);
    const Comparaison exacte = comparerImages(attendue, obtenue);
    QCOMPARE(exacte.memes, exacteMemes);
    const Comparaison toleree = comparerImages(attendue, obtenue, Tolerance::LissageDesLettres);
    QVERIFY2(toleree.memes == tolereeMemes,
        qPrintable(QStringLiteral("%1 pixels differ, %2 let pass as smoothing; %3")
                       .arg(toleree.differents)
                       .arg(toleree.toleres)
                       .arg(toleree.ecart)));
    QCOMPARE(toleree.differents, exacte.differents);
}

// Each pixel that differs may pass for a stem hinted a pixel over, but not all of them at once: lines of text all a
// pixel to the right are another drawing.
void TestComparerImages::edgesMovedEverywhereAreNotSmoothing()
{
    const auto lignes = [](int decalage) {
        QImage image(120, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        for (int x = 2 + decalage; x < image.width(); x += 6) {
            for (int y = 0; y < image.height(); ++y)
                image.setPixel(x, y, qRgb(0, 0, 0));
        }
        return image;
    };
    const QImage attendue = lignes(0);
    QVERIFY(comparerImages(attendue, attendue, Tolerance::LissageDesLettres).memes);
    const Comparaison c = comparerImages(attendue, lignes(1), Tolerance::LissageDesLettres);
    QVERIFY(!c.memes);
    QCOMPARE(c.toleres, c.differents);
}

// A picture of the program's own keeps its palette, whose transparent entry the window uses: the same pixels with
// the palette's entries in another order differ, whatever the tolerance.
void TestComparerImages::anIndexedPictureKeepsItsPaletteWhateverTheTolerance()
{
    QImage a(8, 8, QImage::Format_Indexed8);
    a.setColorTable({ qRgba(0, 0, 0, 0), qRgb(255, 0, 0) });
    a.fill(0);
    a.setPixel(3, 3, 1);
    QImage b(8, 8, QImage::Format_Indexed8);
    b.setColorTable({ qRgb(255, 0, 0), qRgba(0, 0, 0, 0) });
    b.fill(1);
    b.setPixel(3, 3, 0);
    QCOMPARE(a.convertToFormat(QImage::Format_ARGB32), b.convertToFormat(QImage::Format_ARGB32));
    for (Tolerance t : { Tolerance::Aucune, Tolerance::LissageDesLettres }) {
        const Comparaison c = comparerImages(a, b, t);
        QVERIFY(!c.memes);
        QVERIFY2(c.ecart.contains(QStringLiteral("palette")), qPrintable(c.ecart));
        QVERIFY(comparerImages(a, a, t).memes);
    }
}

QTEST_MAIN(TestComparerImages)
#include "tst_comparer_images.moc"
