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
    const QString& adresse() const { return adresse_; }
    std::int32_t retour() const { return retour_; }

    // The widget that shows a control, for the tests and the benchmarks.
    QWidget* widget(Controle c) const;
    QTimer* Timer1() const { return Timer1_; }

    // What a click on each button does: the exercise's handler, then the focus where the pupil wants it.
    void clicCommand1();
    void clicCommand2();
    void clicMaxi();

    void Aide_Click();
    void propos_Click();
    void Siteweb_Click();
    void Quitter_Click();

protected:
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool suivant) override;

private:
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
    void OuvrirPage(const QString& adresse);
    ImageControle* image(Controle c) const;

    void cliquerBouton(Nom bouton);
    void deplacerPoids(Controle poids);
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

    FiltreClavier clavier_;
    Exercice exercice_;
    Navigation* navigation_ = nullptr;
    std::map<Cle, QWidget*> widgets_;
    QTimer* Timer1_ = nullptr;
    MarqueFocus* marque_ = nullptr;
    Annonce* annonce_ = nullptr;
    QString adresse_;
    std::int32_t retour_ = 0;
};
