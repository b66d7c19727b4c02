#pragma once
// Why an encoder could not put a record into the image: the record and entry, the field, its
// value and what the radio's bytes allow. The user reads it as EncodeFailureText makes it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace pq {

// Where the failing value lives. Entries are numbered as the dialogs show them.
enum class EncodeRecord {
    Channel,             // entry: the channel number
    FmEntry,             // entry 1..100
    Options,
    FiveTone,            // own ID and timings
    FiveTonePttIdBegin,
    FiveTonePttIdEnd,
    FiveToneInfoCode,    // entry 1..8
    FiveToneCode,        // entry 0..99
    TwoToneEntry,        // entry 0..31
    Dtmf,                // own ID and timings
    DtmfKillCode,
    DtmfStunCode,
    DtmfPttIdBegin,
    DtmfPttIdEnd,
    DtmfMemory,          // entry 1..16
    BookEntry,           // entry 0..127
};

enum class EncodeProblem {
    TooManyDigits,       // value: the length asked for; high: the most the slot holds
    OutOfRange,          // value outside low..high
    NotDecimal,          // value: the text; character: the first one that is no digit 0-9
    NotHex,              // the same for hexadecimal digits
    TwoByteCharacter,    // value: the text; character: the first two-byte character
    FewerDigitsThanLength,  // value: the digits there are; high: what the length says
};

struct EncodeFailure {
    std::string step;    // the encoder ("SetCommDataBy5Tone"); the chain fills it in
    EncodeRecord record = EncodeRecord::Options;
    int entry = 0;
    std::string field;   // the record's own name of the field, as `show` and CSV files name it
    EncodeProblem problem = EncodeProblem::OutOfRange;
    std::string value;   // a number as decimal text, a text as its bytes in the record code page
    std::string character;
    long long low = 0, high = 0;

    bool operator==(const EncodeFailure&) const = default;
};

// What an encoder returns: success, or the first value it could not encode.
class [[nodiscard]] EncodeResult {
public:
    EncodeResult() = default;
    EncodeResult(EncodeFailure failure) : failure_(std::move(failure)) {}  // NOLINT: a failure is a result

    explicit operator bool() const { return !failure_; }
    const EncodeFailure& Failure() const { return *failure_; }

private:
    std::optional<EncodeFailure> failure_;
};

// A number outside low..high.
inline EncodeFailure OutOfRange(EncodeRecord record, int entry, std::string field, long long value, long long low,
                                long long high) {
    return {{}, record, entry, std::move(field), EncodeProblem::OutOfRange, std::to_string(value), {}, low, high};
}
// A code with more digits than its slot holds.
inline EncodeFailure TooManyDigits(EncodeRecord record, int entry, std::string field, long long length,
                                   long long most) {
    return {{}, record, entry, std::move(field), EncodeProblem::TooManyDigits, std::to_string(length), {}, 0, most};
}
// A text holding a character the field cannot take.
inline EncodeFailure BadCharacter(EncodeRecord record, int entry, std::string field, EncodeProblem problem,
                                  std::string text, std::string character) {
    return {{}, record, entry, std::move(field), problem, std::move(text), std::move(character), 0, 0};
}

// A text for a field the radio shows one byte per character: the failure when it holds a
// two-byte character of `codePage`.
std::optional<EncodeFailure> TwoByteCharacterIn(EncodeRecord record, int entry, std::string field,
                                                const std::string& text, int codePage);

// Language texts by key (section "OTHER").
using EncodeTextLookup = std::function<std::string(int key)>;

// The message a failed write shows: the encoder's name followed by "Error" (the text the radio's
// users know), then on the next line what failed, e.g.
//   SetCommDataBy5ToneError
//   5-Tone code 12, CodeLength: 255 digits, at most 40
// Texts of the record are shown from `codePage`; characters that do not print are written \xNN.
std::string EncodeFailureText(const EncodeFailure& failure, const EncodeTextLookup& text, int codePage);

}  // namespace pq
