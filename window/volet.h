#pragma once

#include <QFrame>
#include <QPointer>

#include <optional>

class QDialog;
class QLabel;
class QMainWindow;

// A box shown inside the window's own surface, in a panel that the window grows on its right for as long as the box
// is open. A Wayland desktop places a program's windows where it likes (GNOME centres a dialog on its window and
// keeps it there), so a box asking for the package's mass would stand over the scale and the plate, where the pupil
// reads the weights; inside the window, it stands beside them on every desktop.
//
// While the box is open the panel holds the window as a modal box would: the mouse and the keys reach nothing
// outside it, the menu and its shortcuts are off, the window does not close, and Tab goes round the box's own
// controls. The box runs its own
// event loop as usual, and keeps its keys: Enter chooses OK, Escape cancels.
class VoletBoite : public QFrame {
    Q_OBJECT

public:
    explicit VoletBoite(QMainWindow* fenetre);

    // Shows the box in the panel, waits until it is closed, and gives back what QDialog::exec() would. The box goes
    // back to its own parent after, and the window to its size, its menu and its focus.
    int executer(QDialog& boite);

    // Whether a box is open in the panel.
    bool ouvert() const { return boite_ != nullptr; }

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;
    bool focusNextPrevChild(bool suivant) override;

private:
    void fixerTaille(QSize taille);
    bool dansLeVolet(const QObject* objet) const;
    // The box's controls that Tab reaches, in the order it does.
    QList<QWidget*> cercleDeLaBoite() const;

    QMainWindow* fenetre_;
    QLabel* titre_;
    QDialog* boite_ = nullptr;
    QPointer<QWidget> focusAvant_;
    std::optional<QSize> tailleVoulue_; // the size last given, which the window takes again once if it loses it
};
