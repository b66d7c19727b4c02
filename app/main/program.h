#pragma once
// The whole program behind its main window: the start routine, the process-wide state,
// the radio line (serial port or demo radio) and the window, in that order.
#include <QString>
#include <QStringList>
#include <memory>

namespace pq {

class FrmMain;
struct UiContext;

struct ProgramOptions {
    QString demoFile;     // --demo FILE: an in-process virtual radio kept in FILE
    QString portDevice;   // --port PATH: this device for this run, whatever is stored
    QString programDir;   // where the language and factory files are; empty: beside the program
    QString openFile;     // a data file to open once the window is up
    double demoSecondsPerByte = -1;  // line speed of the demo radio; below 0: its default
    bool help = false;    // --help: print the help and stop
    bool version = false; // --version: print the version and stop
    bool error = false;   // the command line was not understood (message in `errorText`)
    QString errorText;

    // Reads the command line (argv[0] excluded).
    static ProgramOptions Parse(const QStringList& arguments);
    // The help in the language of the user's locale.
    static QString Usage();
};

class Program {
public:
    explicit Program(const ProgramOptions& options);
    ~Program();
    FrmMain& Window();
    struct UiContext& Context();
    // The exit steps (placement, Setting.ini) run when the window closes.

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace pq
