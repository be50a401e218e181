/*
 * Tests the pupil picker dialog ChoixEleve and the command-line reader lireLigneCommande. The
 * dialog gets a list of names and shows one button per name, named "eleve0" onward, plus an
 * "invite" button. A click or keys close it through QDialog::finished, after which eleve() gives
 * the chosen name, empty for the guest or on Escape. The command-line rows check which action and
 * class folder each argument list yields.
 */
#include "choix_eleve.h"
#include "ligne_commande.h"

#include <QAccessible>
#include <QApplication>
#include <QKeySequence>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Buttons are found by object name, so the checks depend on the dialog's naming scheme: "eleve"
// with the index, and "invite".
QPushButton* bouton(const ChoixEleve& choix, const QString& nom) { return choix.findChild<QPushButton*>(nom); }

} // namespace

class TestChoixEleve : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyNameIsALargeButtonNamedForAScreenReader();
    void aClickOrTheKeysChooseWhoPlays_data();
    void aClickOrTheKeysChooseWhoPlays();
    void theCommandLineIsReadAsTheTeacherTypedIt_data();
    void theCommandLineIsReadAsTheTeacherTypedIt();
};

// The names in the list's order, an ampersand shown as itself, each big enough for a finger, spoken by its name.
void TestChoixEleve::everyNameIsALargeButtonNamedForAScreenReader()
{
    const QStringList noms { "Zoé", "Tom & Léa", "عائشة", "Ali" };
    ChoixEleve choix(noms);
    choix.show();
    QVERIFY(QTest::qWaitForWindowExposed(&choix));

    // The loop runs one step past the names; the last step checks the Invité button.
    for (qsizetype i = 0; i <= noms.size(); ++i) {
        const QString nom = i < noms.size() ? QStringLiteral("eleve%1").arg(i) : QStringLiteral("invite");
        const QString attendu = i < noms.size() ? noms[i] : QStringLiteral("Invité");
        QPushButton* b = bouton(choix, nom);
        QVERIFY2(b, qPrintable(nom));
        QVERIFY(b->isVisible());
        QVERIFY2(b->width() >= ChoixEleve::largeurBouton && b->height() >= ChoixEleve::hauteurBouton,
            qPrintable(QStringLiteral("%1 is %2x%3").arg(nom).arg(b->width()).arg(b->height())));
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(b);
        QVERIFY(accessible);
        QCOMPARE(accessible->text(QAccessible::Name), attendu);
        QCOMPARE(accessible->role(), QAccessible::Button);
        // No letter of a name turns into a shortcut's underline.
        QVERIFY2(QKeySequence::mnemonic(b->text()).isEmpty(), qPrintable(b->text()));
        // The button text doubles the ampersand so that it shows as itself. Undoing the doubling
        // gives back the pupil's name.
        QCOMPARE(QString(b->text()).replace(QStringLiteral("&&"), QStringLiteral("&")), attendu);
    }
    // On opening, focus is on the first name, so Return alone picks it.
    QCOMPARE(choix.focusWidget(), bouton(choix, "eleve0"));
}

void TestChoixEleve::aClickOrTheKeysChooseWhoPlays_data()
{
    QTest::addColumn<QString>("clic"); // the button clicked, or empty to type the keys
    QTest::addColumn<QList<int>>("touches");
    QTest::addColumn<bool>("accepte");
    QTest::addColumn<QString>("eleve");

    // Five names stand in three columns: Zoé Tom Léa / Ali Inès, then Invité below.
    QTest::newRow("a click on a name") << "eleve3" << QList<int>() << true << "Ali";
    QTest::newRow("a click on Invité") << "invite" << QList<int>() << true << "";
    // Focus starts on Zoé, the first name, so Return picks her.
    QTest::newRow("Return on the first name") << "" << QList<int> { Qt::Key_Return } << true << "Zoé";
    QTest::newRow("Right, Right, Space") << "" << QList<int> { Qt::Key_Right, Qt::Key_Right, Qt::Key_Space } << true
                                         << "Léa";
    QTest::newRow("Right stops at the last name")
        << "" << QList<int> { Qt::Key_End, Qt::Key_Up, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return } << true << "Inès";
    QTest::newRow("Down goes to the name below")
        << "" << QList<int> { Qt::Key_Right, Qt::Key_Down, Qt::Key_Return } << true << "Inès";
    QTest::newRow("Down from the last row reaches Invité")
        << "" << QList<int> { Qt::Key_Down, Qt::Key_Down, Qt::Key_Return } << true << "";
    QTest::newRow("Tab goes on to the next name") << "" << QList<int> { Qt::Key_Tab, Qt::Key_Return } << true << "Tom";
    // Escape closes the dialog as rejected and leaves the name empty.
    QTest::newRow("Escape chooses nobody") << "" << QList<int> { Qt::Key_Right, Qt::Key_Escape } << false << "";
}

