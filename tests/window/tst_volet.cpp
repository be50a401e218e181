#include "application.h"
#include "banc_fenetre.h"
#include "boite_saisie.h"
#include "garde_boites.h"
#include "scenario.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

using namespace controles;

// The boxes that ask for a number, shown in a panel of the window, as on a desktop that places the program's
// windows itself (Wayland): beside the scale, the plate and the weights, whatever the desktop does with dialogs,
// and holding the window as a modal box does.

namespace {

// A press and release at the middle of a control, delivered to its window as the mouse's would be.
void cliquer(QWidget* cible)
{
    QWidget* haut = cible->window();
    QTest::mouseClick(haut->windowHandle(), Qt::LeftButton, {}, cible->mapTo(haut, cible->rect().center()));
}

// Keys as the keyboard sends them: to the window, which hands them to whatever holds the focus.
void taper(QWidget* fenetre, const QString& texte)
{
    for (QChar c : texte)
        QTest::keyClick(fenetre->windowHandle(), Qt::Key(Qt::Key_0 + c.digitValue()));
    QTest::keyClick(fenetre->windowHandle(), Qt::Key_Return);
}

// The focus is the window's own: what the keys reach once the window has the keyboard, which a compositor with no
// keyboard of its own (headless) gives to no window.
//
// Where the box stood, and whether the window showed all of its surface, the scale, the plate and the weights,
// pixel for pixel as the surface draws itself, while the box was open.
struct Vue {
    bool dansLaFenetre = false;
    bool surfaceIntacte = false;
    QRect boite;
    QString titre;
    bool focusDansLaBoite = false;
};

Vue regarder(BancFenetre& banc, BoiteSaisie* boite)
{
    FenetrePesarine& fenetre = banc.fenetre;
    QWidget* surface = fenetre.centralWidget();
    const QRect place(boite->mapTo(&fenetre, QPoint(0, 0)), boite->size());
    const QImage tout = fenetre.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage seule = surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto* titre = fenetre.findChild<QLabel*>(QStringLiteral("titreVolet"));
    return { !boite->isWindow() && boite->window() == &fenetre,
        !place.intersects(surface->geometry()) && tout.copy(surface->geometry()) == seule, place,
        titre ? titre->text() : QString(), boite->isAncestorOf(fenetre.focusWidget()) };
}

} // namespace

class TestVolet : public QObject {
    Q_OBJECT

    GardeBoites gardeBoites_; // closes a box left unanswered, and fails the test that left it

private Q_SLOTS:
    void initTestCase()
    {
        // Run by the Wayland harness, the tests are the compositor's client, or they prove nothing of it.
        if (qEnvironmentVariableIsSet("COMPOSITEUR"))
            QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
        substituerPolices();
        preparerApplication(*qApp);
    }

    void theBoxStandsBesideTheScaleAndThePlate_data();
    void theBoxStandsBesideTheScaleAndThePlate();
    void whileTheBoxIsOpenTheWindowBehindTakesNothing();
    void theDesktopDecidesWhereTheBoxesStand();
};

void TestVolet::theBoxStandsBesideTheScaleAndThePlate_data()
{
    QTest::addColumn<bool>("reponse"); // the answer box, or else the maximum box
    QTest::addColumn<bool>("auPave"); // answered on the digit pad and OK with the pointer, or else by keys
    QTest::newRow("answer box, by keys") << true << false;
    QTest::newRow("answer box, on the pad") << true << true;
    QTest::newRow("maximum box, by keys") << false << false;
    QTest::newRow("maximum box, on the pad") << false << true;
}

