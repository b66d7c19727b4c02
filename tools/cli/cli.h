#pragma once
// The command-line tool: read, write, identify, show, decode, encode, print and a virtual radio.
#include <string>
#include <vector>

namespace pq::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;  // the radio or a file failed
inline constexpr int kExitUsage = 2;

// Runs the tool on the arguments after the program name; returns the exit status. Needs a
// QCoreApplication (sessions run on its event loop).
int Run(const std::vector<std::string>& args);

// Whether the command needs a QApplication (the printed report) rather than a QCoreApplication.
bool NeedsWidgets(const std::vector<std::string>& args);

}  // namespace pq::cli
