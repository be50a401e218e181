/*
 * Qt Test suite for the weighing window: each test builds a fresh BancFenetre, shows its window
 * and waits until it is exposed or active, then checks layout, the state at open, mouse, keyboard
 * and menu reactions, the pictures in the resources, and the log filter. The application is
 * prepared once in initTestCase and is shared by every test, as is the GardeBoites member.
 * Data-driven tests pair a _data slot that fills a table with a slot that reads one row per run.
 * The logging test swaps in its own message handler and restores the previous one on exit. The
 * quit test runs the real event loop and expects the program, not a 5 second fallback, to end it.
 */
#include "application.h"
#include "banc_fenetre.h"
#include "definition.h"
#include "garde_boites.h"
#include "resolution.h"
#include "scenario.h"
#include "widgets.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QToolButton>

#include <set>
#include <utility>
#include <vector>

using namespace controles;

namespace {

// Builds the object name of an indexed control, for example nom("baim", 11) gives "baim(11)",
// matching the names searched with findChild.
QString nom(const char* n, int i) { return QStringLiteral("%1(%2)").arg(QLatin1String(n)).arg(i); }

// Converts twips to pixels at 15 twips per pixel, rounded to nearest: 480 gives 32, and 852 gives
// 56.8, rounded to 57.
int px(int twips) { return qRound(twips / 15.0); }

// Returns the text shown by a button, line edit or label; any other widget gives an empty string,
// so a picture row compares equal to "".
QString texteDe(const QWidget* w)
{
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* l = qobject_cast<const QLineEdit*>(w))
        return l->text();
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    return {};
}

// Receives the addresses that the program asks the desktop to open.
class Navigateur : public QObject {
    Q_OBJECT

public:
    // Every address received, in arrival order and with duplicates kept, so a test can count how
    // many times the page was opened.
    QList<QUrl> pages;

public Q_SLOTS:
    // Must stay a slot: QDesktopServices::setUrlHandler calls the handler by its method name.
    void ouvrir(const QUrl& page) { pages.append(page); }
};

} // namespace

// Qt Test runs the private slots in the order they are declared here, with initTestCase first; the
// definition order below does not matter.
class TestFenetre : public QObject {
    Q_OBJECT

    GardeBoites gardeBoites_; // closes a box left unanswered, and fails the test that left it

private Q_SLOTS:
    // Runs once before every test. The font substitutions are in place before any window exists,
    // so the family checks can expect DejaVu Sans behind Verdana and Arial.
    void initTestCase()
    {
        substituerPolices();
        preparerApplication(*qApp);
    }

    void everyControlStandsWhereTheWindowDefinesIt_data();
    void everyControlStandsWhereTheWindowDefinesIt();
    void theWindowOpensIdleWithTheFocusOnStart();
    void theWindowHasTheFixedWhiteClientAreaAndNoResizeButtons();
    void theWindowDrawsTheScaleBehindTheWeightsAndTheFrameInFront();
    void aMouseClickOnStartBeginsAWeighing();
    void theKeyboardStartsAWeighingFromTheFocusedButton();
    void aClickInTheMiddleOfEachWeightReachesIt();
    void theFrameTakesNoClicksAndIsDrawnInFront();
    void aWeightMovesOnlyForThePressAndReleaseOfTheLeftButton_data();
    void aWeightMovesOnlyForThePressAndReleaseOfTheLeftButton();
    void everyPictureAndIconTheDefinitionNamesIsThereAtEachFactor();
    void theMenuHasItsCaptionsAndShortcuts();
    void helpAndAboutShowTheirTextsAndChangeNothing_data();
    void helpAndAboutShowTheirTextsAndChangeNothing();
    void onlyTheAccessibilityBridgesWarningsAreKeptQuiet();
    void theHomePageIsHandedToTheDesktopEachTime();
    void quitEndsTheProgramDuringAWeighing();
};

