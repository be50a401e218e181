#include "journal.h"

#include "disque.h"
#include "dossier_classe.h"
#include "format_journal.h"
#include "livraison.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>

#include <thread>

namespace {

// The rows of the series that this run writes, kept in memory as well: a waiting file removed once delivered is
// written again whole when its series goes on. Only the latest few series are kept.
constexpr qsizetype seriesGardees = 16;

// The writing thread's work: each row appended to its series' waiting file and put on disk.
class Ecrivain {
public:
    Ecrivain(std::shared_ptr<Partage> partage, Journal* journal)
        : p_(std::move(partage))
        , journal_(journal)
        , machine_(p_->reglages.machine.isEmpty() ? QSysInfo::machineHostName() : p_->reglages.machine)
    {
    }

    void ecrire(const LigneJournal& ligne)
    {
        Serie& serie = serieDe(ligne);
        const QByteArray octets = ligneCsv(ligne);
        bool garde = false;
        {
            std::lock_guard<std::mutex> verrou(p_->verrou);
            garde = prendreVerrouRun() && ecrireAttente(serie, octets);
            serie.contenu += octets;
            serie.aRefaire = !garde;
            p_->travail = true;
        }
        p_->reveil.notify_all();
        if (garde)
            QMetaObject::invokeMethod(
                journal_, [j = journal_] { Q_EMIT j->ligneGardee(); }, Qt::QueuedConnection);
        else
            qWarning(
                "Journal: the waiting place %s cannot be written; the row waits in memory", qPrintable(p_->attente));
    }

private:
    struct Serie {
        QString relatif; // <pupil>/<file>.csv, in the waiting folder and under resultats/
        QByteArray contenu; // the whole file so far
        bool aRefaire = false; // the waiting file lacks rows: written again whole with the next one
    };

    Serie& serieDe(const LigneJournal& ligne)
    {
        const QString cle = ligne.eleve + u'\n' + QString::number(ligne.debutSerie.toSecsSinceEpoch());
        auto it = series_.find(cle);
        if (it != series_.end())
            return *it;
        if (ordre_.size() >= seriesGardees)
            series_.remove(ordre_.takeFirst());
        ordre_.append(cle);
        Serie serie;
        serie.relatif = DossierClasse::nomDossierEleve(ligne.eleve) + u'/'
            + DossierClasse::nomFichierSerie(ligne.debutSerie, machine_, p_->tirage);
        serie.contenu = enteteJournal();
        return *series_.insert(cle, std::move(serie));
    }

    // The run's lock comes before its folder: a folder without a live lock is a gone run's, for others to deliver.
    bool prendreVerrouRun()
    {
        if (p_->verrouRun && p_->verrouRun->isLocked())
            return true;
        p_->verrouRun = std::make_unique<QLockFile>(QDir(p_->attente).filePath(p_->jeton + QStringLiteral(".lock")));
        p_->verrouRun->setStaleLockTime(0);
        // Another run of the class that ends removes the class's waiting folder when it leaves it empty: once more.
        for (int essai = 0; essai < 2; ++essai) {
            if (creerChemin(p_->attente) && p_->verrouRun->tryLock(0))
                return true;
        }
        return false;
    }

    bool ecrireAttente(const Serie& serie, const QByteArray& octets)
    {
        const QString chemin = QDir(p_->dossierRun()).filePath(serie.relatif);
        QFile f(chemin);
        if (f.exists() && !serie.aRefaire) {
            return f.open(QIODevice::WriteOnly | QIODevice::Append) && f.write(octets) == octets.size()
                && synchroniser(f);
        }
        // The first row of the series, or its file was delivered and removed: the whole file again.
        const QString dossier = QFileInfo(chemin).absolutePath();
        if (!creerChemin(dossier) || !f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return false;
        const QByteArray tout = serie.contenu + octets;
        if (f.write(tout) != tout.size() || !synchroniser(f))
            return false;
        synchroniserDossier(dossier);
        return true;
    }

    std::shared_ptr<Partage> p_;
    Journal* journal_;
    const QString machine_;
    QHash<QString, Serie> series_;
    QStringList ordre_;
};

} // namespace

struct Journal::Prive {
    std::shared_ptr<Partage> partage;
    QThread fil; // the writing thread
    QObject contexte; // lives in the writing thread: rows are queued to it
    std::unique_ptr<Ecrivain> ecrivain;
    std::thread livreur;
};

Journal::Journal(const QString& dossierClasse, const QString& dossierAttente, QObject* parent)
    : Journal(dossierClasse, dossierAttente, ReglagesJournal {}, parent)
{
}

Journal::Journal(
    const QString& dossierClasse, const QString& dossierAttente, const ReglagesJournal& reglages, QObject* parent)
    : QObject(parent)
    , d_(std::make_unique<Prive>())
{
    d_->partage = std::make_shared<Partage>(dossierClasse, attenteDeLaClasse(dossierAttente, dossierClasse),
        QRandomGenerator::system()->generate(), reglages);
    d_->partage->etat = [this](bool joignable) {
        QMetaObject::invokeMethod(
            this,
            [this, joignable] {
                joignable_ = joignable;
                Q_EMIT etatChange(joignable);
            },
            Qt::QueuedConnection);
    };
    d_->partage->toutLivre = [this] {
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT toutLivre(); }, Qt::QueuedConnection);
    };

    d_->ecrivain = std::make_unique<Ecrivain>(d_->partage, this);
    d_->fil.setObjectName(QStringLiteral("journal: waiting place"));
    d_->contexte.moveToThread(&d_->fil);
    d_->fil.start();
    d_->livreur = std::thread(livrer, d_->partage);
}

Journal::~Journal()
{
    {
        std::lock_guard<std::mutex> verrou(d_->partage->verrou);
        d_->partage->etat = nullptr;
        d_->partage->toutLivre = nullptr;
    }
    // Every row handed over is written first: the quit comes after them in the queue.
    QMetaObject::invokeMethod(
        &d_->contexte, [] { QThread::currentThread()->quit(); }, Qt::QueuedConnection);
    d_->fil.wait();

    std::unique_lock<std::mutex> verrou(d_->partage->verrou);
    d_->partage->arret = true;
    d_->partage->reveil.notify_all();
    const bool fini
        = d_->partage->reveil.wait_for(verrou, d_->partage->reglages.attenteFinale, [&] { return d_->partage->fini; });
    verrou.unlock();
    // A share that hangs keeps the delivering thread in a system call: it is left to end on its own, holding what it
    // needs; its rows stay waiting.
    if (fini)
        d_->livreur.join();
    else
        d_->livreur.detach();
}

QString Journal::attenteDeLaClasse(const QString& dossierAttente, const QString& dossierClasse)
{
    const QString classe = QDir::cleanPath(QFileInfo(dossierClasse).absoluteFilePath());
    return QDir(dossierAttente).filePath(DossierClasse::nomDossierEleve(classe));
}

bool Journal::enregistrer(const LigneJournal& ligne)
{
    if (normaliserNom(ligne.eleve).isEmpty() || !ligne.debutSerie.isValid() || ligne.pesee < 1)
        return false;
    LigneJournal copie = ligne;
    copie.eleve = normaliserNom(ligne.eleve);
    Ecrivain* ecrivain = d_->ecrivain.get();
    QMetaObject::invokeMethod(
        &d_->contexte, [ecrivain, copie = std::move(copie)] { ecrivain->ecrire(copie); }, Qt::QueuedConnection);
    return true;
}
