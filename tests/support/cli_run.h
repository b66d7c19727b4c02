#pragma once
// Running the command-line tool as its users run it, a process of its own, and the data files
// it is given.
#include <QProcess>
#include <QStringList>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "storage/config_file.h"

namespace pq::test {

struct CliResult {
    int exit = -1;
    std::string out, err;
};

// Runs the tool with a neutral locale unless `lang` names another, in `workDir` when given,
// with a limit on the size of the files it writes when `fileSizeLimit` is given, and `input` on
// its standard input when given.
inline CliResult RunCli(const QStringList& args, const QString& lang = QStringLiteral("C.UTF-8"),
                        const QString& workDir = {}, rlim_t fileSizeLimit = 0, const QByteArray* input = nullptr) {
    QProcess p;
    if (!workDir.isEmpty()) p.setWorkingDirectory(workDir);
    if (fileSizeLimit) {
        p.setChildProcessModifier([fileSizeLimit] {
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        });
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LC_ALL"));
    env.remove(QStringLiteral("LC_MESSAGES"));
    env.insert(QStringLiteral("LANG"), lang);
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PQ_BINARY_DIR "/pq604znd-cli"), args);
    if (input) {
        p.write(*input);
        p.closeWriteChannel();
    }
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput().toStdString(),
            p.readAllStandardError().toStdString()};
}

inline CliResult RunCliWithInput(const QStringList& args, const QByteArray& input) {
    return RunCli(args, QStringLiteral("C.UTF-8"), {}, 0, &input);
}

inline QString Q(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

// The configuration as a data file pair, and its test-data file when `testData` is given.
inline std::filesystem::path SaveFixture(const std::filesystem::path& file, const Configuration& c,
                                         const TestDataBlock* testData = nullptr) {
    ConfigDocument doc;
    doc.Working = c;
    doc.FileName = file.string();
    AppSettings s;
    s.BandIndex = c.Record.BandIndex;
    s.TestDataMode = testData != nullptr;
    if (testData) doc.Working.TestData = *testData;
    EXPECT_TRUE(SaveConfig(doc, s));
    return file;
}

}  // namespace pq::test