// One row per control: its object name, geometry in twips, text, tooltip, font, colours,
// horizontal alignment and visibility at open; the rows for the twelve weights are generated in a
// loop.
void TestFenetre::everyControlStandsWhereTheWindowDefinesIt_data()
{
    // clang-format off
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QRect>("twips"); // width -1: sized to its text
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("infobulle");
    QTest::addColumn<QString>("police"); // empty: the toolkit's default font
    QTest::addColumn<double>("points");
    QTest::addColumn<bool>("gras");
    QTest::addColumn<bool>("italique");
    QTest::addColumn<QColor>("couleurTexte"); // invalid: the desktop's usual colours
    QTest::addColumn<QColor>("couleurFond");
    QTest::addColumn<int>("alignement");
    QTest::addColumn<bool>("montre");

    // A default QColor is invalid, which the test reads as "do not check this colour".
    const QColor standard;
    const QColor blanc(255, 255, 255), noir(0, 0, 0), marine(0, 0, 128), rougeSurNoir(240, 0, 0);
    // Alignments are kept as int so they compare directly with the masked horizontal flags of a
    // label or line edit.
    const int centre = Qt::AlignHCenter, droite = Qt::AlignRight, gauche = Qt::AlignLeft;
    // Starts a row named after the control and pushes that name as the first column, so each row
    // states the name once.
    const auto ligne = [](const QString& n) -> QTestData& { return QTest::newRow(qPrintable(n)) << n; };

    // clang-format off
    ligne("Command1") << QRect(480, 3000, 1092, 852) << "Démarrer" << "Cliquer ici pour commencer une pesée" << "Verdana" << 10.5 << false << false << standard << standard << 0 << true;
    // Stop starts hidden and without text; only its tooltip is checked.
    ligne("Command2") << QRect(1320, 3960, 612, 492) << "" << "Cliquer ici pour arrêter le chronomètre et pour commencer une nouvelle série" << "Verdana" << 10.5 << false << false << standard << standard << 0 << false;
    ligne("maxi") << QRect(7800, 3840, 852, 732) << "Changer" << "Cliquer ici pour changer le maximum autorisé" << "" << 0.0 << false << false << standard << standard << 0 << true;
    ligne("Text1") << QRect(3000, 2520, 2892, 288) << "La Pesarine" << "Message de la Pesarine" << "Verdana" << 9.0 << true << false << QColor(0, 255, 0) << noir << centre << true;
    ligne("pesees") << QRect(3480, 3000, 612, 288) << "0" << "Nombre de pesées réussies dans cette série" << "Verdana" << 7.5 << true << false << standard << standard << centre << true;
    ligne("Err") << QRect(7800, 3000, 612, 288) << "0" << "Nombre d'erreurs de calcul" << "Verdana" << 7.5 << true << false << standard << standard << centre << true;
    ligne("tempo") << QRect(240, 4080, 972, 288) << " " << "Chronomètre" << "Verdana" << 7.5 << true << false << standard << standard << centre << true;
    ligne("rend") << QRect(840, 4680, 732, 288) << "" << "Nombre de pesées par minute" << "Verdana" << 7.5 << true << false << standard << standard << centre << true;
    ligne("Text2") << QRect(7800, 3360, 612, 288) << "1000" << "Masse maximum autorisée" << "Verdana" << 7.5 << true << false << standard << standard << centre << true;
    ligne("Label1") << QRect(1800, 3000, 1572, 252) << "Pesées réussies:" << "" << "Verdana" << 7.5 << true << false << QColor(0, 128, 0) << blanc << droite << true;
    ligne("Label2") << QRect(6120, 3000, 1572, 252) << "Erreurs de calcul:" << "" << "Verdana" << 7.5 << true << false << QColor(228, 0, 0) << blanc << droite << true;
    ligne("Label3") << QRect(360, 3840, 732, 252) << "Chrono:" << "" << "Verdana" << 7.5 << true << false << marine << blanc << gauche << true;
    ligne("Label4") << QRect(240, 4440, 2052, 252) << "Rendement par minute:" << "" << "Verdana" << 7.5 << true << false << marine << blanc << centre << true;
    ligne("Label8") << QRect(6600, 3360, 1092, 252) << "Maximum:" << "" << "Verdana" << 7.5 << true << false << noir << blanc << droite << true;
    // Width and height -1 mean no fixed size: the control must take its own sizeHint.
    ligne("Label5") << QRect(4236, 360, -1, -1) << "HB" << "Auteur: Hortense Bauzière" << "Arial" << 10.5 << true << false << QColor(216, 72, 0) << noir << centre << true;
    ligne("Label7") << QRect(3960, 600, 852, 252) << "Fléau" << "" << "Arial" << 7.5 << true << false << rougeSurNoir << noir << droite << true;
    ligne("Label6") << QRect(4200, 2040, -1, -1) << "2002" << "Année de mise en service" << "Verdana" << 7.5 << true << true << rougeSurNoir << noir << centre << true;
    ligne("Image1") << QRect(120, 0, 8730, 2880) << "" << "La Pesarine" << "" << 0.0 << false << false << standard << standard << 0 << true;
    ligne("Image3") << QRect(1320, 1240, 768, 468) << "" << "Paquet à peser" << "" << 0.0 << false << false << standard << standard << 0 << true;
    ligne("Image2") << QRect(1800, 2760, 6852, 2640) << "" << "Le plateau" << "" << 0.0 << false << false << standard << standard << 0 << true;
    ligne("Shape1") << QRect(120, 2880, 8652, 4572) << "" << "" << "" << 0.0 << false << false << standard << standard << 0 << true;
    // clang-format on

    const QRect boites[]
        = { { 480, 5040, 1512, 2292 }, { 2160, 5640, 1212, 1560 }, { 3600, 5880, 972, 1320 }, { 4800, 5880, 936, 1320 },
              { 5880, 6240, 732, 876 }, { 6720, 6360, 576, 732 }, { 7440, 6360, 300, 612 }, { 7920, 6360, 312, 612 },
              { 7800, 5520, 276, 360 }, { 7440, 5520, 192, 312 }, { 7080, 5520, 192, 312 }, { 6600, 5520, 240, 252 } };
    // Plate places of the weights; places[i] holds the same weight as boites[i]. Boxes are hidden
    // at open and the places are shown.
    const QRect places[]
        = { { 2400, 3840, 972, 1092 }, { 3360, 3960, 612, 972 }, { 3960, 4080, 612, 852 }, { 4560, 4080, 612, 852 },
              { 5160, 4200, 492, 732 }, { 5640, 4320, 492, 612 }, { 6120, 4440, 372, 492 }, { 6480, 4440, 372, 492 },
              { 6840, 4560, 372, 372 }, { 7200, 4680, 372, 252 }, { 7560, 4680, 372, 252 }, { 7920, 4680, 252, 252 } };
    // Twelve weights, each with a box slot, a plate place and a Picture2 control.
    for (int i = 0; i < 12; ++i) {
        ligne(nom("boite", i)) << boites[i] << ""
                               << ""
                               << "" << 0.0 << false << false << standard << standard << 0 << false;
        ligne(nom("baim", i)) << places[i] << ""
                              << ""
                              << "" << 0.0 << false << false << standard << standard << 0 << true;
        // Picture2 controls step 120 twips to the right: i = 11 gives x 7800 twips, which is 520
        // pixels.
        ligne(nom("Picture2", i)) << QRect(6480 + 120 * i, 1560, 132, 100) << ""
                                  << ""
                                  << "" << 0.0 << false << false << standard << standard << 0 << false;
    }
    // clang-format on
}

