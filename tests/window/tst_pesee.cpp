#include "application.h"
#include "banc_fenetre.h"
#include "boite_saisie.h"
#include "garde_boites.h"
#include "scenario.h"
#include "widgets.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>

using namespace controles;

namespace {

struct BoiteVue {
    QString titre;
    QString texte;
    QString propose;
    QPoint place;
    QStringList boutons;
    QMessageBox::Icon icone = QMessageBox::NoIcon;
    QString erreursAffichees; // what Err showed while the box was open
    QString selection; // what the pupil's first key press replaces
};

QStringList boutonsDe(QWidget* boite)
{
    QStringList textes;
    for (QAbstractButton* b : boite->findChild<QDialogButtonBox*>()->buttons())
        textes << b->text().remove(QLatin1Char('&'));
    textes.sort();
    return textes;
}

// Types the answer into the input box as a pupil would and presses Return; a null answer presses
// Cancel instead.
std::function<void(BoiteSaisie*)> taper(const QString& reponse, BoiteVue* vue = nullptr)
{
    return [=](BoiteSaisie* boite) {
        if (vue)
            *vue = { boite->windowTitle(), boite->invite(), boite->texte(), boite->pos(), boutonsDe(boite), {}, {},
                boite->findChild<QLineEdit*>()->selectedText() };
        if (reponse.isNull()) {
            for (QAbstractButton* b : boite->findChildren<QAbstractButton*>()) {
                if (b->text().remove(QLatin1Char('&')) == QLatin1String("Annuler"))
                    QTest::mouseClick(b, Qt::LeftButton);
            }
            return;
        }
        auto* saisie = boite->findChild<QLineEdit*>();
        QTest::keyClicks(saisie, reponse);
        QTest::keyClick(saisie, Qt::Key_Return);
    };
}

std::function<void(QMessageBox*)> fermer(const BancFenetre& banc, BoiteVue* vue = nullptr)
{
    return [&banc, vue](QMessageBox* boite) {
        if (vue) {
            *vue = { boite->windowTitle(), boite->text(), {}, boite->pos(), boutonsDe(boite), boite->icon(),
                banc.w<QLineEdit>(Err)->text(), {} };
        }
        QTest::mouseClick(boite->button(QMessageBox::Ok), Qt::LeftButton);
    };
}

// A press and release at the middle of a control, delivered to its window as the mouse's would be.
void cliquer(QWidget* cible)
{
    QWidget* haut = cible->window();
    QTest::mouseClick(haut->windowHandle(), Qt::LeftButton, {}, cible->mapTo(haut, cible->rect().center()));
}

// Answers the input box with its digit pad alone ("<" is the erase key) and clicks OK; keeps what
// the field held before OK.
std::function<void(BoiteSaisie*)> cliquerPave(const QString& touches, QStringList* champs)
{
    return [=](BoiteSaisie* boite) {
        for (QChar c : touches) {
            const QString nom = c == QLatin1Char('<') ? QStringLiteral("effacer") : QStringLiteral("touche") + c;
            cliquer(boite->findChild<QAbstractButton*>(nom));
        }
        *champs << boite->texte();
        cliquer(boite->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok));
    };
}

std::function<void(QMessageBox*)> cliquerOk()
{
    return [](QMessageBox* boite) { cliquer(boite->button(QMessageBox::Ok)); };
}

} // namespace

class TestPesee : public QObject {
    Q_OBJECT

    GardeBoites gardeBoites_; // closes a box left unanswered, and fails the test that left it

private Q_SLOTS:
    void initTestCase()
    {
        substituerPolices();
        preparerApplication(*qApp);
    }

    void aWholeWeighingWithOneWrongAnswerThenStop();
    void aWholeSeriesIsPlayedWithThePointerAlone();
    void theChronometerTicksWhileTheAnswerBoxIsOpen();
    void continuerLeavesTheChronometerOnItsBeat();
    void typedMarkupIsShownAsTyped();
    void aHeldEnterKeyClosesOneBoxOnly();
    void theMaximumBoxInsistsUntilTheValueIsInRange();
    void anAnswerPastedWithWindowsLineEndsIsRead();
};

