/*
 * Tests classeChoisie, which picks a class folder and reports its source from command-line
 * arguments, an account's settings and a computer's settings. The data-driven test writes two INI
 * files standing in for those settings, checks the folder and source returned, then compares the
 * settings folder's listing before and after. The second test reads the desktop's native settings
 * files instead. It relies on initTestCase having pointed XDG_CONFIG_HOME and XDG_CONFIG_DIRS at
 * subfolders of xdg_. Those subfolders are "compte" for the account and "poste" for the computer.
 */
#include "choix_classe.h"
#include "contenu_dossier.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Which class a run uses: the command line first, then the account's setting, then the computer's; and finding out
// creates no file, since a computer without a class must be left as it was.

class TestChoixClasse : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void theCommandLineThenTheAccountThenTheComputerChooseTheClass_data();
    void theCommandLineThenTheAccountThenTheComputerChooseTheClass();
    void theDesktopsOwnSettingsFilesAreReadAndNoneIsCreated();

private:
    // Kept for the whole run, so the folders named by the two XDG variables exist as long as any
    // test reads them.
    QTemporaryDir xdg_;
};

namespace {

void ecrire(const QString& fichier, const QByteArray& contenu)
{
    // The desktop test writes two levels below folders that do not exist yet, so the parents are
    // made first.
    QVERIFY(QDir().mkpath(QFileInfo(fichier).absolutePath()));
    QFile f(fichier);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}

} // namespace

void TestChoixClasse::initTestCase()
{
    // The desktop's settings in folders of the test's own, set before any QSettings reads where they are.
    QVERIFY(xdg_.isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(xdg_.filePath(QStringLiteral("compte"))));
    qputenv("XDG_CONFIG_DIRS", QFile::encodeName(xdg_.filePath(QStringLiteral("poste"))));
}

void TestChoixClasse::theCommandLineThenTheAccountThenTheComputerChooseTheClass_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("compte");
    QTest::addColumn<QByteArray>("poste");
    QTest::addColumn<QString>("dossier");
    QTest::addColumn<SourceClasse>("source");

    // The computer's folder is quoted because it holds a space, which the INI reader would
    // otherwise not keep as part of a plain value.
    const QByteArray compte = "[classe]\ndossier=/srv/compte\n";
    const QByteArray poste = "[classe]\ndossier=\"//serveur/classes/CE2 A\"\n";
    const QStringList sans { "pesarine" };
    using S = SourceClasse;
    // clang-format off
    QTest::newRow("none") << sans << QByteArray() << QByteArray() << QString() << S::Aucune;
    QTest::newRow("computer's only") << sans << QByteArray() << poste << "//serveur/classes/CE2 A" << S::Poste;
    QTest::newRow("account before computer") << sans << compte << poste << "/srv/compte" << S::Compte;
    // A folder of only spaces counts as no setting, so the computer's setting is used.
    QTest::newRow("blank account gives way") << sans << QByteArray("[classe]\ndossier=\"  \"\n") << poste
        << "//serveur/classes/CE2 A" << S::Poste;
    QTest::newRow("command line first") << QStringList { "pesarine", "--classe", "/tmp/ce2" } << compte << poste
        << "/tmp/ce2" << S::LigneDeCommande;
    QTest::newRow("command line with equals") << QStringList { "pesarine", "--classe=/tmp/CE2 B" } << compte
        << QByteArray() << "/tmp/CE2 B" << S::LigneDeCommande;
    // A trailing --classe with no folder counts as absent, and the account's setting is used.
    QTest::newRow("option without folder") << QStringList { "pesarine", "--classe" } << compte << QByteArray()
        << "/srv/compte" << S::Compte;
    // The first argument is taken as the program's name, so "--classe x" in first place sets
    // nothing.
    QTest::newRow("program's name is not an option") << QStringList { "--classe", "x" } << QByteArray()
        << QByteArray() << QString() << S::Aucune;
    QTest::newRow("other options") << QStringList { "pesarine", "--plein-ecran", "--classe", "/c" } << QByteArray()
        << poste << "/c" << S::LigneDeCommande;
    // clang-format on
}

