/*
 * Puts a VirtualRadio on a pseudo-terminal: Open creates the master and slave pair, then Serve
 * loops on the master until told to stop. Bytes read from the client go into the RadioLine stamped
 * with their arrival time, and reply bytes the line says are due are written back. When pacing is
 * on, the loop sleeps until the next due time and busy-waits the final stretch before a reply's
 * last byte, so the client's reaction time can be measured.
 */
#include "link/pty_radio_server.h"

#ifndef _WIN32
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <poll.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#endif

namespace pq {

// Any positive seconds-per-byte turns on pacing; zero or a negative value answers at once.
PtyRadioServer::PtyRadioServer(VirtualRadio& radio, double secondsPerByte)
    : radio_(radio), line_(radio, secondsPerByte), paced_(secondsPerByte > 0) {}

#ifndef _WIN32

PtyRadioServer::~PtyRadioServer() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
}

bool PtyRadioServer::Open(std::string* error) {
    auto fail = [&](const char* what) {
        if (error) *error = std::string(what) + ": " + std::strerror(errno);
        return false;
    };
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) return fail("posix_openpt");
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) return fail("grantpt/unlockpt");
    char name[128];
    if (::ptsname_r(master_, name, sizeof name) != 0) return fail("ptsname");
    devicePath_ = name;
    // The slave stays open for the server's life, so the master sees no hang-up while no client
    // has the device open.
    slave_ = ::open(name, O_RDWR | O_NOCTTY);
    if (slave_ < 0) return fail("open slave");
    // Raw mode stops the terminal layer from echoing, buffering or translating bytes, so the radio
    // gets them exactly as sent.
    termios t{};
    if (::tcgetattr(slave_, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(slave_, TCSANOW, &t);
    }
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    return true;
}

// If Open did not succeed, master_ is -1 and every read and write in this loop fails.
void PtyRadioServer::Serve(const std::atomic<bool>& stop) {
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    auto now = [&] { return std::chrono::duration<double>(Clock::now() - t0).count(); };
    if (paced_) {
        // Hardware answers on time; so should its stand-in. Both requests may be refused.
        ::prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
        sched_param sp{};
        sp.sched_priority = 1;
        ::pthread_setschedparam(::pthread_self(), SCHED_FIFO, &sp);
    }
    constexpr double kSpin = 150e-6;   // the last byte of a reply is waited for awake
    turnaround_.clear();
    double lastOut = -1;

    std::uint8_t buf[4096];
    while (!stop.load(std::memory_order_relaxed)) {
        // When only a reply's last byte is left and it is due within kSpin, the loop spins until
        // it is due instead of sleeping past it.
        if (paced_ && line_.PendingBytes() == 1) {
            while (now() < *line_.NextDue() && *line_.NextDue() - now() < kSpin) {
            }
        }
        const double t = now();
        Bytes out = line_.TakeDue(t);
        if (!out.empty()) lastOut = t;
        // Partial writes resume where they stopped; on EAGAIN, EINTR or a zero result the loop
        // waits up to 5 ms for room. Any other error drops the rest of this batch.
        for (std::size_t done = 0; done < out.size();) {
            const ssize_t n = ::write(master_, out.data() + done, out.size() - done);
            if (n > 0) {
                done += static_cast<std::size_t>(n);
            } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                break;
            } else {
                pollfd w{master_, POLLOUT, 0};
                ::poll(&w, 1, 5);
            }
        }
        // The 20 ms cap makes sure `stop` is checked at least that often.
        double wait = 0.02;
        if (auto due = line_.NextDue()) {
            wait = std::min(wait, std::max(0.0, *due - now()));
            // Wakes kSpin early for a last byte. For example, if it is due in 1 ms the loop sleeps
            // 0.85 ms and the spin above does the rest.
            if (paced_ && line_.PendingBytes() == 1) wait = std::max(0.0, wait - kSpin);
        }
        timespec ts{static_cast<time_t>(wait), static_cast<long>((wait - static_cast<time_t>(wait)) * 1e9)};
        pollfd p{master_, POLLIN, 0};
        const int r = ::ppoll(&p, 1, &ts, nullptr);
        if (r > 0 && (p.revents & POLLIN)) {
            const ssize_t n = ::read(master_, buf, sizeof buf);
            if (n > 0) {
                const double arrived = now();
                // A time is logged only when no reply bytes are pending, that is, when the request
                // came after a complete reply.
                if (!line_.NextDue() && lastOut >= 0) turnaround_.push_back(arrived - lastOut);
                line_.FromPc(arrived, ByteSpan(buf, static_cast<std::size_t>(n)));
            }
        } else if (r > 0 && (p.revents & (POLLHUP | POLLERR))) {
            // A hang-up makes ppoll return at once, so a 5 ms pause keeps the loop from spinning
            // until a client opens the slave again.
            timespec pause{0, 5'000'000};
            ::nanosleep(&pause, nullptr);
        }
    }
}

#else

PtyRadioServer::~PtyRadioServer() = default;
bool PtyRadioServer::Open(std::string* error) {
    if (error) *error = "pseudo-terminals need a POSIX system";
    return false;
}
void PtyRadioServer::Serve(const std::atomic<bool>&) {}

#endif

}  // namespace pq
