#pragma once

#include <QDialog>
#include <QList>
#include <QStringList>

class QLabel;
class QPushButton;
class QScrollArea;

// The box that asks a pupil of a class who plays, before the main window: one large button a first name (a finger
// at the whiteboard hits it), in the class list's order, row by row, and "Invité" for whoever is not on the list.
// Tab and the arrows go from name to name, Space or Return chooses; a screen reader says each name as it is reached.
// Closing the box chooses nobody.
class ChoixEleve : public QDialog {
    Q_OBJECT

public:
    explicit ChoixEleve(const QStringList& noms, QWidget* parent = nullptr);

    // A short line under the question, when the names do not come from the class folder; empty: none.
    void definirNote(const QString& note);

    // The first name chosen; empty for a guest, whose play is not recorded, or when the box was closed.
    QString eleve() const { return eleve_; }

    // Smallest side of a name's button, in pixels.
    static constexpr int hauteurBouton = 56;
    static constexpr int largeurBouton = 168;

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void choisir(const QString& eleve);

    QLabel* note_ = nullptr;
    QScrollArea* defilement_ = nullptr;
    QList<QPushButton*> boutons_; // the names, then "Invité"
    int colonnes_ = 1;
    QString eleve_;
};
