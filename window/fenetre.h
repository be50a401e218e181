#pragma once

#include "clavier.h"
#include "exercice.h"
#include "navigation.h"
#include "operations.h"

#include <QMainWindow>

#include <map>

class QTimer;
class Annonce;
class ImageControle;
class MarqueFocus;
class VoletBoite;
struct DefinitionControle;

// The main window: builds its controls from the window's definition, carries out the operations that
// the exercise asks of them, and hands every click and tick to the exercise. The keyboard's moves among
// the controls are Navigation's; what a screen reader hears is accessibilite.h's.
class FenetrePesarine : public QMainWindow, private OperationsFenetre {
    Q_OBJECT

public:
    FenetrePesarine(const Horloge& horloge, Hasard& hasard, QWidget* parent = nullptr);
    ~FenetrePesarine() override;

    const EtatExercice& etat() const { return exercice_.etat(); }

    // In a class: the pupil who plays, whose first name the caption shows, and whether the class folder can be
    // written, which a short note in the caption tells when it cannot (the answers then wait on this computer).
    void definirEleve(const QString& prenom);
    void signalerClasseJoignable(bool joignable);
    // Who hears of each series and answer: the class's journal, for a pupil of the class.
    void definirEcoute(EcouteExercice* ecoute) { exercice_.definirEcoute(ecoute); }
    // What the teacher set for the class: the exercise hides what it must at once.
    void definirConsignes(const Consignes& consignes) { exercice_.definirConsignes(consignes); }

    // The widget that shows a control, and the chronometer's timer, for the tests and the benchmarks.
    QWidget* widget(Controle c) const;
    QTimer* minuterie() const { return Timer1_; }

    // Where the boxes that ask for a number stand: in windows of their own, which the program places (the answer
    // box in the screen's top-left corner), or in a panel of this window, beside the scale and the plate, on a
    // desktop that places the program's windows itself (Wayland), where a box would stand over them. The platform
    // decides; the tests choose.
    void placerBoitesDansLaFenetre(bool dansLaFenetre) { boitesDansLaFenetre_ = dansLaFenetre; }

    // The window's handlers, named after their control and event. A button's click runs the exercise's handler,
    // then puts the focus where the pupil wants it.
    void Command1_Click();
    void Command2_Click();
    void maxi_Click();

    void Aide_Click();
    void propos_Click();
    void Siteweb_Click();
    void Quitter_Click();

protected:
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool suivant) override;

private:
    void legender();
    void construireControles();
    QWidget* creerControle(const DefinitionControle& d, QWidget* surface);
    QWidget* creerBouton(const DefinitionControle& d, QWidget* surface);
    QWidget* creerTexte(const DefinitionControle& d, QWidget* surface);
    QWidget* creerEtiquette(const DefinitionControle& d, QWidget* surface);
    QWidget* creerImage(const DefinitionControle& d, QWidget* surface);
    QWidget* creerPlacePoids(const DefinitionControle& d, QWidget* surface);
    QWidget* creerCellule(const DefinitionControle& d, QWidget* surface);
    QWidget* creerCadre(const DefinitionControle& d, QWidget* surface);
    void habiller(QWidget* w, const DefinitionControle& d);
    void ordonnerTabulation();
    void construireMenu();
    void Form_Load();
    void ouvrirPage(const QString& adresse);
    ImageControle* image(Controle c) const;

    void cliquerBouton(Nom bouton);
    void attendreToucheLevee();
    void deplacerPoids(Controle poids);
    // Runs one of the exercise's handlers, then brings the focus and the screen reader's view up to date.
    template <typename Gestionnaire>
    void traiter(Gestionnaire&& gestionnaire);
    void mettreAJourVue();
    // Whether a box is open, as a window or in the panel, or about to open: the window then takes no click and no key.
    bool boiteOuverte() const;
    void marquerFocus();

    void definirLegende(Controle bouton, const QString& legende) override;
    void montrer(Controle c, bool visible) override;
    void mettrePremierDansTabulation(Controle bouton) override;
    void donnerImage(Controle cible, Controle source) override;
    void effacerImage(Controle c) override;
    void definirHaut(Controle c, int twips) override;
    void definirFond(Controle c, Couleur couleur) override;
    void definirInfobulle(Controle c, const QString& texte) override;
    void definirTexte(Controle c, const QString& texte) override;
    void definirCouleurTexte(Controle c, Couleur couleur) override;
    void activerMinuterie(bool active) override;
    QString demanderTexte(
        const QString& invite, const QString& titre, const QString& propose, Placement placement) override;
    void afficherMessage(const QString& texte, const QString& titre, Icone icone) override;

    struct Cle {
        Nom nom;
        int index;
        friend auto operator<=>(const Cle&, const Cle&) = default;
    };
    static Cle cle(Controle c) { return { c.nom, c.index }; }

    QString eleve_;
    bool classeJoignable_ = true;
    FiltreClavier clavier_;
    Exercice exercice_;
    Navigation* navigation_ = nullptr;
    std::map<Cle, QWidget*> widgets_;
    QTimer* Timer1_ = nullptr;
    MarqueFocus* marque_ = nullptr;
    VoletBoite* volet_ = nullptr;
    bool boitesDansLaFenetre_ = false;
    Annonce* annonce_ = nullptr;
    bool boiteAttendue_ = false; // a box waits for the key that brought it to be released
    // The home page last handed to the desktop, and whether it opened it (1) or not (0): kept, never shown.
    QString adresse_;
    std::int32_t retour_ = 0;
};
