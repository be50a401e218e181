/*
 * Reads, checks and writes a class's reglages.ini. lireReglages goes through the file line by line
 * and keeps only key=value lines inside [classe]. Each line it sets aside adds one French message,
 * and that setting keeps its default. lireReglagesPrudemment runs the same reading on a detached
 * thread and gives up after a delay. texteReglages and ecrireReglages go the other way: they write
 * only the keys that differ from the defaults, through QSaveFile.
 */
#include "reglages_classe.h"

#include "nombres.h"

#include <QFile>
#include <QSaveFile>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace {

// ligne counts every line of the file from 1, blank and comment lines included, so it matches the
// line number an editor shows.
QString ignore(int ligne, const QString& texte, const QString& raison)
{
    return QStringLiteral("reglages.ini, ligne %1 : « %2 » ignoré : %3.").arg(ligne).arg(texte, raison);
}

} // namespace

QString codeNormalise(const QString& code)
{
    // Example: " ce2a " becomes "CE2A". Only ASCII letters and digits pass, so an accented letter
    // or an inner blank empties the whole code.
    const QString c = code.trimmed().toUpper();
    if (c.isEmpty() || c.size() > longueurMaxCode)
        return {};
    for (const QChar ch : c) {
        if (!((ch >= QLatin1Char('A') && ch <= QLatin1Char('Z')) || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))))
            return {};
    }
    return c;
}

ReglagesClasse lireReglages(const QString& chemin, QStringList* messages)
{
    ReglagesClasse reglages;
    QStringList dits;
    // The single exit of the function: it hands over the messages when asked, along with whatever
    // settings were kept so far.
    const auto fin = [&] {
        if (messages)
            *messages = dits;
        return reglages;
    };

    QFile fichier(chemin);
    // A missing file gives the defaults with no message at all, unlike a file that exists but
    // cannot be opened.
    if (!fichier.exists())
        return fin();
    if (!fichier.open(QIODevice::ReadOnly)) {
        dits << QStringLiteral("reglages.ini ne peut pas être lu (%1) : tous les réglages ont leur valeur par défaut.")
                    .arg(fichier.errorString());
        return fin();
    }
    QByteArray contenu = fichier.readAll();
    // A UTF-8 byte order mark would otherwise stay glued to the first line, and "[classe]" would
    // no longer match it.
    if (contenu.startsWith("\xEF\xBB\xBF"))
        contenu.remove(0, 3);
    // The check covers the whole file before any line is read, so one bad byte discards every
    // setting, not only its own line.
    if (!QByteArrayView(contenu).isValidUtf8()) {
        dits << QStringLiteral("reglages.ini n'est pas écrit en UTF-8 : tous les réglages ont leur valeur par défaut.");
        return fin();
    }

    bool dansClasse = false;
    int numero = 0;
    // Trimming each piece also drops the '\r' of Windows line ends.
    for (const QString& brute : QString::fromUtf8(contenu).split(QLatin1Char('\n'))) {
        ++numero;
        const QString ligne = brute.trimmed();
        if (ligne.isEmpty() || ligne.startsWith(QLatin1Char(';')) || ligne.startsWith(QLatin1Char('#')))
            continue;
        if (ligne.startsWith(QLatin1Char('['))) {
            // Any other group turns reading off until a later [classe]. Its key lines are then
            // refused one by one as outside the group.
            dansClasse = ligne == QStringLiteral("[classe]");
            if (!dansClasse)
                dits << ignore(numero, ligne, QStringLiteral("seul le groupe [classe] est connu"));
            continue;
        }
        // The first '=' splits the line, so a value may itself hold '='. Because this test comes
        // before the group test, a line without '=' is called unknown even outside [classe].
        const qsizetype egal = ligne.indexOf(QLatin1Char('='));
        if (egal < 0) {
            dits << ignore(numero, ligne, QStringLiteral("ligne inconnue (attendu : clé=valeur)"));
            continue;
        }
        if (!dansClasse) {
            dits << ignore(numero, ligne, QStringLiteral("hors du groupe [classe]"));
            continue;
        }
        const QString cle = ligne.first(egal).trimmed();
        const QString valeur = ligne.sliced(egal + 1).trimmed();
        if (cle == QStringLiteral("code")) {
            const QString code = codeNormalise(valeur);
            if (code.isEmpty()) {
                dits << ignore(numero, ligne,
                    QStringLiteral("le code doit avoir de 1 à %1 lettres ou chiffres, sans accent ; pas de série "
                                   "commune")
                        .arg(longueurMaxCode));
            }
            // A refused code is still stored, as empty. The other keys likewise reset to their
            // default on a bad value, so when a key appears twice, its last line decides.
            reglages.code = code;
        } else if (cle == QStringLiteral("maximum")) {
            const double maximum = lireNombre(valeur);
            // Both bounds are inclusive: 2 and 1000 are kept, 1.5 and 1001 are refused.
            if (maximum >= 2 && maximum <= 1000) {
                reglages.consignes.maximum = maximum;
            } else {
                reglages.consignes.maximum.reset();
                dits << ignore(
                    numero, ligne, QStringLiteral("le maximum doit être entre 2 et 1000 ; l'élève choisit le maximum"));
            }
        } else if (cle == QStringLiteral("chronometre")) {
            // The match is exact and case-sensitive after trimming: "Cache" is refused and leaves
            // the chronometer visible.
            if (valeur == QStringLiteral("visible") || valeur == QStringLiteral("cache")) {
                reglages.consignes.chronometreCache = valeur == QStringLiteral("cache");
            } else {
                reglages.consignes.chronometreCache = false;
                dits << ignore(
                    numero, ligne, QStringLiteral("le chronomètre est « visible » ou « cache » ; il reste visible"));
            }
        } else if (cle == QStringLiteral("pesees_par_serie")) {
            bool ok = false;
            // toInt refuses "10.5" or "10 pesées", so those fall to the message and to 0, a series
            // without a limit.
            const int n = valeur.toInt(&ok);
            if (ok && n >= 1 && n <= 100) {
                reglages.consignes.peseesParSerie = n;
            } else {
                reglages.consignes.peseesParSerie = 0;
                dits << ignore(numero, ligne,
                    QStringLiteral("le nombre de pesées par série doit être entre 1 et 100 ; la série dure "
                                   "jusqu'à Stop"));
            }
        } else {
            dits << ignore(
                numero, ligne, QStringLiteral("clé inconnue (connues : code, maximum, chronometre, pesees_par_serie)"));
        }
    }
    return fin();
}