void TestChoixEleve::aClickOrTheKeysChooseWhoPlays()
{
    QFETCH(QString, clic);
    QFETCH(QList<int>, touches);
    QFETCH(bool, accepte);
    QFETCH(QString, eleve);

    ChoixEleve choix({ "Zoé", "Tom", "Léa", "Ali", "Inès" });
    QSignalSpy fin(&choix, &QDialog::finished);
    choix.show();
    QVERIFY(QTest::qWaitForWindowActive(&choix));
    if (!clic.isEmpty()) {
        QTest::mouseClick(bouton(choix, clic), Qt::LeftButton);
    } else {
        // Each key goes to whichever widget has focus at that moment, so a key that moves focus
        // aims the next key.
        for (int touche : touches)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(touche));
    }
    QCOMPARE(fin.size(), 1);
    // The first argument of finished is the dialog's result code.
    QCOMPARE(fin[0][0].toInt() == QDialog::Accepted, accepte);
    QCOMPARE(choix.eleve(), eleve);
}

void TestChoixEleve::theCommandLineIsReadAsTheTeacherTypedIt_data()
{
    using A = LigneCommande::Action;
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("classe");

    // With no argument the action is Exercice and the class folder stays empty.
    QTest::newRow("nothing: the exercise") << QStringList() << int(A::Exercice) << "";
    QTest::newRow("a class") << QStringList { "--classe", "/srv/CE2 A" } << int(A::Exercice) << "/srv/CE2 A";
    QTest::newRow("a class, with =") << QStringList { "--classe=/srv/CE2" } << int(A::Exercice) << "/srv/CE2";
    QTest::newRow("the teacher") << QStringList { "--enseignant" } << int(A::Enseignant) << "";
    QTest::newRow("the teacher, a class")
        << QStringList { "--classe", "d", "--enseignant" } << int(A::Enseignant) << "d";
    QTest::newRow("help wins") << QStringList { "--classe", "d", "--help" } << int(A::Aide) << "";
    QTest::newRow("-h") << QStringList { "-h" } << int(A::Aide) << "";
    QTest::newRow("version") << QStringList { "--version" } << int(A::Version) << "";
    // The toolkit's -platform option and its value are skipped rather than read as a stray word.
    QTest::newRow("the toolkit's own, with its value")
        << QStringList { "-platform", "offscreen", "--classe", "d" } << int(A::Exercice) << "d";
    QTest::newRow("class without its folder") << QStringList { "--classe" } << int(A::Erreur) << "";
    QTest::newRow("class with an empty folder") << QStringList { "--classe=" } << int(A::Erreur) << "";
    QTest::newRow("an unknown option") << QStringList { "--classes", "d" } << int(A::Erreur) << "";
    QTest::newRow("a stray word") << QStringList { "CE2" } << int(A::Erreur) << "";
}

void TestChoixEleve::theCommandLineIsReadAsTheTeacherTypedIt()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, classe);

    // A program name is put in front, as the first element of a real argument list.
    const LigneCommande ligne = lireLigneCommande(QStringList { "pesarine" } + arguments);
    QCOMPARE(int(ligne.action), action);
    QCOMPARE(ligne.classe, classe);
    // An error message is set exactly when the action is Erreur.
    QCOMPARE(ligne.erreur.isEmpty(), action != int(LigneCommande::Action::Erreur));
}

QTEST_MAIN(TestChoixEleve)
#include "tst_choix_eleve.moc"
