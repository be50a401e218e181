#include "boite_saisie.h"
#include "contenu_dossier.h"
#include "ligne_commande.h"
#include "programme.h"
#include "scenario.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

using namespace controles;

namespace {

// The folder that HOME, every XDG folder and TMPDIR name for the whole run: made before the program starts, it
// must still be empty when the program is done.
QString vide;

void cliquer(QWidget* cible) { QTest::mouseClick(cible, Qt::LeftButton, {}, cible->rect().center()); }

} // namespace

class TestSansClasse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aWholeSeriesWithoutAClassCreatesNoFile();
};

// The program as a pupil starts it with no class set: two weighings, a wrong answer, the help, Stop, the end.
void TestSansClasse::aWholeSeriesWithoutAClassCreatesNoFile()
{
    {
        Programme programme(*qApp, lireLigneCommande({ QStringLiteral("pesarine") }));
        QVERIFY(programme.ouvrir());
        FenetrePesarine& fenetre = *programme.fenetre();
        QVERIFY(QTest::qWaitForWindowExposed(&fenetre));

        for (int pesee = 0; pesee < 2; ++pesee) {
            cliquer(fenetre.widget(Command1));
            const int paquet = fenetre.etat().paquet;
            QList<int> poids;
            int reste = paquet;
            for (int i = 0; i < nombrePoids; ++i) {
                if (fenetre.etat().masses[i] <= reste) {
                    reste -= fenetre.etat().masses[i];
                    poids << i;
                }
            }
            QCOMPARE(reste, 0);
            Scenario scenario;
            const auto taper = [](const QString& texte) {
                return [texte](BoiteSaisie* boite) {
                    auto* champ = boite->findChild<QLineEdit*>();
                    champ->setText(texte);
                    QTest::keyClick(champ, Qt::Key_Return);
                };
            };
            scenario.puis<BoiteSaisie>(taper(QString::number(paquet + 1)))
                .puis<QMessageBox>([](QMessageBox* m) { m->accept(); })
                .puis<BoiteSaisie>(taper(QString::number(paquet)));
            for (int i : poids)
                cliquer(fenetre.widget(boite(i)));
            QVERIFY(scenario.fini());
            QCOMPARE(fenetre.etat().reussies, pesee + 1);
        }
        Scenario aide;
        aide.puis<QMessageBox>([](QMessageBox* m) { m->accept(); });
        fenetre.Aide_Click();
        QVERIFY(aide.fini());
        cliquer(fenetre.widget(Command2));
        QCOMPARE(fenetre.etat().reussies, 0);
        fenetre.close();
    }
    QCoreApplication::processEvents();
    QCOMPARE(contenuDe(vide), QStringList());
}

int main(int argc, char* argv[])
{
    QTemporaryDir dossier;
    if (!dossier.isValid())
        return EXIT_FAILURE;
    vide = dossier.path();
    // Linux's places, and Windows' own (whose settings would go to the registry, which a folder does not show).
    for (const char* variable : { "HOME", "TMPDIR", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME",
             "XDG_STATE_HOME", "XDG_RUNTIME_DIR", "USERPROFILE", "APPDATA", "LOCALAPPDATA", "TEMP", "TMP" })
        qputenv(variable, QFile::encodeName(vide));

    QApplication application(argc, argv);
    TestSansClasse test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sans_classe.moc"
