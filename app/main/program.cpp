#include "app/main/program.h"

#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTimer>

#include "base/app_paths.h"
#include "app/gui/settings_dialogs.h"
#include "ui/kit/widget_prompt.h"
#include "app/locale_env.h"
#include "base/profile.h"
#include "app/qt/qt_numbers.h"
#include "app/setup_file.h"
#include "app/start_sequence.h"
#include "factory/test_data_file.h"
#include "lang/codepage.h"
#include "lang/language_text.h"
#include "lang/text_keys.h"
#include "link/qt/port_catalog.h"
#include "link/qt/qt_serial_port.h"
#include "storage/new_config.h"
#include "ui/context.h"
#include "ui/kit/qt_translations.h"
#include "ui/frm_main.h"
#include "link/qt/virtual_radio_port.h"

namespace pq {

ProgramOptions ProgramOptions::Parse(const QStringList& args) {
    ProgramOptions o;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&](QString& into) {
            if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
                o.error = true;
                o.errorText = QStringLiteral("%1 needs a value.\n\n%2").arg(a, Usage());
                return;
            }
            into = args[++i];
        };
        if (a == QLatin1String("--demo")) value(o.demoFile);
        else if (a == QLatin1String("--port")) value(o.portDevice);
        else if (a == QLatin1String("--program-dir")) value(o.programDir);
        else if (a.startsWith(QLatin1String("--demo="))) o.demoFile = a.mid(7);
        else if (a.startsWith(QLatin1String("--port="))) o.portDevice = a.mid(7);
        else {
            o.error = true;
            o.errorText = (a == QLatin1String("--help") || a == QLatin1String("-h"))
                              ? Usage()
                              : QStringLiteral("Unknown option %1.\n\n%2").arg(a, Usage());
        }
        if (o.error) break;
    }
    return o;
}

QString ProgramOptions::Usage() {
    return QStringLiteral(
        "Usage: pq604znd [--demo FILE] [--port DEVICE]\n"
        "  --demo FILE    talk to a built-in virtual radio whose memory is kept in FILE\n"
        "                 (created with a few channels when missing) instead of a serial port\n"
        "  --port DEVICE  use this serial device for this run (/dev/ttyUSB0,\n"
        "                 /dev/serial/by-id/..., a pseudo-terminal such as /dev/pts/3)");
}

struct Program::State {
    AppPaths paths;
    EnvironmentLocaleSource locale;
    WidgetPrompt prompt;
    AppSettings settings;
    FeatureFlags flags;
    PortCatalog catalog;
    Document doc{settings};
    ChannelClipboard clipboard;
    RadioImage image;
    FactoryTestRecord factory;
    IdentityRecord identity;
    LanguageTexts texts{paths, settings};
    QtSerialPort serial;
    std::unique_ptr<DemoRadio> demo;
    UiContext ctx{settings, flags, prompt, doc, catalog, clipboard, image, factory, identity};
    std::unique_ptr<FrmMain> window;

    explicit State(AppPaths p) : paths(std::move(p)) {}
};