void TestVolet::theBoxStandsBesideTheScaleAndThePlate()
{
    QFETCH(bool, reponse);
    QFETCH(bool, auPave);

    BancFenetre banc(350);
    banc.fenetre.placerBoitesDansLaFenetre(true);
    banc.fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&banc.fenetre));
    // The window's own fixed size, not what a compositor may still be setting it to.
    const QSize taille = banc.fenetre.minimumSize();
    const QString nombre = reponse ? QStringLiteral("350") : QStringLiteral("500");

    Vue vue;
    bool grandie = false;
    QSize tailleOuverte;
    Scenario scenario;
    scenario.puis<BoiteSaisie>([&](BoiteSaisie* boite) {
        // A compositor may take a few frames to let the window grow for good: GNOME's answers the new limits of its
        // size with the old size once, which the window then puts right. A click lands only on the window as it is.
        const auto grande
            = [&] { return QTest::qWaitFor([&] { return banc.fenetre.width() > taille.width(); }, 2000); };
        grandie = grande();
        vue = regarder(banc, boite);
        tailleOuverte = banc.fenetre.size();
        if (auPave) {
            for (QChar c : nombre) {
                grandie = grandie && grande();
                cliquer(boite->findChild<QAbstractButton*>(QStringLiteral("touche") + c));
            }
            grandie = grandie && grande();
            cliquer(boite->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
        } else {
            taper(&banc.fenetre, nombre);
        }
    });
    if (reponse) {
        banc.cliquerAuMilieu(Command1);
        banc.cliquerAuMilieu(boite(1)); // 200 g
        banc.cliquerAuMilieu(boite(2)); // 300 g
        banc.cliquerAuMilieu(boite(4)); // 350 g: level, the answer box opens
    } else {
        banc.cliquerAuMilieu(maxi);
    }
    QVERIFY(scenario.fini());

    QVERIFY2(grandie, "the window did not grow to hold the box");
    QVERIFY2(vue.dansLaFenetre, "the box opened as a window of its own, which the desktop places where it likes");
    QVERIFY2(vue.surfaceIntacte,
        qPrintable(QStringLiteral("the box, at %1,%2 %3x%4, hides part of the scale, the plate or the weights")
                       .arg(vue.boite.x())
                       .arg(vue.boite.y())
                       .arg(vue.boite.width())
                       .arg(vue.boite.height())));
    QVERIFY2(QRect(QPoint(), tailleOuverte).contains(vue.boite),
        qPrintable(QStringLiteral("the box, at %1,%2 %3x%4, stands partly outside the window, %5x%6")
                       .arg(vue.boite.x())
                       .arg(vue.boite.y())
                       .arg(vue.boite.width())
                       .arg(vue.boite.height())
                       .arg(tailleOuverte.width())
                       .arg(tailleOuverte.height())));
    QVERIFY(tailleOuverte.width() > taille.width());
    QCOMPARE(vue.titre,
        reponse ? QStringLiteral("La balance est équilibrée, BRAVO!") : QStringLiteral("Poids maximum autorisé"));
    QVERIFY2(vue.focusDansLaBoite, "the box opened without the keyboard");

    // Closed, the box gives the window back its size, and the answer counts as from a box of its own.
    QTRY_COMPARE(banc.fenetre.size(), taille);
    if (reponse) {
        QCOMPARE(banc.w<QLineEdit>(Text1)->text(), QStringLiteral("350 grammes, BRAVO !"));
        QCOMPARE(banc.fenetre.etat().reussies, 1);
        QCOMPARE(banc.fenetre.focusWidget(), banc.w(Command1));
    } else {
        QCOMPARE(banc.w<QLineEdit>(Text2)->text(), QStringLiteral("500"));
        QCOMPARE(banc.fenetre.focusWidget(), banc.w(maxi));
    }
    QVERIFY(!banc.fenetre.findChild<QWidget*>(QStringLiteral("volet"))->isVisible());
}