void TestPesee::aWholeWeighingWithOneWrongAnswerThenStop()
{
    BancFenetre banc(350);
    banc.fenetre.show();
    QVERIFY(QTest::qWaitForWindowActive(&banc.fenetre));

    banc.cliquerAuMilieu(Command1);
    banc.cliquerAuMilieu(boite(0)); // 500 g: too much
    QCOMPARE(banc.w<QLineEdit>(Text1)->text(), QStringLiteral("Il y a trop de poids."));
    QCOMPARE(banc.w(Image3)->y(), qRound(930 / 15.0));
    QCOMPARE(banc.w(Picture2(0))->y(), qRound(1990 / 15.0));
    banc.cliquerAuMilieu(baim(0));
    banc.cliquerAuMilieu(boite(1)); // 200 g: weight missing
    QCOMPARE(banc.w<QLineEdit>(Text1)->text(), QStringLiteral("Il manque du poids."));
    banc.cliquerAuMilieu(boite(2)); // 300 g

    BoiteVue question, erreur, deuxiemeQuestion;
    Scenario scenario;
    scenario.puis<BoiteSaisie>(taper(QStringLiteral("305"), &question))
        .puis<QMessageBox>(fermer(banc, &erreur))
        .puis<BoiteSaisie>(taper(QStringLiteral("350"), &deuxiemeQuestion));
    banc.cliquerAuMilieu(boite(4)); // 350 g: level, the answer box opens
    QVERIFY(scenario.fini());

    QCOMPARE(question.titre, QStringLiteral("La balance est équilibrée, BRAVO!"));
    QCOMPARE(question.texte,
        QStringLiteral(
            "Tu as réussi à équilibrer la balance, Bravo !\nCalcule et tape la masse du paquet en grammes:"));
    QCOMPARE(question.propose, QStringLiteral("0"));
    QCOMPARE(question.selection, QStringLiteral("0"));
    QCOMPARE(question.place, banc.fenetre.screen()->availableGeometry().topLeft());
    QCOMPARE(question.boutons, QStringList({ "Annuler", "OK" }));
    QCOMPARE(erreur.titre, QStringLiteral("Erreur:"));
    QCOMPARE(erreur.texte, QStringLiteral("Erreur de calcul ! Ce n'est pas 305 grammes"));
    QCOMPARE(erreur.boutons, QStringList({ "OK" }));
    QCOMPARE(erreur.icone, QMessageBox::Warning);
    QCOMPARE(erreur.erreursAffichees, QStringLiteral("1"));
    QCOMPARE(deuxiemeQuestion.propose, QStringLiteral("0"));

    QCOMPARE(banc.w<QLineEdit>(Text1)->text(), QStringLiteral("350 grammes, BRAVO !"));
    QCOMPARE(banc.w(Text1)->palette().color(QPalette::Text), QColor(0, 255, 0));
    QCOMPARE(banc.w<QLineEdit>(pesees)->text(), QStringLiteral("1"));
    QCOMPARE(banc.w<QLineEdit>(Err)->text(), QStringLiteral("1"));
    QVERIFY(banc.w(Command1)->isVisible());
    QCOMPARE(banc.w<QAbstractButton>(Command1)->text(), QStringLiteral("Continuer"));
    QVERIFY(banc.w(Command2)->isVisible());
    for (int i = 0; i < 12; ++i)
        QVERIFY(!banc.w(boite(i))->isVisible());
    QCOMPARE(banc.w<ImageControle>(Picture2(4))->fond(), QColor(0, 255, 0));
    QCOMPARE(banc.w<ImageControle>(Image1)->image().cacheKey(), banc.w<ImageControle>(equilibre)->image().cacheKey());

    banc.cliquerAuMilieu(Command2);
    QVERIFY(!banc.fenetre.minuterie()->isActive());
    QVERIFY(!banc.w(Command2)->isVisible());
    QVERIFY(banc.w(maxi)->isVisible());
    QCOMPARE(banc.w<QAbstractButton>(Command1)->text(), QStringLiteral("Démarrer"));
    QCOMPARE(banc.w<QLineEdit>(pesees)->text(), QStringLiteral("1")); // kept until the next start
    QCOMPARE(banc.fenetre.etat().reussies, 0);
    QCOMPARE(banc.fenetre.etat().erreurs, 0);
}

