// Program start: the start routine, then the main window.
#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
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
    QApplication app(argc, argv);
    pq::Program program(options);
    program.Window().show();
    // Once the window is up, as if chosen with File > Open; a failure is told there.
    if (!options.openFile.isEmpty()) {
        const QString file = QFileInfo(options.openFile).absoluteFilePath();
        QTimer::singleShot(0, &program.Window(), [&program, file] { program.Window().OpenFile(file); });
    }
    return app.exec();
}
