#include "fenetre.h"

#include "accessibilite.h"
#include "boite_saisie.h"
#include "definition.h"
#include "resolution.h"
#include "volet.h"
#include "widgets.h"

#include <QApplication>
#include <QDesktopServices>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include <algorithm>

using namespace controles;

namespace {

int pixels(int twips) { return qRound(twips / double(twipsParPixel)); }

QRect rectangle(const DefinitionControle& d)
{
    return { pixels(d.gauche), pixels(d.haut), pixels(d.largeur), pixels(d.hauteur) };
}

QColor couleur(Couleur c) { return QColor(c.rouge, c.vert, c.bleu); }

QString texte(const char* utf8) { return QString::fromUtf8(utf8); }

// The toolkit's boxes break a line at a line feed; the program's texts break it at a line feed
// followed by a carriage return.
QString lignes(QString t) { return t.replace(sautDeLigne, QLatin1String("\n")); }

Qt::Alignment alignement(Alignement a)
{
    switch (a) {
    case Alignement::Gauche:
        return Qt::AlignLeft | Qt::AlignVCenter;
    case Alignement::Droite:
        return Qt::AlignRight | Qt::AlignVCenter;
    case Alignement::Centre:
        break;
    }
    return Qt::AlignCenter;
}

QFont police(const Police& p, const QFont& defaut)
{
    if (!p.famille)
        return defaut;
    // Asking for the stand-in face at once spares a failed look-up of the missing one.
    QFont f(QFont::substitute(texte(p.famille)));
    f.setPointSizeF(p.points);
    f.setBold(p.gras);
    f.setItalic(p.italique);
    return f;
}

void colorer(QWidget* w, QPalette::ColorRole role, Couleur c)
{
    QPalette palette = w->palette();
    palette.setColor(role, couleur(c));
    w->setPalette(palette);
}

QString ressource(const QString& nom) { return QStringLiteral(":/images/%1.png").arg(nom); }

} // namespace

FenetrePesarine::FenetrePesarine(const Horloge& horloge, Hasard& hasard, QWidget* parent)
    : QMainWindow(parent)
    , exercice_(*this, horloge, hasard)
{
    legender();
    // Only the icons drawn for this screen's pixels are decoded.
    const int facteur = facteurImages(devicePixelRatioF());
    setWindowIcon(iconeAuFacteur(ressource(QStringLiteral("icone_balance")), { 32 }, facteur));
    Qt::WindowFlags drapeaux = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowCloseButtonHint;
#ifdef Q_OS_WIN
    // Without it Windows draws a sizing border, which the fixed size then refuses to follow.
    drapeaux |= Qt::MSWindowsFixedSizeDialogHint;
#endif
    setWindowFlags(drapeaux);

    navigation_ = new Navigation(this, exercice_);
    connect(navigation_, &Navigation::focusAMarquer, this, &FenetrePesarine::marquerFocus);
    construireControles();
    construireMenu();

    volet_ = new VoletBoite(this);
    boitesDansLaFenetre_ = QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
    marque_ = new MarqueFocus(centralWidget());
    annonce_ = new Annonce(new BarreAnnonces(centralWidget()));
    annonce_->setObjectName(QStringLiteral("annonce"));
    connect(&clavier_, &FiltreClavier::premiereTouche, this, &FenetrePesarine::marquerFocus);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* nouveau) {
        navigation_->retenir(nouveau);
        marquerFocus();
    });

    Timer1_ = new QTimer(this);
    Timer1_->setInterval(1000);
    Timer1_->setTimerType(Qt::PreciseTimer);
    // A tick writes only texts: nothing to bring up to date after it.
    connect(Timer1_, &QTimer::timeout, this, [this] { exercice_.Timer1_Timer(); });

    Form_Load();

    adjustSize();
    setFixedSize(size());
    if (const QScreen* ecran = screen())
        move(ecran->availableGeometry().center() - rect().center());
}

FenetrePesarine::~FenetrePesarine()
{
    // Hiding the window while it is taken apart changes the application's focus: the window, no longer
    // whole, must not hear of it.
    disconnect(qApp, nullptr, this, nullptr);
}

void FenetrePesarine::definirEleve(const QString& prenom)
{
    eleve_ = prenom;
    legender();
}

void FenetrePesarine::signalerClasseJoignable(bool joignable)
{
    classeJoignable_ = joignable;
    legender();
}

