#pragma once
// Serves a VirtualRadio on a pseudo-terminal, so a real serial-port client can open the slave
// device and talk to it. POSIX only.
#include <atomic>
#include <string>
#include <vector>

#include "link/virtual_radio.h"

namespace pq {

class PtyRadioServer {
public:
    // secondsPerByte 0 answers at once; RadioLine::kSecondsPerByteAt9600 paces like the cable.
    explicit PtyRadioServer(VirtualRadio& radio, double secondsPerByte = 0);
    ~PtyRadioServer();
    PtyRadioServer(const PtyRadioServer&) = delete;
    PtyRadioServer& operator=(const PtyRadioServer&) = delete;

    // Faults of the line between the client and the radio; set before Serve.
    void SetLineFaults(const LineFaults& faults) { line_.SetFaults(faults); }
    // Creates the pseudo-terminal; false (with a reason) when the system refuses.
    bool Open(std::string* error = nullptr);
    // The slave device a client opens, e.g. /dev/pts/5.
    const std::string& DevicePath() const { return devicePath_; }

    // Serves until `stop` becomes true (looked at every 20 ms at least).
    void Serve(const std::atomic<bool>& stop);

    // Read these only while Serve is not running.
    const RadioLine& Line() const { return line_; }
    // For each request that came after a complete reply: seconds from the reply's last byte
    // to the request's arrival, i.e. the client's reaction time.
    const std::vector<double>& Turnaround() const { return turnaround_; }

private:
    VirtualRadio& radio_;
    RadioLine line_;
    bool paced_;
    std::vector<double> turnaround_;
    int master_ = -1;
    int slave_ = -1;   // held open so the master never sees a hang-up between clients
    std::string devicePath_;
};

}  // namespace pq
