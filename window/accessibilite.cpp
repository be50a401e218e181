#include "accessibilite.h"

#include "definition.h"
#include "verdicts.h"
#include "widgets.h"

#include <QAccessibleWidget>
#include <QLabel>

#include <algorithm>

namespace {

// A picture that takes no click: a graphic, named and never described.
class ImageAccessible : public QAccessibleWidget {
public:
    explicit ImageAccessible(ImageControle* image)
        : QAccessibleWidget(image, QAccessible::Graphic)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Description ? QString() : QAccessibleWidget::text(t);
    }
};

// A weight's place: a button while a weight stands there. An empty place shows nothing: it is hidden
// from screen readers, nameless and not pressable. Its role stays that of a button, as screen readers
// keep the role they first saw.
class PlaceAccessible : public QAccessibleWidget {
public:
    explicit PlaceAccessible(PlacePoids* place)
        : QAccessibleWidget(place, QAccessible::Button)
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State etat = QAccessibleWidget::state();
        etat.focusable = place()->tientUnPoids();
        if (!place()->tientUnPoids())
            etat.invisible = true;
        return etat;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return {};
        if (t == QAccessible::Name && !place()->tientUnPoids())
            return {};
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        return place()->tientUnPoids() ? QStringList { pressAction() } : QStringList {};
    }

    // Pressed later, from the event loop, as the toolkit presses its buttons: the move may open a modal box,
    // and the screen reader waits for this call to return.
    void doAction(const QString& action) override
    {
        if (action == pressAction() && place()->tientUnPoids())
            QMetaObject::invokeMethod(place(), &PlacePoids::clique, Qt::QueuedConnection);
    }

private:
    PlacePoids* place() const { return static_cast<PlacePoids*>(widget()); }
};

// Says a short text to the screen reader when it is shown, whatever has the focus.
class AnnonceAccessible : public QAccessibleWidget {
public:
    explicit AnnonceAccessible(QWidget* annonce)
        : QAccessibleWidget(annonce, QAccessible::Notification)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? widget()->accessibleName() : QString();
    }
};

class AffichageAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AffichageAccessible(AffichageTexte* affichage)
        : QAccessibleWidget(affichage, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State etat = QAccessibleWidget::state();
        etat.readOnly = true;
        etat.editable = false;
        etat.selectableText = true;
        return etat;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return ligne()->text();
        return QAccessibleWidget::text(t);
    }

    // A single line: every unit but the character is the whole line.
    QString text(int debut, int fin) const override { return ligne()->text().mid(debut, fin - debut); }
    QString textAtOffset(int position, QAccessible::TextBoundaryType unite, int* debut, int* fin) const override
    {
        const QString t = ligne()->text();
        if (unite == QAccessible::CharBoundary) {
            *debut = std::clamp(position, 0, int(t.size()));
            *fin = std::min(*debut + 1, int(t.size()));
        } else {
            *debut = 0;
            *fin = int(t.size());
        }
        return t.mid(*debut, *fin - *debut);
    }
    QString textBeforeOffset(int position, QAccessible::TextBoundaryType unite, int* debut, int* fin) const override
    {
        if (unite == QAccessible::CharBoundary && position > 0)
            return textAtOffset(position - 1, unite, debut, fin);
        *debut = *fin = 0;
        return {};
    }
    QString textAfterOffset(int position, QAccessible::TextBoundaryType unite, int* debut, int* fin) const override
    {
        if (unite == QAccessible::CharBoundary && position + 1 < ligne()->text().size())
            return textAtOffset(position + 1, unite, debut, fin);
        *debut = *fin = int(ligne()->text().size());
        return {};
    }
    int characterCount() const override { return int(ligne()->text().size()); }
    int cursorPosition() const override { return ligne()->cursorPosition(); }
    void setCursorPosition(int position) override { ligne()->setCursorPosition(position); }
    void selection(int, int* debut, int* fin) const override { *debut = *fin = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int position, int* debut, int* fin) const override
    {
        *debut = 0;
        *fin = std::max(position, characterCount());
        return {};
    }

private:
    AffichageTexte* ligne() const { return static_cast<AffichageTexte*>(widget()); }
};

QAccessibleInterface* fabriqueAccessible(const QString& classe, QObject* objet)
{
    if (!objet || !objet->isWidgetType())
        return nullptr;
    if (classe == QLatin1String("AffichageTexte"))
        return new AffichageAccessible(static_cast<AffichageTexte*>(objet));
    if (classe == QLatin1String("BarreAnnonces"))
        return new QAccessibleWidget(static_cast<QWidget*>(objet), QAccessible::StatusBar);
    if (classe == QLatin1String("PlacePoids"))
        return new PlaceAccessible(static_cast<PlacePoids*>(objet));
    if (classe == QLatin1String("ImageControle"))
        return new ImageAccessible(static_cast<ImageControle*>(objet));
    if (classe == QLatin1String("Annonce"))
        return new AnnonceAccessible(static_cast<QWidget*>(objet));
    return nullptr;
}

} // namespace

void installerAccessibilite() { QAccessible::installFactory(fabriqueAccessible); }

void nommerControle(QWidget* w, const DefinitionControle& d, QWidget* champ)
{
    if (champ)
        static_cast<QLabel*>(w)->setBuddy(champ);
    const auto verdict = std::ranges::find(aspectsVerdicts, d.controle, &AspectVerdict::image);
    if (verdict != aspectsVerdicts.end()) {
        // The scale's pictures say their verdict as the message line does.
        QString message = QString::fromUtf8(verdict->message);
        message[0] = message[0].toLower();
        w->setAccessibleName(QStringLiteral("Balance : ") + message);
    } else if (d.nomAccessible) {
        w->setAccessibleName(QString::fromUtf8(d.nomAccessible));
    } else if ((!*d.texte && *d.infobulle) || genreDe(d.controle) == Genre::Texte) {
        w->setAccessibleName(w->toolTip());
    }
}

void nommerPoids(QWidget* place, Controle c, const QString& infobulle)
{
    // The same weight has a place in each: the name says which.
    if (c.nom == Nom::boite)
        place->setAccessibleName(infobulle.trimmed() + QStringLiteral(", dans la boîte"));
    else if (c.nom == Nom::baim)
        place->setAccessibleName(infobulle.trimmed() + QStringLiteral(", sur le plateau"));
}

void nommerBalance(QWidget* balance, const QWidget* verdict) { balance->setAccessibleName(verdict->accessibleName()); }

Annonce::Annonce(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
    hide();
}

BarreAnnonces::BarreAnnonces(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("barreAnnonces"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 1, 1);
}

void Annonce::annoncer(const QString& texte)
{
    setAccessibleName(texte);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // The toolkit hands the screen reader the text itself, as an announcement from the status bar that
    // holds the widget, which is on view: nothing has to appear, and the same text as before is told again.
    QAccessibleAnnouncementEvent annonce(parentWidget() ? parentWidget() : this, texte);
    QAccessible::updateAccessibility(&annonce);
#else
    // A screen reader speaks a notification when it appears, so each text appears anew, even the
    // same text as before: the pupil hears the verdict of every move.
    hide();
    show();
#endif
}