void FenetrePesarine::legender()
{
    QString legende = legendeFenetre();
    if (!eleve_.isEmpty())
        legende = eleve_ + QStringLiteral(" — ") + legende;
    if (!classeJoignable_)
        legende += QStringLiteral(" — réponses gardées sur cet ordinateur, en attente du dossier de la classe");
    setWindowTitle(legende);
}

void FenetrePesarine::construireControles()
{
    auto* surface = new QWidget(this);
    surface->setObjectName(QStringLiteral("surface"));
    surface->setFixedSize(pixels(largeurClient), pixels(hauteurClient));
    surface->setAutoFillBackground(true);
    colorer(surface, QPalette::Window, couleurs::blanc);
    // The white stays white under a dark desktop scheme: whatever text stands on it is dark too.
    colorer(surface, QPalette::WindowText, couleurs::noir);
    setCentralWidget(surface);

    for (const DefinitionControle& d : definitionFenetre()) {
        QWidget* w = creerControle(d, surface);
        w->setObjectName(nomControle(d.controle));
        w->setGeometry(rectangle(d));
        habiller(w, d);
        w->setVisible(d.montre);
        widgets_[cle(d.controle)] = w;
    }
    for (const DefinitionControle& d : definitionFenetre())
        nommerControle(widget(d.controle), d, d.champ ? widget(*d.champ) : nullptr);
    ordonnerTabulation();
}

QWidget* FenetrePesarine::creerControle(const DefinitionControle& d, QWidget* surface)
{
    switch (genreDe(d.controle)) {
    case Genre::Bouton:
        return creerBouton(d, surface);
    case Genre::Texte:
        return creerTexte(d, surface);
    case Genre::Etiquette:
        return creerEtiquette(d, surface);
    case Genre::Image:
    case Genre::Porteur:
        return creerImage(d, surface);
    case Genre::Poids:
        return creerPlacePoids(d, surface);
    case Genre::Cellule:
        return creerCellule(d, surface);
    case Genre::Cadre:
        return creerCadre(d, surface);
    }
    Q_UNREACHABLE();
}