void TestPesee::aWholeSeriesIsPlayedWithThePointerAlone()
{
    // A whiteboard without a keyboard: every step is a click, the answers and the maximum included.
    BancFenetre banc(350);
    banc.fenetre.show();
    QVERIFY(QTest::qWaitForWindowActive(&banc.fenetre));

    banc.cliquerAuMilieu(Command1);
    banc.cliquerAuMilieu(boite(0)); // 500 g: too much
    banc.cliquerAuMilieu(baim(0));
    banc.cliquerAuMilieu(boite(1));
    banc.cliquerAuMilieu(boite(2));

    QStringList champs;
    Scenario premiere;
    premiere.puis<BoiteSaisie>(cliquerPave(QStringLiteral("305"), &champs))
        .puis<QMessageBox>(cliquerOk())
        .puis<BoiteSaisie>(cliquerPave(QStringLiteral("359<0"), &champs));
    banc.cliquerAuMilieu(boite(4)); // 350 g: level
    QVERIFY(premiere.fini());
    QCOMPARE(champs, QStringList({ "305", "350" }));
    QCOMPARE(banc.fenetre.etat().erreurs, 1);
    QCOMPARE(banc.w<QLineEdit>(Text1)->text(), QStringLiteral("350 grammes, BRAVO !"));

    banc.cliquerAuMilieu(Command1); // "Continuer"
    QVERIFY(!banc.w(Command2)->isVisible());
    banc.cliquerAuMilieu(boite(1));
    banc.cliquerAuMilieu(boite(2));
    Scenario deuxieme;
    deuxieme.puis<BoiteSaisie>(cliquerPave(QStringLiteral("350"), &champs));
    banc.cliquerAuMilieu(boite(4));
    QVERIFY(deuxieme.fini());
    QCOMPARE(banc.w<QLineEdit>(pesees)->text(), QStringLiteral("2"));

    banc.cliquerAuMilieu(Command2); // Stop
    QVERIFY(banc.w(maxi)->isVisible());
    QCOMPARE(banc.w<QAbstractButton>(Command1)->text(), QStringLiteral("Démarrer"));

    Scenario maximum;
    maximum.puis<BoiteSaisie>(cliquerPave(QStringLiteral("1"), &champs))
        .puis<BoiteSaisie>(cliquerPave(QStringLiteral("50"), &champs));
    banc.cliquerAuMilieu(maxi);
    QVERIFY(maximum.fini());
    QCOMPARE(champs.mid(3), QStringList({ "1", "50" })); // the first digit replaced the proposed 1000
    QCOMPARE(banc.w<QLineEdit>(Text2)->text(), QStringLiteral("50"));

    banc.cliquerAuMilieu(Command1);
    QVERIFY(banc.fenetre.etat().paquet <= 50);
    QCOMPARE(banc.fenetre.etat().reussies, 0);
}

void TestPesee::theChronometerTicksWhileTheAnswerBoxIsOpen()
{
    BancFenetre banc(500);
    banc.fenetre.show();
    QVERIFY(QTest::qWaitForWindowActive(&banc.fenetre));
    banc.cliquerAuMilieu(Command1);
    banc.horloge.secondes += 3 * 3600 + 25 * 60 + 7;

    QString tempoPendant;
    Scenario scenario;
    scenario.puis<BoiteSaisie>([&](BoiteSaisie* boite) {
        // The real timer, not a direct call: its tick must get through while the box holds the window.
        const bool affiche
            = QTest::qWaitFor([&] { return banc.w<QLineEdit>(tempo)->text() == QLatin1String("03:25:07"); }, 3000);
        Q_UNUSED(affiche); // checked below, once the box is closed
        tempoPendant = banc.w<QLineEdit>(tempo)->text();
        boite->findChild<QLineEdit*>()->setText(QStringLiteral("500"));
        boite->accept();
    });
    banc.cliquerAuMilieu(boite(0));

    QCOMPARE(tempoPendant, QStringLiteral("03:25:07"));
    QCOMPARE(banc.fenetre.etat().reussies, 1);
}

