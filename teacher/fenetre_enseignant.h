#pragma once

#include "chargement.h"
#include "modeles.h"

#include <QMainWindow>
#include <QSettings>

#include <memory>

class GraphiqueSeries;
class QAction;
class QLabel;
class QListWidget;
class QPushButton;
class QSortFilterProxyModel;
class QTableView;
class CodeEnseignant;

// The teacher's window: a class folder's pupils and their figures, one pupil's series and plot, the class list to
// change, the results to erase, the exports, and the teacher's code.
//
// The results are read off the window's thread (ChargementClasse): the window shows at once, and its table fills as
// soon as the reading ends. Nothing here ever writes a results file: the window reads them, and erases a pupil's
// folder or the whole results folder when the teacher asks. The class list is read again just before each change
// and written back whole; a list that cannot be read is never written.
//
// The program builds it with the account's settings, where "Utiliser cette classe sur cet ordinateur" writes the
// class folder, shows it, and opens the class folder it was given, if any:
//   FenetreEnseignant fenetre(reglagesCompte);
//   fenetre.show();
//   fenetre.ouvrirClasse(dossier);
class FenetreEnseignant : public QMainWindow {
    Q_OBJECT

public:
    explicit FenetreEnseignant(QSettings& reglagesCompte, QWidget* parent = nullptr);
    ~FenetreEnseignant() override;

    // Opens a class folder, after asking for its teacher's code when it has one. False when the teacher gave up
    // before giving the right code: the class shown before, if any, stays.
    bool ouvrirClasse(const QString& dossier);
    // Makes a class in a folder: asks for the pupils' names, then writes the list and opens the class.
    bool creerClasse(const QString& dossier);

    const QString& dossier() const { return dossier_; }
    bool chargementEnCours() const { return chargement_.enCours(); }
    const ModeleClasse& modele() const { return modele_; }
    // What was read last, or nullptr while no class is shown.
    const DonneesClasse* donnees() const { return donnees_.get(); }

    // The menu's and the buttons' commands.
    void nouvelleClasse();
    void choisirClasse();
    void actualiser();
    void utiliserIci();
    void ajouterEleves();
    void retirerEleve();
    void effacerTousLesResultats();
    void gererCode();
    // The class's presets for the exercise, in a box that writes reglages.ini when accepted.
    void reglerClasse();
    // The board of a common series: weighing n of every pupil who played it.
    void montrerTableauCommun();
    void exporterTableau();
    void exporterReponses();
    void exporterRapport();

Q_SIGNALS:
    // The table shows the class folder read last, and the pupil chosen their series.
    void classeAffichee();

private:
    void construire();
    void afficher(std::shared_ptr<const DonneesClasse> donnees);
    void afficherProblemes();
    void afficherEleve();
    void mettreAJourEtat();
    const BilanEleve* eleveChoisi() const;
    bool demanderCode(const CodeEnseignant& code);
    void definirNouveauCode(CodeEnseignant& code);
    QString nomClasse() const;
    QString cheminExport(const QString& titre, const QString& nom, const QString& filtre);
    void signalerErreur(const QString& titre, const QString& texte);

    QSettings& reglages_;
    QString dossier_;
    std::shared_ptr<const DonneesClasse> donnees_;
    QString eleveChoisi_;
    ChargementClasse chargement_;
    ModeleClasse modele_;
    ModeleSeries modeleSeries_;

    QSortFilterProxyModel* tri_ = nullptr;
    QLabel* etiquetteClasse_ = nullptr;
    QLabel* bandeau_ = nullptr;
    QListWidget* problemes_ = nullptr;
    QTableView* tableEleves_ = nullptr;
    QTableView* tableSeries_ = nullptr;
    QLabel* titreEleve_ = nullptr;
    GraphiqueSeries* graphique_ = nullptr;
    QPushButton* boutonAjouter_ = nullptr;
    QPushButton* boutonRetirer_ = nullptr;
    QList<QAction*> actionsClasse_; // those that need a class open
};
