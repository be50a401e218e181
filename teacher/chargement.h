#pragma once

#include "lecteur_resultats.h"
#include "liste_classe.h"
#include "reglages_classe.h"
#include "statistiques.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

// A class folder as the teacher's window shows it: its list, every row that could be read, what could not, and the
// figures of each pupil.
struct DonneesClasse {
    QString dossier;
    std::optional<ListeClasse> liste; // nothing when eleves.txt could not be read
    QString erreurListe; // why, in French
    Resultats resultats;
    ReglagesClasse reglages; // what the teacher set for the exercise
    QStringList problemesReglages; // what of it the pupils' programs ignore, in French
    QList<BilanEleve> eleves; // the list's pupils in its order, then those who have rows but left it
};

// Reads a class folder whole. Any thread may call it; it writes nothing.
DonneesClasse lireClasse(const QString& dossier);

// Reads a class folder off the window's thread: a year of a class is tens of thousands of rows, often on a share.
//
// The reading thread is detached, not joined: a share that hangs must hold back neither the window nor its closing.
// When the reading ends, its result is posted to this object if it still exists, and dropped otherwise; a reading
// started before the latest one is dropped too, so the window shows the class it asked for last.
class ChargementClasse : public QObject {
    Q_OBJECT

public:
    explicit ChargementClasse(QObject* parent = nullptr);
    ~ChargementClasse() override;

    void lancer(const QString& dossier);
    bool enCours() const { return demandes_ != livrees_; }

Q_SIGNALS:
    void termine(std::shared_ptr<const DonneesClasse> donnees);

private:
    struct Boite;
    void livrer(quint64 numero, std::shared_ptr<const DonneesClasse> donnees);

    std::shared_ptr<Boite> boite_;
    quint64 demandes_ = 0;
    quint64 livrees_ = 0;
};
