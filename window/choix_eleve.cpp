/*
 * Builds the box where a pupil picks a name: a large bold question, a note hidden until it is
 * given text, a scrolling grid of name buttons in list order, and an "Invité" button below the
 * grid. Clicking a button passes its name to choisir, which stores it and accepts the box; the
 * guest passes an empty name. The box filters key presses on every button, so the arrows, Home and
 * End follow the grid as it is drawn. This relies on boutons_ holding the names in order with
 * "Invité" last, and on colonnes_ being set before any key arrives.
 */
#include "choix_eleve.h"

#include "widgets.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The caption doubles each ampersand while the accessible name keeps the text as given, so a name
// such as "A&B" is both shown and read as written. The button stretches across its cell but keeps
// a fixed height.
QPushButton* boutonNom(const QString& legende, const QString& nom, QWidget* parent)
{
    auto* bouton = new QPushButton(parent);
    // An ampersand in a name is a letter, not the mark of a shortcut.
    bouton->setText(QString(legende).replace(QLatin1Char('&'), QStringLiteral("&&")));
    bouton->setAccessibleName(legende);
    bouton->setObjectName(nom);
    agrandirPourLeDoigt(bouton, { ChoixEleve::largeurBouton, ChoixEleve::hauteurBouton });
    bouton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return bouton;
}

} // namespace

ChoixEleve::ChoixEleve(const QStringList& noms, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("choixEleve"));
    setWindowTitle(QStringLiteral("La Pesarine : Qui es-tu ?"));

    auto* question = new QLabel(QStringLiteral("Qui es-tu ?"), this);
    question->setObjectName(QStringLiteral("question"));
    QFont grande = question->font();
    grande.setPointSizeF(grande.pointSizeF() * 2);
    grande.setBold(true);
    question->setFont(grande);
    question->setAlignment(Qt::AlignCenter);

    // About as many columns as rows, at most six: thirty names stand in six rows of five.
    colonnes_ = std::clamp(int(std::ceil(std::sqrt(double(noms.size())))), 1, 6);
    // With seven names colonnes_ is ceil(2.65) = 3, so index 6 lands in row 2, column 0. An empty
    // list gives 0, which is clamped to 1, so the divisions below never divide by zero.
    auto* grille = new QWidget;
    auto* disposition = new QGridLayout(grille);
    disposition->setSpacing(8);
    for (qsizetype i = 0; i < noms.size(); ++i) {
        QPushButton* bouton = boutonNom(noms[i], QStringLiteral("eleve%1").arg(i), grille);
        // The name is captured by value, so each button keeps its own name even if the list
        // changes later.
        connect(bouton, &QPushButton::clicked, this, [this, nom = noms[i]] { choisir(nom); });
        disposition->addWidget(bouton, int(i) / colonnes_, int(i) % colonnes_);
        boutons_.append(bouton);
    }
    // The scroll area is kept in defilement_ so the key filter can scroll to a button the arrows
    // reach. It takes no focus, so Tab goes straight from one name to the next.
    auto* defilement = defilement_ = new QScrollArea(this);
    defilement->setWidget(grille);
    defilement->setWidgetResizable(true);
    defilement->setFrameShape(QFrame::NoFrame);
    defilement->setFocusPolicy(Qt::NoFocus);

    // The guest sits outside the scroll area, so it is always in view.
    QPushButton* invite = boutonNom(QStringLiteral("Invité"), QStringLiteral("invite"), this);
    invite->setToolTip(QStringLiteral("Pour qui n'est pas dans la liste : ses pesées ne sont pas gardées."));
    connect(invite, &QPushButton::clicked, this, [this] { choisir(QString()); });
    boutons_.append(invite);

    // The filter sees each key press on these buttons before the buttons handle it.
    for (QPushButton* bouton : std::as_const(boutons_)) {
        bouton->installEventFilter(this);
        // Return chooses the name that has the focus, never a default one.
        bouton->setAutoDefault(true);
    }

    note_ = new QLabel(this);
    note_->setObjectName(QStringLiteral("note"));
    note_->setWordWrap(true);
    note_->setTextFormat(Qt::PlainText);
    note_->hide();

    auto* colonne = new QVBoxLayout(this);
    colonne->addWidget(question);
    colonne->addWidget(note_);
    colonne->addWidget(defilement, 1);
    colonne->addWidget(invite, 0, Qt::AlignHCenter);

    // The whole grid in view when it fits on the screen; a longer list scrolls.
    const int lignes = int((noms.size() + colonnes_ - 1) / colonnes_);
    // Thirty names give 6 columns and 5 rows, so the minimum size is 6 × 176 + 24 = 1080 by 5 × 64
    // + 8 = 328. Only seven rows are counted, so a longer list scrolls.
    const QSize voulue(colonnes_ * (largeurBouton + 8) + 24, std::min(lignes, 7) * (hauteurBouton + 8) + 8);
    defilement->setMinimumSize(voulue);
    // boutons_ always holds at least "Invité", so with no names the focus starts there.
    if (!boutons_.isEmpty())
        boutons_.first()->setFocus();
}

void ChoixEleve::definirNote(const QString& note)
{
    note_->setText(note);
    note_->setVisible(!note.isEmpty());
}

void ChoixEleve::choisir(const QString& eleve)
{
    // eleve_ is set before accept, so eleve() holds the choice once the box returns. Closing the
    // box leaves it empty.
    eleve_ = eleve;
    accept();
}

bool ChoixEleve::eventFilter(QObject* objet, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(objet, event);
    const auto ici = boutons_.indexOf(static_cast<QPushButton*>(objet));
    if (ici < 0)
        return QDialog::eventFilter(objet, event);
    // The names stand in a grid, "Invité" below them all: the arrows go by what the pupil sees.
    const qsizetype noms = boutons_.size() - 1;
    qsizetype cible = -1;
    switch (static_cast<QKeyEvent*>(event)->key()) {
    case Qt::Key_Left:
        // Left steps back through the list, so from the start of a row it goes to the end of the
        // row above. On the first name or on the guest it stays where it is.
        cible = ici > 0 && ici < noms ? ici - 1 : ici;
        break;
    case Qt::Key_Right:
        cible = ici + 1 < noms ? ici + 1 : ici;
        break;
    case Qt::Key_Up:
        // Up from the guest goes to the last name. From the top row it stays. Otherwise it moves
        // one row up: with 3 columns, index 4 goes to 1.
        cible = ici == noms ? std::max<qsizetype>(noms - 1, 0) : (ici >= colonnes_ ? ici - colonnes_ : ici);
        break;
    case Qt::Key_Down:
        // Down is clamped to noms, so from the last rows it lands on the guest: with 7 names and 3
        // columns, index 5 goes to min(8, 7) = 7.
        cible = ici == noms ? ici : std::min(ici + colonnes_, noms);
        break;
    case Qt::Key_Home:
        cible = 0;
        break;
    case Qt::Key_End:
        cible = boutons_.size() - 1;
        break;
    default:
        return QDialog::eventFilter(objet, event);
    }
    // Giving a keyboard reason makes the button show its focus mark as if it had been reached by
    // Tab.
    boutons_[cible]->setFocus(Qt::TabFocusReason);
    // Only the names can be out of view; the guest lies outside the scroll area.
    if (cible < noms)
        defilement_->ensureWidgetVisible(boutons_[cible]);
    // Consuming the key stops the button's own arrow handling from moving the focus a second time.
    return true;
}
