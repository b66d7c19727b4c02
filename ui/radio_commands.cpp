#include "ui/radio_commands.h"

#include <QDateTime>
#include <QDir>
#include <QTimer>

#include "base/band.h"
#include "codec/chains.h"
#include "lang/text_keys.h"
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

void RadioCommands::Progress::Open(SessionMode) {
    if (window) window->Open(pass);
}
void RadioCommands::Progress::SetValue(int percent) {
    if (window) window->SetProgressValue(percent);
}
void RadioCommands::Progress::Close() {
    if (window) window->CloseBySession();
}

RadioCommands::RadioCommands(UiContext& ctx, QWidget* window, Hooks hooks)
    : ctx_(ctx), window_(window), hooks_(std::move(hooks)) {
    progress_.window = new FrmProgress(ctx, window);
    clock_.start();
}

RadioCommands::~RadioCommands() = default;

void RadioCommands::Prepare() {
    runner_.reset();
    ISerialPort& port = ctx_.port ? *ctx_.port : static_cast<ISerialPort&>(noPort_);
    // The session carries the tuning bytes in its own record: the document's go out with a
    // write; those a read of the radio brings become the document's.
    if (ctx_.settings.TestDataMode) ctx_.factory.Bytes = ctx_.doc.Working().TestData;
    RunnerHooks hooks;
    hooks.featureFlagsChanged = hooks_.featureFlagsChanged;
    hooks.readCompleted = [this] {
        if (ctx_.settings.TestDataMode) ctx_.doc.WorkingForRead().TestData = ctx_.factory.Bytes;
        if (hooks_.readCompleted) hooks_.readCompleted();
    };
    hooks.identityReadCompleted = hooks_.identityReadCompleted;
    hooks.keepBackup = [this](const RadioImage& image, const FactoryTestRecord& factory) { return KeepBackup(image, factory); };
    hooks.finished = [this](const RunOutcome& outcome) {
        if (outcome.mode == SessionMode::Write) TakeWrittenFactoryBytes(ctx_);
        if (hooks_.finished) hooks_.finished(outcome);
    };
    RunnerDevices devices{port, timer_, ctx_.prompt, progress_,
                          // The next pass starts once the event that ended the last one is over.
                          [this](std::function<void()> next) { QTimer::singleShot(0, window_, std::move(next)); },
                          [this] { return clock_.nsecsElapsed() / 1e9; }};
    runner_ = std::make_unique<RadioRunner>(SessionRecords{ctx_.settings, ctx_.flags, ctx_.image, ctx_.factory, ctx_.identity},
                                            std::move(devices), ctx_.texts.other, std::move(hooks));
}

SessionChains RadioCommands::DocumentChains() {
    return ctx_.sessionChains ? ctx_.sessionChains()
                              : RadioChains(ctx_.doc.WorkingForRead(), ctx_.identity, ctx_.settings.AnsiCodePage);
}

bool RadioCommands::Read() {
    if (Busy()) return false;
    Prepare();
    return runner_->Read(DocumentChains().readDecoders, ctx_.checkReads);
}

bool RadioCommands::IdentityRead() {
    if (Busy()) return false;
    Prepare();
    return runner_->IdentityRead(DocumentChains().identityDecoders);
}

bool RadioCommands::Write() {
    if (Busy()) return false;
    Prepare();
    WritePlan plan;
    plan.backup = ctx_.backupBeforeWrite;
    plan.changesOnly = ctx_.writeChangesOnly;
    plan.verify = ctx_.verifyAfterWrite;
    plan.checkReads = ctx_.checkReads;
    return runner_->Write(DocumentChains().encoders, plan);
}

// The radio's contents as a dated data-file pair in the backup folder.
bool RadioCommands::KeepBackup(const RadioImage& image, const FactoryTestRecord& factory) {
    ConfigDocument d;
    d.Working = ctx_.doc.Working();
    DecodeAll(image, d.Working, nullptr);
    d.Working.TestData = factory.Bytes;
    const QDir dir(ctx_.backupDir);
    std::string failure;
    if (dir.mkpath(QStringLiteral("."))) {
        d.FileName = dir.filePath(QStringLiteral("radio-%1.dat")
                                      .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd-HHmmss"))))
                         .toStdString();
        // The radio's band was only read for the backup; the file keeps it.
        AppSettings settings = ctx_.settings;
        ApplyBand(settings, runner_->Identification().RadioBandIndex);
        if (SaveConfig(d, settings, &failure)) {
            lastBackup_ = QString::fromStdString(d.FileName);
            return true;
        }
        if (failure.empty()) failure = d.FileName;
    } else {
        failure = ctx_.backupDir.toStdString();
    }
    ctx_.prompt.Message(ctx_.texts.T(txt::kBackupFailed).replace(QLatin1String("%1"), QString::fromStdString(failure)).toStdString(),
                        Icon::Warning);
    return false;
}

}  // namespace pq
