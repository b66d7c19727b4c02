// The command-line tool's entry point.
#include <QApplication>
#include <QCoreApplication>
#include <memory>

#include "app/qt/qt_numbers.h"
#include "cli.h"
#include "base/atomic_file.h"
#include "report_pdf.h"

namespace {

// Standard error carries the tool's own messages; Qt's notes about the platform are not for
// its users (a failure of the tool's work is reported by the tool).
void QuietQtMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg) qt_message_output(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
    pq::IgnoreFileSizeLimitSignal();
    qInstallMessageHandler(QuietQtMessages);
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The report is drawn by the window program's code, which needs widgets but no display.
    std::unique_ptr<QCoreApplication> app;
    if (pq::cli::NeedsWidgets(args)) {
        pq::cli::UseOffscreenPlatformUnlessChosen();
        app = std::make_unique<QApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    pq::UseDotDecimalSeparatorInQt();
    return pq::cli::Run(args);
}