// "Continuer" finds the one-second timer running: started again, it would put its next tick back, and a pupil
// quick at each weighing would see the chronometer stand still. A coarse timer may be late by a twentieth of a
// second at each tick, enough for the seconds shown to stutter: it is a precise one. The beat is read from the
// timer itself: started again, it would have more of its period left after "Continuer" than before.
void TestPesee::continuerLeavesTheChronometerOnItsBeat()
{
    BancFenetre banc(500);
    banc.fenetre.show();
    QVERIFY(QTest::qWaitForWindowActive(&banc.fenetre));
    const QTimer* minuterie = banc.fenetre.minuterie();
    QCOMPARE(minuterie->timerType(), Qt::PreciseTimer);
    QCOMPARE(minuterie->interval(), 1000);
    QVERIFY(!minuterie->isSingleShot());
    banc.cliquerAuMilieu(Command1);
    QVERIFY(minuterie->isActive());
    QSignalSpy tics(minuterie, &QTimer::timeout);

    // A tick that comes while "Continuer" is clicked (the click runs the event loop) begins a new period: that
    // weighing proves nothing, and the next one is judged.
    int jugees = 0;
    for (int pesee = 1; jugees < 3 && pesee <= 10; ++pesee) {
        Scenario scenario;
        scenario.puis<BoiteSaisie>(taper(QStringLiteral("500")));
        banc.cliquerAuMilieu(boite(0));
        QVERIFY(scenario.fini());
        QCOMPARE(banc.fenetre.etat().reussies, pesee);
        QCOMPARE(banc.w<QAbstractButton>(Command1)->text(), QStringLiteral("Continuer"));

        // Some of the period gone, so that a timer started again would have more of it left.
        QTRY_VERIFY_WITH_TIMEOUT(minuterie->remainingTime() <= 900, 3000);
        const qsizetype ticsAvant = tics.count();
        const int avant = minuterie->remainingTime();
        banc.cliquerAuMilieu(Command1);
        QVERIFY(minuterie->isActive());
        const int apres = minuterie->remainingTime();
        if (tics.count() != ticsAvant)
            continue;
        ++jugees;
        QVERIFY2(apres <= avant,
            qPrintable(QStringLiteral("%1 ms of the period were left before \"Continuer\", and %2 ms after")
                           .arg(avant)
                           .arg(apres)));
        QCOMPARE(minuterie->timerType(), Qt::PreciseTimer);
    }
    QCOMPARE(jugees, 3);
}

void TestPesee::typedMarkupIsShownAsTyped()
{
    BancFenetre banc(1);
    banc.fenetre.show();
    QVERIFY(QTest::qWaitForWindowActive(&banc.fenetre));
    banc.cliquerAuMilieu(Command1);

    BoiteVue erreur;
    Scenario scenario;
    scenario.puis<BoiteSaisie>(taper(QStringLiteral("<b>5</b>")))
        .puis<QMessageBox>([&](QMessageBox* boite) {
            QCOMPARE(boite->textFormat(), Qt::PlainText);
            fermer(banc, &erreur)(boite);
        })
        .puis<BoiteSaisie>(taper(QStringLiteral("1")));
    banc.cliquerAuMilieu(boite(11));

    QVERIFY(scenario.fini());
    QCOMPARE(erreur.texte, QStringLiteral("Erreur de calcul ! Ce n'est pas <b>5</b> grammes"));
    QCOMPARE(banc.w<QLineEdit>(Text1)->text(), QStringLiteral("1 grammes, BRAVO !"));
}

