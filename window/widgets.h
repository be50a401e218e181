#pragma once

#include <QColor>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>
#include <QWidget>

#include <functional>

class QAbstractButton;

// A button of a box that a finger at the whiteboard hits: at least `minimum` pixels, its caption half as large
// again as the box's and bold.
void agrandirPourLeDoigt(QAbstractButton* bouton, QSize minimum);

// An image of the window: its picture stretched to its rectangle, or, for a small picture box, shown
// unscaled from its top-left corner on a background colour.
class ImageControle : public QWidget {
    Q_OBJECT

public:
    enum class Rendu { Etire, Brut };

    explicit ImageControle(Rendu rendu, QWidget* parent = nullptr);

    const QPixmap& image() const;
    void definirImage(const QPixmap& image);
    // The picture is decoded when it is first shown or handed over, not at start-up.
    void definirRessource(const QString& chemin);
    void definirFond(const QColor& fond);
    QColor fond() const { return fond_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Rendu rendu_;
    mutable QString ressource_; // not decoded yet
    mutable QPixmap image_;
    QColor fond_; // invalid: transparent
};

// A place where a weight may stand, in the box or on the plate. Whether a weight stands there is the
// exercise's to say, through the function it is made with; a click anywhere on its rectangle is
// reported, whether a weight stands there or not.
class PlacePoids : public ImageControle {
    Q_OBJECT

public:
    PlacePoids(std::function<bool()> tientUnPoids, QWidget* parent);

    // A weight stands here: a click on it moves it, and the keyboard and screen readers may reach it.
    bool tientUnPoids() const { return tientUnPoids_(); }

Q_SIGNALS:
    void clique();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<bool()> tientUnPoids_;
    bool appuye_ = false;
};

// The frame around the working area; it lies in front of the plate's edges but lets clicks through.
class Cadre : public QWidget {
public:
    Cadre(const QColor& couleur, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor couleur_;
};

// A display that the program writes and the pupil only reads. Reached with Tab, it selects nothing, so
// that its text keeps its colour and a screen reader hears no selection: its label, then its value.
class AffichageTexte : public QLineEdit {
    Q_OBJECT

public:
    AffichageTexte(const QString& texte, QWidget* parent);

protected:
    void focusInEvent(QFocusEvent* event) override;
};

// A picture button, icon above caption, that Return and Enter press as well as Space.
class BoutonImage : public QToolButton {
public:
    using QToolButton::QToolButton;

    // The icon takes what the caption and the frame leave of the button's height, 32 at most. A caption in
    // the desktop's font is made smaller where that font is too large for the fixed button, so that the
    // style never cuts it; a caption in the window's own font keeps its size.
    void ajuster(bool policeDuBureau);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// The mark around the focused weight, button or display, thick and in two colours so that it stands out
// on white, on the bright green of the scale and on every grey of the weights: a dark blue ring outside,
// a yellow one inside. It lets every click through. Where the ring would cover the text of another
// control, that side of it is drawn inside the control's edge instead.
class MarqueFocus : public QWidget {
public:
    static constexpr int bleu = 3; // pixels
    static constexpr int jaune = 2;
    static constexpr int marge = bleu + jaune;
    static constexpr QRgb couleurBleue = 0x0000a0;
    static constexpr QRgb couleurJaune = 0xffd700;

    explicit MarqueFocus(QWidget* parent);

    // Draws the mark around a sibling widget, or hides it.
    void suivre(QWidget* cible);

    // Where the text of a sibling stands, which no mark may cover; empty for a control without text.
    static QRect placeDuTexte(const QWidget* w);

protected:
    void paintEvent(QPaintEvent* event) override;
};