QWidget* FenetrePesarine::creerBouton(const DefinitionControle& d, QWidget* surface)
{
    auto* bouton = new BoutonImage(surface);
    bouton->setText(texte(d.texte));
    // Only the icons drawn for this screen's pixels are decoded.
    const int facteur = facteurImages(devicePixelRatioF());
    bouton->setIcon(iconeAuFacteur(ressource(texte(d.icone)), { 16, 32 }, facteur));
    bouton->setToolButtonStyle(bouton->text().isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
    connect(bouton, &QAbstractButton::clicked, this, [this, nom = d.controle.nom] { cliquerBouton(nom); });
    return bouton;
}

QWidget* FenetrePesarine::creerTexte(const DefinitionControle& d, QWidget* surface)
{
    return new AffichageTexte(texte(d.texte), surface);
}

QWidget* FenetrePesarine::creerEtiquette(const DefinitionControle& d, QWidget* surface)
{
    auto* etiquette = new QLabel(texte(d.texte), surface);
    etiquette->setTextFormat(Qt::PlainText);
    etiquette->setAlignment(alignement(d.alignement));
    etiquette->setAutoFillBackground(d.couleurFond.has_value());
    etiquette->setFocusPolicy(Qt::NoFocus);
    return etiquette;
}

QWidget* FenetrePesarine::creerImage(const DefinitionControle& d, QWidget* surface)
{
    auto* image = new ImageControle(ImageControle::Rendu::Etire, surface);
    image->setFocusPolicy(Qt::NoFocus);
    if (d.image)
        image->definirRessource(ressource(texte(d.image)));
    return image;
}

QWidget* FenetrePesarine::creerPlacePoids(const DefinitionControle& d, QWidget* surface)
{
    const Controle c = d.controle;
    auto* place = new PlacePoids([this, c] { return exercice_.poidsPresent(c); }, surface);
    if (d.image)
        place->definirRessource(ressource(texte(d.image)));
    connect(place, &PlacePoids::clique, this, [this, c] { deplacerPoids(c); });
    navigation_->ajouterPoids(place, c);
    return place;
}

QWidget* FenetrePesarine::creerCellule(const DefinitionControle&, QWidget* surface)
{
    auto* cellule = new ImageControle(ImageControle::Rendu::Brut, surface);
    cellule->setFocusPolicy(Qt::NoFocus);
    return cellule;
}

QWidget* FenetrePesarine::creerCadre(const DefinitionControle& d, QWidget* surface)
{
    auto* cadre = new Cadre(couleur(d.couleurTexte.value_or(Couleur {})), surface);
    cadre->setFocusPolicy(Qt::NoFocus);
    return cadre;
}

// Fonts, colours, tooltip and size: how the control looks.
void FenetrePesarine::habiller(QWidget* w, const DefinitionControle& d)
{
    const Genre genre = genreDe(d.controle);
    w->setFont(police(d.police, w->font()));
    if (*d.infobulle)
        w->setToolTip(texte(d.infobulle));
    if (d.couleurTexte && genre != Genre::Cadre)
        colorer(w, genre == Genre::Etiquette ? QPalette::WindowText : QPalette::Text, *d.couleurTexte);
    if (d.couleurFond) {
        if (genre == Genre::Cellule)
            static_cast<ImageControle*>(w)->definirFond(couleur(*d.couleurFond));
        else
            colorer(w, genre == Genre::Etiquette ? QPalette::Window : QPalette::Base, *d.couleurFond);
    }
    if (d.ajusteAuTexte)
        w->resize(w->sizeHint());
    if (auto* bouton = dynamic_cast<BoutonImage*>(w))
        bouton->ajuster(!d.police.famille);
}

// The buttons and the text displays, by their tab position; the weights join the chain after the start
// button.
void FenetrePesarine::ordonnerTabulation()
{
    std::vector<std::pair<int, QWidget*>> positions;
    for (const DefinitionControle& d : definitionFenetre()) {
        if (d.tabulation >= 0)
            positions.emplace_back(d.tabulation, widget(d.controle));
    }
    std::sort(positions.begin(), positions.end());
    std::vector<QWidget*> tabulation;
    for (const auto& [position, w] : positions)
        tabulation.push_back(w);
    navigation_->definirTabulation(std::move(tabulation), widget(Command1));
}

void FenetrePesarine::construireMenu()
{
    QMenu* menu = menuBar()->addMenu(texte(legendeMenu));
    menu->setObjectName(QStringLiteral("Menu"));
    for (const DefinitionMenu& m : definitionMenu()) {
        QAction* action = menu->addAction(texte(m.legende));
        action->setObjectName(texte(m.nom));
        action->setShortcut(QKeySequence(texte(m.raccourci)));
        connect(action, &QAction::triggered, this, [this, commande = m.commande] {
            switch (commande) {
            case Commande::Aide:
                return Aide_Click();
            case Commande::APropos:
                return propos_Click();
            case Commande::SiteWeb:
                return Siteweb_Click();
            case Commande::Quitter:
                return Quitter_Click();
            }
        });
    }
}

void FenetrePesarine::Form_Load()
{
    mettrePremierDansTabulation(Command1);
    widget(Command1)->setFocus();
}

void FenetrePesarine::changeEvent(QEvent* event)
{
    // A new desktop font reaches the window: the caption in that font is fitted to its button again.
    if (event->type() == QEvent::FontChange && widgets_.contains(cle(maxi)))
        static_cast<BoutonImage*>(widget(maxi))->ajuster(true);
    QMainWindow::changeEvent(event);
}

QWidget* FenetrePesarine::widget(Controle c) const { return widgets_.at(cle(c)); }

ImageControle* FenetrePesarine::image(Controle c) const { return static_cast<ImageControle*>(widget(c)); }

bool FenetrePesarine::focusNextPrevChild(bool suivant)
{
    return navigation_->tabuler(suivant) || QMainWindow::focusNextPrevChild(suivant);
}

void FenetrePesarine::definirLegende(Controle bouton, const QString& legende)
{
    static_cast<QAbstractButton*>(widget(bouton))->setText(legende);
}

void FenetrePesarine::montrer(Controle c, bool visible) { widget(c)->setVisible(visible); }

void FenetrePesarine::mettrePremierDansTabulation(Controle bouton) { navigation_->mettrePremier(widget(bouton)); }

void FenetrePesarine::donnerImage(Controle cible, Controle source)
{
    image(cible)->definirImage(image(source)->image());
    if (cible == Image1)
        nommerBalance(widget(Image1), widget(source));
}

void FenetrePesarine::effacerImage(Controle c) { image(c)->definirImage(QPixmap()); }

void FenetrePesarine::definirHaut(Controle c, int twips)
{
    QWidget* w = widget(c);
    w->move(w->x(), pixels(twips));
}

void FenetrePesarine::definirFond(Controle c, Couleur fond) { image(c)->definirFond(couleur(fond)); }

void FenetrePesarine::definirInfobulle(Controle c, const QString& texte)
{
    QWidget* w = widget(c);
    w->setToolTip(texte);
    if (genreDe(c) == Genre::Poids)
        nommerPoids(w, c, texte);
}

void FenetrePesarine::definirTexte(Controle c, const QString& texte)
{
    // Each move has its verdict, spoken even when it says the same as the last.
    if (c == Text1)
        annonce_->annoncer(texte);
    auto* ligne = static_cast<QLineEdit*>(widget(c));
    if (ligne->text() == texte)
        return;
    ligne->setText(texte);
    ligne->setCursorPosition(0);
}

void FenetrePesarine::definirCouleurTexte(Controle c, Couleur texte)
{
    if (widget(c)->palette().color(QPalette::Text) != couleur(texte))
        colorer(widget(c), QPalette::Text, texte);
}

void FenetrePesarine::activerMinuterie(bool active)
{
    // Starting a running timer would put its next tick back by up to a second.
    if (!active)
        Timer1_->stop();
    else if (!Timer1_->isActive())
        Timer1_->start();
}

QString FenetrePesarine::demanderTexte(
    const QString& invite, const QString& titre, const QString& propose, Placement placement)
{
    mettreAJourVue();
    BoiteSaisie saisie(lignes(invite), titre, propose, this);
    if (boitesDansLaFenetre_)
        return volet_->executer(saisie) == QDialog::Accepted ? saisie.texte() : QString();
    if (placement == Placement::CoinEcran && screen())
        saisie.move(screen()->availableGeometry().topLeft());
    return saisie.exec() == QDialog::Accepted ? saisie.texte() : QString();
}

// A message box opens once the key whose press brought it is up (F1 for the help, Return for the error box...). A
// screen reader interrupts its speech at each key press, and Orca 48, which reads the keys from the X server itself,
// asks the program at the press which window is active: a box that already had the keyboard by then was presented
// as part of the key press and cut at once by that press's own interruption (the help text went unheard). A release
// interrupts nothing, and a finger holds a key long after the screen reader has handled its press. Meanwhile the
// program answers the screen reader (its bus is no user input), and no weight moves (deplacerPoids). A key held
// down longer than a second brings its box all the same. Where there is no X server, the box opens at once.
void FenetrePesarine::attendreToucheLevee()
{
    if (!clavier_.toucheTenue())
        return;
    QEventLoop boucle;
    QTimer sonde;
    connect(&sonde, &QTimer::timeout, &boucle, [&] {
        if (!clavier_.toucheTenue())
            boucle.quit();
    });
    sonde.start(10);
    QTimer::singleShot(1000, &boucle, &QEventLoop::quit);
    boiteAttendue_ = true;
    boucle.exec(QEventLoop::ExcludeUserInputEvents);
    boiteAttendue_ = false;
}

void FenetrePesarine::afficherMessage(const QString& texte, const QString& titre, Icone icone)
{
    mettreAJourVue();
    attendreToucheLevee();
    QMessageBox message(icone == Icone::Exclamation ? QMessageBox::Warning : QMessageBox::NoIcon, titre, lignes(texte),
        QMessageBox::Ok, this);
    // The pupil's own words are shown as typed, never read as markup.
    message.setTextFormat(Qt::PlainText);
    message.exec();
}

namespace {

// Each button and what its click does; a button of the window that is missing here does not compile.
struct ClicBouton {
    Nom bouton;
    void (FenetrePesarine::*clic)();
};

constexpr ClicBouton clics[] = {
    { Nom::Command1, &FenetrePesarine::Command1_Click },
    { Nom::Command2, &FenetrePesarine::Command2_Click },
    { Nom::maxi, &FenetrePesarine::maxi_Click },
};

consteval bool chaqueBoutonASonClic()
{
    for (std::size_t rang = 0; rang < std::size(fiches); ++rang) {
        if (fiches[rang].genre == Genre::Bouton
            && std::ranges::none_of(clics, [&](const ClicBouton& c) { return c.bouton == Nom(rang); }))
            return false;
    }
    return true;
}
static_assert(chaqueBoutonASonClic(), "a button of the window has no click handler");

} // namespace

bool FenetrePesarine::boiteOuverte() const
{
    return QApplication::activeModalWidget() || volet_->ouvert() || boiteAttendue_;
}

void FenetrePesarine::cliquerBouton(Nom bouton)
{
    // A screen reader's press on a button behind an open box comes through the event loop: it does nothing, as
    // a click there would not.
    if (boiteOuverte())
        return;
    const auto* c = std::ranges::find(clics, bouton, &ClicBouton::bouton);
    (this->*(c->clic))();
    marquerFocus();
}

// The one way through a handler of the exercise: while it runs, the window's operations change widgets and
// nothing else, and nothing calls the exercise back. Once it has returned, its state is whole again: the weights
// that Tab reaches are chosen, and the focus leaves a place whose weight has gone. A handler that opens a box
// gets the same before the box runs the event loop (demanderTexte, afficherMessage), so that the ring never
// stays around an empty place behind the box.
template <typename Gestionnaire>
void FenetrePesarine::traiter(Gestionnaire&& gestionnaire)
{
    gestionnaire();
    mettreAJourVue();
}

void FenetrePesarine::mettreAJourVue() { navigation_->apresChangement(); }

void FenetrePesarine::Command1_Click()
{
    traiter([this] { exercice_.Command1_Click(); });
    // A new weighing starts from the heaviest weight of the box.
    navigation_->focusSurPoids(boite(0));
}

void FenetrePesarine::Command2_Click()
{
    traiter([this] { exercice_.Command2_Click(); });
    widget(Command1)->setFocus(Qt::OtherFocusReason);
}

void FenetrePesarine::maxi_Click()
{
    traiter([this] { exercice_.maxi_Click(); });
    widget(maxi)->setFocus(Qt::OtherFocusReason);
}

// Every way of moving a weight ends here: a click of the left button on its place (PlacePoids), Space,
// Return or Enter on it (Navigation), a screen reader's press (accessibilite.cpp). The exercise moves the
// weight and judges the scale; then the focus goes where the pupil will want it next.
void FenetrePesarine::deplacerPoids(Controle poids)
{
    // An open box, or one about to open, holds the window: the mouse and the keys cannot reach the weights behind it,
    // and a screen reader's press, which comes later through the event loop, moves nothing either, nor a weight gone
    // from view meanwhile.
    if (boiteOuverte() || !exercice_.poidsPresent(poids))
        return;
    QWidget* focusAvant = focusWidget();
    const bool suivre = !focusAvant || focusAvant == widget(poids);
    const bool entreDeuxPesees = exercice_.etat().phase == Phase::EntreDeuxPesees;

    traiter([&] {
        if (poids.nom == Nom::boite)
            exercice_.boite_Click(poids.index);
        else
            exercice_.baim_Click(poids.index);
    });

    // After the right answer, Enter goes on to the next weighing.
    if (!entreDeuxPesees && exercice_.etat().phase == Phase::EntreDeuxPesees) {
        widget(Command1)->setFocus(Qt::OtherFocusReason);
    } else {
        QWidget* focus = focusWidget();
        if (suivre || !focus || focus->isHidden())
            navigation_->focusVersVoisin(poids);
    }
    // The toolkit tells of a new focus only in the active window: the mark follows it here too.
    marquerFocus();
}

void FenetrePesarine::marquerFocus()
{
    if (!marque_)
        return;
    QWidget* focus = focusWidget();
    const auto* place = qobject_cast<PlacePoids*>(focus);
    const bool marquable = clavier_.clavierUtilise() && focus && !focus->isHidden()
        && centralWidget()->isAncestorOf(focus)
        && (qobject_cast<QAbstractButton*>(focus) || qobject_cast<AffichageTexte*>(focus)
            || (place && place->tientUnPoids()));
    marque_->suivre(marquable ? focus : nullptr);
}

void FenetrePesarine::Aide_Click() { afficherMessage(texteAide(), QStringLiteral("La Pesarine: Aide"), Icone::Aucune); }

void FenetrePesarine::propos_Click()
{
    afficherMessage(texteAPropos(), QStringLiteral("La Pesarine: A propos"), Icone::Aucune);
}

void FenetrePesarine::Siteweb_Click()
{
    adresse_ = pageAccueil();
    ouvrirPage(adresse_);
}

void FenetrePesarine::ouvrirPage(const QString& adresse) { retour_ = QDesktopServices::openUrl(QUrl(adresse)) ? 1 : 0; }

void FenetrePesarine::Quitter_Click() { QCoreApplication::quit(); }
