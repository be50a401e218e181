#include "application.h"
#include "banc_fenetre.h"
#include "boite_saisie.h"
#include "garde_boites.h"

#include <QAbstractNativeEventFilter>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>

#include <xcb/xcb.h>

#include <memory>
#include <optional>

using namespace controles;

// Keys on a real X server: held down, whose repeats come as releases and presses that the toolkit does
// not always mark as repeats, and pressed again soon after a press that closed a box, whose release
// went to a window that was hidden. Run on the xcb platform under xvfb-run, with xdotool, with and
// without a window manager.

namespace {

// Steps run one after the other from the event loop, each handing over when it is done, so that the
// modal boxes open and close between them as they do for a pupil.
class Suite : public QObject {
public:
    using Fin = std::function<void()>;
    using Etape = std::function<void(Fin)>;

    Suite& puis(Etape etape)
    {
        etapes_.push_back(std::move(etape));
        return *this;
    }
    void lancer() { suivante(); }
    bool finie() const { return finie_; }

private:
    void suivante()
    {
        if (etapes_.empty()) {
            finie_ = true;
            return;
        }
        Etape etape = std::move(etapes_.front());
        etapes_.erase(etapes_.begin());
        QTimer::singleShot(0, this, [this, etape] { etape([this] { suivante(); }); });
    }

    std::vector<Etape> etapes_;
    bool finie_ = false;
};

Suite::Etape xdotool(QStringList arguments)
{
    return [arguments](Suite::Fin fin) {
        auto* outil = new QProcess;
        QObject::connect(outil, &QProcess::finished, outil, [outil, fin] {
            outil->deleteLater();
            fin();
        });
        outil->start(QStringLiteral("xdotool"), arguments);
    };
}

Suite::Etape noter(std::function<void()> quoi)
{
    return [quoi](Suite::Fin fin) {
        quoi();
        fin();
    };
}

QString genre(QWidget* boite)
{
    if (qobject_cast<BoiteSaisie*>(boite))
        return QStringLiteral("réponse");
    if (qobject_cast<QMessageBox*>(boite))
        return QStringLiteral("erreur");
    return QStringLiteral("aucune");
}

// The key events that the X server sends the program, counted as they come: a key held down comes again and again.
class EvenementsX : public QAbstractNativeEventFilter {
public:
    EvenementsX() { qApp->installNativeEventFilter(this); }
    ~EvenementsX() override { qApp->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& genre, void* message, qintptr*) override
    {
        if (genre != "xcb_generic_event_t")
            return false;
        const auto type = static_cast<const xcb_generic_event_t*>(message)->response_type & ~0x80;
        if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
            const auto* touche = static_cast<const xcb_key_press_event_t*>(message);
            appuis += type == XCB_KEY_PRESS;
            relaches += type == XCB_KEY_RELEASE;
            relachee = type == XCB_KEY_RELEASE;
            code = touche->detail;
            moment = touche->time;
        }
        return false;
    }

    // Since the key was released (xdotool has returned), its last release has come.
    bool relacheeDepuis(int avant) const { return relachee && relaches > avant; }

    int appuis = 0;
    int relaches = 0;
    bool relachee = false; // the last key event was a release
    xcb_keycode_t code = 0; // of the last key event
    xcb_timestamp_t moment = 0; // the server time of the last key event
};

// Sends the window a key event as the X server sends one, then waits until the program has read it: the next event
// comes apart from it, and the toolkit cannot pair a release with the press that follows.
bool envoyerSeul(QWidget* fenetre, EvenementsX& x, bool appui, xcb_timestamp_t moment)
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return false;
    xcb_connection_t* connexion = x11->connection();
    xcb_key_press_event_t evenement {};
    evenement.response_type = appui ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    evenement.detail = x.code;
    evenement.time = moment;
    evenement.root = xcb_setup_roots_iterator(xcb_get_setup(connexion)).data->root;
    evenement.event = xcb_window_t(fenetre->winId());
    evenement.same_screen = 1;
    const int avant = appui ? x.appuis : x.relaches;
    xcb_send_event(
        connexion, false, evenement.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&evenement));
    xcb_flush(connexion);
    return QTest::qWaitFor([&] { return (appui ? x.appuis : x.relaches) > avant; }, 5000);
}

