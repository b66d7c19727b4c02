#include "ui/radio_commands.h"

#include <QDateTime>
#include <QDir>
#include <QTimer>

#include "codec/chains.h"
#include "lang/text_keys.h"
#include "link/verify.h"
#include "storage/config_file.h"

namespace pq {

namespace {

// In test-data mode a write takes the radio's own bytes 0, 1, 14 and 15 into the tuning bytes
// it sends; the working copy keeps what went to the radio.
void TakeWrittenFactoryBytes(UiContext& ctx) {
    if (!ctx.settings.TestDataMode) return;
    ctx.doc.Edit({txt::kStepTestData, {}}, ChangeScope::All(),
                 [&ctx](Configuration& c) { c.TestData = ctx.factory.Bytes; });
}

}  // namespace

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
    progress_.window = new FrmProgress(ctx, window);
    progress_.settings = &ctx.settings;
    progress_.clock = &clock_;
    progress_.lineMs = &lineMs_;
}

RadioCommands::~RadioCommands() = default;

// The session is built afresh for every command, so that the port and the chains are the
// ones in force now.
bool RadioCommands::Prepare(SessionChains chains, SessionOptions options, std::function<void(SessionMode, bool)> ended) {
    if (session_ && session_->Busy()) return false;  // one session at a time
    session_.reset();
    ISerialPort& port = ctx_.port ? *ctx_.port : static_cast<ISerialPort&>(noPort_);
    SessionHooks hooks;
    hooks.featureFlagsChanged = hooks_.featureFlagsChanged;
    // The session carries the tuning bytes in its own record: the document's go out with a
    // write; those a read of the radio brings become the document's.
    if (ctx_.settings.TestDataMode) ctx_.factory.Bytes = ctx_.doc.Working().TestData;
    // Only a read of the configuration ends in the document; the reads of a safe write (the
    // backup, the verify) leave it as it is.
    if (step_ == Step::None) {
        hooks.readCompleted = [this] {
            if (ctx_.settings.TestDataMode) ctx_.doc.WorkingForRead().TestData = ctx_.factory.Bytes;
            if (hooks_.readCompleted) hooks_.readCompleted();
        };
    }
    hooks.identityReadCompleted = hooks_.identityReadCompleted;
    if (ended) {
        // The next session replaces this one, so it starts after this one's event.
        hooks.finished = [ended](SessionMode mode, bool ok) { QTimer::singleShot(0, [ended, mode, ok] { ended(mode, ok); }); };
    } else {
        hooks.finished = [this](SessionMode mode, bool ok) {
            if (mode == SessionMode::Write) TakeWrittenFactoryBytes(ctx_);
            if (hooks_.finished) hooks_.finished(mode, ok, lineMs_ >= 0 ? lineMs_ : clock_.elapsed());
        };
    }
    clock_.start();
    lineMs_ = -1;
    session_ = std::make_unique<RadioSession>(
        SessionRecords{ctx_.settings, ctx_.flags, ctx_.image, ctx_.factory, ctx_.identity},
        SessionDevices{port, timer_, ctx_.prompt, progress_}, ctx_.texts.other, std::move(chains), hooks);
    session_->SetOptions(options);
    return true;
}

SessionChains RadioCommands::DocumentChains() {
    return ctx_.sessionChains ? ctx_.sessionChains()
                              : RadioChains(ctx_.doc.WorkingForRead(), ctx_.identity, ctx_.settings.AnsiCodePage);
}

bool RadioCommands::Read() { return !Busy() && Prepare(DocumentChains()) && session_->StartRead(); }
bool RadioCommands::IdentityRead() { return !Busy() && Prepare(DocumentChains()) && session_->StartIdentityRead(); }

bool RadioCommands::Write() {
    if (Busy()) return false;
    if (ctx_.verifyAfterWrite || ctx_.backupBeforeWrite) return SafeWrite();
    return Prepare(DocumentChains()) && session_->StartWrite();
}

bool RadioCommands::SafeWrite() {
    // Nothing is read or asked when the configuration cannot be written at all.
    {
        auto scratch = std::make_unique<RadioImage>();
        scratch->Reset();
        if (const EncodeResult r = EncodeAll(ctx_.doc.Working(), *scratch, ctx_.settings.AnsiCodePage); !r) {
            ctx_.prompt.Message(EncodeFailureText(r.Failure(), ctx_.texts.other, ctx_.settings.AnsiCodePage),
                                Icon::Warning);
            return false;
        }
    }
    if (ctx_.prompt.Ask(std::string(BuiltIn(BuiltInText::WriteQuestion, ctx_.settings.LanguageId)), {},
                        Buttons::OkCancel, Icon::Question) != Answer::Ok)
        return false;
    StartStep(ctx_.backupBeforeWrite ? Step::Backup : Step::Write);
    return true;
}

