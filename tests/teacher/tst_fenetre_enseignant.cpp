/*
 * Drives the teacher's window over class folders that ClasseEssai writes, and checks what the
 * window leaves on disk as well as what it shows. A test builds a Banc, which keeps a settings
 * file in its own temporary folder and the window over it. The test queues in a Scenario the
 * answers to every modal box a click will open, makes the click, then reads the files back and
 * inspects the window's model. Clicks go through the window's own buttons and actions, found by
 * object name. The plot and the common series board are checked from their grabbed pixels,
 * accessible text and table cells.
 */
#include "choix_classe.h"
#include "classe_essai.h"
#include "code_enseignant.h"
#include "fenetre_enseignant.h"
#include "format_journal.h"
#include "garde_boites.h"
#include "graphique.h"
#include "liste_classe.h"
#include "reglages_classe.h"
#include "scenario.h"
#include "serie_commune.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

// The teacher's window, driven through its own widgets on the offscreen platform, its boxes answered as a teacher
// would answer them.

namespace {

// The window over a class folder, shown, with the class read and on view.
class Banc {
public:
    // Members are built in declaration order, so the temporary folder exists before reglages_
    // names a file in it, and the window is handed settings already built. An empty dossier leaves
    // the window with no class, for tests that must queue the answer to a code box before opening
    // one.
    explicit Banc(const QString& dossier)
        : reglages_(dossierReglages_.filePath(QStringLiteral("reglages.ini")), QSettings::IniFormat)
        , fenetre_(reglages_)
    {
        fenetre_.show();
        if (!dossier.isEmpty())
            ouvrir(dossier);
    }

