/*
 * Starts the whole program. ProgramOptions reads the command line, and Program builds a State
 * holding every process-wide object. The Program constructor then runs the start sequence through
 * hooks into that state, settles the serial port, wires the UiContext callbacks and picks the
 * radio line: demo or serial, always wrapped in a trace. Last, it creates the main window. Work
 * that needs the event loop, such as opening a file or reporting a demo save failure, is queued
 * with zero-delay timers.
 */
#include "app/main/program.h"

#include <array>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>
#include <QStandardPaths>
#include <QStatusBar>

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
#include "tools/cli/cli_help.h"
#include "ui/context.h"
#include "ui/kit/qt_translations.h"
#include "ui/frm_main.h"
#include "link/qt/virtual_radio_port.h"
#include "link/serial_trace.h"

// The program's icon is built into the library (ui/app_icon.qrc); a static library's
// resources are registered only when named.
static void InitIconResources() { Q_INIT_RESOURCE(app_icon); }

namespace pq {

// Reads the arguments in one pass and stops at the first error, so errorText describes that error
// alone.
ProgramOptions ProgramOptions::Parse(const QStringList& args) {
    ProgramOptions o;
    bool optionsEnded = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        // Takes the next argument as the option's value and advances i past it; a missing or empty
        // next argument is an error.
        auto value = [&](QString& into) {
            if (i + 1 >= args.size() || args[i + 1].isEmpty()) {
                o.error = true;
                o.errorText = QStringLiteral("%1 needs a value.\n\n%2").arg(a, Usage());
                return;
            }
            into = args[++i];
        };
        // Anything after "--", anything not starting with '-', and a lone "-" are all taken as the
        // file to open; a second such argument sets the error.
        if (optionsEnded || !a.startsWith(QLatin1Char('-')) || a == QLatin1String("-")) {
            if (!o.openFile.isEmpty()) {
                o.error = true;
                o.errorText = QStringLiteral("Only one file can be opened.\n\n%1").arg(Usage());
            }
            o.openFile = a;
        } else if (a == QLatin1String("--")) optionsEnded = true;
        else if (a == QLatin1String("--demo")) value(o.demoFile);
        else if (a == QLatin1String("--port")) value(o.portDevice);
        else if (a == QLatin1String("--program-dir")) value(o.programDir);
        else if (a.startsWith(QLatin1String("--demo="))) o.demoFile = a.mid(7);
        else if (a.startsWith(QLatin1String("--port="))) o.portDevice = a.mid(7);
        else if (a == QLatin1String("--help") || a == QLatin1String("-h")) o.help = true;
        else if (a == QLatin1String("--version")) o.version = true;
        else {
            o.error = true;
            o.errorText = QStringLiteral("Unknown option %1.\n\n%2").arg(a, Usage());
        }
        if (o.error) break;
    }
    return o;
}

// A throwaway AppSettings gets the language from the locale, so the help can be printed before any
// application object or settings exist.
QString ProgramOptions::Usage() {
    AppSettings s;
    ChooseLanguage(s, EnvironmentLocaleSource());
    return QString::fromStdString(help::WindowProgramHelp(s.LanguageId)).trimmed();
}

namespace {

// The README beside the program (a build tree) or where the package puts it.
QString ManualFile(const std::filesystem::path& programDir) {
    // The first candidate that is a regular file wins; if neither is one, the packaged path is
    // returned anyway.
    const std::filesystem::path candidates[] = {programDir / "README.md", programDir.parent_path() / "doc" / "pq604znd" / "README.md"};
    // With the error_code overload, a path that cannot be checked counts as not a file instead of
    // throwing.
    std::error_code ec;
    for (const auto& c : candidates)
        if (std::filesystem::is_regular_file(c, ec)) return QString::fromStdString(c.string());
    return QString::fromStdString(candidates[1].string());
}

}  // namespace

