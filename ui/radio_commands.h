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

    // Busy from the start of a command to its end, also between the sessions of a write
    // with backup or verify.
    bool Busy() const { return step_ != Step::None || (session_ && session_->Busy()); }
    RadioSession* Session() { return session_.get(); }
    FrmProgress* ProgressWindow() { return progress_.window; }
    // The data file of the last backup made before a write; empty before the first.
    const QString& LastBackup() const { return lastBackup_; }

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
    // A write with a backup before it and a verify after it: one question, then up to
    // three sessions, each started once the one before has ended.
    enum class Step { None, Backup, Write, Verify };

    // A new session; `ended` runs (after the event that ended it) instead of the window's
    // finished hook.
    bool Prepare(SessionChains chains, SessionOptions options = {},
                 std::function<void(SessionMode, bool)> ended = {});
    SessionChains DocumentChains();
    bool SafeWrite();
    void StartStep(Step step);
    void StepEnded(Step step, bool ok);
    void EndSafeWrite(SessionMode mode, bool ok);
    bool SaveBackup(std::string& where);

    UiContext& ctx_;
    Hooks hooks_;
    Progress progress_;
    UnopenablePort noPort_;  // every open fails, so the session says 2002
    QElapsedTimer clock_;
    qint64 lineMs_ = -1;
    QtOneShotTimer timer_;
    std::unique_ptr<RadioSession> session_;
    Step step_ = Step::None;
    std::unique_ptr<Configuration> backup_;   // what the backup read decoded
    std::unique_ptr<RadioImage> written_;     // what the write sent
    FactoryTestRecord writtenFactory_;
    AppSettings keptSettings_;                // a backup or verify read keeps the band as it was
    QString lastBackup_;
};

}  // namespace pq
