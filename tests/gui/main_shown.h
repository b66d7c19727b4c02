#pragma once
// The main window shown for a test, as a user meets it.
#include <QApplication>
#include <QTest>

#include "main_fixture.h"

namespace pq::test {

// Shows the main window as a user meets it, active and on the channel grid; false when it
// did not become the active window.
inline bool ShowOnChannelGrid(FrmMain& w) {
    w.resize(1100, 700);
    w.show();
    QApplication::setActiveWindow(&w);
    const bool active = QTest::qWaitForWindowActive(&w);
    w.ShowGrid(0);
    return active;
}

}  // namespace pq::test
