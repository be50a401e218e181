// The window during a weighing, as software centres show it: `capturer_fenetre FICHIER.png` builds the real window
// on the offscreen platform with a known package, starts a weighing, puts weights on the plate and saves a grab
// (tests/support/pesee_capturee.h).
// The same program always writes the same file, so the committed picture can be checked against it.
#include "application.h"
#include "banc_fenetre.h"
#include "pesee_capturee.h"

#include <QImage>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fputs("Usage: capturer_fenetre FICHIER.png\n", stderr);
        return 2;
    }
    // Whatever the desktop running it, the same pixels: no display, no scaling, the default font resolution.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char* variable : { "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI", "QT_STYLE_OVERRIDE",
             "QT_ENABLE_HIGHDPI_SCALING" })
        qunsetenv(variable);

    QApplication application(argc, argv);
    substituerPolices();
    preparerApplication(application);
    pesee_capturee::prendreLaPolice();

    BancFenetre banc(pesee_capturee::paquet);
    if (const QString faute = pesee_capturee::jouer(banc); !faute.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(faute));
        return 1;
    }

    if (!banc.fenetre.grab().toImage().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