// Checks one row of the table against the live control found by its object name.
void TestFenetre::everyControlStandsWhereTheWindowDefinesIt()
{
    QFETCH(QString, nom);
    QFETCH(QRect, twips);
    QFETCH(QString, texte);
    QFETCH(QString, infobulle);
    QFETCH(QString, police);
    QFETCH(double, points);
    QFETCH(bool, gras);
    QFETCH(bool, italique);
    QFETCH(QColor, couleurTexte);
    QFETCH(QColor, couleurFond);
    QFETCH(int, alignement);
    QFETCH(bool, montre);

    // A new bench for each row, so no row sees what an earlier row changed.
    BancFenetre banc;
    banc.fenetre.show();
    // isVisible is only meaningful once the window is shown, which is why the check waits for
    // exposure.
    QVERIFY(QTest::qWaitForWindowExposed(&banc.fenetre));
    auto* w = banc.fenetre.findChild<QWidget*>(nom);
    QVERIFY2(w, qPrintable(nom));

    // Position in pixels: Command1 at (480, 3000) twips must sit at (32, 200).
    QCOMPARE(w->pos(), QPoint(px(twips.left()), px(twips.top())));
    // A negative width marks a control sized to its text.
    if (twips.width() >= 0)
        QCOMPARE(w->size(), QSize(px(twips.width()), px(twips.height())));
    else
        QCOMPARE(w->size(), w->sizeHint());
    QCOMPARE(texteDe(w), texte);
    QCOMPARE(w->toolTip(), infobulle);
    QCOMPARE(w->isVisible(), montre);

    // A screen reader names every control by what it shows or tells.
    const QString parle = w->accessibleName().isEmpty() ? texteDe(w) : w->accessibleName();
    // Only controls with text or a tooltip need a spoken name; whitespace-only text such as
    // tempo's " " does not count.
    if (!texte.trimmed().isEmpty() || !infobulle.isEmpty())
        QVERIFY2(!parle.trimmed().isEmpty(), qPrintable(nom));

    if (!police.isEmpty()) {
        // QFont::substitute returns the first substitute registered for the family, so the
        // requested family is compared through the same mapping.
        QCOMPARE(w->font().family(), QFont::substitute(police));
        QCOMPARE(w->font().pointSizeF(), points);
        QCOMPARE(w->font().bold(), gras);
        QCOMPARE(w->font().italic(), italique);
        // QFontInfo reports the family actually resolved, which must be DejaVu Sans whatever was
        // requested.
        QCOMPARE(QFontInfo(w->font()).family(), QStringLiteral("DejaVu Sans"));
    }

    // Labels paint their text and background with the WindowText and Window roles, line edits with
    // Text and Base, so the role is chosen by widget type.
    const bool etiquette = qobject_cast<QLabel*>(w);
    if (couleurTexte.isValid())
        QCOMPARE(w->palette().color(etiquette ? QPalette::WindowText : QPalette::Text), couleurTexte);
    if (couleurFond.isValid())
        QCOMPARE(w->palette().color(etiquette ? QPalette::Window : QPalette::Base), couleurFond);
    if (auto* l = qobject_cast<QLabel*>(w))
        QCOMPARE(int(l->alignment() & Qt::AlignHorizontal_Mask), alignement);
    // Line edits are read-only displays and must also honour the row's alignment.
    if (auto* l = qobject_cast<QLineEdit*>(w)) {
        QCOMPARE(int(l->alignment() & Qt::AlignHorizontal_Mask), alignement);
        QVERIFY(l->isReadOnly());
    }
}

