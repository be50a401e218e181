#include "application.h"
#include "banc_fenetre.h"
#include "garde_boites.h"
#include "pesee_capturee.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>

using namespace controles;

// The real window as a Wayland client, as Debian's GNOME desktop runs it, under the compositors of
// tests/wayland/compositeur.sh: Weston nested in a private X server, where xdotool presses real keys, and GNOME's
// own compositor, headless.

namespace {

// The key events of the space bar as the toolkit hands them to the program, seen before the window's keyboard
// filter judges them: on Wayland the client repeats a held key itself, at the pace the compositor gives.
class EspacesVus : public QObject {
public:
    EspacesVus() { qApp->installEventFilter(this); }
    ~EspacesVus() override { qApp->removeEventFilter(this); }

    int appuis = 0;
    int repetitions = 0; // presses marked as repeats
    int relaches = 0; // releases not marked as repeats: the key came up

protected:
    bool eventFilter(QObject* objet, QEvent* event) override
    {
        // Each key event reaches the program's window first, then the focused widget and its parents: counted once,
        // at the window.
        if ((event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) || !objet->isWindowType())
            return false;
        const auto* touche = static_cast<QKeyEvent*>(event);
        if (touche->key() != Qt::Key_Space)
            return false;
        if (event->type() == QEvent::KeyPress) {
            ++appuis;
            repetitions += touche->isAutoRepeat();
        } else if (!touche->isAutoRepeat()) {
            ++relaches;
        }
        return false;
    }
};

// Runs xdotool on Weston's X display to its end: the X server then has the key, and Weston sends it on.
bool xdotool(const QStringList& arguments)
{
    QProcess outil;
    QProcessEnvironment environnement = QProcessEnvironment::systemEnvironment();
    environnement.insert(QStringLiteral("DISPLAY"), environnement.value(QStringLiteral("DISPLAY_WESTON")));
    outil.setProcessEnvironment(environnement);
    outil.start(QStringLiteral("xdotool"), arguments);
    return outil.waitForFinished(10'000) && outil.exitStatus() == QProcess::NormalExit && outil.exitCode() == 0;
}

// Where two pictures of one size differ: how many pixels, within which rectangle, and the first few.
QString ecart(const QImage& attendue, const QImage& obtenue)
{
    const QImage a = attendue.convertToFormat(QImage::Format_ARGB32);
    const QImage b = obtenue.convertToFormat(QImage::Format_ARGB32);
    qsizetype differents = 0;
    QRect zone;
    QStringList premiers;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) == b.pixel(x, y))
                continue;
            ++differents;
            zone |= QRect(x, y, 1, 1);
            if (premiers.size() < 5)
                premiers << QStringLiteral("(%1,%2) #%3, not #%4")
                                .arg(x)
                                .arg(y)
                                .arg(b.pixel(x, y), 8, 16, QLatin1Char('0'))
                                .arg(a.pixel(x, y), 8, 16, QLatin1Char('0'));
        }
    }
    if (differents == 0)
        return {};
    return QStringLiteral("%1 pixels differ, within x %2..%3, y %4..%5; first: %6")
        .arg(differents)
        .arg(zone.left())
        .arg(zone.right())
        .arg(zone.top())
        .arg(zone.bottom())
        .arg(premiers.join(QStringLiteral("; ")));
}

} // namespace

class TestWayland : public QObject {
    Q_OBJECT

    GardeBoites gardeBoites_; // closes a box left unanswered, and fails the test that left it

private Q_SLOTS:
    void initTestCase()
    {
        substituerPolices();
        preparerApplication(*qApp);
        // Never a pass on another platform, which an environment changed on the way, or a desktop's list of
        // platforms falling back to X11, would bring.
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("wayland"),
            qPrintable(QStringLiteral("the window runs on the platform \"%1\", not wayland")
                           .arg(QGuiApplication::platformName())));
    }

    void theWindowHasTheSamePixelsAsOnX11();
    void aHeldSpaceMovesOneWeightOnly();
    // The answer and maximum boxes, which Wayland shows inside the window's own surface: tests/window/tst_volet, run
    // under the same compositors (CMakeLists.txt).
};

