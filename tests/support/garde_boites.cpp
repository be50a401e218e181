/*
 * Every 100 ms, surveiller looks for an open modal box. It restarts its clock whenever that box
 * changes or a Suspension lives. Once the same box has stood delaiMs without boiteEnMain, it
 * rejects or closes the box and fails the running test. A second such failure in the same test row
 * ends the program.
 */
#include "garde_boites.h"

#include <QApplication>
#include <QDialog>
#include <QTest>

QWidget* boiteModaleOuverte()
{
    if (QWidget* fenetre = QApplication::activeModalWidget())
        return fenetre;
    // This fallback finds a visible modal dialog that is not a window of its own, which
    // activeModalWidget may not report.
    for (QWidget* haut : QApplication::topLevelWidgets()) {
        for (auto* boite : haut->findChildren<QDialog*>()) {
            if (!boite->isWindow() && boite->isVisible() && boite->testAttribute(Qt::WA_ShowModal))
                return boite;
        }
    }
    return nullptr;
}

GardeBoites::GardeBoites(QObject* parent)
    : QObject(parent)
{
    veille_.setInterval(100);
    connect(&veille_, &QTimer::timeout, this, [this] { surveiller(); });
    veille_.start();
}

GardeBoites::Suspension::Suspension(GardeBoites& garde)
    : garde_(garde)
{
    ++garde_.suspensions_;
}

GardeBoites::Suspension::~Suspension() { --garde_.suspensions_; }

void GardeBoites::surveiller()
{
    QWidget* ouverte = boiteModaleOuverte();
    // Any change of box, or any active suspension, restarts the count from now.
    if (suspensions_ > 0 || ouverte != vue_) {
        vue_ = suspensions_ > 0 ? nullptr : ouverte;
        depuis_.start();
        return;
    }
    if (!ouverte || ouverte->property(boiteEnMain).toBool() || depuis_.elapsed() < delaiMs)
        return;

    const QByteArray description = QStringLiteral("an unexpected modal box (%1 \"%2\") open for %3 ms")
                                       .arg(QLatin1String(ouverte->metaObject()->className()))
                                       .arg(ouverte->windowTitle())
                                       .arg(depuis_.elapsed())
                                       .toUtf8();
    vue_ = nullptr;
    if (auto* dialogue = qobject_cast<QDialog*>(ouverte))
        dialogue->done(QDialog::Rejected);
    else
        ouverte->close();

    // The test is identified as "function/tag", so each data row is tracked separately.
    const QByteArray test = QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag();
    if (test == testFautif_)
        qFatal("%s, again in the same test: stopping", description.constData());
    testFautif_ = test;
    QTest::qFail(description.constData(), __FILE__, __LINE__);
}