void TestPesee::aHeldEnterKeyClosesOneBoxOnly()
{
    BancFenetre banc(2);
    banc.fenetre.show();
    QVERIFY(QTest::qWaitForWindowActive(&banc.fenetre));
    banc.cliquerAuMilieu(Command1);

    // The key's repeats reach the error box, then the answer box that follows: neither may close.
    const auto repeter = [](QWidget* boite) {
        QWidget* cible = boite->focusWidget() ? boite->focusWidget() : boite;
        for (int i = 0; i < 5; ++i) {
            QKeyEvent repetition(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(cible, &repetition);
        }
        QVERIFY(boite->isVisible());
    };
    Scenario scenario;
    scenario.puis<BoiteSaisie>(taper(QStringLiteral("7")))
        .puis<QMessageBox>([&](QMessageBox* boite) {
            repeter(boite);
            fermer(banc)(boite);
        })
        .puis<BoiteSaisie>([&](BoiteSaisie* boite) {
            repeter(boite);
            taper(QStringLiteral("2"))(boite);
        });
    banc.cliquerAuMilieu(boite(9));

    QVERIFY(scenario.fini());
    QCOMPARE(banc.fenetre.etat().erreurs, 1);
    QCOMPARE(banc.fenetre.etat().reussies, 1);
}

void TestPesee::theMaximumBoxInsistsUntilTheValueIsInRange()
{
    BancFenetre banc;
    banc.fenetre.show();
    QVERIFY(QTest::qWaitForWindowActive(&banc.fenetre));

    BoiteVue premiere, deuxieme;
    Scenario scenario;
    scenario.puis<BoiteSaisie>(taper(QStringLiteral("1001"), &premiere))
        .puis<BoiteSaisie>(taper(QString(), &deuxieme))
        .puis<BoiteSaisie>(taper(QStringLiteral("2.5")));
    banc.cliquerAuMilieu(maxi);

    QVERIFY(scenario.fini());
    QCOMPARE(premiere.titre, QStringLiteral("Poids maximum autorisé"));
    QCOMPARE(premiere.texte, QStringLiteral("Tapez le poids maximum autorisé: (entre 2 et 1000)"));
    QCOMPARE(premiere.propose, QStringLiteral("1000"));
    QCOMPARE(deuxieme.propose, QStringLiteral("1000"));
    QCOMPARE(deuxieme.selection, QStringLiteral("1000"));
    QCOMPARE(banc.fenetre.etat().maximum, 2.5);
    QCOMPARE(banc.w<QLineEdit>(Text2)->text(), QStringLiteral("2") + QLocale().decimalPoint() + "5");
}

// The box keeps the line ends of a pasted text; a line copied from a Windows document brings CR LF.
void TestPesee::anAnswerPastedWithWindowsLineEndsIsRead()
{
    BancFenetre banc(1);
    banc.fenetre.show();
    QVERIFY(QTest::qWaitForWindowActive(&banc.fenetre));
    banc.cliquerAuMilieu(Command1);

    QString colle;
    Scenario scenario;
    scenario.puis<BoiteSaisie>([&](BoiteSaisie* boite) {
        QGuiApplication::clipboard()->setText(QStringLiteral("\r\n1\r\n"));
        auto* saisie = boite->findChild<QLineEdit*>();
        QTest::keyClick(saisie, Qt::Key_V, Qt::ControlModifier); // over the selected "0"
        colle = saisie->text();
        QTest::keyClick(saisie, Qt::Key_Return);
    });
    banc.cliquerAuMilieu(boite(11));

    QCOMPARE(colle, QStringLiteral("\r\n1\r\n"));
    QCOMPARE(banc.fenetre.etat().erreurs, 0);
    QCOMPARE(banc.fenetre.etat().reussies, 1);
}

QTEST_MAIN(TestPesee)
#include "tst_pesee.moc"
