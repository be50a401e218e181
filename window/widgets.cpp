/*
 * Implements the window's small widgets: images decoded lazily at the screen's pixel ratio, places
 * for weights that turn a press and release into a click, the frame, read-only displays, picture
 * buttons that fit their caption, and the two-colour focus mark. ImageControle holds either a path
 * not yet decoded or a pixmap. image() turns the path into the pixmap on first use, and paintEvent
 * draws it stretched or unscaled over an optional background. PlacePoids adds click handling on
 * top of that. MarqueFocus sits among its target's siblings and widens on each side only where no
 * sibling's text lies.
 */
#include "widgets.h"

#include "resolution.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolButton>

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
        // The file for this screen's factor is tried first. If it gives no picture and the factor
        // is above 1, the plain file is loaded and keeps its own ratio of 1.
        image_ = QPixmap(fichierAuFacteur(ressource_, facteur));
        if (image_.isNull() && facteur > 1)
            image_ = QPixmap(ressource_);
        else
            image_.setDevicePixelRatio(facteur);
        // With the path cleared the picture counts as decoded, so later calls return the same
        // pixmap without loading it again.
        ressource_.clear();
    }
    return image_;
}

void ImageControle::definirImage(const QPixmap& image)
{
    // The same pixmap set again costs no repaint. While a path is still waiting, the new picture
    // must replace it even when the cache keys match.
    if (ressource_.isNull() && image_.cacheKey() == image.cacheKey())
        return;
    ressource_.clear();
    image_ = image;
    update();
}

void ImageControle::definirRessource(const QString& chemin)
{
    ressource_ = chemin;
    // Emptying the pixmap leaves the path as the only source, so image() decodes it on the next
    // paint.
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
    // A pending path is decoded here, so the first paint pays for it and image_ is filled for the
    // lines below.
    if (image().isNull())
        return;
    if (rendu_ == Rendu::Etire)
        peintre.drawPixmap(rect(), image_);
    else
        peintre.drawPixmap(0, 0, image_);
}

// Only a left press arms the click; a press of any other button disarms it.
void PlacePoids::mousePressEvent(QMouseEvent* event) { appuye_ = event->button() == Qt::LeftButton; }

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
    // The pen is centred on the outline. Insetting by 2.5 pixels keeps the whole 5-pixel stroke
    // inside the widget, where it is not clipped.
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
    // QLineEdit selects its text only for a Tab or Backtab focus reason, so passing
    // OtherFocusReason keeps the text unselected.
    QLineEdit::focusInEvent(&sansSelection);
}

void BoutonImage::ajuster(bool policeDuBureau)
{
    constexpr int cadre = 8;
    constexpr int petiteIcone = 16;
    const QString legende = text();
    if (policeDuBureau && !legende.isEmpty()) {
        QStyleOptionToolButton option;
        option.initFrom(this);
        const int bord = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
        // The style keeps 4 pixels between the icon and the caption.
        const QSize place(width() - 2 * bord, height() - 2 * bord - petiteIcone - 4);
        QFont police = QApplication::font(this);
        const auto tient = [&] {
            const QFontMetrics mesure(police);
            return mesure.horizontalAdvance(legende) <= place.width() && mesure.height() <= place.height();
        };
        if (tient()) {
            // Left unset, the font follows the desktop's.
            setFont(QFont());
        } else {
            // The font shrinks by 0.5 point at a time and stops at 4 points, even if the caption
            // still does not fit.
            while (!tient() && police.pointSizeF() > 4)
                police.setPointSizeF(police.pointSizeF() - 0.5);
            setFont(police);
        }
    }
    const int hauteurLegende = legende.isEmpty() ? 0 : fontMetrics().height();
    // With a height of 64 and a caption 16 high, 64 − 8 − 16 = 40 is held to 32. With a height of
    // 30 and no caption, the icon is 22.
    const int cote = std::clamp(height() - cadre - hauteurLegende, petiteIcone, 32);
    setIconSize(QSize(cote, cote));
}

