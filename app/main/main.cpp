// Program start: the start routine, then the main window.
#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "base/atomic_file.h"
#include "ui/frm_main.h"
#include "app/main/program.h"

int main(int argc, char** argv) {
    pq::IgnoreFileSizeLimitSignal();
    QApplication app(argc, argv);
    const pq::ProgramOptions options = pq::ProgramOptions::Parse(app.arguments().mid(1));
    if (options.error) {
        std::fprintf(stderr, "%s\n", options.errorText.toLocal8Bit().constData());
        return 2;
    }
    pq::Program program(options);
    program.Window().show();
    return app.exec();
}