// Waits for an active window because keyboard focus exists only in the active window.
void TestFenetre::theWindowOpensIdleWithTheFocusOnStart()
{
    BancFenetre banc;
    banc.fenetre.show();
    QVERIFY(QTest::qWaitForWindowActive(&banc.fenetre));

    QCOMPARE(QApplication::focusWidget(), banc.w(Command1));
    QCOMPARE(banc.fenetre.etat().reussies, 0);
    QCOMPARE(banc.fenetre.etat().erreurs, 0);
    QVERIFY(!banc.fenetre.minuterie()->isActive());
    QCOMPARE(banc.fenetre.minuterie()->interval(), 1000);
    // At open every weight is drawn on the plate places and the box slots are hidden.
    for (int i = 0; i < 12; ++i) {
        QVERIFY(!banc.w(boite(i))->isVisible());
        QVERIFY(banc.w(baim(i))->isVisible());
    }

    // The tab order starts at the start button, then the message line, the counters, and the maximum.
    QStringList ordre;
    // Walks the circular focus chain from Command1 back to itself, keeping tab-focusable widgets
    // inside the central widget, so the menu bar is left out.
    QWidget* w = banc.w(Command1);
    do {
        if (w->focusPolicy() & Qt::TabFocus && banc.fenetre.centralWidget()->isAncestorOf(w))
            ordre << w->objectName();
        w = w->nextInFocusChain();
    } while (w != banc.w(Command1));
    QCOMPARE(
        ordre, QStringList({ "Command1", "Text1", "pesees", "Err", "tempo", "rend", "Command2", "Text2", "maxi" }));
}

// Checks the title, the fixed size, the title bar buttons, the icon, the centring and the white
// background.
void TestFenetre::theWindowHasTheFixedWhiteClientAreaAndNoResizeButtons()
{
    BancFenetre banc;
    banc.fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&banc.fenetre));

    QCOMPARE(banc.fenetre.windowTitle(), QStringLiteral("La Pesarine  2.1    Décembre 2002      Hortense Bauzière"));
    // The central area must be 588 by 502 pixels; equal minimum and maximum sizes below mean the
    // window cannot be resized.
    QCOMPARE(banc.fenetre.centralWidget()->size(), QSize(588, 502));
    QCOMPARE(banc.fenetre.minimumSize(), banc.fenetre.maximumSize());
    const Qt::WindowFlags drapeaux = banc.fenetre.windowFlags();
    QVERIFY(!(drapeaux & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(drapeaux & Qt::WindowMaximizeButtonHint));
    QVERIFY(drapeaux & Qt::WindowCloseButtonHint);
    QVERIFY(!banc.fenetre.windowIcon().isNull());
    // Compares the frame geometry, decorations included, with the centre of the available screen
    // area, allowing 2 pixels either way.
    const QPoint milieu = banc.fenetre.screen()->availableGeometry().center();
    const QPoint ecart = banc.fenetre.frameGeometry().center() - milieu;
    QVERIFY2(std::abs(ecart.x()) <= 2 && std::abs(ecart.y()) <= 2, "centred on the screen");

    const QImage vue = banc.fenetre.centralWidget()->grab().toImage();
    QCOMPARE(vue.pixelColor(20, 400), QColor(Qt::white)); // inside the frame, away from every control
}

// The window is not shown: sibling widgets paint in the order of children(), which raise and lower
// change, so that order is the stacking from bottom to top.
void TestFenetre::theWindowDrawsTheScaleBehindTheWeightsAndTheFrameInFront()
{
    BancFenetre banc;
    QStringList ordre;
    for (QObject* enfant : banc.fenetre.centralWidget()->children()) {
        if (enfant->isWidgetType())
            ordre << enfant->objectName();
    }
    // A control missing from the surface is drawn neither before nor after anything.
    const auto avant = [&](const QString& a, const QString& b) {
        const qsizetype rangA = ordre.indexOf(a), rangB = ordre.indexOf(b);
        // A name that was found is replaced by an empty string and skipped, leaving a warning only
        // for the missing ones.
        for (const QString& absent : { rangA < 0 ? a : QString(), rangB < 0 ? b : QString() }) {
            if (!absent.isEmpty())
                qWarning("%s is not drawn on the surface", qPrintable(absent));
        }
        return rangA >= 0 && rangB >= 0 && rangA < rangB;
    };
    // Expected stacking: plate picture, scale picture, box weights 0 to 4, plate places, box
    // weights 5 to 11, labels, package, then the frame.
    QVERIFY(avant("Image2", "Image1"));
    QVERIFY(avant("Image1", "boite(0)"));
    QVERIFY(avant("boite(4)", "baim(0)"));
    QVERIFY(avant("baim(11)", "boite(5)"));
    QVERIFY(avant("boite(11)", "Label1"));
    QVERIFY(avant("Label8", "Image3"));
    QVERIFY(avant("Image3", "Shape1"));
    // The windowed controls lie above all that is drawn on the surface.
    for (const char* fenetre : { "Command1", "Command2", "maxi", "Text1", "pesees", "Err", "tempo", "rend", "Text2" })
        QVERIFY2(avant("Shape1", fenetre), fenetre);
    for (int i = 0; i < 12; ++i)
        QVERIFY(avant("Shape1", nom("Picture2", i)));
}

