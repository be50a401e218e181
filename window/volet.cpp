#include "volet.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointerEvent>
#include <QScopeGuard>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

VoletBoite::VoletBoite(QMainWindow* fenetre)
    : QFrame(fenetre)
    , fenetre_(fenetre)
    , titre_(new QLabel(this))
{
    setObjectName(QStringLiteral("volet"));
    fenetre_->installEventFilter(this);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    // The box's title, which no title bar shows here, heads the panel.
    titre_->setObjectName(QStringLiteral("titreVolet"));
    titre_->setTextFormat(Qt::PlainText);
    titre_->setWordWrap(true);
    QFont gras = titre_->font();
    gras.setBold(true);
    titre_->setFont(gras);
    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(titre_);
    colonne->addStretch();
    hide();
}

int VoletBoite::executer(QDialog& boite)
{
    QWidget* const parentAvant = boite.parentWidget();
    const Qt::WindowFlags drapeauxAvant = boite.windowFlags();
    const QSize tailleAvant = fenetre_->size();
    QMenuBar* const menu = fenetre_->menuBar();
    focusAvant_ = fenetre_->focusWidget();

    boite_ = &boite;
    titre_->setText(boite.windowTitle());
    boite.setAccessibleName(boite.windowTitle());
    boite.setParent(this, Qt::Widget);
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, &boite);

    // The panel stands right of the window's surface, as high as the window below its menu, or higher if the box
    // needs it; the window grows to hold it.
    const QRect surface = fenetre_->centralWidget()->geometry();
    const QSize besoin = sizeHint();
    const int hauteur = std::max(surface.height(), besoin.height());
    setGeometry(surface.right() + 1, surface.top(), besoin.width(), hauteur);
    fixerTaille(QSize(tailleAvant.width() + besoin.width(), std::max(tailleAvant.height(), surface.top() + hauteur)));
    // The menu's commands are off, their shortcuts with them: no help box over the panel, no quitting from it.
    QList<QAction*> eteintes;
    for (const QMenu* sousMenu : menu->findChildren<QMenu*>()) {
        for (QAction* action : sousMenu->actions()) {
            if (action->isEnabled()) {
                action->setEnabled(false);
                eteintes << action;
            }
        }
    }
    menu->setEnabled(false);
    qApp->installEventFilter(this);

    const auto retablir = qScopeGuard([&] {
        qApp->removeEventFilter(this);
        hide();
        layout()->removeWidget(&boite);
        boite.setParent(parentAvant, drapeauxAvant);
        boite_ = nullptr;
        fixerTaille(tailleAvant);
        menu->setEnabled(true);
        for (QAction* action : eteintes)
            action->setEnabled(true);
        if (focusAvant_ && focusAvant_->isVisible())
            focusAvant_->setFocus(Qt::OtherFocusReason);
    });

    // The window may have lost the keyboard to a box of its own that has just closed (an error box between two
    // answers): the panel's box takes it back, as a new box would.
    fenetre_->activateWindow();
    show();
    boite.show();
    // The box's first control that Tab reaches, its field, takes the keyboard, as when it opens as a window.
    const QList<QWidget*> cercle = cercleDeLaBoite();
    if (!cercle.isEmpty())
        cercle.front()->setFocus(Qt::OtherFocusReason);
    return boite.exec();
}

// The window's fixed size, grown or shrunk. Its limits move so that the smallest never passes the largest on the way,
// which a Wayland compositor would hear of (GNOME's then kept the window at its old size).
void VoletBoite::fixerTaille(QSize taille)
{
    if (taille.width() >= fenetre_->maximumWidth() || taille.height() >= fenetre_->maximumHeight()) {
        fenetre_->setMaximumSize(taille);
        fenetre_->setMinimumSize(taille);
    } else {
        fenetre_->setMinimumSize(taille);
        fenetre_->setMaximumSize(taille);
    }
    fenetre_->resize(taille);
    tailleVoulue_ = taille;
}

bool VoletBoite::dansLeVolet(const QObject* objet) const
{
    for (; objet; objet = objet->parent()) {
        if (objet == this)
            return true;
    }
    return false;
}

bool VoletBoite::eventFilter(QObject* objet, QEvent* event)
{
    // A compositor may answer the window's new limits with the size it had before them, and Wayland lets it: the
    // window, grown for the panel or shrunk after it, would stand at the wrong size (GNOME's did so, now and then,
    // just after the window was shown). The window takes its fixed size again.
    // Once only for each change of size: against a desktop that imposes its own sizes (a tiling one), the window
    // does not fight.
    if (objet == fenetre_ && event->type() == QEvent::Resize) {
        if (tailleVoulue_ && fenetre_->size() != *tailleVoulue_) {
            QTimer::singleShot(0, this, [this, taille = *tailleVoulue_] { fenetre_->resize(taille); });
            tailleVoulue_.reset();
        }
        return false;
    }
    if (!ouvert())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu: {
        // What the pupil does to the rest of the window while the box is open goes nowhere, as behind a modal box.
        // The pointer and the fingers are stopped where they reach the window, before the toolkit hands them to a
        // control, which would take the focus from the box on a press; the keys, where they reach a control.
        if (objet == fenetre_->windowHandle()) {
            if (event->isPointerEvent()) {
                // In the window's own coordinates: on Wayland no program knows where on the screen its window stands.
                const auto* pointeur = static_cast<QPointerEvent*>(event);
                return std::ranges::any_of(pointeur->points(),
                    [this](const QEventPoint& point) { return !geometry().contains(point.position().toPoint()); });
            }
            return false;
        }
        const auto* w = qobject_cast<QWidget*>(objet);
        return w && w->window() == fenetre_ && !dansLeVolet(w);
    }
    case QEvent::Close:
        // Nor does the window close behind it, from its title bar or the desktop: the exercise is waiting for the
        // box's answer.
        if (objet == fenetre_) {
            event->ignore();
            return true;
        }
        return false;
    default:
        return false;
    }
}

QList<QWidget*> VoletBoite::cercleDeLaBoite() const
{
    QList<QWidget*> cercle;
    if (!boite_ || !boite_->isVisible())
        return cercle;
    for (QWidget* w = boite_->nextInFocusChain(); w != boite_; w = w->nextInFocusChain()) {
        if (boite_->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled())
            cercle << w;
    }
    return cercle;
}

bool VoletBoite::focusNextPrevChild(bool suivant)
{
    // Tab goes round the box's controls that take it, and never out to the window behind.
    const QList<QWidget*> cercle = cercleDeLaBoite();
    if (cercle.isEmpty()) {
        // The box is closing with the focus: it goes back where it was before the box opened.
        if (focusAvant_ && focusAvant_->isVisible())
            focusAvant_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    const qsizetype ici = cercle.indexOf(fenetre_->focusWidget());
    const qsizetype n = cercle.size();
    const qsizetype prochain = ici < 0 ? 0 : (ici + (suivant ? 1 : n - 1)) % n;
    cercle[prochain]->setFocus(suivant ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}
