// A radio on a pseudo-terminal: prints the device to open, then answers until killed.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>

#include "link/pty_radio_server.h"

namespace {

std::atomic<bool> g_stop{false};
void OnSignal(int) { g_stop = true; }

void Usage() {
    std::fputs(
        "usage: virtual_radio [options]\n"
        "  --memory FILE        16384-byte memory image, loaded at start and saved at exit\n"
        "  --model TEXT         model reported by the radio (WD-357)\n"
        "  --band N             band code (1 = 136-174 MHz, 0 = 144-147 MHz)\n"
        "  --version TEXT       firmware version (V100)\n"
        "  --features N         feature byte (bit 7 5-Tone, 6 2-Tone, 5 DTMF, 4 fourth)\n"
        "  --status N           status byte (bit 0 killed, bit 1 stunned)\n"
        "  --paced              take the cable's time for every byte (9600 baud)\n"
        "  --link PATH          also make PATH a symbolic link to the device\n"
        "  --drop N | --corrupt N | --late N --late-by SEC | --split K [--gap SEC]\n"
        "  --send-again K | --ack-without-store N | --silent-after N   inject faults\n",
        stderr);
}

}  // namespace

int main(int argc, char** argv) {
    pq::VirtualRadio radio;
    bool paced = false;
    std::string memoryFile, link;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                Usage();
                std::exit(2);
            }
            return argv[++i];
        };
        auto number = [&] { return static_cast<int>(std::strtol(value().c_str(), nullptr, 0)); };
        if (a == "--memory") memoryFile = value();
        else if (a == "--model") radio.identity.model = value();
        else if (a == "--band") radio.identity.bandCode = static_cast<std::uint8_t>(number());
        else if (a == "--version") radio.identity.version = value();
        else if (a == "--features") radio.identity.features = static_cast<std::uint8_t>(number());
        else if (a == "--status") radio.identity.status = static_cast<std::uint8_t>(number());
        else if (a == "--paced") paced = true;
        else if (a == "--link") link = value();
        else if (a == "--drop") radio.faults.dropReply = number();
        else if (a == "--corrupt") radio.faults.corruptChecksum = number();
        else if (a == "--late") radio.faults.lateReply = number();
        else if (a == "--late-by") radio.faults.lateBy = std::atof(value().c_str());
        else if (a == "--split") radio.faults.splitPieces = number();
        else if (a == "--gap") radio.faults.splitGap = std::atof(value().c_str());
        else if (a == "--send-again") radio.faults.sendAgain = number();
        else if (a == "--ack-without-store") radio.faults.ackWithoutStore = number();
        else if (a == "--silent-after") radio.faults.silentAfterBlocks = number();
        else {
            Usage();
            return a == "--help" || a == "-h" ? 0 : 2;
        }
    }
    if (!memoryFile.empty()) {
        std::ifstream in(memoryFile, std::ios::binary);
        in.read(reinterpret_cast<char*>(radio.memory.data()), static_cast<std::streamsize>(radio.memory.size()));
    }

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
    std::fflush(stdout);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    server.Serve(g_stop);

    if (!link.empty()) ::unlink(link.c_str());
    if (!memoryFile.empty()) {
        std::ofstream out(memoryFile, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(radio.memory.data()), static_cast<std::streamsize>(radio.memory.size()));
    }
    return 0;
}