// The bench is given 417, and after start that is the package mass in the state.
void TestFenetre::aMouseClickOnStartBeginsAWeighing()
{
    BancFenetre banc(417);
    banc.fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&banc.fenetre));

    QTest::mouseClick(banc.w(Command1), Qt::LeftButton);

    QCOMPARE(banc.fenetre.etat().paquet, 417);
    QCOMPARE(banc.fenetre.etat().maximum, 1000.0);
    // During a weighing the start, stop and maximum buttons are hidden, and the start button's
    // caption becomes "Continuer".
    QVERIFY(!banc.w(Command1)->isVisible());
    QVERIFY(!banc.w(Command2)->isVisible());
    QVERIFY(!banc.w(maxi)->isVisible());
    QCOMPARE(banc.w<QAbstractButton>(Command1)->text(), QStringLiteral("Continuer"));
    QVERIFY(banc.fenetre.minuterie()->isActive());
    QCOMPARE(banc.w<QLineEdit>(Text1)->text(), QStringLiteral("Il manque du poids."));
    QCOMPARE(banc.w(Text1)->palette().color(QPalette::Text), QColor(255, 255, 0));
    // The package moves to 1470 twips, which is 98 pixels.
    QCOMPARE(banc.w(Image3)->y(), px(1470));
    // Equal cache keys mean Image1 now shares the very image held by the control named manque.
    QCOMPARE(banc.w<ImageControle>(Image1)->image().cacheKey(), banc.w<ImageControle>(manque)->image().cacheKey());
    for (int i = 0; i < 12; ++i) {
        QVERIFY(banc.w(boite(i))->isVisible());
        QVERIFY(!banc.w(baim(i))->isVisible());
        QVERIFY(!banc.w(Picture2(i))->isVisible());
        // Every Picture2 moves to 1410 twips, 94 pixels, hidden and on a white background.
        QCOMPARE(banc.w(Picture2(i))->y(), px(1410));
        QCOMPARE(banc.w<ImageControle>(Picture2(i))->fond(), QColor(Qt::white));
    }
    // Tooltips begin with a space and use the singular for 1 gramme.
    QCOMPARE(banc.w(boite(9))->toolTip(), QStringLiteral(" 2 grammes"));
    QCOMPARE(banc.w(boite(11))->toolTip(), QStringLiteral(" 1 gramme"));
    QCOMPARE(banc.w(boite(0))->accessibleName(), QStringLiteral("500 grammes, dans la boîte"));
    QCOMPARE(banc.w(baim(11))->accessibleName(), QStringLiteral("1 gramme, sur le plateau"));

    // What the pupil sees: the box of weights appears below the plate.
    const QImage vue = banc.fenetre.centralWidget()->grab().toImage();
    const QRect poids = banc.w(boite(0))->geometry();
    bool dessine = false;
    for (int y = poids.top(); y <= poids.bottom() && !dessine; ++y) {
        for (int x = poids.left(); x <= poids.right() && !dessine; ++x)
            dessine = vue.pixelColor(x, y) != QColor(Qt::white);
    }
    QVERIFY(dessine);
}

// Space and Return on the focused widget both start a weighing; each key gets its own bench
// because starting hides the start button.
void TestFenetre::theKeyboardStartsAWeighingFromTheFocusedButton()
{
    for (const Qt::Key touche : { Qt::Key_Space, Qt::Key_Return }) {
        BancFenetre banc;
        banc.fenetre.show();
        QVERIFY(QTest::qWaitForWindowActive(&banc.fenetre));
        QTest::keyClick(QApplication::focusWidget(), touche);
        // The failure message names the key that failed.
        QVERIFY2(banc.fenetre.minuterie()->isActive(), qPrintable(QKeySequence(touche).toString()));
        QVERIFY(banc.w(boite(0))->isVisible());
    }
}

void TestFenetre::aClickInTheMiddleOfEachWeightReachesIt()
{
    BancFenetre banc(1000); // no single weight balances it, so no answer is asked
    banc.fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&banc.fenetre));

    // Before any start the plate places are empty: a click there moves nothing.
    banc.cliquerAuMilieu(baim(0));
    QVERIFY(banc.w<ImageControle>(baim(0))->image().isNull());
    QCOMPARE(banc.w<QLineEdit>(Text1)->text(), QStringLiteral("La Pesarine"));

    banc.cliquerAuMilieu(Command1);
    for (int i = 0; i < 12; ++i) {
        // The cache key is kept to prove the same picture moves to the plate and back, not a copy.
        const qint64 poids = banc.w<ImageControle>(boite(i))->image().cacheKey();
        banc.cliquerAuMilieu(boite(i));
        QVERIFY2(banc.w<ImageControle>(boite(i))->image().isNull(), qPrintable(nom("boite", i)));
        QCOMPARE(banc.w<ImageControle>(baim(i))->image().cacheKey(), poids);
        QVERIFY(banc.w(Picture2(i))->isVisible());

        // Clicking the weight on the plate sends it back to its box slot and hides its Picture2.
        banc.cliquerAuMilieu(baim(i));
        QVERIFY2(banc.w<ImageControle>(baim(i))->image().isNull(), qPrintable(nom("baim", i)));
        QCOMPARE(banc.w<ImageControle>(boite(i))->image().cacheKey(), poids);
        QVERIFY(!banc.w(Picture2(i))->isVisible());
    }
}

