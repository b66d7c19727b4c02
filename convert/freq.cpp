/*
 * Converts frequencies between the digit text stored in records, the text shown or typed, and
 * values in MHz. It tells the user through the prompt when a text is not numeric or a value leaves
 * its range. The display functions go from stored to shown, and the stored functions go back. The
 * Normalize functions parse typed text, clamp it to the band or FM range, snap it to the raster
 * and format it with a picture. Receive and transmit frequencies share one band and one path.
 */
#include "convert/freq.h"

#include <optional>

#include "convert/number_text.h"
#include "base/bytes.h"
#include "lang/text_keys.h"

namespace pq {

namespace {

// This message is a fixed text with the default icon, and no lookup is used.
void NotNumeric(IUserPrompt& prompt) { prompt.Message(kNotNumericText); }

void OutOfRange(IUserPrompt& prompt, const TextLookup& text) {
    // Without a lookup, the warning is still shown, but with an empty message.
    prompt.Message(text ? text(txt::kFreqOutOfRange) : std::string(), Icon::Warning);
}

// The stored digits with a "." put after the 4th character: "013650000" -> "0136.50000".
std::optional<double> StoredMHz(const std::string& t, std::size_t intDigits) {
    if (!IsNumeric(t)) return std::nullopt;
    // A text of at most intDigits characters is read as whole MHz: "0136" gives 136.
    if (t.size() <= intDigits) return ParseNumber(t);
    return ParseNumber(t.substr(0, intDigits) + "." + t.substr(intDigits));
}

// Outside [low, high] the user is told and gets the nearest edge; inside: nothing.
std::optional<double> EdgeIfOutside(double v, double low, double high, IUserPrompt& prompt, const TextLookup& text) {
    // Both edges are inside the range.
    if (v >= low && v <= high) return std::nullopt;
    OutOfRange(prompt, text);
    // With a band of 136..174, an input of 180 warns and gives 174.
    return v < low ? low : high;
}

using ClampFn = double (*)(double, const AppSettings&, IUserPrompt&, const TextLookup&);

// Typed text -> clamped value in the picture; a non-numeric text is out of range too.
std::string NormalizeWith(std::string_view text, double fallback, ClampFn clamp, const char* picture,
                          const AppSettings& settings, IUserPrompt& prompt, const TextLookup& lookup) {
    auto v = ParseNumber(text);
    if (!v) {
        // A non-numeric text gives the fallback unclamped, but in the same picture as a clamped
        // value.
        OutOfRange(prompt, lookup);
        return FormatNumber(fallback, picture);
    }
    return FormatNumber(clamp(*v, settings, prompt, lookup), picture);
}

}  // namespace

std::string FreqDisplayText(std::string_view stored, const AppSettings& settings, IUserPrompt& prompt) {
    std::string t = TrimFixed(stored);
    // An empty text or the all-F marker means no frequency, shown blank and without a message.
    if (t.empty() || t == kNoChannelFreq) return {};
    auto mhz = StoredMHz(t, 4);
    if (!mhz) {
        NotNumeric(prompt);
        // The lower edge is shown as plain number text, not in the picture: 136 gives "136".
        return PlainNumberText(settings.BandLowMHz);
    }
    return FormatNumber(*mhz, kFreqPicture);
}

std::string OffsetDisplayText(std::string_view stored, IUserPrompt& prompt) {
    std::string t = TrimFixed(stored);
    if (t.empty() || t == kNoChannelFreq) return FormatNumber(0, kOffsetPicture);
    auto mhz = StoredMHz(t, 4);
    if (!mhz) {
        NotNumeric(prompt);
        return FormatNumber(0, kOffsetPicture);
    }
    return FormatNumber(*mhz, kOffsetPicture);
}

std::string FmDisplayText(std::string_view stored, const AppSettings& settings, IUserPrompt& prompt) {
    std::string t = TrimFixed(stored);
    if (t.empty() || t == kNoFmFreq) return {};
    if (!IsNumeric(t)) {
        NotNumeric(prompt);
        return FormatNumber(settings.FmLowMHz, kFmPicture);
    }
    // A text that already contains "." is returned as it is, without reformatting.
    if (t.find('.') != std::string::npos) return t;
    // Only an 8-character text is taken as the stored form ("01000000" -> 0100.0000). Any other
    // length is read as MHz directly.
    auto mhz = t.size() == 8 ? StoredMHz(t, 4) : ParseNumber(t);
    return FormatNumber(mhz.value_or(settings.FmLowMHz), kFmPicture);
}

std::string FreqStoredText(std::string_view text) {
    auto v = ParseNumber(text);
    if (!v) return {};
    // FormatNumber keeps extra integer digits, so a value of 10000 MHz or more gives more than 9
    // digits.
    return FormatNumber(*v * 100000.0, "000000000");
}

std::string FmStoredText(std::string_view text) {
    auto v = ParseNumber(text);
    if (!v) return {};
    return FormatNumber(*v * 10000.0, "00000000");
}

double SnapToBandRaster(double mhz, const AppSettings& settings) {
    // Works in whole units of 10 Hz so the remainders are exact. For 136.0075 with a lower edge of
    // 136: d = 13600750, b = 13600000, diff = 750. Since 750 % 500 = 250 and 750 % 625 = 125, d
    // drops by 250 to 13600500, which is 136.005.
    std::int64_t d = RoundHalfEven(mhz * 100000.0);
    const std::int64_t b = RoundHalfEven(settings.BandLowMHz * 100000.0);
    const std::int64_t diff = d - b;
    if (diff % 500 != 0 && diff % 625 != 0) d -= diff % 500;
    return static_cast<double>(d) / 100000.0;
}

double ClampRxFreq(double mhz, const AppSettings& settings, IUserPrompt& prompt, const TextLookup& text) {
    if (auto edge = EdgeIfOutside(mhz, settings.BandLowMHz, settings.BandHighMHz, prompt, text)) return *edge;
    return SnapToBandRaster(mhz, settings);
}

double ClampTxFreq(double mhz, const AppSettings& settings, IUserPrompt& prompt, const TextLookup& text) {
    // Transmit frequencies use the receive band and raster.
    return ClampRxFreq(mhz, settings, prompt, text);
}

std::string NormalizeRxText(std::string_view text, const AppSettings& settings, IUserPrompt& prompt,
                            const TextLookup& lookup) {
    return NormalizeWith(text, settings.BandLowMHz, ClampRxFreq, kFreqPicture, settings, prompt, lookup);
}

std::string NormalizeTxText(std::string_view text, const AppSettings& settings, IUserPrompt& prompt,
                            const TextLookup& lookup) {
    return NormalizeRxText(text, settings, prompt, lookup);
}

std::string NormalizeOffsetText(std::string_view offset, std::string_view rx, int shift,
                                const AppSettings& settings, IUserPrompt& prompt, const TextLookup& lookup) {
    auto off = ParseNumber(offset);
    auto rxMHz = ParseNumber(rx);
    if (!off || !rxMHz) return FormatNumber(0, kFreqPicture);
    // Shift 0 and 2 add the offset; every other value subtracts it.
    const bool plus = shift == 0 || shift == 2;
    double tx = ClampTxFreq(plus ? *rxMHz + *off : *rxMHz - *off, settings, prompt, lookup);
    // The distance is taken from the transmit frequency as it would be shown.
    tx = ParseNumber(FormatNumber(tx, kFreqPicture)).value_or(tx);
    // For rx 170, offset 10 and a band top of 174: tx 180 is clamped to 174 with a warning, giving
    // "004.00000".
    return FormatNumber(plus ? tx - *rxMHz : *rxMHz - tx, kFreqPicture);
}

double RoundFm50k(double mhz) {
    // Works in units of 10 kHz, where the 50 kHz points are multiples of 5. 100.03 gives 10003, r
    // = 3, b becomes 10005 (100.05). 100.02 gives r = 2, b becomes 10000 (100.00).
    std::int64_t b = RoundHalfEven(mhz * 100.0);
    std::int64_t r = b % 5;
    // C++ % keeps the sign of the dividend, so a negative remainder is moved into 0..4 first.
    if (r < 0) r += 5;
    if (r == 1 || r == 2) b -= r;
    else if (r == 3 || r == 4) b += 5 - r;
    return static_cast<double>(b) / 100.0;
}

double ClampFmFreq(double mhz, const AppSettings& settings, IUserPrompt& prompt, const TextLookup& text) {
    if (auto edge = EdgeIfOutside(mhz, settings.FmLowMHz, settings.FmHighMHz, prompt, text)) return *edge;
    return RoundFm50k(mhz);
}

std::string NormalizeFmText(std::string_view text, const AppSettings& settings, IUserPrompt& prompt,
                            const TextLookup& lookup) {
    return NormalizeWith(text, settings.FmLowMHz, ClampFmFreq, kFmPicture, settings, prompt, lookup);
}

}  // namespace pq