// Members are built in declaration order, and doc, texts, textsIn and ctx take references to
// earlier members, so moving a member above what it refers to would bind it to an object not yet
// built.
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
    // Each language's texts, whichever the program speaks: text copied in the other one.
    std::array<AppSettings, 2> languageOf{ForLanguage(1), ForLanguage(2)};
    // Index 0 reads English and index 1 Chinese, each through its own languageOf entry, which must
    // therefore be declared first.
    std::array<LanguageTexts, 2> textsIn{LanguageTexts{paths, languageOf[0]}, LanguageTexts{paths, languageOf[1]}};
    QtSerialPort serial;
    std::unique_ptr<DemoRadio> demo;
    // Every session's bytes, for Program > Save Serial Trace; goes before the line it wraps.
    SerialTrace trace;
    // Declared after trace, so it is destroyed before the trace it writes into.
    std::unique_ptr<TracingPort> traced;
    UiContext ctx{settings, flags, prompt, doc, catalog, clipboard, image, factory, identity};
    // Declared last, so the window is destroyed first, while the context and objects it uses still
    // exist.
    std::unique_ptr<FrmMain> window;

    explicit State(AppPaths p) : paths(std::move(p)) {}

    // Settings with only the language id and file set, used only to build the fixed-language text
    // tables.
    static AppSettings ForLanguage(std::int16_t id) {
        AppSettings s;
        s.LanguageId = id;
        s.LanguageFile = LanguageFileFor(id);
        return s;
    }
};

