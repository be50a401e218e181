#include "widgets.h"

#include "resolution.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

ImageControle::ImageControle(Rendu rendu, QWidget* parent)
    : QWidget(parent)
    , rendu_(rendu)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

const QPixmap& ImageControle::image() const
{
    // Loading through QPixmap keeps the picture in the pixmap cache, so the controls that show the
    // same file share one decoded picture.
    if (!ressource_.isNull()) {
        // The set drawn for this screen's pixels; its pixel ratio keeps it at its natural size where it is
        // shown unscaled, as the small weights of the scale are.
        const int facteur = facteurImages(devicePixelRatioF());
        image_ = QPixmap(fichierAuFacteur(ressource_, facteur));
        if (image_.isNull() && facteur > 1)
            image_ = QPixmap(ressource_);
        else
            image_.setDevicePixelRatio(facteur);
        ressource_.clear();
    }
    return image_;
}

void ImageControle::definirImage(const QPixmap& image)
{
    if (ressource_.isNull() && image_.cacheKey() == image.cacheKey())
        return;
    ressource_.clear();
    image_ = image;
    update();
}

void ImageControle::definirRessource(const QString& chemin)
{
    ressource_ = chemin;
    image_ = QPixmap();
    update();
}

void ImageControle::definirFond(const QColor& fond)
{
    if (fond_ == fond)
        return;
    fond_ = fond;
    update();
}

PlacePoids::PlacePoids(std::function<bool()> tientUnPoids, QWidget* parent)
    : ImageControle(Rendu::Etire, parent)
    , tientUnPoids_(std::move(tientUnPoids))
{
}


void ImageControle::paintEvent(QPaintEvent*)
{
    QPainter peintre(this);
    if (fond_.isValid())
        peintre.fillRect(rect(), fond_);
    if (image().isNull())
        return;
    if (rendu_ == Rendu::Etire)
        peintre.drawPixmap(rect(), image_);
    else
        peintre.drawPixmap(0, 0, image_);
}

void PlacePoids::mousePressEvent(QMouseEvent* event)
{
    appuye_ = event->button() == Qt::LeftButton;
}

void PlacePoids::mouseReleaseEvent(QMouseEvent* event)
{
    // As with a button: the click counts where the button is released over the image it was pressed on.
    const bool clic = appuye_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    appuye_ = false;
    if (clic)
        Q_EMIT clique();
}

Cadre::Cadre(const QColor& couleur, QWidget* parent)
    : QWidget(parent)
    , couleur_(couleur)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void Cadre::paintEvent(QPaintEvent*)
{
    constexpr int epaisseur = 5;
    constexpr qreal rayon = 12;
    QPainter peintre(this);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setPen(QPen(couleur_, epaisseur));
    peintre.setBrush(Qt::NoBrush);
    const qreal demi = epaisseur / 2.0;
    peintre.drawRoundedRect(QRectF(rect()).adjusted(demi, demi, -demi, -demi), rayon, rayon);
}

AffichageTexte::AffichageTexte(const QString& texte, QWidget* parent)
    : QLineEdit(texte, parent)
{
    setReadOnly(true);
    setAlignment(Qt::AlignCenter);
}

void AffichageTexte::focusInEvent(QFocusEvent* event)
{
    // The line edit selects its whole text when Tab brings the focus: here the focus comes, nothing else.
    QFocusEvent sansSelection(event->type(), Qt::OtherFocusReason);
    QLineEdit::focusInEvent(&sansSelection);
}

void BoutonImage::keyPressEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}