// The window during a weighing, grabbed as the compositor's client, against the committed screenshot, which is the
// window as X11 and the offscreen platform draw it.
void TestWayland::theWindowHasTheSamePixelsAsOnX11()
{
    const QImage attendue(QStringLiteral(PESARINE_CAPTURE));
    QVERIFY2(!attendue.isNull(), "cannot read " PESARINE_CAPTURE);
    // The same fonts as the screenshot, whatever the desktop's: restored for the other tests.
    const QFont police = QApplication::font();
    pesee_capturee::prendreLaPolice();
    BancFenetre banc(pesee_capturee::paquet);
    const QString faute = pesee_capturee::jouer(banc);
    const QImage obtenue = banc.fenetre.grab().toImage();
    QApplication::setFont(police);
    QVERIFY2(faute.isEmpty(), qPrintable(faute));

    // Kept beside the test program when it differs, to look at.
    const QString fichier = QCoreApplication::applicationDirPath()
        + QStringLiteral("/capture_wayland_%1.png").arg(qEnvironmentVariable("COMPOSITEUR"));
    if (obtenue.size() != attendue.size()) {
        obtenue.save(fichier);
        QFAIL(qPrintable(QStringLiteral("the window is %1x%2 pixels, not %3x%4 as on X11 (%5)")
                             .arg(obtenue.width())
                             .arg(obtenue.height())
                             .arg(attendue.width())
                             .arg(attendue.height())
                             .arg(fichier)));
    }
    if (const QString difference = ecart(attendue, obtenue); !difference.isEmpty()) {
        obtenue.save(fichier);
        QFAIL(qPrintable(QStringLiteral("not the pixels of X11: %1 (%2)").arg(difference, fichier)));
    }
}

// Space held on a weight for about a second: the weight goes onto the plate and the focus on to the next weight,
// which the client's own repeats of the key must not move in turn. The next press acts.
void TestWayland::aHeldSpaceMovesOneWeightOnly()
{
    if (qEnvironmentVariable("COMPOSITEUR") != QLatin1String("weston"))
        QSKIP("only Weston nested in an X server receives real key presses here (xdotool): the headless GNOME "
              "compositor has no keyboard to press, and synthesized key events would never be repeats");
    // Weston's window has the X display's keyboard: xdotool presses keys there.
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY_WESTON"),
        "Weston's X display is not named (DISPLAY_WESTON): run under compositeur.sh");

    // No sum of the weights taken in turn from the 500 g makes 600 g: the scale never balances, no box opens.
    BancFenetre banc(600);
    banc.fenetre.show();
    // The compositor gives the keyboard to the window it has just shown.
    QTRY_VERIFY(banc.fenetre.isActiveWindow());
    banc.cliquerAuMilieu(Command1);
    banc.w(boite(0))->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), banc.w(boite(0)));
    const auto surLePlateau = [&] {
        QStringList poids;
        for (int i = 0; i < 12; ++i) {
            if (banc.fenetre.etat().places[i] == Place::Plateau)
                poids << banc.w(baim(i))->accessibleName();
        }
        return poids;
    };

    EspacesVus espaces;
    QVERIFY(xdotool({ QStringLiteral("keydown"), QStringLiteral("space") }));
    QTRY_VERIFY2_WITH_TIMEOUT(espaces.repetitions >= 20,
        qPrintable(QStringLiteral("the client does not repeat a held key: %1 presses, %2 repeats")
                       .arg(espaces.appuis)
                       .arg(espaces.repetitions)),
        10'000);
    QVERIFY(xdotool({ QStringLiteral("keyup"), QStringLiteral("space") }));
    QTRY_COMPARE(espaces.relaches, 1);
    QCOMPARE(espaces.appuis - espaces.repetitions, 1);
    QCOMPARE(surLePlateau(), QStringList { QStringLiteral("500 grammes, sur le plateau") });
    QCOMPARE(QApplication::focusWidget(), banc.w(boite(1)));

    // The next press acts, however soon after the release.
    QVERIFY(xdotool({ QStringLiteral("key"), QStringLiteral("space") }));
    QTRY_COMPARE(espaces.relaches, 2);
    QCOMPARE(surLePlateau(),
        QStringList({ QStringLiteral("500 grammes, sur le plateau"), QStringLiteral("200 grammes, sur le plateau") }));
    QCOMPARE(QApplication::focusWidget(), banc.w(boite(2)));
}

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