void TestVolet::whileTheBoxIsOpenTheWindowBehindTakesNothing()
{
    BancFenetre banc(350);
    banc.fenetre.placerBoitesDansLaFenetre(true);
    banc.fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&banc.fenetre));
    banc.cliquerAuMilieu(Command1);
    banc.cliquerAuMilieu(boite(1));
    banc.cliquerAuMilieu(boite(2));

    QStringList focusParTab;
    bool poidsReste = false, focusGarde = false, aideOuverte = true, menuEteint = false, fenetreGardee = false,
         erreurComptee = false;
    Scenario scenario;
    scenario
        .puis<BoiteSaisie>([&](BoiteSaisie* boite) {
            // A click on a weight of the plate, F1 and the menu reach nothing behind the box.
            banc.cliquerAuMilieu(baim(1)); // the 200 g weight
            poidsReste = banc.w<QLineEdit>(Text1)->text() == QStringLiteral("La balance est équilibrée.")
                && boite->isVisible();
            banc.cliquerAuMilieu(pesees); // a display, which takes the focus when clicked
            focusGarde = boite->isAncestorOf(banc.fenetre.focusWidget());
            QTest::keyClick(banc.fenetre.windowHandle(), Qt::Key_F1);
            aideOuverte = QApplication::activeModalWidget() != nullptr;
            menuEteint = !banc.fenetre.menuBar()->isEnabled();
            fenetreGardee = !banc.fenetre.close() && banc.fenetre.isVisible();
            // Tab goes round the box's field, OK and "Annuler", both ways, and never out of it.
            for (Qt::KeyboardModifiers sens : { Qt::NoModifier, Qt::ShiftModifier }) {
                for (int i = 0; i < 4; ++i) {
                    QTest::keyClick(banc.fenetre.windowHandle(), Qt::Key_Tab, sens);
                    QWidget* focus = banc.fenetre.focusWidget();
                    focusParTab << (boite->isAncestorOf(focus) ? focus->metaObject()->className() : "outside");
                }
            }
            // Escape cancels, which counts as a wrong answer.
            QTest::keyClick(banc.fenetre.windowHandle(), Qt::Key_Escape);
        })
        .puis<QMessageBox>([&](QMessageBox* erreur) {
            erreurComptee = banc.fenetre.etat().erreurs == 1;
            erreur->done(QMessageBox::Ok);
        })
        .puis<BoiteSaisie>([&](BoiteSaisie*) { taper(&banc.fenetre, QStringLiteral("350")); });
    banc.cliquerAuMilieu(boite(4)); // 350 g: level
    QVERIFY(scenario.fini());

    QVERIFY2(poidsReste, "a click behind the box took a weight off the plate");
    QVERIFY2(focusGarde, "a click behind the box took the keyboard from it");
    QVERIFY2(!aideOuverte, "F1 opened the help over the box");
    QVERIFY(menuEteint);
    QVERIFY2(fenetreGardee, "the window closed behind the box");
    QCOMPARE(focusParTab,
        QStringList({ "QPushButton", "QPushButton", "QLineEdit", "QPushButton", "QLineEdit", "QPushButton",
            "QPushButton", "QLineEdit" }));
    QVERIFY(erreurComptee);
    QCOMPARE(banc.fenetre.etat().reussies, 1);

    // Once the box is closed, the menu and its commands, shortcuts with them, are back. (A shortcut acts only in the
    // window that has the keyboard, which a headless compositor gives to none: the commands' state says it all.)
    QVERIFY(banc.fenetre.menuBar()->isEnabled());
    QStringList eteintes;
    for (const QMenu* menu : banc.fenetre.menuBar()->findChildren<QMenu*>()) {
        for (const QAction* action : menu->actions()) {
            if (!action->isEnabled())
                eteintes << action->objectName();
        }
    }
    QCOMPARE(eteintes, QStringList());
}

void TestVolet::theDesktopDecidesWhereTheBoxesStand()
{
    // Left to itself, the window shows its boxes in its panel on Wayland alone; elsewhere (X11, Windows, and the
    // tests' offscreen platform) they are windows, which the program places.
    const bool wayland = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    BancFenetre banc;
    banc.fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&banc.fenetre));
    bool fenetreASoi = wayland;
    Scenario scenario;
    scenario.puis<BoiteSaisie>([&](BoiteSaisie* boite) {
        fenetreASoi = boite->isWindow();
        boite->done(QDialog::Accepted);
    });
    banc.cliquerAuMilieu(maxi); // "1000" proposed and accepted
    QVERIFY(scenario.fini());
    QCOMPARE(fenetreASoi, !wayland);
}

QTEST_MAIN(TestVolet)
#include "tst_volet.moc"
