// comparer_images [--smoothing] ATTENDU OBTENU
// Compares two PNG pictures as pictures (comparaison_images.h): their size, their format, the palette of an indexed
// picture and every pixel, whatever the bytes of the files (another zlib or libpng packs the same pixels otherwise).
// With --smoothing, letters' edges may be smoothed otherwise, as another FreeType and its hinting draw them; nothing
// else may differ. Given two folders, compares every PNG of the first with the one of the same name in the second,
// and names those that only one of them has. Prints what differs and where; exits with 0 when everything is the
// same, 1 otherwise.
#include "comparaison_images.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QStringList>

#include <cstdio>
#include <cstring>

namespace {

void dire(const QString& texte) { std::fprintf(stderr, "%s\n", qPrintable(texte)); }

bool memesImages(const QString& attendu, const QString& obtenu, Tolerance tolerance)
{
    QImageReader lecteurAttendu(attendu);
    QImageReader lecteurObtenu(obtenu);
    const QImage a = lecteurAttendu.read();
    const QImage b = lecteurObtenu.read();
    if (a.isNull() || b.isNull()) {
        dire(QStringLiteral("%1: cannot be read (%2)")
                 .arg(a.isNull() ? attendu : obtenu,
                     a.isNull() ? lecteurAttendu.errorString() : lecteurObtenu.errorString()));
        return false;
    }
    const Comparaison comparaison = comparerImages(a, b, tolerance);
    if (!comparaison.memes)
        dire(QStringLiteral("%1 against %2: %3").arg(obtenu, attendu, comparaison.ecart));
    else if (comparaison.toleres > 0)
        std::printf("%s: %lld pixels differ from %s, all at letters' edges\n", qPrintable(obtenu),
            static_cast<long long>(comparaison.toleres), qPrintable(attendu));
    return comparaison.memes;
}

bool memesDossiers(const QDir& attendu, const QDir& obtenu, Tolerance tolerance)
{
    const QStringList filtre { QStringLiteral("*.png") };
    const QStringList noms = attendu.entryList(filtre, QDir::Files, QDir::Name);
    const QStringList nomsObtenus = obtenu.entryList(filtre, QDir::Files, QDir::Name);
    bool memes = true;
    for (const QString& nom : noms) {
        if (!nomsObtenus.contains(nom)) {
            dire(QStringLiteral("%1 is missing from %2").arg(nom, obtenu.path()));
            memes = false;
        } else if (!memesImages(attendu.filePath(nom), obtenu.filePath(nom), tolerance)) {
            memes = false;
        }
    }
    for (const QString& nom : nomsObtenus) {
        if (!noms.contains(nom)) {
            dire(QStringLiteral("%1 is in %2 but not in %3").arg(nom, obtenu.path(), attendu.path()));
            memes = false;
        }
    }
    if (memes)
        std::printf("%lld pictures, the same pixels\n", static_cast<long long>(noms.size()));
    return memes && !noms.isEmpty();
}

} // namespace

int main(int argc, char* argv[])
{
    Tolerance tolerance = Tolerance::Aucune;
    if (argc == 4 && std::strcmp(argv[1], "--smoothing") == 0) {
        tolerance = Tolerance::LissageDesLettres;
        --argc;
        ++argv;
    }
    if (argc != 3) {
        std::fputs("Usage: comparer_images [--smoothing] EXPECTED OBTAINED (two PNG files or two folders)\n", stderr);
        return 2;
    }
    const QString attendu = QString::fromLocal8Bit(argv[1]);
    const QString obtenu = QString::fromLocal8Bit(argv[2]);
    if (QFileInfo(attendu).isDir())
        return memesDossiers(QDir(attendu), QDir(obtenu), tolerance) ? 0 : 1;
    return memesImages(attendu, obtenu, tolerance) ? 0 : 1;
}
