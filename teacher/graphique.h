#pragma once

#include "statistiques.h"

#include <QList>
#include <QPalette>
#include <QRectF>
#include <QString>
#include <QWidget>

class QPaintDevice;
class QPainter;

// Where the plot of a pupil's series puts its two data areas: the yield above, the errors below, series after series
// from left to right. Every length is a fraction of the font's line height, so the plot reads the same on a screen
// scaled twice and on an A4 page.
struct DispositionGraphique {
    QRectF rendement;
    QRectF erreurs;
};

DispositionGraphique dispositionGraphique(const QRectF& zone, const QFont& police, const QPaintDevice* appareil);

// Draws the plot in zone with the palette's colours: the yield in Highlight with round marks, the errors in Text with
// square marks, the frames and the grid in Mid, the words in Text. On a screen the palette is the widget's (a dark
// one included); on paper it is a light one.
void dessinerGraphique(QPainter& peintre, const QRectF& zone, const QList<BilanSerie>& series, const QPalette& palette,
    const QFont& police);

// The plot's values as a screen reader reads them: "Rendement par série : 1,5 ; 2. Erreurs par série : 0 ; 3."
QString descriptionGraphique(const QList<BilanSerie>& series);

// A pupil's yield and errors, series after series, drawn by the program.
class GraphiqueSeries : public QWidget {
    Q_OBJECT

public:
    explicit GraphiqueSeries(QWidget* parent = nullptr);

    void definir(const QString& eleve, QList<BilanSerie> series);
    DispositionGraphique disposition() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QList<BilanSerie> series_;
};
