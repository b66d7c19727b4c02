#pragma once
// Small text and list helpers shared by the dialogs, codecs and the report.
// TrimFixed lives in model/bytes.h.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pq {

// Negative -> 255, 0..255 unchanged, above 255 -> 0.
std::uint8_t ClampToByte(std::int32_t v);
// Two upper-case hex digits ("0A", "FF"); a BCD byte therefore gives its two decimal digits.
std::string ByteToHex2(std::uint8_t b);
// Value of one hexadecimal digit (either case), -1 for anything else.
int HexDigitValue(char c);
// "E" -> "*", "F" -> "#"; everything else unchanged.
std::string HexToDtmfSymbols(std::string_view text);
// "*" -> "E", "#" -> "F"; everything else unchanged.
std::string DtmfSymbolsToHex(std::string_view text);
// The part after the last "\"; the whole text when there is none.
std::string FileNameOfPath(std::string_view path);
// `path` with `extension` (".dat") added unless its file name already ends in it, in any case:
// what a save dialog's typed name becomes.
std::string WithExtension(const std::string& path, std::string_view extension);

// Without spaces and tabs at either end (and a carriage return at the end): a cell of
// pasted text as typed.
std::string_view TrimCell(std::string_view text);
// Equal but for the case of ASCII letters ("25khz" and "25KHz").
bool SameIgnoringCase(std::string_view a, std::string_view b);
// ASCII letters upper-cased, every other byte kept (whatever the process locale).
std::string UpperAscii(std::string_view s);

// List-box helpers over the items of a list, so dialogs and tests share one rule.
using ComboItems = std::vector<std::string>;
// Adds the text unless an equal item exists.
void ComboAddUnique(ComboItems& items, std::string_view text);
// Empty list or empty text -> defaultIndex; else the first equal item's index, or 0.
std::int16_t ComboIndexOf(const ComboItems& items, std::string_view text, std::int16_t defaultIndex);
// The item equal to the text, else item 0; "" for an empty list.
std::string ComboItemOrFirst(const ComboItems& items, std::string_view text);
// Item at index when 0 <= index < count, else item 0; "" for an empty list.
std::string ComboItemAtOrFirst(const ComboItems& items, int index);
// Item at index when 0 <= index < count, else the item at defaultIndex ("" when that is
// outside the list too).
std::string ComboItemAtOrDefault(int index, const ComboItems& items, int defaultIndex);

// 5-Tone codes with the repeat digit "E" (a digit equal to the one before it is sent as "E").
// Positions below are 1-based.
// Keeps the first character; each later one becomes "E" when it equals the previous
// character of the result, except that past position 8 of a code starting with "E1"
// everything is copied. "12234" -> "12E34", "11111" -> "1E1E1".
std::string RepeatEncode(std::string_view code);
// Whether a code is an ANI code carrying the own ID (see the 5-Tone editor):
// false unless ownId is "SelfID" or 5 characters long; true for a 12-character code ending
// in "SelfID"; otherwise only 11-character codes whose last 5 characters are the own ID or
// RepeatEncode(ownId).
bool IsSelfIdCode(std::string_view code, std::string_view ownId);
// RepeatEncode without the "E1" rule; positions 6 and 7 are always copied.
std::string RepeatEncodeSelfId(std::string_view code);
// RepeatEncodeSelfId for ANI codes (IsSelfIdCode), RepeatEncode for all others.
std::string RepeatEncodeCode(std::string_view code, std::string_view ownId);

}  // namespace pq