void TestChoixClasse::theCommandLineThenTheAccountThenTheComputerChooseTheClass()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, compte);
    QFETCH(QByteArray, poste);
    QFETCH(QString, dossier);
    QFETCH(SourceClasse, source);

    QTemporaryDir reglages;
    QVERIFY(reglages.isValid());
    const QString fichierCompte = reglages.filePath(QStringLiteral("compte.ini"));
    const QString fichierPoste = reglages.filePath(QStringLiteral("poste.ini"));
    // An empty byte array means no file at all, not an empty one.
    if (!compte.isEmpty())
        ecrire(fichierCompte, compte);
    if (!poste.isEmpty())
        ecrire(fichierPoste, poste);
    // The listing is taken after both files are written, so it catches any file or folder
    // classeChoisie adds.
    const QStringList avant = contenuDe(reglages.path());
    {
        // The block ends before the second listing, so anything the QSettings objects write when
        // destroyed shows in it.
        QSettings utilisateur(fichierCompte, QSettings::IniFormat);
        const QSettings systeme(fichierPoste, QSettings::IniFormat);
        const ChoixClasse choix = classeChoisie(arguments, utilisateur, systeme);
        QCOMPARE(choix.dossier, dossier);
        QCOMPARE(choix.source, source);
    }
    QCOMPARE(contenuDe(reglages.path()), avant);
}

void TestChoixClasse::theDesktopsOwnSettingsFilesAreReadAndNoneIsCreated()
{
#ifndef Q_OS_LINUX
    QSKIP("The settings' files of other systems are elsewhere (Windows: the registry)");
#endif
    const QString organisation = QStringLiteral("example.org");
    const QString application = QStringLiteral("La Pesarine");
    const auto choisir = [&] {
        QSettings utilisateur(QSettings::NativeFormat, QSettings::UserScope, organisation, application);
        const QSettings systeme(QSettings::NativeFormat, QSettings::SystemScope, organisation, application);
        return classeChoisie({ QStringLiteral("pesarine") }, utilisateur, systeme);
    };

    // No setting anywhere: no class, and not a file or folder made.
    QCOMPARE(choisir().source, SourceClasse::Aucune);
    // Nothing may appear in xdg_, not even the compte or poste folders.
    QCOMPARE(contenuDe(xdg_.path()), QStringList {});

    // What the README tells the administrator: XDG_CONFIG_DIRS (/etc/xdg)/example.org/La Pesarine.conf.
    ecrire(xdg_.filePath(QStringLiteral("poste/example.org/La Pesarine.conf")), "[classe]\ndossier=/srv/poste\n");
    // Only the computer's file exists at this point, so it is the one found.
    ChoixClasse choix = choisir();
    QCOMPARE(choix.dossier, QStringLiteral("/srv/poste"));
    // The computer's setting does not show through the account's.
    QCOMPARE(choix.source, SourceClasse::Poste);

    // And the account's: XDG_CONFIG_HOME (~/.config)/example.org/La Pesarine.conf.
    ecrire(xdg_.filePath(QStringLiteral("compte/example.org/La Pesarine.conf")), "[classe]\ndossier=/srv/compte\n");
    choix = choisir();
    QCOMPARE(choix.dossier, QStringLiteral("/srv/compte"));
    QCOMPARE(choix.source, SourceClasse::Compte);
    // Only the two files written and their parent folders exist, so reading both scopes made
    // nothing.
    QCOMPARE(contenuDe(xdg_.path()),
        (QStringList { "compte", "compte/example.org", "compte/example.org/La Pesarine.conf", "poste",
            "poste/example.org", "poste/example.org/La Pesarine.conf" }));
}

QTEST_GUILESS_MAIN(TestChoixClasse)
#include "tst_choix_classe.moc"