// --program-dir wins; otherwise the program files directory is worked out from the executable's
// directory.
Program::Program(const ProgramOptions& o)
    : s_(std::make_unique<State>(AppPaths::ForProgramDir(
          o.programDir.isEmpty() ? AppPaths::ProgramFilesDir(AppPaths::ExecutableDir()) : std::filesystem::path(o.programDir.toStdString())))) {
    State& s = *s_;
    // main creates the QApplication before Program, so this runs after Qt has picked up the user's
    // locale, as the call requires.
    UseDotDecimalSeparatorInQt();
    QApplication::setApplicationVersion(QString::fromLatin1(kProgramVersion));
    // The installed theme's icon, else the same pictures built into the program.
    InitIconResources();
    QIcon own;
    for (int size : {16, 32, 48, 64, 128, 256}) own.addFile(QStringLiteral(":/icons/%1.png").arg(size));
    // The themed icon is used when the theme has that name; otherwise the six built-in sizes are
    // used.
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("org.pq604znd.programmer"), own));

    // The chosen port is found again by its path, whatever number its device has in this run.
    const QString storedDevice = QString::fromStdString(ReadSetupFile(s.paths).ComDevice).trimmed();
    // Adding the device to the catalog gives it a port number for this run; the number is used
    // only after the start sequence.
    const std::int16_t storedPort = s.catalog.AddDevice(storedDevice);

    StartHooks hooks;
    // Each hook captures the state by reference and runs only inside RunStartSequence.
    hooks.NewConfiguration = [&s] {
        s.doc.Replace([&s](ConfigDocument& d) {
            NewConfiguration(d, s.settings, s.paths.ReadOnly("\\Init\\"), NewConfigSource::Startup);
            return true;
        });
    };
    hooks.SetIdentityDefaults = [&s] { ResetIdentityRecord(s.identity, Today()); };
    // The marker comes from the setup file, or kDefaultTestDataMarker when the key is absent, and
    // is passed to the gate with TestData.ini.
    hooks.TestDataGate = [&s] {
        const std::string marker = ReadProfileString(s.paths.ForRead(kSetupFile), kTestDataMarkerSection,
                                                     kTestDataMarkerKey, kDefaultTestDataMarker);
        return TestDataGate(s.paths.ReadOnly("\\TestData.ini"), marker);
    };
    StartEnvironment env{s.paths, s.locale, s.prompt, &s.catalog, QueryIsOsVersion6};
    RunStartSequence(s.settings, s.flags, env, hooks);
    // The start sequence may have replaced and written another port number; the stored device's
    // number, when positive and different, wins and is written back. Example: comPort 1 but the
    // device now numbered 3 gives ComPort 3.
    if (storedPort > 0 && storedPort != s.settings.ComPort) {
        s.settings.ComPort = storedPort;
        WriteComPort(s.paths, storedPort);
    }
    // Used for this run only; nothing is written here.
    if (!o.portDevice.isEmpty()) s.settings.ComPort = s.catalog.AddDevice(o.portDevice);

    UiContext& ctx = s.ctx;
    // Each lookup goes through s.texts at call time rather than copying a text.
    ctx.texts.other = [&s](int key) { return s.texts.LanguageText(key); };
    ctx.texts.section = [&s](const std::string& section, const std::string& key) {
        return s.texts.SectionText(section, key);
    };
    // Language 2 reads the Chinese table; any other value reads the English one.
    ctx.texts.otherIn = [&s](std::int16_t language, int key) {
        return s.textsIn[language == 2 ? 1 : 0].LanguageText(key);
    };
    // The code page is read at each call, so it includes any override applied by the start
    // sequence.
    ctx.fromAnsi = [&s](const std::string& bytes) {
        return QString::fromStdString(AnsiToUtf8(bytes, s.settings.AnsiCodePage));
    };
    ctx.toAnsi = [&s](const QString& text) { return Utf8ToSingleByteAnsi(text.toStdString(), s.settings.AnsiCodePage); };
    ctx.initDir = s.paths.ReadOnly("\\Init\\");
    // Both the number and the device path are stored, so that the lookup at start can find the
    // device again whatever number it gets.
    ctx.storePort = [&s](std::int16_t port, const QString& device) {
        WriteComPort(s.paths, port);
        WriteSetupValue(s.paths, kKeyComDevice, device.toStdString());
    };
    ctx.onExit = [&s] { RunExitSequence(s.flags, s.paths); };
    // A negative demoSecondsPerByte selects DemoRadio's own default speed.
    if (!o.demoFile.isEmpty()) {
        s.demo = o.demoSecondsPerByte >= 0 ? std::make_unique<DemoRadio>(o.demoFile, o.demoSecondsPerByte)
                                           : std::make_unique<DemoRadio>(o.demoFile);
        ctx.port = &s.demo->Port();
        ctx.lineName = [&s] { return QDir::toNativeSeparators(s.demo->File()); };
    } else {
        // The serial port turns a port number into a device path through the catalog each time it
        // needs one.
        s.serial.SetPortNameResolver([&s](int number) { return s.catalog.DeviceOf(static_cast<std::int16_t>(number)); });
        ctx.port = &s.serial;
    }
    // Whichever line was chosen, every byte now passes through the trace.
    s.traced = std::make_unique<TracingPort>(*ctx.port, s.trace);
    ctx.port = s.traced.get();
    ctx.trace = &s.trace;
    ctx.manualFile = ManualFile(s.paths.ProgramDir());

    // Set before the window exists, so Qt's own dialog texts follow the chosen language.
    UseQtTranslations(s.settings.LanguageId);
    s.window = std::make_unique<FrmMain>(ctx);
    // Messages shown before this point, such as those from the start sequence, have no parent
    // window.
    s.prompt.SetParent(s.window.get());
    // Once the event loop runs, as if chosen with File > Open; a failure is told there.
    if (!o.openFile.isEmpty()) {
        const QString file = QFileInfo(o.openFile).absoluteFilePath();
        // The path is made absolute now against the current directory; the zero timer runs the
        // open once app.exec() has started.
        QTimer::singleShot(0, s.window.get(), [&s, file] { s.window->OpenFile(file); });
    }
    if (s.demo) {
        const QString file = QDir::toNativeSeparators(s.demo->File());
        // A rejected file gets this warning in the current language; the save-failure report below
        // is skipped for it.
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
        // Reports a save that already failed while the demo radio was being set up.
        if (!s.demo->Rejected() && !s.demo->SaveFailure().empty()) saveFailed(s.demo->SaveFailure());
        // Said once the session that wrote has finished and said so.
        s.demo->onSaveFailed = [window = s.window.get(), saveFailed](const std::string& why) {
            // Deferred with the window as context: the message shows after the running session
            // returns, and Qt drops it if the window has been destroyed.
            QTimer::singleShot(0, window, [saveFailed, why] { saveFailed(why); });
        };
    }
}

// Defined here, where State is complete, as unique_ptr's deleter requires.
Program::~Program() = default;

FrmMain& Program::Window() { return *s_->window; }
UiContext& Program::Context() { return s_->ctx; }

}  // namespace pq
