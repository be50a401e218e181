#include "livraison.h"

#include "dossier_classe.h"

#include "disque.h"
#include "format_journal.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr QLatin1StringView suffixeVerrou(".lock");

// The waiting files of a run's folder, as paths relative to it (<pupil>/<file>.csv).
QStringList fichiersEnAttente(const QString& dossier)
{
    QStringList fichiers;
    QDirIterator it(dossier, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        if (estCsv(it.fileName()))
            fichiers.append(QDir(dossier).relativeFilePath(chemin));
    }
    fichiers.sort();
    return fichiers;
}

// Removes a file and, when it was the last of its pupil's folder, that folder.
void retirer(const QString& fichier)
{
    QFile::remove(fichier);
    const QString dossier = QFileInfo(fichier).absolutePath();
    QDir().rmdir(dossier);
}

class Livreur {
public:
    explicit Livreur(std::shared_ptr<Partage> partage)
        : p_(std::move(partage))
    {
    }

    void boucle()
    {
        std::unique_lock<std::mutex> verrou(p_->verrou);
        while (true) {
            const bool derniere = p_->arret;
            p_->travail = false;
            verrou.unlock();
            passe();
            verrou.lock();
            if (derniere)
                break;
            p_->reveil.wait_for(verrou, p_->reglages.relance, [&] { return p_->travail || p_->arret; });
        }
        verrou.unlock();
        terminer();
    }

private:
    struct Bilan {
        int vus = 0; // waiting files found
        int restants = 0; // still waiting after the pass
        bool echec = false; // the class folder could not be written
    };

    // Adopts the folders of the runs that are gone, then tries to deliver every waiting file once.
    void passe()
    {
        adopter();
        Bilan bilan;
        livrerRun(p_->jeton, true, bilan);
        for (auto it = adoptes_.begin(); it != adoptes_.end();) {
            const int restants = bilan.restants;
            livrerRun(it->first, false, bilan);
            if (bilan.restants == restants) {
                // All delivered: the folder, then its lock, go.
                QDir(QDir(p_->attente).filePath(it->first)).removeRecursively();
                it->second->unlock();
                it = adoptes_.erase(it);
            } else {
                ++it;
            }
        }

        std::lock_guard<std::mutex> garde(p_->verrou);
        if (bilan.vus > 0 && joignable_ == bilan.echec) {
            joignable_ = !bilan.echec;
            if (p_->etat)
                p_->etat(joignable_);
        }
        if (bilan.vus > 0 && bilan.restants == 0 && p_->toutLivre)
            p_->toutLivre();
    }