// The frame is drawn above the weights but must not take their clicks.
void TestFenetre::theFrameTakesNoClicksAndIsDrawnInFront()
{
    BancFenetre banc;
    banc.fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&banc.fenetre));
    QWidget* surface = banc.fenetre.centralWidget();
    const QRect cadre = banc.w({ Nom::Shape1 })->geometry();

    // The frame's edge is black, 5 pixels wide, with rounded corners left unpainted.
    const QImage vue = surface->grab().toImage();
    const int milieu = cadre.center().x();
    // The five top rows at the middle column are black, and row top + 6 is white again.
    for (int y = cadre.top(); y < cadre.top() + 5; ++y)
        QCOMPARE(vue.pixelColor(milieu, y), QColor(Qt::black));
    QCOMPARE(vue.pixelColor(milieu, cadre.top() + 6), QColor(Qt::white));
    // The top-left corner pixel is not black because the corners are rounded.
    QVERIFY(vue.pixelColor(cadre.topLeft()) != QColor(Qt::black));

    // childAt at the centre of plate place 0 must find that place, not the frame stacked above it.
    QCOMPARE(surface->childAt(banc.w(baim(0))->geometry().center()), banc.w(baim(0)));
}

void TestFenetre::aWeightMovesOnlyForThePressAndReleaseOfTheLeftButton_data()
{
    // clang-format off
    // The mouse's events on a weight of the box, one a word: "pL" a press of the left button, "rR" a release of
    // the right one ("M" the middle one).
    QTest::addColumn<QString>("evenements");
    QTest::addColumn<bool>("deplace");

    // Only a left press followed by a left release moves the weight.
    QTest::newRow("left press, left release") << "pL rL" << true;
    QTest::newRow("right press, right release") << "pR rR" << false;
    QTest::newRow("middle press, middle release") << "pM rM" << false;
    QTest::newRow("right press, left release") << "pR rL" << false;
    QTest::newRow("left press, right release") << "pL rR" << false;
    // A right press and release during a left press leaves the weight where it was.
    QTest::newRow("left press, right press and release") << "pL pR rR" << false;
    // clang-format on
}

// Replays the row's mouse events on box weight 3 and checks whether it moved to the plate.
void TestFenetre::aWeightMovesOnlyForThePressAndReleaseOfTheLeftButton()
{
    QFETCH(QString, evenements);
    QFETCH(bool, deplace);

    BancFenetre banc(1000); // no single weight balances it, so no answer is asked
    banc.fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&banc.fenetre));
    // Starts a weighing so the box weights are shown and clickable.
    banc.cliquerAuMilieu(Command1);
    QWidget* poids = banc.w(boite(3));
    // The message before the events, which must be unchanged when nothing moves.
    const QString message = banc.w<QLineEdit>(Text1)->text();

    // Buttons still held after the sequence, set on press and cleared on release.
    Qt::MouseButtons enfonces;
    for (const QString& evenement : evenements.split(QLatin1Char(' '))) {
        // The second letter picks the button; any letter other than L or R means the middle one.
        const Qt::MouseButton bouton = evenement[1] == QLatin1Char('L') ? Qt::LeftButton
            : evenement[1] == QLatin1Char('R')                          ? Qt::RightButton
                                                                        : Qt::MiddleButton;
        // A first letter p means press; anything else is a release.
        const bool presse = evenement[0] == QLatin1Char('p');
        enfonces.setFlag(bouton, presse);
        if (presse)
            QTest::mousePress(poids, bouton, {}, poids->rect().center());
        else
            QTest::mouseRelease(poids, bouton, {}, poids->rect().center());
    }
    // The buttons still down are let go away from every weight, for the next test's mouse.
    const auto lacher = qScopeGuard([&] {
        for (const Qt::MouseButton bouton : { Qt::LeftButton, Qt::RightButton, Qt::MiddleButton }) {
            if (enfonces & bouton)
                QTest::mouseRelease(poids, bouton, {}, QPoint(-10, -10));
        }
    });

    // A moved weight shows on its plate place, leaves its box slot empty and makes its Picture2
    // visible.
    QCOMPARE(banc.w(baim(3))->isVisible(), deplace);
    QCOMPARE(banc.w<ImageControle>(boite(3))->image().isNull(), deplace);
    QCOMPARE(banc.w(Picture2(3))->isVisible(), deplace);
    if (!deplace)
        QCOMPARE(banc.w<QLineEdit>(Text1)->text(), message);
}

