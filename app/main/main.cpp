// Program start: the start routine, then the main window.
#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "base/atomic_file.h"
#include "ui/frm_main.h"
#include "app/main/program.h"
#include "tools/cli/cli_help.h"

int main(int argc, char** argv) {
    pq::IgnoreFileSizeLimitSignal();
    // Before the application: --help and --version need no display.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    const pq::ProgramOptions options = pq::ProgramOptions::Parse(arguments);
    if (options.error) {
        std::fprintf(stderr, "pq604znd: %s\n", options.errorText.toLocal8Bit().constData());
        return 2;
    }
    if (options.help || options.version) {
        const QString text = options.help ? pq::ProgramOptions::Usage()
                                          : QString::fromStdString(pq::help::VersionText(pq::help::kWindowProgramName));
        return std::printf("%s\n", text.toLocal8Bit().constData()) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
    }
    // The window's class and the desktop entry's StartupWMClass, so the desktop groups the
    // window under the entry's icon.
    QApplication::setApplicationName(QStringLiteral("pq604znd"));
    QApplication app(argc, argv);
    QApplication::setDesktopFileName(QStringLiteral("org.pq604znd.programmer"));
    pq::Program program(options);
    program.Window().show();
    return app.exec();
}
