#pragma once
// Frequencies in their three forms: the text the user types or sees, the digit text kept
// in a record (9 digits of 10 Hz for channels, 8 digits of 100 Hz for the FM list) and a
// number of MHz. Numbers are read and written by convert/number_text.h ("." always).
//
// Helpers that have to tell the user something take the prompt they tell it through, and,
// for a language text, a lookup from the text's key to its UTF-8 wording. The language
// module supplies that lookup; tests pass their own.
#include <functional>
#include <string>
#include <string_view>

#include "base/app_settings.h"
#include "base/prompt.h"

namespace pq {

using TextLookup = std::function<std::string(int key)>;

inline constexpr const char* kNotNumericText = "Not IsNumeric";

inline constexpr const char* kNoChannelFreq = "FFFFFFFFF";
inline constexpr const char* kNoFmFreq = "FFFFFFFF";

// Pictures of the shown forms.
inline constexpr const char* kFreqPicture = "000.00000";    // channel receive frequency
inline constexpr const char* kOffsetPicture = "0.00000";    // offset
inline constexpr const char* kTxPicture = "#.00000";        // transmit frequency in the grid
inline constexpr const char* kFmPicture = "#0.0000";        // FM list

// Stored -> shown. Each trims its input first (TrimFixed). A stored text that is not numeric
// shows "Not IsNumeric" (OK) through the prompt and is replaced on screen only.
// "013650000" -> "136.50000"; "FFFFFFFFF" or "" -> ""; not numeric -> the band's lower
// edge as plain number text ("136").
std::string FreqDisplayText(std::string_view stored, const AppSettings& settings, IUserPrompt& prompt);
// "000500000" -> "5.00000"; "FFFFFFFFF" or "" -> "0.00000"; not numeric -> "0.00000".
std::string OffsetDisplayText(std::string_view stored, IUserPrompt& prompt);
// "01000000" -> "100.0000"; "FFFFFFFF" or "" -> ""; a text with "." unchanged; not numeric
// -> FmLowMHz ("88.0000").
std::string FmDisplayText(std::string_view stored, const AppSettings& settings, IUserPrompt& prompt);

// Shown/typed -> stored. "" -> ""; a number of MHz -> value x 100000 as 9 digits
// ("136.5" -> "013650000", "136" -> "013600000"). A text that is not numeric gives "".
std::string FreqStoredText(std::string_view text);
// "" -> ""; value x 10000 as 8 digits ("100.1" -> "01001000"); not numeric gives "".
std::string FmStoredText(std::string_view text);

// Typed channel frequencies. Values off the 5 kHz and 6.25 kHz rasters counted from the
// band's lower edge drop to the 5 kHz point below (136.0075 -> 136.005).
double SnapToBandRaster(double mhz, const AppSettings& settings);
// Outside the band: the text txt::kFreqOutOfRange (warning) and the nearest band edge; inside:
// SnapToBandRaster. Transmit frequencies use the same band.
double ClampRxFreq(double mhz, const AppSettings& settings, IUserPrompt& prompt, const TextLookup& text);
double ClampTxFreq(double mhz, const AppSettings& settings, IUserPrompt& prompt, const TextLookup& text);
// Typed text -> "000.00000" text; not numeric: txt::kFreqOutOfRange (warning) and the band's lower edge.
std::string NormalizeRxText(std::string_view text, const AppSettings& settings, IUserPrompt& prompt,
                            const TextLookup& lookup);
std::string NormalizeTxText(std::string_view text, const AppSettings& settings, IUserPrompt& prompt,
                            const TextLookup& lookup);
// The offset that remains once the transmit frequency (rx + offset for shift 0 and 2,
// rx - offset otherwise) has been clamped to the band, as "000.00000". A non-numeric
// offset (or receive) text gives "000.00000".
std::string NormalizeOffsetText(std::string_view offset, std::string_view rx, int shift,
                                const AppSettings& settings, IUserPrompt& prompt, const TextLookup& lookup);

// Typed FM frequencies, on the 50 kHz raster: 100.03 -> 100.05, 100.02 -> 100.00.
double RoundFm50k(double mhz);
// Outside FmLowMHz..FmHighMHz: txt::kFreqOutOfRange (warning) and the nearest limit.
double ClampFmFreq(double mhz, const AppSettings& settings, IUserPrompt& prompt, const TextLookup& text);
// Typed text -> "#0.0000" text; not numeric: txt::kFreqOutOfRange and FmLowMHz.
std::string NormalizeFmText(std::string_view text, const AppSettings& settings, IUserPrompt& prompt,
                            const TextLookup& lookup);

}  // namespace pq
