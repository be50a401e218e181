#include "navigation.h"

#include "exercice.h"
#include "widgets.h"

#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <tuple>

using namespace controles;

Navigation::Navigation(QWidget* fenetre, const Exercice& exercice)
    : QObject(fenetre)
    , fenetre_(fenetre)
    , exercice_(exercice)
{
}

void Navigation::ajouterPoids(PlacePoids* place, Controle c)
{
    (c.nom == Nom::boite ? boite_ : baim_)[std::size_t(c.index)] = place;
    poids_[place] = c;
    place->setFocusPolicy(Qt::NoFocus);
    place->installEventFilter(this);
}

QWidget* Navigation::place(Controle poids) const
{
    return (poids.nom == Nom::boite ? boite_ : baim_)[std::size_t(poids.index)];
}

bool Navigation::prendLeFocus(Controle poids) const { return exercice_.poidsPresent(poids); }

void Navigation::definirTabulation(std::vector<QWidget*> tabulation, QWidget* depart)
{
    tabulation_ = std::move(tabulation);
    depart_ = depart;
    appliquerTabulation();
}

void Navigation::mettrePremier(QWidget* w)
{
    std::erase(tabulation_, w);
    tabulation_.insert(tabulation_.begin(), w);
    appliquerTabulation();
}

void Navigation::appliquerTabulation()
{
    // The weights come right after the start button: the box, heaviest first, then the plate, from left to right.
    chaine_.clear();
    for (QWidget* w : tabulation_) {
        chaine_.push_back(w);
        if (w == depart_) {
            chaine_.insert(chaine_.end(), boite_.begin(), boite_.end());
            chaine_.insert(chaine_.end(), baim_.begin(), baim_.end());
        }
    }
    // The toolkit's own chain, for whoever reads it; Tab itself follows chaine_ (tabuler), for the toolkit
    // moves some widgets to other places of its chain when it is given this order in turn.
    for (std::size_t i = 1; i < chaine_.size(); ++i)
        QWidget::setTabOrder(chaine_[i - 1], chaine_[i]);
}

