#include "ui/radio_commands.h"

#include "codec/chains.h"

namespace pq {

void RadioCommands::Progress::Open(SessionMode mode) {
    if (clock) clock->start();  // after the questions: the line's own time
    if (window) window->Open(mode == SessionMode::Write, settings->LanguageId);
}
void RadioCommands::Progress::SetValue(int percent) {
    if (window) window->SetProgressValue(percent);
}
void RadioCommands::Progress::Close() {
    // The line's work is over here; the messages that follow are the user's time.
    if (clock && lineMs) *lineMs = clock->elapsed();
    if (window) window->CloseBySession();
}

RadioCommands::RadioCommands(UiContext& ctx, QWidget* window, Hooks hooks) : ctx_(ctx), hooks_(std::move(hooks)) {
    progress_.window = new FrmProgress(window);
    progress_.settings = &ctx.settings;
    progress_.clock = &clock_;
    progress_.lineMs = &lineMs_;
}

RadioCommands::~RadioCommands() = default;

// The session is built afresh for every command, so that the port and the chains are the
// ones in force now.
bool RadioCommands::Prepare() {
    if (Busy()) return false;  // one session at a time
    session_.reset();
    ISerialPort& port = ctx_.port ? *ctx_.port : static_cast<ISerialPort&>(noPort_);
    SessionHooks hooks;
    hooks.featureFlagsChanged = hooks_.featureFlagsChanged;
    hooks.readCompleted = hooks_.readCompleted;
    hooks.identityReadCompleted = hooks_.identityReadCompleted;
    hooks.finished = [this](SessionMode mode, bool ok) {
        if (hooks_.finished) hooks_.finished(mode, ok, lineMs_ >= 0 ? lineMs_ : clock_.elapsed());
    };
    clock_.start();
    lineMs_ = -1;
    session_ = std::make_unique<RadioSession>(
        SessionRecords{ctx_.settings, ctx_.flags, ctx_.image, ctx_.factory, ctx_.identity},
        SessionDevices{port, timer_, ctx_.prompt, progress_}, ctx_.texts.other,
        ctx_.sessionChains ? ctx_.sessionChains()
                           : RadioChains(ctx_.doc.WorkingForRead(), ctx_.identity, ctx_.settings.AnsiCodePage),
        hooks);
    return true;
}

bool RadioCommands::Read() { return Prepare() && session_->StartRead(); }
bool RadioCommands::Write() { return Prepare() && session_->StartWrite(); }
bool RadioCommands::IdentityRead() { return Prepare() && session_->StartIdentityRead(); }

}  // namespace pq
