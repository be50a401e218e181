#include "boite_saisie.h"
#include "choix_eleve.h"
#include "format_journal.h"
#include "hasard.h"
#include "ligne_commande.h"
#include "programme.h"
#include "scenario.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace controles;

namespace {

void cliquer(QWidget* cible) { QTest::mouseClick(cible, Qt::LeftButton, {}, cible->rect().center()); }

void ecrire(const QString& chemin, const QByteArray& contenu)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

QList<LigneJournal> lignesDeLaClasse(const QString& dossier)
{
    QList<LigneJournal> lignes;
    QDirIterator it(
        dossier + QStringLiteral("/resultats"), { QStringLiteral("*.csv") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            lignes += lireJournal(f.readAll(), f.fileName()).lignes;
    }
    return lignes;
}

} // namespace

// The pupil's program started for a class whose teacher set presets: it reads them before the window opens and the
// window obeys them; a class without presets changes nothing.
class TestReglagesProgramme : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void thePupilsProgramObeysTheClasssPresets();

private:
    QTemporaryDir maison_;
};

void TestReglagesProgramme::initTestCase()
{
    // No setting of this computer's account chooses a class or leaves rows waiting.
    for (const char* variable : { "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_CONFIG_DIRS" })
        qputenv(variable, maison_.path().toLocal8Bit());
}

void TestReglagesProgramme::thePupilsProgramObeysTheClasssPresets()
{
    QTemporaryDir classe;
    ecrire(classe.filePath(QStringLiteral("eleves.txt")),
        "L\xC3\xA9"
        "a\n");
    // A line the program does not know is said, and the rest is used.
    ecrire(classe.filePath(QStringLiteral("reglages.ini")),
        "[classe]\ncode=ce2a\nmaximum=60\nchronometre=cache\npesees_par_serie=1\ncouleur=bleu\n");

    // Where the controls stand without presets: hiding some moves none of the others.
    QMap<QString, QRect> places;
    {
        HorlogeSysteme horloge;
        HasardSysteme hasard(horloge);
        FenetrePesarine sans(horloge, hasard);
        for (const Controle c : { Command1, Command2, Text1, Text2, pesees, Err, Label1, Label2 })
            places.insert(QString::number(int(c.nom)), sans.widget(c)->geometry());
    }

    {
        Programme programme(
            *qApp, lireLigneCommande({ QStringLiteral("pesarine"), QStringLiteral("--classe"), classe.path() }));
        Scenario qui;
        qui.puis<ChoixEleve>([](ChoixEleve* choix) {
            for (QPushButton* b : choix->findChildren<QPushButton*>()) {
                if (b->text() == QStringLiteral("Léa"))
                    b->click();
            }
        });
        QVERIFY(programme.ouvrir());
        QVERIFY(qui.fini());
        FenetrePesarine& fenetre = *programme.fenetre();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));

        for (const Controle c : { tempo, rend, Label3, Label4, maxi })
            QVERIFY(!fenetre.widget(c)->isVisible());
        QVERIFY(fenetre.widget(Text2)->isVisible());
        for (const Controle c : { Command1, Command2, Text1, Text2, pesees, Err, Label1, Label2 })
            QCOMPARE(fenetre.widget(c)->geometry(), places.value(QString::number(int(c.nom))));

        cliquer(fenetre.widget(Command1));
        // The class's first package: drawn from the code, under the teacher's maximum, the same for everyone.
        HasardCode memeCode(QStringLiteral("CE2A"));
        const int attendu = int(std::floor(memeCode.tirer() * 60)) + 1;
        QCOMPARE(fenetre.etat().paquet, attendu);

        QList<int> poids;
        int reste = attendu;
        for (int i = 0; i < nombrePoids; ++i) {
            if (fenetre.etat().masses[i] <= reste) {
                reste -= fenetre.etat().masses[i];
                poids << i;
            }
        }
        QString bilan;
        Scenario serie;
        serie
            .puis<BoiteSaisie>([attendu](BoiteSaisie* boite) {
                auto* champ = boite->findChild<QLineEdit*>();
                champ->setText(QString::number(attendu));
                QTest::keyClick(champ, Qt::Key_Return);
            })
            .puis<QMessageBox>([&bilan](QMessageBox* m) {
                bilan = m->text();
                m->accept();
            });
        for (int i : poids)
            cliquer(fenetre.widget(boite(i)));
        QVERIFY(serie.fini());
        // A series of one weighing, its chronometer hidden.
        QCOMPARE(bilan, QStringLiteral("Série terminée : 1 pesée réussie, 0 erreur."));
        QVERIFY(!fenetre.widget(maxi)->isVisible());
        fenetre.close();
    }

    // The journal names the code in each row.
    const QList<LigneJournal> lignes = lignesDeLaClasse(classe.path());
    QCOMPARE(lignes.size(), 1);
    QCOMPARE(lignes[0].code, QStringLiteral("CE2A"));
    QVERIFY(lignes[0].juste);
}

QTEST_MAIN(TestReglagesProgramme)
#include "tst_reglages_programme.moc"