// Runs xdotool to its end: the key event it sends is then in the X server's hands.
bool xdotoolAttendu(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

// Hands over once the condition holds, polled from the event loop. One that does not hold within ten seconds, which
// only a fault lets happen, is written down in `retards`, and the steps go on, so that the test ends and says where
// it stood; the test has failed then, and the next steps wait one second at most, to end within its time limit.
// The polling belongs to `contexte`, and ends with it, should the test end first.
Suite::Etape quand(QObject* contexte, const QString& quoi, std::function<bool()> condition, QStringList* retards)
{
    return [=](Suite::Fin fin) {
        auto* veille = new QTimer(contexte);
        veille->setInterval(10);
        QElapsedTimer depuis;
        depuis.start();
        const qint64 limite = retards->isEmpty() ? 10'000 : 1'000;
        QObject::connect(veille, &QTimer::timeout, veille, [=] {
            const bool tient = condition();
            if (!tient && depuis.elapsed() < limite)
                return;
            if (!tient)
                *retards << quoi;
            veille->stop();
            veille->deleteLater();
            fin();
        });
        veille->start();
    };
}

// Whether the box of this kind has the keyboard: "réponse" or "erreur", another box than `avant`, or "aucune", the
// window itself. Without a window manager nobody hands it the keyboard: the test does.
bool aLeClavier(const QString& attendu, const QWidget* avant, QWidget* fenetre)
{
    QWidget* boite = QApplication::activeModalWidget();
    QWidget* cible = nullptr;
    if (attendu == QLatin1String("aucune"))
        cible = boite ? nullptr : fenetre;
    else if (boite && boite != avant && genre(boite) == attendu)
        cible = boite;
    if (!cible)
        return false;
    if (!cible->isActiveWindow()) {
        cible->activateWindow();
        return false;
    }
    return true;
}

// Gives the window the keyboard, asking again until it has it: a window manager may let the first request pass,
// and without one nobody else does it.
bool donnerLeClavier(QWidget* fenetre)
{
    return QTest::qWaitFor([fenetre] { return aLeClavier(QStringLiteral("aucune"), nullptr, fenetre); }, 10'000);
}

// A key pressed and released, and then the box it brings with the keyboard.
Suite::Etape taper(const char* touche, const QString& attendu, QWidget* fenetre, QStringList* retards)
{
    return [=](Suite::Fin fin) {
        const QPointer<QWidget> avant = QApplication::activeModalWidget();
        xdotool({ QStringLiteral("key"), QString::fromLatin1(touche) })([=] {
            quand(
                fenetre, QStringLiteral("%1 brings the box \"%2\"").arg(QString::fromLatin1(touche), attendu),
                [=] { return aLeClavier(attendu, avant, fenetre); }, retards)(fin);
        });
    };
}

// A key held down until the box it brings has the keyboard and the server has repeated the key ten times more
// there, then released; and then its release read by the program.
Suite::Etape tenir(const char* touche, const QString& attendu, EvenementsX* x, QWidget* fenetre, QStringList* retards)
{
    return [=](Suite::Fin fin) {
        const QPointer<QWidget> avant = QApplication::activeModalWidget();
        const QString nom = QString::fromLatin1(touche);
        xdotool({ QStringLiteral("keydown"), nom })([=] {
            auto depuis = std::make_shared<std::optional<int>>();
            const auto repetee = [=] {
                if (!*depuis && aLeClavier(attendu, avant, fenetre))
                    *depuis = x->appuis;
                return *depuis && x->appuis >= **depuis + 10;
            };
            quand(fenetre, QStringLiteral("%1 held brings the box \"%2\" and repeats there").arg(nom, attendu), repetee,
                retards)([=] {
                const int relaches = x->relaches;
                xdotool({ QStringLiteral("keyup"), nom })([=] {
                    quand(
                        fenetre, QStringLiteral("%1 released").arg(nom), [=] { return x->relacheeDepuis(relaches); },
                        retards)(fin);
                });
            });
        });
    };
}

} // namespace

class TestToucheTenue : public QObject {
    Q_OBJECT

    GardeBoites gardeBoites_; // closes a box left unanswered, and fails the test that left it

private Q_SLOTS:
    void initTestCase()
    {
        substituerPolices();
        preparerApplication(*qApp);
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("xcb"), "this test needs a real X server");
    }

    void aHeldKeyActsOnceAndEveryDeliberatePressActs();
    void aHeldSpaceMovesOneWeightOnly();
};

