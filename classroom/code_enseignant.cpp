/*
 * Keeps and checks the teacher's code through one INI file. definir draws a salt, hashes the code
 * with pbkdf2 and replaces the file whole. lireCode reads the three keys back for existe and
 * verifier, so a file with a short salt, too few iterations or a hash of the wrong size counts as
 * no code. Each call rereads the file, and no state is kept but its path.
 */
#include "code_enseignant.h"

#include <QFile>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QSettings>

namespace {

constexpr qsizetype longueurSel = 16;
constexpr qsizetype longueurEmpreinte = 32;

struct CodeLu {
    QByteArray sel;
    int iterations = 0;
    QByteArray empreinte;
};

std::optional<CodeLu> lireCode(const QString& fichier)
{
    if (!QFile::exists(fichier))
        return std::nullopt;
    const QSettings reglages(fichier, QSettings::IniFormat);
    CodeLu code;
    code.sel = QByteArray::fromBase64(reglages.value(QStringLiteral("code/sel")).toString().toLatin1());
    code.iterations = reglages.value(QStringLiteral("code/iterations")).toInt();
    code.empreinte = QByteArray::fromBase64(reglages.value(QStringLiteral("code/empreinte")).toString().toLatin1());
    if (code.sel.size() < longueurSel || code.iterations < CodeEnseignant::iterationsMinimum
        || code.empreinte.size() != longueurEmpreinte)
        return std::nullopt;
    return code;
}

// Every byte compared, whatever the first difference: the time taken tells nothing of where the hashes differ.
bool egauxEnTempsConstant(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char difference = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(a[i] ^ b[i]);
    return difference == 0;
}

QByteArray octetsDuCode(const QString& code) { return code.normalized(QString::NormalizationForm_C).toUtf8(); }

} // namespace

CodeEnseignant::CodeEnseignant(QString fichier)
    : fichier_(std::move(fichier))
{
}

bool CodeEnseignant::existe() const { return lireCode(fichier_).has_value(); }

bool CodeEnseignant::verifier(const QString& code) const
{
    const auto lu = lireCode(fichier_);
    // The iteration count comes from the file, so a file written with more than the minimum still
    // verifies.
    return lu && egauxEnTempsConstant(pbkdf2(octetsDuCode(code), lu->sel, lu->iterations), lu->empreinte);
}

bool CodeEnseignant::definir(const QString& code)
{
    if (code.isEmpty())
        return false;
    QByteArray sel(longueurSel, Qt::Uninitialized);
    // longueurSel / 4 words of 32 bits fill the 16 bytes of the salt exactly.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(sel.data()), longueurSel / 4);
    const QByteArray empreinte = pbkdf2(octetsDuCode(code), sel, iterationsMinimum);
    // The text is written by hand in the layout QSettings reads back in lireCode, under the same
    // group and keys.
    const QByteArray texte = "[code]\r\nsel=" + sel.toBase64()
        + "\r\niterations=" + QByteArray::number(iterationsMinimum) + "\r\nempreinte=" + empreinte.toBase64() + "\r\n";
    QSaveFile f(fichier_);
    // commit replaces the old file only after every byte was written; when open or write fails,
    // the old file stays as it was.
    return f.open(QIODevice::WriteOnly) && f.write(texte) == texte.size() && f.commit();
}

bool CodeEnseignant::effacer()
{
    QFile::remove(fichier_);
    // The result of remove is not used, so a file that was already absent also counts as success.
    return !QFile::exists(fichier_);
}

QByteArray CodeEnseignant::pbkdf2(const QByteArray& motDePasse, const QByteArray& sel, int iterations)
{
    QMessageAuthenticationCode hmac(QCryptographicHash::Sha256, motDePasse);
    // U1 = HMAC(P, S || INT(1)); Ui = HMAC(P, Ui-1); the block is U1 ^ U2 ^ ... ^ Uc.
    hmac.addData(sel);
    hmac.addData(QByteArray("\x00\x00\x00\x01", 4));
    QByteArray u = hmac.result();
    QByteArray bloc = u;
    // The loop starts at 1 because U1 is already in bloc: 100000 iterations make U1 plus 99999
    // more HMACs.
    for (int i = 1; i < iterations; ++i) {
        hmac.reset();
        hmac.addData(u);
        u = hmac.result();
        for (qsizetype j = 0; j < bloc.size(); ++j)
            bloc[j] = char(bloc[j] ^ u[j]);
    }
    return bloc;
}