    // Takes the lock of every other run's folder that nobody holds: its run is gone (killed, or ended before its
    // rows could be delivered). A live run, in this process or another, holds its own.
    void adopter()
    {
        const QDir attente(p_->attente);
        if (!attente.exists())
            return;
        const QStringList dossiers = attente.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString& run : dossiers) {
            if (run == p_->jeton || adoptes_.count(run))
                continue;
            auto verrou = std::make_unique<QLockFile>(attente.filePath(run + suffixeVerrou));
            verrou->setStaleLockTime(0); // a live run's lock is never stale, however old
            if (verrou->tryLock(0))
                adoptes_.emplace(run, std::move(verrou));
        }
        // A lock without its folder: a run that ended, or an adopter killed after removing the folder.
        // Found by their ending, not by a name filter (see estCsv()).
        const QStringList verrous = attente.entryList(QDir::Files);
        for (const QString& fichier : verrous) {
            if (!fichier.endsWith(suffixeVerrou))
                continue;
            const QString run = fichier.chopped(suffixeVerrou.size());
            if (run == p_->jeton || adoptes_.count(run) || dossiers.contains(run))
                continue;
            QLockFile verrou(attente.filePath(fichier));
            verrou.setStaleLockTime(0);
            if (verrou.tryLock(0))
                verrou.unlock();
        }
    }

    void livrerRun(const QString& run, bool propre, Bilan& bilan)
    {
        const QString dossier = QDir(p_->attente).filePath(run);
        const QStringList fichiers = [&] {
            std::unique_lock<std::mutex> verrou(p_->verrou, std::defer_lock);
            if (propre)
                verrou.lock();
            return fichiersEnAttente(dossier);
        }();
        for (const QString& relatif : fichiers) {
            ++bilan.vus;
            if (bilan.echec || !livrerFichier(QDir(dossier).filePath(relatif), relatif, propre)) {
                // Once the class folder failed, the other files wait for the next pass: each try on a dead share
                // may take long.
                bilan.echec = true;
                ++bilan.restants;
            }
        }
    }

    bool livrerFichier(const QString& fichier, const QString& relatif, bool propre)
    {
        std::unique_lock<std::mutex> verrou(p_->verrou, std::defer_lock);
        if (propre)
            verrou.lock();
        QFile f(fichier);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        QByteArray miroir = f.readAll();
        f.close();
        if (verrou.owns_lock())
            verrou.unlock();

        const qsizetype taille = miroir.size();
        // The end of a row that a killed run was writing was never put on disk: it is left out.
        miroir.truncate(finDerniereLigne(miroir));
        DejaLivre* deja = propre ? &livres_[relatif] : nullptr;
        if (miroir.size() > enteteJournal().size() && !livrerMiroir(p_->classe, relatif, miroir, deja))
            return false;

        if (propre)
            verrou.lock();
        // A row kept meanwhile waits for the next pass.
        if (QFileInfo(fichier).size() != taille)
            return true;
        retirer(fichier);
        return true;
    }

    void terminer()
    {
        for (auto& [run, verrou] : adoptes_)
            verrou->unlock();
        adoptes_.clear();
        std::lock_guard<std::mutex> garde(p_->verrou);
        if (p_->verrouRun) {
            // What is not delivered stays for the next run, which adopts the folder once this lock is gone.
            if (fichiersEnAttente(p_->dossierRun()).isEmpty())
                QDir(p_->dossierRun()).removeRecursively();
            p_->verrouRun->unlock();
        }
        // The class's waiting folder goes when nothing is left in it.
        QDir().rmdir(p_->attente);
    }

    std::shared_ptr<Partage> p_;
    std::map<QString, std::unique_ptr<QLockFile>> adoptes_;
    std::map<QString, DejaLivre> livres_; // this run's files, by their path relative to its waiting folder
    bool joignable_ = true;
};

} // namespace

Partage::Partage(QString classe_, QString attente_, quint32 tirage_, ReglagesJournal reglages_)
    : classe(std::move(classe_))
    , attente(std::move(attente_))
    , tirage(tirage_)
    , jeton(QStringLiteral("%1").arg(tirage_, 8, 16, QLatin1Char('0')))
    , reglages(std::move(reglages_))
{
}

QString Partage::dossierRun() const { return QDir(attente).filePath(jeton); }

void livrer(std::shared_ptr<Partage> partage)
{
    {
        Livreur livreur(partage);
        livreur.boucle();
    }
    std::lock_guard<std::mutex> verrou(partage->verrou);
    partage->fini = true;
    partage->reveil.notify_all();
}

bool livrerMiroir(const QString& classe, const QString& relatif, const QByteArray& miroir, DejaLivre* dejaLivre)
{
    DejaLivre connu = dejaLivre ? *dejaLivre : DejaLivre {};
    if (dejaLivre)
        *dejaLivre = {};
    // A class folder that is not there (a share not mounted) is never made: its rows wait.
    const QString resultats = QDir(classe).filePath(QStringLiteral("resultats"));
    const QString eleve = QFileInfo(relatif).path();
    if (!creerDossier(classe, QStringLiteral("resultats")) || !creerDossier(resultats, eleve))
        return false;
    const QString dossier = QDir(resultats).filePath(eleve);
    const QString base = QFileInfo(relatif).completeBaseName();

    for (int rang = std::max(connu.rang, 1); rang <= 100; ++rang) {
        const QString nom = base + (rang == 1 ? QString() : u'_' + QString::number(rang)) + QStringLiteral(".csv");
        QFile f(QDir(dossier).filePath(nom));
        const bool existait = f.exists();
        if (!f.open(QIODevice::ReadWrite))
            return false;
        if (!existait)
            synchroniserDossier(dossier);
        const qint64 present = f.size();
        if (present > miroir.size())
            continue;
        if (rang != connu.rang || present != connu.taille) {
            const QByteArray debut = f.read(present);
            if (debut.size() != present)
                return false;
            if (!miroir.startsWith(debut))
                continue;
        }
        const QByteArrayView reste = QByteArrayView(miroir).sliced(present);
        if (!f.seek(present) || (!reste.isEmpty() && f.write(reste.data(), reste.size()) != reste.size())
            || !synchroniser(f))
            return false;
        if (dejaLivre)
            *dejaLivre = { rang, miroir.size() };
        return true;
    }
    return false;
}
