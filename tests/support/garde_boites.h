#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

// The modal box open now: a window of its own, or a box running its own loop in a panel of a window, as on Wayland.
QWidget* boiteModaleOuverte();

// Set on a modal box while a Scenario step handles it: the watchdog leaves it alone meanwhile.
inline constexpr char boiteEnMain[] = "pesarineBoiteEnMain";

// A modal box that nobody answers would hold its test until CTest's limit. The watchdog closes any box that
// has stood for two seconds with no Scenario step handling it, and fails the running test; a second such box
// in the same test ends the program at once, for a window that keeps opening boxes would otherwise never let
// the test end. A test program that wants it keeps one for as long as its tests run (a member of its test
// object), once the application exists.
class GardeBoites : public QObject {
public:
    static constexpr int delaiMs = 2000;

    explicit GardeBoites(QObject* parent = nullptr);

    // While one lives, the watchdog leaves every box alone: for a test that keeps boxes open on purpose. A box
    // still open when the last one ends has its two seconds counted from then.
    class Suspension {
    public:
        explicit Suspension(GardeBoites& garde);
        ~Suspension();
        Suspension(const Suspension&) = delete;
        Suspension& operator=(const Suspension&) = delete;

    private:
        GardeBoites& garde_;
    };

private:
    void surveiller();

    QTimer veille_;
    int suspensions_ = 0;
    QPointer<QWidget> vue_;
    QElapsedTimer depuis_;
    QByteArray testFautif_;
};