    // QVERIFY returns from this helper only: the failure is recorded and the calling test goes on
    // to its next check. It fails when ouvrirClasse refuses the folder or when no classeAffichee
    // arrives within 10 s.
    void ouvrir(const QString& dossier)
    {
        QSignalSpy affichee(&fenetre_, &FenetreEnseignant::classeAffichee);
        QVERIFY(fenetre_.ouvrirClasse(dossier));
        QVERIFY(affichee.wait(10'000));
    }

    // Clicks a widget of the window, and waits for the class to be read again when the click asked for it.
    void cliquer(const char* nom)
    {
        // The button is found by object name, and a missing or disabled one fails with that name
        // as the message instead of being clicked.
        auto* b = fenetre_.findChild<QPushButton*>(QLatin1String(nom));
        QVERIFY2(b, nom);
        QVERIFY2(b->isEnabled(), nom);
        QTest::mouseClick(b, Qt::LeftButton);
        attendre();
    }

    void declencher(const char* nom)
    {
        auto* a = fenetre_.findChild<QAction*>(QLatin1String(nom));
        QVERIFY2(a, nom);
        a->trigger();
        attendre();
    }

    // Waits only while chargementEnCours reports a read, since an action that reads nothing again
    // emits no classeAffichee and an unconditional wait would fail after 10 s.
    void attendre()
    {
        if (fenetre_.chargementEnCours()) {
            QSignalSpy affichee(&fenetre_, &FenetreEnseignant::classeAffichee);
            QVERIFY(affichee.wait(10'000));
        }
    }

    // Rows are matched on the roleTri data of column 0, not on the text shown, and the match
    // becomes the table's current index; a pupil with no row fails the test.
    void choisir(const QString& eleve)
    {
        auto* table = fenetre_.findChild<QTableView*>(QStringLiteral("tableEleves"));
        const QAbstractItemModel* modele = table->model();
        for (int i = 0; i < modele->rowCount(); ++i) {
            const QModelIndex index = modele->index(i, 0);
            if (index.data(ModeleClasse::roleTri).toString() == eleve) {
                table->setCurrentIndex(index);
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no row for %1").arg(eleve)));
    }

    // Names come in the model's order, which the tests compare with the list file's order followed
    // by the pupils who only have rows.
    QStringList elevesVus() const
    {
        QStringList noms;
        for (const BilanEleve& e : fenetre_.modele().eleves())
            noms << e.eleve;
        return noms;
    }

    FenetreEnseignant& fenetre() { return fenetre_; }
    QSettings& reglages() { return reglages_; }

private:
    QTemporaryDir dossierReglages_;
    QSettings reglages_;
    FenetreEnseignant fenetre_;
};

// The step clicks the button whose object name is nom. Without one it records the failure and
// rejects the box, so the click that opened the box can return. nom is kept as a bare pointer, so
// it must outlive the step: a literal, or a QByteArray that the test itself holds.
std::function<void(QMessageBox*)> cliquerSur(const char* nom)
{
    return [nom](QMessageBox* boite) {
        auto* b = boite->findChild<QPushButton*>(QLatin1String(nom));
        if (!b) {
            QTest::qFail(qPrintable(QStringLiteral("no button %1 in \"%2\"").arg(QLatin1String(nom), boite->text())),
                __FILE__, __LINE__);
            boite->reject();
            return;
        }
        b->click();
    };
}

// Sets the box's text in one go, line breaks included, then confirms it.
std::function<void(QInputDialog*)> taper(const QString& texte)
{
    return [texte](QInputDialog* d) {
        d->setTextValue(texte);
        d->accept();
    };
}

// Reads the list back from the file rather than from the window. An unreadable list becomes a
// one-name list, so the comparison fails showing that name.
QStringList listeDuFichier(const ClasseEssai& classe)
{
    const auto liste = ListeClasse::lire(classe.classe().listeEleves());
    return liste ? liste->noms() : QStringList { QStringLiteral("(unreadable)") };
}

// The pixels of a colour inside a rectangle of a grab, and the highest of them.
struct Trace {
    int pixels = 0;
    QPoint plusHaut { -1, -1 };
};

// The aligned rectangle is clipped to the image, so pixelColor is never asked for a point outside
// it. A pixel counts when its summed channel distance is under 24: against (255, 170, 40), (250,
// 165, 35) is 15 and counts, and (240, 160, 40) is 25 and does not. Rows are scanned top down and
// left to right, so the first match is the highest pixel, the leftmost on ties.
Trace trace(const QImage& image, const QRectF& zone, const QColor& couleur)
{
    Trace t;
    const QRect r = zone.toAlignedRect().intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (qAbs(c.red() - couleur.red()) + qAbs(c.green() - couleur.green()) + qAbs(c.blue() - couleur.blue())
                < 24) {
                if (t.pixels++ == 0)
                    t.plusHaut = { x, y };
            }
        }
    }
    return t;
}

} // namespace

// Each private slot is a test that QTest runs in turn; a slot ending in _data fills the rows that
// its namesake then runs once each.
class TestFenetreEnseignant : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void addingPupilsWritesThemIntoTheListOnceConfirmed_data();
    void addingPupilsWritesThemIntoTheListOnceConfirmed();
    void removingAPupilErasesOnlyTheirResultsAndOnlyWhenAsked_data();
    void removingAPupilErasesOnlyTheirResultsAndOnlyWhenAsked();
    void erasingEveryResultKeepsTheListAndTheCode();
    void creatingAClassWritesItsListAndOpensIt();
    void aDamagedFileIsNamedOnScreenWhileThePupilsShow();
    void usingTheClassHereWritesItIntoTheAccountsSettings();
    void theTeachersCodeIsAskedBeforeTheClassShows_data();
    void theTeachersCodeIsAskedBeforeTheClassShows();
    void theTeacherSetsChangesAndRemovesTheCode_data();
    void theTeacherSetsChangesAndRemovesTheCode();
    void thePlotDrawsEachSeriesWithThePalettesColours_data();
    void thePlotDrawsEachSeriesWithThePalettesColours();
    void thePlotTellsAScreenReaderItsValues();
    void theTeacherSetsTheExercisesPresetsIntoTheClassFolder();
    void presetsThePupilsIgnoreAreNamedOnScreen();
    void theBoardShowsWeighingNOfEveryPupilOfACommonSeries();

private:
    GardeBoites garde_;
};

void TestFenetreEnseignant::addingPupilsWritesThemIntoTheListOnceConfirmed_data()
{
    QTest::addColumn<bool>("confirme");
    QTest::newRow("confirmed") << true;
    QTest::newRow("cancelled at the confirmation") << false;
}

// The pasted text holds Nina, Léa who is already listed, an empty line, and Paul with blanks
// around him. Once confirmed, the file must read the three former names and then Nina and Paul:
// the duplicate and the empty line dropped, the blanks trimmed. The window adds Max after them,
// who has rows but is not in the list.
void TestFenetreEnseignant::addingPupilsWritesThemIntoTheListOnceConfirmed()
{
    QFETCH(bool, confirme);
    const ClasseEssai classe;
    Banc banc(classe.chemin());
    const QByteArray avant = classe.lire(QStringLiteral("eleves.txt"));

    // A pasted list: a name already there, blanks around another, and an empty line.
    Scenario reponses;
    reponses.puis<QInputDialog>(taper(QStringLiteral("Nina\nLéa\n\n  Paul  \n")))
        .puis<QMessageBox>(cliquerSur(confirme ? "ajouter" : "annuler"));
    banc.cliquer("boutonAjouter");
    QVERIFY(reponses.fini());

    // Cancelled at the confirmation, the list file must be byte for byte what it was.
    if (!confirme) {
        QCOMPARE(classe.lire(QStringLiteral("eleves.txt")), avant);
        return;
    }
    const QStringList attendus { QStringLiteral("Léa"), QStringLiteral("Tom"), QStringLiteral("Zoé"),
        QStringLiteral("Nina"), QStringLiteral("Paul") };
    QCOMPARE(listeDuFichier(classe), attendus);
    QCOMPARE(banc.elevesVus(), attendus + QStringList { QStringLiteral("Max") });
}

void TestFenetreEnseignant::removingAPupilErasesOnlyTheirResultsAndOnlyWhenAsked_data()
{
    // bouton is the object name of the button clicked in the removal box; retire and efface tell
    // whether Léa leaves the list and whether her result files go.
    QTest::addColumn<QByteArray>("bouton");
    QTest::addColumn<bool>("retire");
    QTest::addColumn<bool>("efface");

    QTest::newRow("removed, results erased") << QByteArray("retirerEtEffacer") << true << true;
    QTest::newRow("removed, results kept") << QByteArray("retirerSeulement") << true << false;
    QTest::newRow("cancelled") << QByteArray("annuler") << false << false;
}

void TestFenetreEnseignant::removingAPupilErasesOnlyTheirResultsAndOnlyWhenAsked()
{
    QFETCH(QByteArray, bouton);
    QFETCH(bool, retire);
    QFETCH(bool, efface);

    const ClasseEssai classe;
    Banc banc(classe.chemin());
    // Taken before the click: every result file of the class with its bytes, the reference for
    // what may change.
    const auto avant = classe.fichiers();
    const QString dossierLea = classe.dossierEleve(QStringLiteral("Léa"));

    banc.choisir(QStringLiteral("Léa"));
    Scenario reponses;
    reponses.puis<QMessageBox>(cliquerSur(bouton.constData()));
    banc.cliquer("boutonRetirer");
    QVERIFY(reponses.fini());

    const QStringList reste { QStringLiteral("Tom"), QStringLiteral("Zoé") };
    QCOMPARE(listeDuFichier(classe), retire ? reste : QStringList { QStringLiteral("Léa") } + reste);

    // Léa's files are all gone or all there, byte for byte; everyone else's are untouched.
    const auto apres = classe.fichiers();
    for (auto it = avant.cbegin(); it != avant.cend(); ++it) {
        if (efface && it.key().startsWith(dossierLea + QLatin1Char('/')))
            QVERIFY2(!apres.contains(it.key()), qPrintable(it.key()));
        else
            QVERIFY2(apres.value(it.key()) == it.value(), qPrintable(it.key()));
    }
    // Léa has two series files in the class, so erasing her results leaves exactly two files
    // fewer.
    QCOMPARE(apres.size(), efface ? avant.size() - 2 : avant.size());

    // The window shows what is left: Léa gone, or out of the list with her rows, or as before.
    const BilanEleve* lea = nullptr;
    for (const BilanEleve& e : banc.fenetre().modele().eleves()) {
        if (e.eleve == QStringLiteral("Léa"))
            lea = &e;
    }
    // Once erased, Léa has neither a list entry nor rows, so she has no line at all. Otherwise she
    // keeps her two series and stays in the list only when the removal was cancelled.
    if (efface)
        QVERIFY(!lea);
    else
        QVERIFY(lea && lea->dansLaListe == !retire && lea->series == 2);
}

void TestFenetreEnseignant::erasingEveryResultKeepsTheListAndTheCode()
{
    const ClasseEssai classe;
    QVERIFY(CodeEnseignant(classe.classe().codeEnseignant()).definir(QStringLiteral("1234")));
    const QByteArray liste = classe.lire(QStringLiteral("eleves.txt"));
    const QByteArray code = classe.lire(QStringLiteral("enseignant.ini"));
    Banc banc({});
    {
        // The class has a teacher's code, so opening it asks for the code. This Scenario lives in
        // its own block, so it is destroyed, and its timer stopped, before the next one queues its
        // step.
        Scenario reponses;
        reponses.puis<QInputDialog>(taper(QStringLiteral("1234")));
        banc.ouvrir(classe.chemin());
        QVERIFY(reponses.fini());
    }

    Scenario reponses;
    reponses.puis<QMessageBox>(cliquerSur("effacerTout"));
    banc.declencher("actionEffacerTout");
    QVERIFY(reponses.fini());

    // Every file under resultats is gone, while the list and the code file stay byte for byte. The
    // three pupils left are the listed Léa, Tom and Zoé, with no series; Max, who had only rows,
    // disappears.
    QVERIFY(classe.fichiers().isEmpty());
    QCOMPARE(classe.lire(QStringLiteral("eleves.txt")), liste);
    QCOMPARE(classe.lire(QStringLiteral("enseignant.ini")), code);
    for (const BilanEleve& e : banc.fenetre().modele().eleves())
        QCOMPARE(e.series, 0);
    QCOMPARE(banc.fenetre().modele().eleves().size(), 3);
}

void TestFenetreEnseignant::creatingAClassWritesItsListAndOpensIt()
{
    QTemporaryDir dossier;
    Banc banc({});
    Scenario reponses;
    // The typed list uses CRLF line ends and names Inès twice. The file must hold Inès and Hugo
    // once each, in the order typed, and the window must show the same.
    reponses.puis<QInputDialog>(taper(QStringLiteral("Inès\r\nHugo\r\nInès\r\n")))
        .puis<QMessageBox>(cliquerSur("creer"));
    // creerClasse returns only after its boxes are answered; the class read that follows is then
    // awaited on this spy.
    QSignalSpy affichee(&banc.fenetre(), &FenetreEnseignant::classeAffichee);
    QVERIFY(banc.fenetre().creerClasse(dossier.path()));
    QVERIFY(reponses.fini());
    QVERIFY(affichee.wait(10'000));

    const auto liste = ListeClasse::lire(DossierClasse(dossier.path()).listeEleves());
    QVERIFY(liste);
    QCOMPARE(liste->noms(), (QStringList { QStringLiteral("Inès"), QStringLiteral("Hugo") }));
    QCOMPARE(banc.elevesVus(), liste->noms());
}

void TestFenetreEnseignant::aDamagedFileIsNamedOnScreenWhileThePupilsShow()
{
    const ClasseEssai classe;
    const QByteArray abime = classe.lire(classe.fichierAbime());
    Banc banc(classe.chemin());

    auto* bandeau = banc.fenetre().findChild<QLabel*>(QStringLiteral("bandeauProblemes"));
    QVERIFY(bandeau && bandeau->isVisible());
    QVERIFY2(
        bandeau->text().startsWith(QStringLiteral("Lignes illisibles : %1, ligne 3 : ").arg(classe.fichierAbime())),
        qPrintable(bandeau->text()));
    QCOMPARE(banc.elevesVus().size(), 4);
    QCOMPARE(classe.lire(classe.fichierAbime()), abime);
}

void TestFenetreEnseignant::usingTheClassHereWritesItIntoTheAccountsSettings()
{
    const ClasseEssai classe;
    Banc banc(classe.chemin());
    Scenario reponses;
    reponses.puis<QMessageBox>(cliquerSur("utiliser"));
    banc.declencher("actionUtiliserIci");
    QVERIFY(reponses.fini());

    // Read back as the program reads it at start, from the file.
    QSettings relus(banc.reglages().fileName(), QSettings::IniFormat);
    // The second settings source names a file that the test never writes, so it holds no value.
    // The class must come from what the window stored, read through a fresh QSettings on the same
    // file.
    const QSettings aucun(QDir(classe.chemin()).filePath(QStringLiteral("absent.ini")), QSettings::IniFormat);
    const ChoixClasse choix = classeChoisie({ QStringLiteral("pesarine") }, relus, aucun);
    // Paths are compared cleaned, so a trailing separator or a dot segment does not count as a
    // difference.
    QCOMPARE(QDir::cleanPath(choix.dossier), QDir::cleanPath(classe.chemin()));
    QCOMPARE(choix.source, SourceClasse::Compte);
}

void TestFenetreEnseignant::theTeachersCodeIsAskedBeforeTheClassShows_data()
{
    QTest::addColumn<QStringList>("essais"); // the codes typed in turn; the last one may be Cancel (empty)
    QTest::addColumn<bool>("ouverte");

    QTest::newRow("right code") << QStringList { "1234" } << true;
    QTest::newRow("wrong code, then the right one") << QStringList { "4321", "1234" } << true;
    QTest::newRow("wrong code, then cancel") << QStringList { "12345", QString() } << false;
}

void TestFenetreEnseignant::theTeachersCodeIsAskedBeforeTheClassShows()
{
    QFETCH(QStringList, essais);
    QFETCH(bool, ouverte);

    const ClasseEssai classe;
    QVERIFY(CodeEnseignant(classe.classe().codeEnseignant()).definir(QStringLiteral("1234")));
    Banc banc({});

    Scenario reponses;
    // Each attempt is one step. A typed attempt also checks that the box hides the text, and a
    // code other than 1234 is followed by the refusal message, which is accepted so that the code
    // is asked for again.
    for (const QString& essai : std::as_const(essais)) {
        if (essai.isEmpty()) {
            reponses.puis<QInputDialog>([](QInputDialog* d) { d->reject(); });
            continue;
        }
        reponses.puis<QInputDialog>([essai](QInputDialog* d) {
            QCOMPARE(d->textEchoMode(), QLineEdit::Password);
            d->setTextValue(essai);
            d->accept();
        });
        if (essai != QStringLiteral("1234"))
            reponses.puis<QMessageBox>([](QMessageBox* b) { b->accept(); });
    }
    QSignalSpy affichee(&banc.fenetre(), &FenetreEnseignant::classeAffichee);
    // ouvrirClasse returns only once every box is answered: true once the right code is typed,
    // false on cancel.
    QCOMPARE(banc.fenetre().ouvrirClasse(classe.chemin()), ouverte);
    QVERIFY(reponses.fini());

    if (ouverte) {
        QVERIFY(affichee.wait(10'000));
        QCOMPARE(banc.elevesVus().size(), 4);
    } else {
        // Once refused, no class shows within 300 ms, and the window keeps no folder and no
        // pupils.
        QVERIFY(!affichee.wait(300));
        QVERIFY(banc.fenetre().dossier().isEmpty());
        QVERIFY(banc.elevesVus().isEmpty());
    }
}

void TestFenetreEnseignant::theTeacherSetsChangesAndRemovesTheCode_data()
{
    QTest::addColumn<QString>("avant"); // the class's code before; empty: none
    QTest::addColumn<QByteArray>("choix"); // the button of the box that offers to change or remove a code
    QTest::addColumn<QStringList>("tapes"); // the new code, typed twice
    QTest::addColumn<QString>("apres"); // the class's code after; empty: none

    // clang-format off
    QTest::newRow("set where there was none") << QString() << QByteArray() << QStringList { "abcd", "abcd" } << "abcd";
    QTest::newRow("two different codes set nothing") << QString() << QByteArray() << QStringList { "abcd", "abce" } << QString();
    QTest::newRow("changed") << "1234" << QByteArray("changer") << QStringList { "abcd", "abcd" } << "abcd";
    QTest::newRow("two different codes change nothing") << "1234" << QByteArray("changer") << QStringList { "abcd", "dcba" } << "1234";
    QTest::newRow("removed") << "1234" << QByteArray("retirer") << QStringList() << QString();
    // clang-format on
}

void TestFenetreEnseignant::theTeacherSetsChangesAndRemovesTheCode()
{
    QFETCH(QString, avant);
    QFETCH(QByteArray, choix);
    QFETCH(QStringList, tapes);
    QFETCH(QString, apres);

    const ClasseEssai classe;
    const QString fichier = classe.classe().codeEnseignant();
    Banc banc({});
    // When a code is already in place, opening asks for it first; that answer is given here, apart
    // from the steps of the code action.
    if (!avant.isEmpty()) {
        QVERIFY(CodeEnseignant(fichier).definir(avant));
        Scenario reponses;
        reponses.puis<QInputDialog>(taper(avant));
        banc.ouvrir(classe.chemin());
        QVERIFY(reponses.fini());
    } else {
        banc.ouvrir(classe.chemin());
    }

    Scenario reponses;
    // The box that offers to change or remove a code comes only when a code exists; with none, the
    // action goes straight to the two typed codes.
    if (!choix.isEmpty())
        reponses.puis<QMessageBox>(cliquerSur(choix.constData()));
    for (const QString& code : std::as_const(tapes)) {
        reponses.puis<QInputDialog>([code](QInputDialog* d) {
            QCOMPARE(d->textEchoMode(), QLineEdit::Password);
            d->setTextValue(code);
            d->accept();
        });
    }
    // Two codes that differ bring a message, which is accepted here; the expected code for those
    // rows is the one from before.
    if (tapes.size() == 2 && tapes[0] != tapes[1])
        reponses.puis<QMessageBox>([](QMessageBox* b) { b->accept(); });
    banc.declencher("actionCode");
    QVERIFY(reponses.fini());

    // The code is read back from the file through a new CodeEnseignant. It must exist only when a
    // code is expected, the expected code must verify, and a replaced or removed one must no
    // longer verify.
    const CodeEnseignant code(fichier);
    QCOMPARE(code.existe(), !apres.isEmpty());
    if (!apres.isEmpty())
        QVERIFY(code.verifier(apres));
    if (!avant.isEmpty() && avant != apres)
        QVERIFY(!code.verifier(avant));
}

void TestFenetreEnseignant::thePlotDrawsEachSeriesWithThePalettesColours_data()
{
    QTest::addColumn<bool>("sombre");
    QTest::newRow("light palette") << false;
    QTest::newRow("dark palette") << true;
}

void TestFenetreEnseignant::thePlotDrawsEachSeriesWithThePalettesColours()
{
    QFETCH(bool, sombre);

    GraphiqueSeries graphique;
    graphique.resize(640, 400);
    // The dark palette swaps Base, Text, Highlight and Mid. The colours searched for are read back
    // from whichever palette is in use.
    if (sombre) {
        QPalette p = graphique.palette();
        p.setColor(QPalette::Base, QColor(20, 20, 24));
        p.setColor(QPalette::Text, QColor(235, 235, 235));
        p.setColor(QPalette::Highlight, QColor(255, 170, 40));
        p.setColor(QPalette::Mid, QColor(90, 90, 90));
        graphique.setPalette(p);
    }
    const QColor rendement = graphique.palette().color(QPalette::Highlight);
    const QColor erreurs = graphique.palette().color(QPalette::Text);

    // Three series: the yield rises, the errors fall.
    QList<BilanSerie> series;
    // Yields 1, 2 and 4 rise while errors 3, 1 and 0 fall, so the highest yield point belongs to
    // the last series and the highest errors point to the first.
    for (auto [r, e] : { std::pair { 1.0, 3 }, { 2.0, 1 }, { 4.0, 0 } }) {
        BilanSerie s;
        s.rendement = r;
        s.erreurs = e;
        s.reussies = 5;
        series << s;
    }
    graphique.definir(QStringLiteral("Léa"), series);
    const QImage image = graphique.grab().toImage();
    const DispositionGraphique d = graphique.disposition();
    QVERIFY(d.rendement.isValid() && d.erreurs.isValid());
    // The yield area lies wholly above the error area, which the colour checks below rely on.
    QVERIFY(d.rendement.bottom() < d.erreurs.top());

    // Each area is widened by 2 pixels on every side, so strokes on its edge are counted.
    const Trace r = trace(image, d.rendement.adjusted(-2, -2, 2, 2), rendement);
    // For an area 600 pixels wide starting at x = 40, the highest yield pixel must lie right of 40
    // + 400 = 440, and within the top fifth of the area's height.
    QVERIFY2(r.pixels > 50, qPrintable(QString::number(r.pixels)));
    // The highest yield is the last series', on the right, and reaches the top of the area.
    QVERIFY2(
        r.plusHaut.x() > d.rendement.left() + d.rendement.width() * 2 / 3, qPrintable(QString::number(r.plusHaut.x())));
    QVERIFY2(
        r.plusHaut.y() < d.rendement.top() + d.rendement.height() / 5, qPrintable(QString::number(r.plusHaut.y())));
    // The errors are drawn in the palette's Text colour and searched for in their own widened area
    // only.
    const Trace e = trace(image, d.erreurs.adjusted(-2, -2, 2, 2), erreurs);
    QVERIFY2(e.pixels > 30, qPrintable(QString::number(e.pixels)));
    // The most errors are the first series', on the left.
    QVERIFY2(e.plusHaut.x() < d.erreurs.left() + d.erreurs.width() / 3, qPrintable(QString::number(e.plusHaut.x())));
    // Nothing of the plot is drawn in the yield's colour below its area.
    QCOMPARE(trace(image, d.erreurs, rendement).pixels, 0);

    // A pupil without series: no point anywhere.
    graphique.definir(QStringLiteral("Zoé"), {});
    const QImage vide = graphique.grab().toImage();
    QCOMPARE(trace(vide, QRectF(vide.rect()), rendement).pixels, 0);
}

void TestFenetreEnseignant::thePlotTellsAScreenReaderItsValues()
{
    GraphiqueSeries graphique;
    QList<BilanSerie> series;
    // Yields 1.5, 2 and 0.25 check the decimal comma and that a whole value shows no decimals,
    // giving 1,5 ; 2 ; 0,25 in the description.
    for (auto [r, e] : { std::pair { 1.5, 0 }, { 2.0, 3 }, { 0.25, 1 } }) {
        BilanSerie s;
        s.rendement = r;
        s.erreurs = e;
        series << s;
    }
    graphique.definir(QStringLiteral("Léa"), series);
    // The accessible interface is the one for the widget itself, and its name must carry the
    // pupil's name.
    QAccessibleInterface* lecteur = QAccessible::queryAccessibleInterface(&graphique);
    QVERIFY(lecteur);
    QVERIFY(lecteur->text(QAccessible::Name).contains(QStringLiteral("Léa")));
    QCOMPARE(lecteur->text(QAccessible::Description),
        QStringLiteral("Rendement par série : 1,5 ; 2 ; 0,25. Erreurs par série : 0 ; 3 ; 1."));
}

namespace {

// Looks up a child by type and object name, reporting the name as the failure message when there
// is none.
template <typename W>
W* enfant(QWidget* parent, const char* nom)
{
    auto* w = parent->findChild<W*>(QLatin1String(nom));
    if (!w)
        QTest::qFail(nom, __FILE__, __LINE__);
    return w;
}

// Creates the file's folders first, then checks that every byte was written.
void ecrireFichier(const QString& chemin, const QByteArray& contenu)
{
    QVERIFY(QDir().mkpath(QFileInfo(chemin).path()));
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(contenu), contenu.size());
}

} // namespace

void TestFenetreEnseignant::theTeacherSetsTheExercisesPresetsIntoTheClassFolder()
{
    const ClasseEssai classe;
    Banc banc(classe.chemin());
    const QString chemin = classe.classe().reglages();

    // Cancelled: nothing is written.
    Scenario annule;
    // The box is changed and then cancelled, so the preset file must not even be created.
    annule.puis<DialogueReglages>([](DialogueReglages* d) {
        enfant<QCheckBox>(d, "chronometreCache")->setChecked(true);
        d->reject();
    });
    banc.declencher("actionReglages");
    QVERIFY(annule.fini());
    QVERIFY(!QFileInfo::exists(chemin));

    // Every preset set, the code typed in lower case.
    Scenario reponses;
    reponses.puis<DialogueReglages>([](DialogueReglages* d) {
        auto* serie = enfant<QCheckBox>(d, "serieCommune");
        QVERIFY(!serie->isChecked());
        serie->setChecked(true);
        QVERIFY(!enfant<QLineEdit>(d, "code")->text().isEmpty()); // a code proposed at once
        enfant<QLineEdit>(d, "code")->setText(QStringLiteral("ce2a"));
        enfant<QCheckBox>(d, "maximumFixe")->setChecked(true);
        enfant<QSpinBox>(d, "maximum")->setValue(500);
        enfant<QCheckBox>(d, "chronometreCache")->setChecked(true);
        enfant<QCheckBox>(d, "longueurFixe")->setChecked(true);
        enfant<QSpinBox>(d, "pesees")->setValue(10);
        d->accept();
    });
    banc.declencher("actionReglages");
    QVERIFY(reponses.fini());
    // The code typed as ce2a is stored in upper case, and the keys come in this fixed order under
    // [classe].
    QCOMPARE(classe.lire(QStringLiteral("reglages.ini")),
        QByteArray("[classe]\ncode=CE2A\nmaximum=500\nchronometre=cache\npesees_par_serie=10\n"));
    QStringList messages;
    // Read back through lireReglages, the file raises no message and gives the upper-case code.
    const ReglagesClasse lus = lireReglages(chemin, &messages);
    QVERIFY(messages.isEmpty());
    QCOMPARE(lus.code, QStringLiteral("CE2A"));

    // Opened again, the box shows them; the common series and the series' length turned off are left out.
    Scenario encore;
    // Reopened, the box shows the stored values. Turning off the common series drops the code
    // line, and turning off the fixed length drops pesees_par_serie, which leaves maximum and
    // chronometre.
    encore.puis<DialogueReglages>([](DialogueReglages* d) {
        QVERIFY(enfant<QCheckBox>(d, "serieCommune")->isChecked());
        QCOMPARE(enfant<QLineEdit>(d, "code")->text(), QStringLiteral("CE2A"));
        QCOMPARE(enfant<QSpinBox>(d, "maximum")->value(), 500);
        QVERIFY(enfant<QCheckBox>(d, "chronometreCache")->isChecked());
        QCOMPARE(enfant<QSpinBox>(d, "pesees")->value(), 10);
        enfant<QCheckBox>(d, "serieCommune")->setChecked(false);
        enfant<QCheckBox>(d, "longueurFixe")->setChecked(false);
        d->accept();
    });
    banc.declencher("actionReglages");
    QVERIFY(encore.fini());
    QCOMPARE(classe.lire(QStringLiteral("reglages.ini")), QByteArray("[classe]\nmaximum=500\nchronometre=cache\n"));
}

void TestFenetreEnseignant::presetsThePupilsIgnoreAreNamedOnScreen()
{
    const ClasseEssai classe;
    ecrireFichier(classe.classe().reglages(), "[classe]\nmaximum=5000\ncouleur=rouge\n");
    Banc banc(classe.chemin());
    auto* bandeau = enfant<QLabel>(&banc.fenetre(), "bandeauProblemes");
    QVERIFY(bandeau->isVisible());
    QVERIFY2(
        bandeau->text().contains(QStringLiteral("ligne 2 : « maximum=5000 » ignoré")), qPrintable(bandeau->text()));
    QVERIFY2(
        bandeau->text().contains(QStringLiteral("ligne 3 : « couleur=rouge » ignoré")), qPrintable(bandeau->text()));
    // Read, never written back.
    QCOMPARE(classe.lire(QStringLiteral("reglages.ini")), QByteArray("[classe]\nmaximum=5000\ncouleur=rouge\n"));
}

void TestFenetreEnseignant::theBoardShowsWeighingNOfEveryPupilOfACommonSeries()
{
    const ClasseEssai classe;
    // Series files here use the header from enteteJournal and carry the code as an extra last
    // column on each row.
    const QByteArray entete = enteteJournal();
    const auto serie = [&](const QString& eleve, const char* debut, const QByteArray& lignes) {
        ecrireFichier(QStringLiteral("%1/%2_poste-2_0000beef.csv").arg(classe.classe().dossierEleve(eleve), debut),
            entete + lignes);
    };
    // clang-format off
    // Léa played the code twice: her latest series counts. Tom erred once on weighing 2. Max played another code.
    serie(QStringLiteral("Léa"), "20261210-090000",
        "L\xC3\xA9""a;2026-12-10T09:00:00+01:00;1;731;;1;faux;3;CE2A\r\n");
    // Léa's series of the 11th comes after her series of the 10th, so only the later one counts:
    // weighing 1 shows 731, juste, 40, not the earlier faux in 3 s.
    serie(QStringLiteral("Léa"), "20261211-090000",
        "L\xC3\xA9""a;2026-12-11T09:00:00+01:00;1;731;500+200+20+10+1;731;juste;40;CE2A\r\n"
        "L\xC3\xA9""a;2026-12-11T09:00:00+01:00;2;64;50+10+2+2;64;juste;25;CE2A\r\n");
    // Tom answered 46 and then 64 on weighing 2, so the board lists both answers, with the result
    // and seconds of his last row, juste in 31 s.
    serie(QStringLiteral("Tom"), "20261211-090100",
        "Tom;2026-12-11T09:01:00+01:00;1;731;500+200+20+10+1;731;juste;55;CE2A\r\n"
        "Tom;2026-12-11T09:01:00+01:00;2;64;50+10+2+2;46;faux;20;CE2A\r\n"
        "Tom;2026-12-11T09:01:00+01:00;2;64;50+10+2+2;64;juste;31;CE2A\r\n");
    serie(QStringLiteral("Max"), "20261211-090200",
        "Max;2026-12-11T09:02:00+01:00;2;5;5;5;juste;8;ZZ9\r\n");
    // clang-format on
    ecrireFichier(classe.classe().reglages(), "[classe]\ncode=CE2A\n");
    Banc banc(classe.chemin());

    banc.declencher("actionTableauCommun");
    // The board is found by type among the window's children once the action has shown it.
    auto* tableau = banc.fenetre().findChild<TableauCommun*>();
    QVERIFY(tableau);
    QVERIFY(tableau->isVisible());
    // The preset code CE2A is chosen at first, and the list holds the two codes played, CE2A and
    // ZZ9.
    QCOMPARE(enfant<QComboBox>(tableau, "code")->currentText(), QStringLiteral("CE2A"));
    QCOMPARE(enfant<QComboBox>(tableau, "code")->count(), 2);
    auto* cellules = enfant<QTableWidget>(tableau, "tableauCommun");
    // Reads every cell's text row by row; each row reads pupil, mass, answers, result and seconds.
    const auto lignes = [cellules] {
        QList<QStringList> r;
        for (int i = 0; i < cellules->rowCount(); ++i) {
            QStringList l;
            for (int c = 0; c < cellules->columnCount(); ++c)
                l << cellules->item(i, c)->text();
            r << l;
        }
        return r;
    };
    using L = QList<QStringList>;
    QCOMPARE(lignes(), (L { { "Léa", "731", "731", "juste", "40" }, { "Tom", "731", "731", "juste", "55" } }));
    enfant<QSpinBox>(tableau, "pesee")->setValue(2);
    QCOMPARE(lignes(), (L { { "Léa", "64", "64", "juste", "25" }, { "Tom", "64", "46, 64", "juste", "31" } }));
    enfant<QComboBox>(tableau, "code")->setCurrentText(QStringLiteral("ZZ9"));
    QCOMPARE(lignes(), (L { { "Max", "5", "5", "juste", "8" } }));
    // No pupil of ZZ9 reached weighing 3, so the table is left with no row.
    enfant<QSpinBox>(tableau, "pesee")->setValue(3);
    QCOMPARE(cellules->rowCount(), 0);
    tableau->close();
}

// QTEST_MAIN builds the application object and runs every test slot of TestFenetreEnseignant.
QTEST_MAIN(TestFenetreEnseignant)
#include "tst_fenetre_enseignant.moc"