ReglagesClasse lireReglagesPrudemment(const QString& chemin, std::chrono::milliseconds delai, QStringList* messages)
{
    // Shared, since a thread that hangs outlives the call.
    struct Lecture {
        std::mutex verrou;
        std::condition_variable fin;
        std::optional<std::pair<ReglagesClasse, QStringList>> lus;
    };
    // The caller and the thread share this state. When the delay runs out, the caller returns, and
    // the thread's copy keeps the mutex and the result alive until the thread ends.
    auto lecture = std::make_shared<Lecture>();
    // chemin is captured by value for the same reason: the caller's string may be gone by the time
    // a hung read returns.
    std::thread([lecture, chemin] {
        QStringList dits;
        ReglagesClasse reglages = lireReglages(chemin, &dits);
        // The lock is taken only after the read, so the waiting caller is never held up by the
        // slow file itself.
        const std::lock_guard garde(lecture->verrou);
        lecture->lus.emplace(std::move(reglages), std::move(dits));
        lecture->fin.notify_all();
    }).detach();

    std::unique_lock garde(lecture->verrou);
    // The predicate covers spurious wakes and a thread that finished before the wait began. True
    // means the result arrived within delai.
    if (lecture->fin.wait_for(garde, delai, [&] { return lecture->lus.has_value(); })) {
        if (messages)
            *messages = lecture->lus->second;
        return lecture->lus->first;
    }
    if (messages) {
        *messages = QStringList { QStringLiteral("reglages.ini ne répond pas (dossier de la classe trop lent) : tous "
                                                 "les réglages ont leur valeur par défaut.") };
    }
    // On timeout every preset is a default; the late result stays in the shared state and is never
    // used.
    return {};
}

QByteArray texteReglages(const ReglagesClasse& reglages)
{
    // The group header is always written, so a class with every setting at its default still gets
    // a file that reads back as an empty [classe].
    QByteArray texte = "[classe]\n";
    if (!reglages.code.isEmpty())
        texte += "code=" + reglages.code.toUtf8() + '\n';
    if (reglages.consignes.maximum)
        texte += "maximum=" + QByteArray::number(*reglages.consignes.maximum) + '\n';
    if (reglages.consignes.chronometreCache)
        texte += "chronometre=cache\n";
    if (reglages.consignes.peseesParSerie > 0)
        texte += "pesees_par_serie=" + QByteArray::number(reglages.consignes.peseesParSerie) + '\n';
    return texte;
}

bool ecrireReglages(const QString& chemin, const ReglagesClasse& reglages)
{
    // QSaveFile writes to a temporary file, and commit() puts it in place of chemin. A failed
    // write makes commit() fail and leaves the old file as it was.
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        return false;
    fichier.write(texteReglages(reglages));
    return fichier.commit();
}
