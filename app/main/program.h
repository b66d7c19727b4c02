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
    double demoSecondsPerByte = -1;  // line speed of the demo radio; below 0: its default
    bool error = false;   // the command line was not understood (message in `errorText`)
    QString errorText;

    // Reads the command line (argv[0] excluded); --help gives an error with the usage.
    static ProgramOptions Parse(const QStringList& arguments);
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
