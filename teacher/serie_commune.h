#pragma once

#include "ligne_journal.h"
#include "reglages_classe.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;
class QTableWidget;

// A new common series' code: 5 letters and digits, none that reads as another (no O and 0, no I and 1).
QString tirerCodeSerie();

// What the teacher sets for the class's exercise, in one box: the common series and its code, a fixed maximum, the
// chronometer hidden, a series' length. The box shows the presets given, and reglages() gives those chosen.
class DialogueReglages : public QDialog {
    Q_OBJECT

public:
    explicit DialogueReglages(const ReglagesClasse& reglages, QWidget* parent = nullptr);

    ReglagesClasse reglages() const;

private:
    QCheckBox* serieCommune_;
    QLineEdit* code_;
    QCheckBox* maximumFixe_;
    QSpinBox* maximum_;
    QCheckBox* chronometreCache_;
    QCheckBox* longueurFixe_;
    QSpinBox* pesees_;
};

// Weighing n of one pupil's series drawn from a code: its package and every answer given, the last one's result and
// seconds.
struct PeseeCommune {
    QString eleve;
    int paquet = 0;
    QStringList reponses; // in the order given; the last one right unless the pupil stopped there
    bool juste = false;
    qint64 secondes = 0; // from the weighing's start to its last answer

    friend bool operator==(const PeseeCommune&, const PeseeCommune&) = default;
};

// The codes the class's rows were drawn from, in order.
QStringList codesSeries(const QList<LigneJournal>& lignes);
// For a code and a weighing's number, each pupil's weighing n of their latest series with that code, pupils in
// the order of their names; a pupil whose latest series did not reach it is left out.
QList<PeseeCommune> peseesCommunes(const QList<LigneJournal>& lignes, const QString& code, int pesee);

// The board for a collective correction: a code, a weighing's number, and every pupil's weighing side by side.
class TableauCommun : public QDialog {
    Q_OBJECT

public:
    TableauCommun(QList<LigneJournal> lignes, const QString& code, QWidget* parent = nullptr);

    void choisir(const QString& code, int pesee);

private:
    void remplir();

    QList<LigneJournal> lignes_;
    QComboBox* code_;
    QSpinBox* pesee_;
    QTableWidget* tableau_;
};
