#pragma once

#include <QColor>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>
#include <QWidget>

#include <functional>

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

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