// Every picture and icon that the window's definition names, and the window's own icon, can be decoded at each
// factor that the window may take them at, each at its natural size times the factor. A missing one would show
// only on a screen of that factor, as an empty image or button.
void TestFenetre::everyPictureAndIconTheDefinitionNamesIsThereAtEachFactor()
{
    // The sets drawn in pictures/, and whichever factor the window takes for a screen of 1 to 4 pixels per point.
    std::set<int> facteurs { 1, 2, 3 };
    // Steps from 4 to 16 quarters give ratios 1.0 to 4.0 by 0.25; the set keeps each factor that
    // facteurImages returns once.
    for (int quarts = 4; quarts <= 16; ++quarts)
        facteurs.insert(facteurImages(quarts / 4.0));

    // Each picture by its name in the definition, and the sizes it is drawn at: none for an image, each side of
    // a button's icon.
    std::vector<std::pair<QString, std::vector<int>>> noms { { QStringLiteral("icone_balance"), { 32 } } };
    for (const DefinitionControle& d : definitionFenetre()) {
        if (d.image)
            noms.push_back({ QString::fromUtf8(d.image), { 0 } });
        if (d.icone)
            noms.push_back({ QString::fromUtf8(d.icone), { 16, 32 } });
    }
    // Stops the test from passing with nothing to check if the definition names almost no picture.
    QVERIFY2(noms.size() >= 20, "the definition names hardly any picture");

    QStringList fautes;
    int lues = 0;
    for (const auto& [nom, cotes] : noms) {
        for (const int cote : cotes) {
            // Icon files carry their side after the name, for example a name followed by 16;
            // images use the name alone.
            const QString base = cote ? nom + QString::number(cote) : nom;
            const QImage naturelle(QStringLiteral(":/images/%1.png").arg(base));
            for (const int facteur : facteurs) {
                // Factor 1 reads the plain file; factor 3 reads the name followed by @3x before
                // .png.
                const QString fichier = facteur == 1 ? QStringLiteral(":/images/%1.png").arg(base)
                                                     : QStringLiteral(":/images/%1@%2x.png").arg(base).arg(facteur);
                const QImage image(fichier);
                if (image.isNull()) {
                    fautes << fichier + QStringLiteral(" is missing");
                } else if (!naturelle.isNull() && image.size() != naturelle.size() * facteur) {
                    fautes << QStringLiteral("%1 is %2x%3 pixels, not %4 times the natural %5x%6")
                                  .arg(fichier)
                                  .arg(image.width())
                                  .arg(image.height())
                                  .arg(facteur)
                                  .arg(naturelle.width())
                                  .arg(naturelle.height());
                }
                // Counts every file tried, missing ones included.
                ++lues;
            }
        }
    }
    qInfo("%d pictures read", lues);
    // All faults are joined into one message so a single run lists every missing or wrongly sized
    // file.
    QVERIFY2(fautes.isEmpty(), qPrintable(fautes.join(QStringLiteral("; "))));
}

void TestFenetre::theMenuHasItsCaptionsAndShortcuts()
{
    BancFenetre banc;
    const QList<QAction*> menus = banc.fenetre.menuBar()->actions();
    // The bar holds exactly one menu, captioned "&Menu " with a trailing space.
    QCOMPARE(menus.size(), 1);
    QCOMPARE(menus[0]->text(), QStringLiteral("&Menu "));

    QStringList legendes, raccourcis, noms;
    for (QAction* a : menus[0]->menu()->actions()) {
        legendes << a->text();
        raccourcis << a->shortcut().toString();
        noms << a->objectName();
    }
    // Items in menu order, each with its object name, caption and shortcut.
    QCOMPARE(noms, QStringList({ "Aide", "propos", "Siteweb", "Quitter" }));
    QCOMPARE(legendes, QStringList({ "&Aide", "A &propos...", "Site &Web d'origine", "&Quitter" }));
    QCOMPARE(raccourcis, QStringList({ "F1", "F2", "F3", "F12" }));
}

void TestFenetre::helpAndAboutShowTheirTextsAndChangeNothing_data()
{
    // clang-format off
    QTest::addColumn<QString>("touche");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("texte");

    // The key is given as text and parsed by QKeySequence in the test.
    QTest::newRow("help") << "F1" << "La Pesarine: Aide"
                          << "La Pesarine: Mode d'emploi\n\n"
                             "Après avoir cliqué sur le bouton Démarrer, il faut équilibrer la balance:\n"
                             "Ajouter ou enlever des masses sur le plateau en cliquant dessus.\n"
                             "Il faut ensuite taper le résultat de la pesée.\n"
                             "Déplacer la boîte de dialogue si elle gène pour la lecture des masses qui sont sur le "
                             "plateau.\n\n"
                             "Cliquer sur le bouton Stop pour arrêter le chronomètre et pour commencer une nouvelle "
                             "série de pesées.\n\n"
                             "Au clavier: Entrée sur le bouton Démarrer commence une pesée. Tab passe de la boîte de "
                             "masses au plateau, Maj+Tab revient; les flèches vont d'une masse à l'autre; Espace ou "
                             "Entrée pose ou reprend la masse choisie. Dans la boîte de dialogue, taper le résultat "
                             "avec les chiffres, puis Entrée.\n";
    QTest::newRow("about") << "F2" << "La Pesarine: A propos"
                           << "La Pesarine 2.1         Hortense Bauzière Décembre 2002\n\n \n\n"
                              "Mises à jour sur Internet: \n"
                              "                http://example.org/pesarine/\n\n\n"
                              "       Contact auteur: hortense.bauziere@example.org";
    // clang-format on
}