Program::Program(const ProgramOptions& o)
    : s_(std::make_unique<State>(AppPaths::ForProgramDir(
          o.programDir.isEmpty() ? AppPaths::ProgramFilesDir(AppPaths::ExecutableDir()) : std::filesystem::path(o.programDir.toStdString())))) {
    State& s = *s_;
    UseDotDecimalSeparatorInQt();
    QApplication::setApplicationVersion(QString::fromLatin1(kProgramVersion));

    // The chosen port is found again by its path, whatever number its device has in this run.
    const QString storedDevice = QString::fromStdString(ReadSetupFile(s.paths).ComDevice).trimmed();
    const std::int16_t storedPort = s.catalog.AddDevice(storedDevice);

    StartHooks hooks;
    hooks.NewConfiguration = [&s] {
        s.doc.Replace([&s](ConfigDocument& d) {
            NewConfiguration(d, s.settings, s.paths.ReadOnly("\\Init\\"), NewConfigSource::Startup);
            return true;
        });
    };
    hooks.SetIdentityDefaults = [&s] { ResetIdentityRecord(s.identity, Today()); };
    hooks.TestDataGate = [&s] {
        const std::string marker = ReadProfileString(s.paths.ForRead(kSetupFile), kTestDataMarkerSection,
                                                     kTestDataMarkerKey, kDefaultTestDataMarker);
        return TestDataGate(s.paths.ReadOnly("\\TestData.ini"), marker);
    };
    StartEnvironment env{s.paths, s.locale, s.prompt, &s.catalog, QueryIsOsVersion6};
    RunStartSequence(s.settings, s.flags, env, hooks);
    if (storedPort > 0 && storedPort != s.settings.ComPort) {
        s.settings.ComPort = storedPort;
        WriteComPort(s.paths, storedPort);
    }
    if (!o.portDevice.isEmpty()) s.settings.ComPort = s.catalog.AddDevice(o.portDevice);

    UiContext& ctx = s.ctx;
    ctx.texts.other = [&s](int key) { return s.texts.LanguageText(key); };
    ctx.texts.section = [&s](const std::string& section, const std::string& key) {
        return s.texts.SectionText(section, key);
    };
    ctx.fromAnsi = [&s](const std::string& bytes) {
        return QString::fromStdString(AnsiToUtf8(bytes, s.settings.AnsiCodePage));
    };
    ctx.toAnsi = [&s](const QString& text) { return Utf8ToSingleByteAnsi(text.toStdString(), s.settings.AnsiCodePage); };
    ctx.initDir = s.paths.ReadOnly("\\Init\\");
    ctx.storePort = [&s](std::int16_t port, const QString& device) {
        WriteComPort(s.paths, port);
        WriteSetupValue(s.paths, kKeyComDevice, device.toStdString());
    };
    ctx.onExit = [&s] { RunExitSequence(s.flags, s.paths); };
    if (!o.demoFile.isEmpty()) {
        s.demo = o.demoSecondsPerByte >= 0 ? std::make_unique<DemoRadio>(o.demoFile, o.demoSecondsPerByte)
                                           : std::make_unique<DemoRadio>(o.demoFile);
        ctx.port = &s.demo->Port();
        ctx.lineName = [&s] { return QDir::toNativeSeparators(s.demo->File()); };
    } else {
        s.serial.SetPortNameResolver([&s](int number) { return s.catalog.DeviceOf(static_cast<std::int16_t>(number)); });
        ctx.port = &s.serial;
    }

    UseQtTranslations(s.settings.LanguageId);
    s.window = std::make_unique<FrmMain>(ctx);
    s.prompt.SetParent(s.window.get());
    if (s.demo) {
        const QString file = QDir::toNativeSeparators(s.demo->File());
        if (s.demo->Rejected())
            s.prompt.Message(UiText(s.settings.LanguageId,
                                    "%1 is not a radio memory file (16384 bytes). It is left as it is; the demo radio "
                                    "starts with its own contents and keeps nothing.",
                                    "%1 不是对讲机存储文件（16384 字节）。该文件保持不变；演示对讲机使用自带内容，不保存任何数据。")
                                 .arg(file)
                                 .toStdString(),
                             Icon::Warning);
        // `why` names the file that failed (the memory file or the one written beside it).
        auto saveFailed = [&s](const std::string& why) {
            s.prompt.Message(FillIn(s.texts.LanguageText(txt::kDemoSaveFailed), {why}), Icon::Warning);
        };
        if (!s.demo->Rejected() && !s.demo->SaveFailure().empty()) saveFailed(s.demo->SaveFailure());
        // Said once the session that wrote has finished and said so.
        s.demo->onSaveFailed = [window = s.window.get(), saveFailed](const std::string& why) {
            QTimer::singleShot(0, window, [saveFailed, why] { saveFailed(why); });
        };
    }
}

Program::~Program() = default;

FrmMain& Program::Window() { return *s_->window; }
UiContext& Program::Context() { return s_->ctx; }

}  // namespace pq