void BoutonImage::keyPressEvent(QKeyEvent* event)
{
    // Held down, Return acts once all the same: FiltreClavier drops its repeats for the whole program.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The key is handled here and not passed on, and it triggers the same clicked signal as
        // the mouse.
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

MarqueFocus::MarqueFocus(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("marqueFocus"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

QRect MarqueFocus::placeDuTexte(const QWidget* w)
{
    if (const auto* etiquette = qobject_cast<const QLabel*>(w)) {
        if (etiquette->text().isEmpty())
            return {};
        const QRect dedans = etiquette->contentsRect();
        const QRect texte
            = etiquette->fontMetrics().boundingRect(dedans, int(etiquette->alignment()), etiquette->text());
        // The text rectangle is in the label's own coordinates. Moving it by the label's position
        // puts it in the parent's coordinates, where suivre compares it with geometries.
        return texte.translated(etiquette->pos());
    }
    // A display or a button: its whole box.
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractButton*>(w))
        return w->geometry();
    return {};
}

void MarqueFocus::suivre(QWidget* cible)
{
    // The mark's geometry is in its parent's coordinates, so it can only frame a widget that
    // shares that parent.
    if (!cible || cible->isHidden() || cible->parentWidget() != parentWidget()) {
        hide();
        return;
    }
    const QRect place = cible->geometry();
    QList<QRect> textes;
    for (QObject* o : parentWidget()->children()) {
        auto* voisin = qobject_cast<QWidget*>(o);
        if (voisin && voisin != cible && voisin != this && !voisin->isHidden()) {
            if (const QRect t = placeDuTexte(voisin); !t.isEmpty())
                textes.append(t);
        }
    }
    const auto libre = [&](const QRect& bande) {
        return std::none_of(textes.begin(), textes.end(), [&](const QRect& t) { return t.intersects(bande); });
    };
    // A side whose band of marge pixels would touch a neighbour's text gets no extra room. The
    // ring is then drawn inside the target's edge on that side, for example on the left when a
    // label stands just to the left.
    const int gauche
        = libre(QRect(place.left() - marge, place.top() - marge, marge, place.height() + 2 * marge)) ? marge : 0;
    const int droite
        = libre(QRect(place.right() + 1, place.top() - marge, marge, place.height() + 2 * marge)) ? marge : 0;
    const int haut
        = libre(QRect(place.left() - marge, place.top() - marge, place.width() + 2 * marge, marge)) ? marge : 0;
    const int bas
        = libre(QRect(place.left() - marge, place.bottom() + 1, place.width() + 2 * marge, marge)) ? marge : 0;
    setGeometry(place.adjusted(-gauche, -haut, droite, bas));
    // Raising puts the ring in front of the target and every other sibling.
    raise();
    show();
    update();
}

void MarqueFocus::paintEvent(QPaintEvent*)
{
    QPainter peintre(this);
    const QRect tout = rect();
    // The widget draws no background, so only the 3-pixel blue ring and the 2-pixel yellow ring
    // inside it are painted, and the target shows through the middle.
    const QRect dedans = tout.adjusted(bleu, bleu, -bleu, -bleu);
    const QRect cible = dedans.adjusted(jaune, jaune, -jaune, -jaune);
    QRegion bleue(tout);
    bleue -= QRegion(dedans);
    QRegion jaunie(dedans);
    jaunie -= QRegion(cible);
    for (const QRect& r : bleue)
        peintre.fillRect(r, QColor(couleurBleue));
    for (const QRect& r : jaunie)
        peintre.fillRect(r, QColor(couleurJaune));
}

void agrandirPourLeDoigt(QAbstractButton* bouton, QSize minimum)
{
    bouton->setMinimumSize(minimum);
    QFont police = bouton->font();
    // A 10-point caption becomes 15 points and bold.
    police.setPointSizeF(police.pointSizeF() * 1.5);
    police.setBold(true);
    bouton->setFont(police);
}