void TestFenetre::helpAndAboutShowTheirTextsAndChangeNothing()
{
    QFETCH(QString, touche);
    QFETCH(QString, titre);
    QFETCH(QString, texte);

    BancFenetre banc(300);
    banc.fenetre.show();
    QVERIFY(QTest::qWaitForWindowActive(&banc.fenetre));
    // Starts a weighing and puts weight 1 on the plate, so there is state that help or about must
    // leave alone.
    banc.cliquerAuMilieu(Command1);
    banc.cliquerAuMilieu(boite(1));
    // Snapshot of the exercise state before the key.
    const EtatExercice avant = banc.fenetre.etat();

    QString titreVu, texteVu;
    // Starts as Warning so that, if no box appears, the NoIcon check still fails.
    QMessageBox::Icon icone = QMessageBox::Warning;
    QStringList boutons;
    Scenario scenario;
    // The handler reads the box's title, text, icon and buttons, then accepts it so the key's
    // handling returns.
    scenario.puis<QMessageBox>([&](QMessageBox* b) {
        titreVu = b->windowTitle();
        texteVu = b->text();
        icone = b->icon();
        for (QAbstractButton* bouton : b->buttons())
            boutons << bouton->text();
        b->accept();
    });
    // Sends the shortcut to the window, which triggers the menu action.
    QTest::keySequence(&banc.fenetre, QKeySequence(touche));

    // Fails if no message box was handled.
    QVERIFY(scenario.fini());
    QCOMPARE(titreVu, titre);
    QCOMPARE(texteVu, texte);
    QCOMPARE(icone, QMessageBox::NoIcon);
    QCOMPARE(boutons, QStringList({ "OK" }));
    QCOMPARE(banc.fenetre.etat().paquet, avant.paquet);
    QCOMPARE(banc.fenetre.etat().reussies, avant.reussies);
    QCOMPARE(banc.fenetre.etat().erreurs, avant.erreurs);
    // The weighing start time must be unchanged as well as the counters.
    QCOMPARE(banc.fenetre.etat().debut, avant.debut);
    QVERIFY(!banc.w<ImageControle>(baim(1))->image().isNull());
    // The timer keeps running while the box is shown and after it closes.
    QVERIFY(banc.fenetre.minuterie()->isActive());
}

// Opens the home page twice, once by shortcut and once by the action, and expects two identical
// addresses.
void TestFenetre::theHomePageIsHandedToTheDesktopEachTime()
{
    Navigateur navigateur;
    // Routes http addresses to the local Navigateur by slot name instead of the desktop.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &navigateur, "ouvrir");
    BancFenetre banc;
    banc.fenetre.show();
    QVERIFY(QTest::qWaitForWindowActive(&banc.fenetre));

    QTest::keySequence(&banc.fenetre, QKeySequence(Qt::Key_F3));
    banc.fenetre.findChild<QAction*>(QStringLiteral("Siteweb"))->trigger();
    // Removes the handler before the local Navigateur is destroyed, so later tests cannot reach
    // it.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));

    QCOMPARE(
        navigateur.pages, QList<QUrl>({ QUrl("http://example.org/pesarine/"), QUrl("http://example.org/pesarine/") }));
}

void TestFenetre::quitEndsTheProgramDuringAWeighing()
{
    BancFenetre banc(300);
    banc.fenetre.show();
    QVERIFY(QTest::qWaitForWindowActive(&banc.fenetre));
    banc.cliquerAuMilieu(Command1);

    // Queued with zero delay, so F12 is sent only once exec below runs the event loop.
    QTimer::singleShot(0, &banc.fenetre, [&] { QTest::keySequence(&banc.fenetre, QKeySequence(Qt::Key_F12)); });
    // Fallback: if quitting does not end the loop within 5 seconds, exit code 99 fails the
    // comparison.
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); });
    // Passes only when the program's quit ends the loop with code 0.
    QCOMPARE(QCoreApplication::exec(), 0);
}

// QTEST_MAIN provides main, creating the application and running the slots; the code after it is
// still part of this unit.
QTEST_MAIN(TestFenetre)
namespace {

// What reached the output while a test listened, a line each.
QStringList& messagesRecus()
{
    // Static so a capture-free lambda can reach it; QtMessageHandler is a plain function pointer
    // and cannot hold captures.
    static QStringList messages;
    return messages;
}

} // namespace

void TestFenetre::onlyTheAccessibilityBridgesWarningsAreKeptQuiet()
{
    // Empties what an earlier run collected.
    messagesRecus().clear();
    const QtMessageHandler avant
        = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& contexte, const QString& message) {
              // Each message is stored with its category prefixed; a plain qWarning reports the
              // category "default".
              messagesRecus() << QString::fromLatin1(contexte.category) + QLatin1String(": ") + message;
          });
    // Puts the previous handler back when the test returns, even after a failed comparison.
    const auto retablir = qScopeGuard([avant] { qInstallMessageHandler(avant); });

    // The bridge's categories, as the toolkit names them, and one of the program's own.
    const QLoggingCategory pont("qt.accessibility.atspi");
    const QLoggingCategory creation("qt.accessibility.atspi.creation");
    const QLoggingCategory classe("pesarine.classe");
    // The bridge's warning, its subcategory's warning, its critical message, another category's
    // warning and a default warning.
    qCWarning(pont) << "Could not find accessible on path";
    qCWarning(creation) << "created";
    qCCritical(pont) << "bus lost";
    qCWarning(classe) << "journal unreachable";
    qWarning() << "the program's own warning";

    // Expects both bridge warnings to be absent, while the bridge's critical message and the other
    // categories' warnings all appear in order.
    QCOMPARE(messagesRecus(),
        QStringList({ "qt.accessibility.atspi: bus lost", "pesarine.classe: journal unreachable",
            "default: the program's own warning" }));
}

#include "tst_fenetre.moc"
