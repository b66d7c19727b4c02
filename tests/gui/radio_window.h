#pragma once
// A main window over a small configuration, on the line to an in-process virtual radio
// seeded like the demo radio. A test class derives from it (after QObject) and calls Start
// and Stop from init and cleanup.
#include <QTest>
#include <memory>

#include "link/qt/virtual_radio_port.h"
#include "main_fixture.h"
#include "ui/radio_commands.h"

namespace pq::test {

struct RadioWindow {
    std::unique_ptr<MainFixture> f;
    std::unique_ptr<VirtualRadio> radio;
    std::unique_ptr<VirtualRadioPort> port;
    std::unique_ptr<FrmMain> w;

    void Start() {
        f = std::make_unique<MainFixture>();
        radio = std::make_unique<VirtualRadio>();
        DemoRadio::Seed(*radio);
        port = std::make_unique<VirtualRadioPort>(*radio);
        f->ctx.port = port.get();
        w = std::make_unique<FrmMain>(f->ctx);
        w->show();
    }
    void Stop() {
        w.reset();
        port.reset();
        radio.reset();
        f.reset();
    }
    // Until the read or write has ended.
    void WaitIdle() { QTRY_VERIFY_WITH_TIMEOUT(!w->Radio().Busy(), 20000); }
};

}  // namespace pq::test
