#include "application.h"

#include "accessibilite.h"
#include "pesarine_config.h"

#include <QApplication>
#include <QByteArray>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLoggingCategory>
#include <QResource>
#include <QTranslator>

void substituerPolices()
{
    // The faces are stored uncompressed in the executable: the toolkit reads them where they lie, without a copy.
    for (const char* face : { "DejaVuSans", "DejaVuSans-Bold", "DejaVuSans-BoldOblique" }) {
        const QResource ressource(QStringLiteral(":/polices/%1.ttf").arg(QLatin1String(face)));
        QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
            reinterpret_cast<const char*>(ressource.data()), static_cast<qsizetype>(ressource.size())));
    }
    for (const char* famille : { "Verdana", "Arial" })
        QFont::insertSubstitution(QString::fromLatin1(famille), QString::fromLatin1(familleDesControles));
}

void preparerApplication(QApplication& application)
{
    QApplication::setApplicationName(QStringLiteral(PESARINE_NOM_APPLICATION));
    QApplication::setApplicationVersion(QStringLiteral(PESARINE_VERSION));
    QApplication::setOrganizationDomain(QStringLiteral(PESARINE_ORGANISATION));
    QGuiApplication::setDesktopFileName(QStringLiteral(PESARINE_IDENTIFIANT));

    installerAccessibilite();
    // The toolkit's bridge to the accessibility bus warns of every object a screen reader still asks for after it is
    // gone, by the hundred each time a box closes: lines that tell a user nothing, in the desktop's log. Only those
    // warnings are kept quiet; the program's own messages, and the bridge's errors, still go out, and QT_LOGGING_RULES
    // brings the warnings back for whoever needs them.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.accessibility.atspi*.warning=false"));

#ifdef Q_OS_WIN
    // The window's fixed places were set in the toolkit's own style, that of a Linux desktop: Windows' style
    // frames a button one pixel wider on each side, and "Démarrer" would no longer fit under its icon.
    QApplication::setStyle(QStringLiteral("fusion"));
    // Windows gives the menu bar, the boxes, their buttons and labels fonts of its own, one per kind of widget (under
    // Wine, a serif face). The application's font replaces all of them: the program's own family, at the size a
    // Linux desktop gives, so that every text looks as it does there.
    QApplication::setFont(QFont(QString::fromLatin1(familleDesControles), pointsDuBureau));
#endif

    auto* traduction = new QTranslator(&application);
    // Where the system keeps no copy of them (Windows), the program carries its own.
    if (traduction->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        || traduction->load(QStringLiteral(":/traductions/qtbase_fr.qm")))
        QApplication::installTranslator(traduction);
}
