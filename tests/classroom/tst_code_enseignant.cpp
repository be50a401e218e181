#include "code_enseignant.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// The teacher's code: only a salt and a slow hash are kept, the right code opens and no other does, and the hash is
// PBKDF2 as RFC 8018 defines it, so that its strength is the standard's.

class TestCodeEnseignant : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theHashIsPbkdf2HmacSha256_data();
    void theHashIsPbkdf2HmacSha256();
    void onlyTheCodeSetOpensAndTheFileKeepsNoTraceOfIt();
    void aDamagedOrWeakenedFileOpensNothing();
};

void TestCodeEnseignant::theHashIsPbkdf2HmacSha256_data()
{
    QTest::addColumn<QByteArray>("motDePasse");
    QTest::addColumn<QByteArray>("sel");
    QTest::addColumn<int>("iterations");
    QTest::addColumn<QByteArray>("attendu");

    // The usual PBKDF2-HMAC-SHA256 vectors: the inputs of RFC 6070 with SHA-256, 32 bytes.
    // clang-format off
    QTest::newRow("1 iteration") << QByteArray("password") << QByteArray("salt") << 1
        << QByteArray::fromHex("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
    QTest::newRow("2 iterations") << QByteArray("password") << QByteArray("salt") << 2
        << QByteArray::fromHex("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43");
    QTest::newRow("4096 iterations") << QByteArray("password") << QByteArray("salt") << 4096
        << QByteArray::fromHex("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
    QTest::newRow("key longer than a block") << QByteArray("passwordPASSWORDpassword")
        << QByteArray("saltSALTsaltSALTsaltSALTsaltSALTsalt") << 4096
        << QByteArray::fromHex("348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1");
    // clang-format on
}

void TestCodeEnseignant::theHashIsPbkdf2HmacSha256()
{
    QFETCH(QByteArray, motDePasse);
    QFETCH(QByteArray, sel);
    QFETCH(int, iterations);
    QFETCH(QByteArray, attendu);
    QCOMPARE(CodeEnseignant::pbkdf2(motDePasse, sel, iterations).toHex(), attendu.toHex());
}

void TestCodeEnseignant::onlyTheCodeSetOpensAndTheFileKeepsNoTraceOfIt()
{
    QTemporaryDir classe;
    QVERIFY(classe.isValid());
    const QString fichier = QDir(classe.path()).filePath(QStringLiteral("enseignant.ini"));
    CodeEnseignant code(fichier);
    QVERIFY(!code.existe());
    QVERIFY(!code.verifier(QString()));
    QVERIFY(!code.definir(QString()));
    QVERIFY(!QFile::exists(fichier));

    const QString secret = QStringLiteral("Sésame 2026");
    QVERIFY(code.definir(secret));
    QVERIFY(code.existe());
    QVERIFY(code.verifier(secret));
    // The same code typed with a combining accent.
    QVERIFY(code.verifier(QStringLiteral(u"Se\u0301same 2026")));
    QVERIFY(!code.verifier(QStringLiteral("sésame 2026")));
    QVERIFY(!code.verifier(QStringLiteral("Sésame 2026 ")));
    QVERIFY(!code.verifier(QString()));

    QByteArray contenu;
    {
        // Closed before the code is set again: Windows replaces no file that is open.
        QFile f(fichier);
        QVERIFY(f.open(QIODevice::ReadOnly));
        contenu = f.readAll();
    }
    QVERIFY(!contenu.contains(secret.toUtf8()));
    QVERIFY(!contenu.contains("2026"));
    const QSettings lu(fichier, QSettings::IniFormat);
    QVERIFY(lu.value(QStringLiteral("code/iterations")).toInt() >= 100'000);
    const QByteArray sel = QByteArray::fromBase64(lu.value(QStringLiteral("code/sel")).toByteArray());
    QCOMPARE(sel.size(), 16);
    QCOMPARE(QDir(classe.path()).entryList(QDir::Files | QDir::Hidden), QStringList { "enseignant.ini" });

    // Set again, the same code has another salt, so another hash.
    QVERIFY(code.definir(secret));
    const QSettings relu(fichier, QSettings::IniFormat);
    QVERIFY(QByteArray::fromBase64(relu.value(QStringLiteral("code/sel")).toByteArray()) != sel);
    QVERIFY(code.verifier(secret));

    QVERIFY(code.effacer());
    QVERIFY(!code.existe());
    QVERIFY(!code.verifier(secret));
    QVERIFY(code.effacer());
}

void TestCodeEnseignant::aDamagedOrWeakenedFileOpensNothing()
{
    QTemporaryDir classe;
    QVERIFY(classe.isValid());
    const QString fichier = QDir(classe.path()).filePath(QStringLiteral("enseignant.ini"));
    CodeEnseignant code(fichier);
    QVERIFY(code.definir(QStringLiteral("1234")));
    QFile f(fichier);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bon = f.readAll();
    f.close();

    const auto remplacer = [&](const QByteArray& contenu) {
        QFile g(fichier);
        QVERIFY(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        g.write(contenu);
    };
    // A pupil who lowers the iterations to try codes faster gets nothing opened.
    QByteArray affaibli = bon;
    affaibli.replace("iterations=100000", "iterations=1");
    QVERIFY(affaibli != bon);
    remplacer(affaibli);
    QVERIFY(!code.existe());
    QVERIFY(!code.verifier(QStringLiteral("1234")));
    // Nor does a hash cut short.
    QByteArray coupe = bon;
    coupe.truncate(coupe.indexOf("empreinte=") + 20);
    remplacer(coupe);
    QVERIFY(!code.verifier(QStringLiteral("1234")));
    remplacer(bon);
    QVERIFY(code.verifier(QStringLiteral("1234")));
}

QTEST_GUILESS_MAIN(TestCodeEnseignant)
#include "tst_code_enseignant.moc"
