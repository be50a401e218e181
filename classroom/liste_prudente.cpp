#include "liste_prudente.h"

#include <QDir>
#include <QFileInfo>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// What the reading thread hands back; shared, since a thread that hangs outlives the call.
struct Lecture {
    std::mutex verrou;
    std::condition_variable fin;
    bool finie = false;
    std::optional<ListeClasse> liste;
};

} // namespace

ListeClasse lireListePrudemment(
    const QString& listeClasse, const QString& copieLocale, std::chrono::milliseconds delai, QString* note)
{
    auto lecture = std::make_shared<Lecture>();
    std::thread([lecture, listeClasse] {
        // A folder without its list is a new class, with no name yet; a missing folder gives no list at all.
        std::optional<ListeClasse> liste = ListeClasse::lire(listeClasse);
        const std::lock_guard garde(lecture->verrou);
        lecture->liste = std::move(liste);
        lecture->finie = true;
        lecture->fin.notify_all();
    }).detach();

    std::optional<ListeClasse> liste;
    {
        std::unique_lock garde(lecture->verrou);
        if (lecture->fin.wait_for(garde, delai, [&] { return lecture->finie; }))
            liste = lecture->liste;
    }
    if (liste) {
        QDir().mkpath(QFileInfo(copieLocale).absolutePath());
        liste->ecrire(copieLocale);
        return *liste;
    }
    if (auto copie = ListeClasse::lire(copieLocale); copie && QFileInfo::exists(copieLocale)) {
        if (note)
            *note = QStringLiteral("Le dossier de la classe ne répond pas : les prénoms viennent de la dernière liste "
                                   "lue sur cet ordinateur, et les réponses y attendent le dossier.");
        return *copie;
    }
    if (note)
        *note = QStringLiteral("Le dossier de la classe ne répond pas, et cet ordinateur n'a pas encore lu sa liste : "
                               "on ne peut jouer qu'en invité.");
    return {};
}
