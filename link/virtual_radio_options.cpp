/*
 * Turns one command-line option into a setting on a VirtualRadio. The option name picks the target
 * field first. The argument is fetched through the caller's callback only once the name is
 * recognised, then parsed and range-checked before anything is written. Fault counts take
 * integers, timing faults take seconds, identity bytes take 0..255, and model and firmware take
 * the text as given. Any parse or range failure returns BadValue and leaves the radio unchanged.
 */
#include "link/virtual_radio_options.h"

#include <cerrno>
#include <cstdlib>
#include <limits>

namespace pq {

namespace {

// Accepts only a whole string that parses to a long in low..high. Base 0 lets strtol take decimal,
// 0x hex and leading-0 octal, so "010" yields 8. Overflow, trailing characters or an out-of-range
// value give nullopt.
std::optional<long> Integer(const std::string& text, long low, long high) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    // strtol sets errno only on failure, so it must be cleared first or an earlier error would
    // reject a good number.
    errno = 0;
    const long v = std::strtol(text.c_str(), &end, 0);
    if (errno != 0 || *end != '\0' || v < low || v > high) return std::nullopt;
    return v;
}

// Accepts a number of seconds from 0 to 3600. The !(v >= 0) form also rejects NaN, because every
// comparison with NaN is false.
std::optional<double> Seconds(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !(v >= 0) || v > 3600) return std::nullopt;
    return v;
}

}  // namespace

RadioOptionResult ApplyVirtualRadioOption(std::string_view name,
                                          const std::function<std::optional<std::string>()>& value,
                                          VirtualRadio& radio) {
    // Counts land in int fields, so capping at INT_MAX keeps the static_cast below from truncating
    // where long is wider than int.
    constexpr long kMaxCount = std::numeric_limits<int>::max();
    struct Counted {
        std::string_view name;
        int* target;
        long low;
    };
    RadioFaults& f = radio.faults;
    // The low bound of 1 for --split and --mute-for rejects 0 for those two; every other count
    // accepts 0.
    const Counted counted[] = {
        {"--drop", &f.dropReply, 0},          {"--corrupt", &f.corruptChecksum, 0},
        {"--late", &f.lateReply, 0},          {"--split", &f.splitPieces, 1},
        {"--send-again", &f.sendAgain, 0},    {"--ack-without-store", &f.ackWithoutStore, 0},
        {"--silent-after", &f.silentAfterBlocks, 0}, {"--stray-ack", &f.strayAck, 0},
        {"--mute-every", &f.muteEvery, 0},    {"--mute-for", &f.muteFor, 1},
        {"--shift-reply", &f.shiftReply, 0},  {"--stall-at", &f.stallAtReply, 0},
    };
    const Counted* count = nullptr;
    for (const auto& c : counted)
        if (c.name == name) count = &c;
    double* seconds = name == "--late-by" ? &f.lateBy
                      : name == "--gap"   ? &f.splitGap
                      : name == "--stall-for" ? &f.stallFor
                                          : nullptr;
    std::uint8_t* byte = name == "--band"       ? &radio.identity.bandCode
                         : name == "--features" ? &radio.identity.features
                         : name == "--status"   ? &radio.identity.status
                                                : nullptr;
    std::string* text = name == "--model" ? &radio.identity.model : name == "--firmware" ? &radio.identity.version : nullptr;
    // The value callback is not called for an unknown name, so the caller's argument stays
    // unconsumed for other handlers.
    if (!count && !seconds && !byte && !text) return RadioOptionResult::NotARadioOption;

    const std::optional<std::string> arg = value();
    // A missing argument is BadValue for every kind, text options included.
    if (!arg) return RadioOptionResult::BadValue;
    if (count) {
        const auto v = Integer(*arg, count->low, kMaxCount);
        if (!v) return RadioOptionResult::BadValue;
        *count->target = static_cast<int>(*v);
    } else if (seconds) {
        const auto v = Seconds(*arg);
        if (!v) return RadioOptionResult::BadValue;
        *seconds = *v;
    } else if (byte) {
        // Identity bytes use the same parser with 0..255, so "0x1F" stores 31 and "256" is
        // rejected.
        const auto v = Integer(*arg, 0, 255);
        if (!v) return RadioOptionResult::BadValue;
        *byte = static_cast<std::uint8_t>(*v);
    } else {
        *text = *arg;
    }
    return RadioOptionResult::Applied;
}

}  // namespace pq