void TestToucheTenue::aHeldKeyActsOnceAndEveryDeliberatePressActs()
{
    BancFenetre banc(500);
    banc.fenetre.show();
    QVERIFY(donnerLeClavier(&banc.fenetre));
    banc.cliquerAuMilieu(Command1);

    // After each step: the errors counted and the box left open.
    QStringList vu;
    const auto etat = [&](const char* apres) {
        return noter([&, apres] {
            vu << QStringLiteral("%1: %2 erreur(s), boîte %3")
                      .arg(QString::fromUtf8(apres))
                      .arg(banc.fenetre.etat().erreurs)
                      .arg(genre(QApplication::activeModalWidget()));
        });
    };
    // Each step waits for what its key must bring, never for a set time.
    EvenementsX x;
    QStringList retards;
    QWidget* fenetre = &banc.fenetre;
    const QString reponse = QStringLiteral("réponse"), erreur = QStringLiteral("erreur"),
                  aucune = QStringLiteral("aucune");

    Suite suite;
    suite.puis(quand(
        fenetre, QStringLiteral("the answer box has the keyboard"),
        [=] { return aLeClavier(reponse, nullptr, fenetre); }, &retards));
    suite.puis(tenir("Return", erreur, &x, fenetre, &retards)).puis(etat("Return tenue"));
    suite.puis(tenir("Escape", reponse, &x, fenetre, &retards)).puis(etat("Échap tenue"));
    // Return pressed here and released in another program's window: when the keyboard comes back, the key
    // is up, and the next press acts (it closes the error box that the first press opened). The error box has the
    // keyboard before the other program takes it: shown later, it could take the keyboard back, and the release
    // would come here.
    QProcess autre;
    QStringList* const enRetard = &retards;
    suite.puis([=](Suite::Fin fin) {
        const QPointer<QWidget> avant = QApplication::activeModalWidget();
        xdotool({ "keydown", "Return" })([=] {
            quand(
                fenetre, QStringLiteral("Return held brings the error box"),
                [=] { return aLeClavier(erreur, avant, fenetre); }, enRetard)(fin);
        });
    });
    suite.puis([&autre](Suite::Fin fin) {
        autre.start(QStringLiteral("xmessage"),
            { QStringLiteral("-title"), QStringLiteral("Autre programme"), QStringLiteral("Un autre programme") });
        fin();
    });
    suite.puis(
        xdotool({ "search", "--sync", "--onlyvisible", "--name", "^Autre programme$", "windowfocus", "--sync" }));
    // xdotool leaves once the server has done what it asked.
    suite.puis(xdotool({ "keyup", "Return" }));
    suite.puis([&autre](Suite::Fin fin) {
        autre.kill();
        autre.waitForFinished();
        fin();
    });
    suite.puis(quand(
        fenetre, QStringLiteral("the error box has the keyboard again"),
        [=] { return aLeClavier(erreur, nullptr, fenetre); }, &retards));
    suite.puis(taper("Return", reponse, fenetre, &retards)).puis(etat("Entrée relâchée ailleurs"));
    // Deliberate presses each count, however soon they follow one another: Return refuses "0", Return closes the
    // error box as soon as it has the keyboard, Return refuses "0" again on the fresh box.
    suite.puis(taper("Return", erreur, fenetre, &retards));
    suite.puis(taper("Return", reponse, fenetre, &retards));
    suite.puis(taper("Return", erreur, fenetre, &retards));
    suite.puis(etat("trois appuis de suite"));
    // Return closes the error box; the right answer is typed and sent, and Return at once goes on to the next
    // weighing: the release of the answer's Return went to the box, hidden by then.
    suite.puis(taper("Return", reponse, fenetre, &retards));
    suite.puis(xdotool({ "type", "500" }));
    suite.puis(quand(
        fenetre, QStringLiteral("the answer box reads 500"),
        [] {
            auto* boite = qobject_cast<BoiteSaisie*>(QApplication::activeModalWidget());
            return boite && boite->texte() == QLatin1String("500");
        },
        &retards));
    suite.puis(taper("Return", aucune, fenetre, &retards));
    suite.puis(xdotool({ "key", "Return" }));
    suite.puis(quand(
        fenetre, QStringLiteral("Return goes on to the next weighing"),
        [&banc] { return banc.fenetre.widget(Command1)->isHidden(); }, &retards));
    suite.puis(etat("500, Entrée, Entrée"));
    QTimer::singleShot(0, &suite, [&] { suite.lancer(); });

    // Should a step have gone astray, the boxes left open are answered, so that the test ends and says so.
    bool secouru = false;
    QTimer secours;
    secours.setInterval(500);
    connect(&secours, &QTimer::timeout, &secours, [&] {
        if (!suite.finie() || !QApplication::activeModalWidget())
            return;
        secouru = true;
        if (auto* reponse = qobject_cast<BoiteSaisie*>(QApplication::activeModalWidget())) {
            reponse->findChild<QLineEdit*>()->setText(QStringLiteral("500"));
            reponse->accept();
        } else if (auto* erreur = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            erreur->accept();
        }
    });
    secours.start();

    // The steps hold keys on the boxes, and wait up to seconds: the watchdog leaves the boxes be until the last step.
    std::optional<GardeBoites::Suspension> pourLesEtapes;
    pourLesEtapes.emplace(gardeBoites_);
    suite.puis([&pourLesEtapes](Suite::Fin fin) {
        pourLesEtapes.reset();
        fin();
    });

    banc.cliquerAuMilieu(boite(0)); // 500 g: level, the answer box opens and the steps answer it

    QTRY_VERIFY(suite.finie());
    QCOMPARE(vu,
        QStringList({ "Return tenue: 1 erreur(s), boîte erreur", "Échap tenue: 1 erreur(s), boîte réponse",
            "Entrée relâchée ailleurs: 2 erreur(s), boîte réponse", "trois appuis de suite: 4 erreur(s), boîte erreur",
            "500, Entrée, Entrée: 4 erreur(s), boîte aucune" }));
    QVERIFY2(retards.isEmpty(), qPrintable(QStringLiteral("waited in vain: ") + retards.join(QStringLiteral("; "))));
    QVERIFY2(!secouru, "the keys left a box open");
    QCOMPARE(banc.fenetre.etat().reussies, 1);
    QCOMPARE(banc.fenetre.etat().erreurs, 4);
    // The last Return pressed "Continuer": the next weighing is on.
    QVERIFY(banc.fenetre.widget(Command1)->isHidden());
    QVERIFY(banc.fenetre.widget(boite(0))->isVisible());
}

