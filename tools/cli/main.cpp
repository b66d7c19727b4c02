// The command-line tool's entry point.
#include <QCoreApplication>

#include "app/qt/qt_numbers.h"
#include "cli.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    pq::UseDotDecimalSeparatorInQt();
    return pq::cli::Run(std::vector<std::string>(argv + 1, argv + argc));
}
