#pragma once
// Read, write and identity read started from the main window: the session engine on the
// window's port and timer, with the progress window and the prompts of the window layer.
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "link/gui/frm_progress.h"
#include "link/qt/qt_serial_port.h"
#include "link/session.h"
#include "ui/context.h"
#include "link/qt/virtual_radio_port.h"

namespace pq {

class RadioCommands {
public:
    struct Hooks {
        std::function<void()> featureFlagsChanged;
        std::function<void()> readCompleted;          // records decoded, before text 2004
        std::function<void()> identityReadCompleted;  // identity decoded: show it
        // The session ended (after its last message); `ms` is how long it ran on the line.
        std::function<void(SessionMode mode, bool ok, qint64 ms)> finished;
    };

    RadioCommands(UiContext& ctx, QWidget* window, Hooks hooks);
    ~RadioCommands();

    // Each returns false when no session started (no port, a question cancelled, ...).
    bool Read();
    bool Write();
    bool IdentityRead();

    bool Busy() const { return session_ && session_->Busy(); }
    RadioSession* Session() { return session_.get(); }
    FrmProgress* ProgressWindow() { return progress_.window; }

private:
    // The progress window as the session sees it.
    struct Progress : ISessionProgress {
        QPointer<FrmProgress> window;
        const AppSettings* settings = nullptr;
        QElapsedTimer* clock = nullptr;
        qint64* lineMs = nullptr;
        void Open(SessionMode mode) override;
        void SetValue(int percent) override;
        void Close() override;
    };
    bool Prepare();

    UiContext& ctx_;
    Hooks hooks_;
    Progress progress_;
    UnopenablePort noPort_;
    QElapsedTimer clock_;
    qint64 lineMs_ = -1;  // every open fails, so the session says 2002
    QtOneShotTimer timer_;
    std::unique_ptr<RadioSession> session_;
};

}  // namespace pq
