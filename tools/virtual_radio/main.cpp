// A radio on a pseudo-terminal: prints the device to open, then answers until killed.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

#include "link/pty_radio_server.h"
#include "link/virtual_radio_options.h"

namespace {

// Set by the signal handler and read by Serve; being atomic, the handler's store is seen by the
// serving loop.
std::atomic<bool> g_stop{false};
void OnSignal(int) { g_stop = true; }

void Usage() {
    std::fputs(
        "usage: virtual_radio [options]\n"
        "  --memory FILE        16384-byte memory image, loaded at start and saved at exit\n"
        "  --paced              take the cable's time for every byte (9600 baud)\n"
        "  --link PATH          also make PATH a symbolic link to the device\n",
        stderr);
    std::fputs(pq::kVirtualRadioOptionsHelp, stderr);
}

}  // namespace

int main(int argc, char** argv) {
    pq::VirtualRadio radio;
    bool paced = false;
    std::string memoryFile, link;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the following argument as the option's value; when there is none, it prints the
        // usage and exits with status 2.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                Usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--memory") {
            memoryFile = value();
        } else if (a == "--paced") {
            paced = true;
        } else if (a == "--link") {
            link = value();
        } else {
            // Unlike value(), this returns nullopt at the end of the arguments and leaves the
            // shared option parser to decide what a missing value means.
            auto next = [&]() -> std::optional<std::string> {
                if (i + 1 >= argc) return std::nullopt;
                return std::string(argv[++i]);
            };
            const auto r = pq::ApplyVirtualRadioOption(a, next, radio);
            // Any result other than Applied prints the usage; --help and -h exit 0, and everything
            // else exits 2.
            if (r != pq::RadioOptionResult::Applied) {
                Usage();
                return a == "--help" || a == "-h" ? 0 : 2;
            }
        }
    }
    if (!memoryFile.empty()) {
        std::ifstream in(memoryFile, std::ios::binary);
        // A missing file reads nothing and a short file fills only its length; the rest of memory
        // stays as constructed.
        in.read(reinterpret_cast<char*>(radio.memory.data()), static_cast<std::streamsize>(radio.memory.size()));
    }

    // When paced, each byte takes the seconds one byte needs at 9600 baud; 0 means replies are not
    // paced.
    pq::PtyRadioServer server(radio, paced ? pq::RadioLine::kSecondsPerByteAt9600 : 0);
    std::string error;
    if (!server.Open(&error)) {
        std::fprintf(stderr, "virtual_radio: %s\n", error.c_str());
        return 1;
    }
    if (!link.empty()) {
        ::unlink(link.c_str());
        if (::symlink(server.DevicePath().c_str(), link.c_str()) != 0) std::perror("virtual_radio: --link");
    }
    std::printf("%s\n", server.DevicePath().c_str());
    // Flushing makes the device path reach a parent reading through a pipe at once, rather than
    // when the buffer fills.
    std::fflush(stdout);

    // With these handlers, Ctrl+C or a TERM signal only sets the flag, so the code after Serve
    // still removes the link and saves the memory.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    server.Serve(g_stop);

    if (!link.empty()) ::unlink(link.c_str());
    if (!memoryFile.empty()) {
        // The whole memory is written back on every normal end, even when nothing changed.
        std::ofstream out(memoryFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(radio.memory.data()), static_cast<std::streamsize>(radio.memory.size()));
    }
    return 0;
}