void RadioCommands::StartStep(Step step) {
    step_ = step;
    SessionOptions quiet;
    quiet.confirm = false;
    quiet.announceSuccess = false;
    auto ended = [this, step](SessionMode, bool ok) { StepEnded(step, ok); };
    bool started = false;
    switch (step) {
        case Step::Backup: {
            keptSettings_ = ctx_.settings;
            backup_ = std::make_unique<Configuration>(ctx_.doc.Working());
            SessionChains chains;
            chains.readDecoders = ReadDecoders(*backup_, nullptr);
            started = Prepare(std::move(chains), quiet, ended) && session_->StartRead();
            break;
        }
        case Step::Write: {
            SessionOptions options = quiet;
            options.announceSuccess = !ctx_.verifyAfterWrite;
            started = Prepare(DocumentChains(), options, ended) && session_->StartWrite();
            break;
        }
        case Step::Verify:
            keptSettings_ = ctx_.settings;
            started = Prepare({}, quiet, ended) && session_->StartRead();
            break;
        case Step::None: break;
    }
    if (!started) EndSafeWrite(step == Step::Write ? SessionMode::Write : SessionMode::Read, false);
}

void RadioCommands::StepEnded(Step step, bool ok) {
    const WindowTexts& t = ctx_.texts;
    switch (step) {
        case Step::Backup: {
            // The radio's band was only read for the backup; the configuration keeps its own.
            std::string where;
            const bool saved = ok && SaveBackup(where);
            ctx_.settings = keptSettings_;
            if (!ok) return EndSafeWrite(SessionMode::Read, false);
            if (!saved) {
                ctx_.prompt.Message(t.T(txt::kBackupFailed).replace(QLatin1String("%1"), QString::fromStdString(where)).toStdString(),
                                    Icon::Warning);
                return EndSafeWrite(SessionMode::Read, false);
            }
            return StartStep(Step::Write);
        }
        case Step::Write:
            TakeWrittenFactoryBytes(ctx_);
            if (!ok || !ctx_.verifyAfterWrite) return EndSafeWrite(SessionMode::Write, ok);
            written_ = std::make_unique<RadioImage>(ctx_.image);
            writtenFactory_ = ctx_.factory;
            return StartStep(Step::Verify);
        case Step::Verify: {
            ctx_.settings = keptSettings_;
            if (!ok) return EndSafeWrite(SessionMode::Write, false);
            const bool factory = ctx_.settings.TestDataMode;
            const VerifyResult v = CompareWritten(*written_, ctx_.image, factory ? &writtenFactory_ : nullptr,
                                                  factory ? &ctx_.factory : nullptr);
            if (v.Ok()) {
                ctx_.prompt.Message(t.T(txt::kWriteCompleted).toStdString());
            } else {
                ctx_.prompt.Message(t.T(txt::kVerifyFailed)
                                        .replace(QLatin1String("%1"), QString::number(v.differing.size()))
                                        .replace(QLatin1String("%2"), QString::fromStdString(AddressList(v.differing)))
                                        .toStdString(),
                                    Icon::Warning);
            }
            return EndSafeWrite(SessionMode::Write, v.Ok());
        }
        case Step::None: break;
    }
}

void RadioCommands::EndSafeWrite(SessionMode mode, bool ok) {
    step_ = Step::None;
    backup_.reset();
    written_.reset();
    if (hooks_.finished) hooks_.finished(mode, ok, clock_.elapsed());
}

bool RadioCommands::SaveBackup(std::string& where) {
    const QDir dir(ctx_.backupDir);
    if (!dir.mkpath(QStringLiteral("."))) {
        where = ctx_.backupDir.toStdString();
        return false;
    }
    ConfigDocument d;
    d.Working = *backup_;
    d.Working.TestData = ctx_.factory.Bytes;
    d.FileName = dir.filePath(QStringLiteral("radio-%1.dat").arg(QDateTime::currentDateTime().toString(
                                  QStringLiteral("yyyy-MM-dd-HHmmss"))))
                     .toStdString();
    std::string failure;
    if (SaveConfig(d, ctx_.settings, &failure)) {
        lastBackup_ = QString::fromStdString(d.FileName);
        return true;
    }
    where = failure.empty() ? d.FileName : failure;
    return false;
}

}  // namespace pq
