/*
 * Polls every 5 ms for an open modal box and hands it to the first queued step when the box is of
 * that step's kind. A box of any other kind is closed and fails the test, and a second such box
 * stops the program.
 */
#include "scenario.h"

#include "garde_boites.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

Scenario::Scenario()
{
    veille_.setInterval(5);
    connect(&veille_, &QTimer::timeout, this, [this] { repondre(); });
    veille_.start();
}

void Scenario::repondre()
{
    QWidget* ouverte = boiteModaleOuverte();
    if (!ouverte || ouverte == enCours_ || etapes_.empty())
        return;

    if (!etapes_.front().genre->cast(ouverte)) {
        const QByteArray description
            = QStringLiteral("a modal box of another kind opened: %1 \"%2\", where the "
                             "next step expects a %3")
                  .arg(QLatin1String(ouverte->metaObject()->className()), ouverte->windowTitle(),
                      QLatin1String(etapes_.front().genre->className()))
                  .toUtf8();
        if (auto* dialogue = qobject_cast<QDialog*>(ouverte))
            dialogue->done(QDialog::Rejected);
        else
            ouverte->close();
        if (++boitesInattendues_ > 1)
            qFatal("%s, again in the same scenario: stopping", description.constData());
        QTest::qFail(description.constData(), __FILE__, __LINE__);
        return;
    }

    enCours_ = ouverte;
    // The step leaves the queue before it runs, so a box that its action opens goes to the
    // following step.
    Etape etape = std::move(etapes_.front().action);
    etapes_.erase(etapes_.begin());
    ouverte->setProperty(boiteEnMain, true);
    etape(ouverte);
    if (enCours_)
        enCours_->setProperty(boiteEnMain, false);
}