// Space held on a weight: the weight goes onto the plate and the focus on to the next weight of the box, which the
// key's repeats must not move in turn. The server repeats a held key as a release and a press of one time stamp; the
// toolkit marks such a pair when it reads the two together, and leaves it unmarked when it reads them apart, as a
// loaded machine does now and then. So the key is held for real, then its events are sent to the window one by one.
void TestToucheTenue::aHeldSpaceMovesOneWeightOnly()
{
    // No sum of the weights taken in turn from the 500 g makes 600 g: the scale never balances, no box opens.
    BancFenetre banc(600);
    banc.fenetre.show();
    QVERIFY(donnerLeClavier(&banc.fenetre));
    banc.cliquerAuMilieu(Command1);
    banc.w(boite(0))->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), banc.w(boite(0)));
    EvenementsX x;
    const auto surLePlateau = [&] {
        QStringList poids;
        for (int i = 0; i < 12; ++i) {
            if (banc.fenetre.etat().places[i] == Place::Plateau)
                poids << banc.w(baim(i))->accessibleName();
        }
        return poids;
    };

    // Held until the server has sent the press and twenty repeats.
    QVERIFY(xdotoolAttendu({ "keydown", "space" }));
    QTRY_VERIFY2_WITH_TIMEOUT(x.appuis >= 21, "the X server does not repeat a held key", 10000);
    int relaches = x.relaches;
    QVERIFY(xdotoolAttendu({ "keyup", "space" }));
    QTRY_VERIFY(x.relacheeDepuis(relaches));
    QCoreApplication::processEvents(); // the key events that the toolkit made of the server's
    QCOMPARE(surLePlateau(), QStringList { QStringLiteral("500 grammes, sur le plateau") });
    QCOMPARE(QApplication::focusWidget(), banc.w(boite(1)));

    // The same key held again, its press and ten repeats each read apart, then its release.
    xcb_timestamp_t moment = x.moment + 1;
    QVERIFY(envoyerSeul(&banc.fenetre, x, true, moment));
    for (int repetition = 0; repetition < 10; ++repetition) {
        ++moment;
        QVERIFY(envoyerSeul(&banc.fenetre, x, false, moment));
        QVERIFY(envoyerSeul(&banc.fenetre, x, true, moment));
    }
    QVERIFY(envoyerSeul(&banc.fenetre, x, false, moment + 1));
    QCoreApplication::processEvents();
    QCOMPARE(surLePlateau(),
        QStringList({ QStringLiteral("500 grammes, sur le plateau"), QStringLiteral("200 grammes, sur le plateau") }));
    QCOMPARE(QApplication::focusWidget(), banc.w(boite(2)));

    // The next press acts, however soon after the release.
    relaches = x.relaches;
    QVERIFY(xdotoolAttendu({ "key", "space" }));
    QTRY_VERIFY(x.relacheeDepuis(relaches));
    QCoreApplication::processEvents();
    QCOMPARE(banc.fenetre.etat().places[2], Place::Plateau);
    QCOMPARE(banc.fenetre.etat().places[3], Place::Boite);
}

QTEST_MAIN(TestToucheTenue)
#include "tst_touche_tenue.moc"