bool Navigation::tabuler(bool suivant)
{
    const auto ici = std::find(chaine_.begin(), chaine_.end(), fenetre_->focusWidget());
    if (ici == chaine_.end())
        return false;
    // The next control on view that takes the focus from Tab: of each group of weights, one only.
    const auto n = std::ptrdiff_t(chaine_.size());
    const std::ptrdiff_t depart = ici - chaine_.begin();
    for (std::ptrdiff_t pas = 1; pas < n; ++pas) {
        QWidget* w = chaine_[std::size_t(((depart + (suivant ? pas : -pas)) % n + n) % n)];
        if (!w->isHidden() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(suivant ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

void Navigation::apresChangement()
{
    choisirPoidsAtteints();
    QWidget* focus = fenetre_->focusWidget();
    if (const auto vu = poids_.find(focus); vu != poids_.end() && !prendLeFocus(vu->second))
        focusVersVoisin(vu->second);
    Q_EMIT focusAMarquer();
}

void Navigation::choisirPoidsAtteints()
{
    QWidget* focus = fenetre_->focusWidget();
    for (const Nom groupe : { Nom::boite, Nom::baim }) {
        int& actuel = courant(groupe);
        int choisi = prendLeFocus({ groupe, actuel }) ? actuel : -1;
        for (int i = 0; i < nombrePoids && choisi < 0; ++i) {
            if (place({ groupe, i }) == focus && prendLeFocus({ groupe, i }))
                choisi = i;
        }
        for (int i = 0; i < nombrePoids && choisi < 0; ++i) {
            if (prendLeFocus({ groupe, i }))
                choisi = i;
        }
        if (choisi >= 0)
            actuel = choisi;
        for (int i = 0; i < nombrePoids; ++i)
            place({ groupe, i })->setFocusPolicy(i == choisi ? Qt::TabFocus : Qt::NoFocus);
    }
}

void Navigation::retenir(QWidget* focus)
{
    const auto vu = poids_.find(focus);
    if (vu == poids_.end())
        return;
    const Controle poids = vu->second;
    if (prendLeFocus(poids) && focus->focusPolicy() == Qt::NoFocus) {
        courant(poids.nom) = poids.index;
        choisirPoidsAtteints();
    }
}

void Navigation::focusSurPoids(Controle poids)
{
    if (!prendLeFocus(poids))
        return;
    courant(poids.nom) = poids.index;
    choisirPoidsAtteints();
    place(poids)->setFocus(Qt::TabFocusReason);
}

bool Navigation::focusVersVoisin(Controle poids)
{
    // The nearest weight left in the same group, the lighter one first, so that Space held down
    // again and again works through the box; then the weight itself at its new place; then the first
    // control on view.
    const Nom groupe = poids.nom;
    for (int ecart = 1; ecart < nombrePoids; ++ecart) {
        for (const int i : { poids.index + ecart, poids.index - ecart }) {
            if (i >= 0 && i < nombrePoids && prendLeFocus({ groupe, i })) {
                focusSurPoids({ groupe, i });
                return true;
            }
        }
    }
    const Controle ailleurs = poids.nom == Nom::boite ? baim(poids.index) : boite(poids.index);
    if (prendLeFocus(ailleurs)) {
        focusSurPoids(ailleurs);
        return true;
    }
    for (QWidget* w : tabulation_) {
        if (!w->isHidden() && w->isEnabled()) {
            w->setFocus(Qt::OtherFocusReason);
            return true;
        }
    }
    return false;
}

int Navigation::voisinALEcran(Controle depuis, int fleche) const
{
    // The arrows go by what the pupil sees, not by the weights' order: in the box the small weights stand
    // in a row above the others, the lightest on the left. Left and Right go to the nearest weight level
    // with this one; Up and Down to the weight above or below, the one straight above or below first,
    // then the nearest across.
    const QRect ici = place(depuis)->geometry();
    const bool horizontale = fleche == Qt::Key_Left || fleche == Qt::Key_Right;
    const int sens = fleche == Qt::Key_Right || fleche == Qt::Key_Down ? 1 : -1;
    int choisi = -1;
    std::tuple<bool, int, int> meilleur {};
    for (int i = 0; i < nombrePoids; ++i) {
        const Controle c { depuis.nom, i };
        if (i == depuis.index || !prendLeFocus(c))
            continue;
        const QRect la = place(c)->geometry();
        const QPoint ecart = la.center() - ici.center();
        const int leLong = horizontale ? ecart.x() : ecart.y();
        const int enTravers = std::abs(horizontale ? ecart.y() : ecart.x());
        const bool memeRangee = la.top() <= ici.bottom() && ici.top() <= la.bottom();
        if (leLong * sens <= 0 || horizontale != memeRangee)
            continue;
        // Left and Right: the nearest along the row. Up and Down: one straight above or below first.
        const bool enFace = la.left() <= ici.right() && ici.left() <= la.right();
        const std::tuple<bool, int, int> note = horizontale ? std::tuple { false, std::abs(leLong), enTravers }
                                                            : std::tuple { !enFace, enTravers, std::abs(leLong) };
        if (choisi < 0 || note < meilleur) {
            choisi = i;
            meilleur = note;
        }
    }
    return choisi;
}

bool Navigation::eventFilter(QObject* objet, QEvent* event)
{
    const auto vu = poids_.find(objet);
    if (event->type() != QEvent::KeyPress || vu == poids_.end())
        return QObject::eventFilter(objet, event);
    const Controle poids = vu->second;
    const auto* touche = static_cast<QKeyEvent*>(event);
    switch (touche->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A held key's repeats never come this far: FiltreClavier drops them for the whole program.
        if (prendLeFocus(poids))
            Q_EMIT static_cast<PlacePoids*>(objet)->clique();
        return true;
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (const int voisin = voisinALEcran(poids, touche->key()); voisin >= 0)
            focusSurPoids({ poids.nom, voisin });
        return true;
    case Qt::Key_Home:
    case Qt::Key_End: {
        const bool debut = touche->key() == Qt::Key_Home;
        for (int n = 0; n < nombrePoids; ++n) {
            const int i = debut ? n : nombrePoids - 1 - n;
            if (prendLeFocus({ poids.nom, i })) {
                focusSurPoids({ poids.nom, i });
                break;
            }
        }
        return true;
    }
    default:
        return QObject::eventFilter(objet, event);
    }
}
