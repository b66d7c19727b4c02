#pragma once
// Read, write and identity read started from the main window: the core's radio commands on
// the window's port and timer, with the progress window and the prompts of the window layer.
#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <memory>

#include "link/gui/frm_progress.h"
#include "link/qt/qt_serial_port.h"
#include "link/radio_runner.h"
#include "ui/context.h"

namespace pq {

class RadioCommands {
public:
    struct Hooks {
        std::function<void()> featureFlagsChanged;
        std::function<void()> readCompleted;          // records decoded, before text 2004
        std::function<void()> identityReadCompleted;  // identity decoded: show it
        // The command ended (after its last message).
        std::function<void(const RunOutcome&)> finished;
    };

    RadioCommands(UiContext& ctx, QWidget* window, Hooks hooks);
    ~RadioCommands();

    // Each returns false when nothing started (no port, a question cancelled, ...).
    bool Read();
    bool Write();
    bool IdentityRead();

    // Busy from the start of a command to its end, also between its passes.
    bool Busy() const { return runner_ && runner_->Busy(); }
    FrmProgress* ProgressWindow() { return progress_.window; }
    // The identification of the last session; empty before the first.
    IdentificationData Identification() const { return runner_ ? runner_->Identification() : IdentificationData{}; }
    // The data file of the last backup made before a write; empty before the first.
    const QString& LastBackup() const { return lastBackup_; }

private:
    // The progress window as the sessions see it.
    struct Progress : ISessionProgress {
        QPointer<FrmProgress> window;
        TransferPass pass;
        void SetPass(const TransferPass& p) override { pass = p; }
        void Open(SessionMode mode) override;
        void SetValue(int percent) override;
        void Close() override;
    };

    // A new runner for every command, so that the port and the chains are the ones in force.
    void Prepare();
    SessionChains DocumentChains();
    bool KeepBackup(const RadioImage& image, const FactoryTestRecord& factory);

    UiContext& ctx_;
    QWidget* window_;
    Hooks hooks_;
    Progress progress_;
    UnopenablePort noPort_;  // every open fails, so the session says 2002
    QElapsedTimer clock_;
    QtOneShotTimer timer_;
    std::unique_ptr<RadioRunner> runner_;
    QString lastBackup_;
};

}  // namespace pq
