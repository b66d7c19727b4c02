// The command-line tool's entry point.
#include <QCoreApplication>

#include "app/qt/qt_numbers.h"
#include "cli.h"
#include "base/atomic_file.h"

int main(int argc, char** argv) {
    pq::IgnoreFileSizeLimitSignal();
    QCoreApplication app(argc, argv);
    pq::UseDotDecimalSeparatorInQt();
    return pq::cli::Run(std::vector<std::string>(argv + 1, argv + argc));
}
