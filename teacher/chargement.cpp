#include "chargement.h"

#include "dossier_classe.h"

#include <mutex>
#include <thread>

DonneesClasse lireClasse(const QString& dossier)
{
    DonneesClasse donnees;
    donnees.dossier = dossier;
    const DossierClasse classe(dossier);
    donnees.liste = ListeClasse::lire(classe.listeEleves(), &donnees.erreurListe);
    donnees.resultats = LecteurResultats(dossier).lire();
    donnees.reglages = lireReglages(classe.reglages(), &donnees.problemesReglages);
    const QStringList noms = donnees.liste ? donnees.liste->noms() : QStringList();
    donnees.eleves = Statistiques(donnees.resultats.lignes, noms).eleves();
    return donnees;
}

// What the reading thread shares with the object that started it: the object, while it lives.
struct ChargementClasse::Boite {
    std::mutex verrou;
    ChargementClasse* destinataire = nullptr;
};

ChargementClasse::ChargementClasse(QObject* parent)
    : QObject(parent)
    , boite_(std::make_shared<Boite>())
{
    boite_->destinataire = this;
}

ChargementClasse::~ChargementClasse()
{
    const std::lock_guard verrou(boite_->verrou);
    boite_->destinataire = nullptr;
}

void ChargementClasse::lancer(const QString& dossier)
{
    const quint64 numero = ++demandes_;
    std::thread([boite = boite_, dossier, numero] {
        auto donnees = std::make_shared<const DonneesClasse>(lireClasse(dossier));
        // Under the lock the object cannot be destroyed between the look and the posting; once posted, an event
        // for an object destroyed later is dropped with it.
        const std::lock_guard verrou(boite->verrou);
        if (ChargementClasse* destinataire = boite->destinataire) {
            QMetaObject::invokeMethod(
                destinataire, [destinataire, numero, donnees] { destinataire->livrer(numero, donnees); },
                Qt::QueuedConnection);
        }
    }).detach();
}

void ChargementClasse::livrer(quint64 numero, std::shared_ptr<const DonneesClasse> donnees)
{
    if (numero != demandes_)
        return;
    livrees_ = numero;
    Q_EMIT termine(std::move(donnees));
}
