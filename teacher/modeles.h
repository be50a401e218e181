#pragma once

#include "statistiques.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>

// The class table: one row a pupil, as Statistiques counts them. Each cell gives its text (DisplayRole), and under
// roleTri the value it sorts by, so that 10 comes after 9 and the dates go by time. A pupil who never played is
// written in italics and grey, and says so in its tooltip and to a screen reader.
class ModeleClasse : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Colonne {
        Eleve,
        Series,
        Reussies,
        Erreurs,
        Reussite,
        MeilleurRendement,
        DernierRendement,
        DerniereSeance,
        ErreursTypiques,
        NombreColonnes
    };
    static constexpr int roleTri = Qt::UserRole;

    explicit ModeleClasse(QObject* parent = nullptr);

    void definir(QList<BilanEleve> eleves);
    const QList<BilanEleve>& eleves() const { return eleves_; }
    // The row of a pupil, or -1.
    int ligneDe(const QString& eleve) const;

    // A cell's text, as the table, the CSV export and the report write it.
    static QString texte(const BilanEleve& eleve, int colonne);
    static QString titre(int colonne);
    static QString explication(int colonne);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<BilanEleve> eleves_;
};

// One pupil's series, oldest first, numbered from 1.
class ModeleSeries : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Colonne { Numero, Debut, Reussies, Erreurs, Duree, Rendement, NombreColonnes };
    static constexpr int roleTri = Qt::UserRole;

    explicit ModeleSeries(QObject* parent = nullptr);

    void definir(QList<BilanSerie> series);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<BilanSerie> series_;
};

// How the teacher reads numbers and dates: the French way, whatever the computer's language.
namespace ecriture {
QString nombre(double valeur, int decimales = 2); // at most that many decimals, a decimal comma: 1,5
QString pourcentage(double valeur); // 66,7 %
QString date(const QDateTime& instant); // 13/12/2026 14:05
QString duree(qint64 secondes); // 4 min 05 s
}
