#pragma once
// The 5-Tone editor's rules for its codes as plain text, so the editor, the report and the
// tests share them: how a list entry is shown (plain, message, ANI or PTT-ID code), how codes
// that carry the own ID follow it, and the kill/stun/wake-up checks of the info codes.
#include <string>
#include <string_view>

#include "model/five_tone.h"

namespace pq {

// Characters start .. start+len-1 (1-based) of s, each "E" (the repeat digit) replaced by the
// character before it in s; positions past the end add nothing. An "E" in the first position
// has no character before it and is kept as "E".
std::string Mid5ToneNoE(std::string_view s, int start, int len);

// The code cut to len characters, or padded with the repeat digit "E" up to len.
std::string CodeToLength(std::string_view code, std::size_t len);

// The first InfoLength characters of the info code's digits.
std::string InfoCodeDigits(const FiveToneInfoCode& c);

// Out-of-range values of a list entry set to what the editor shows and keeps: CodeLength
// above 40 to 0, CodeStandard above 15 to 0, CodeToneLength outside 3..10 to 7.
void CorrectListEntry(FiveToneCode& e);

enum class SpecialKind { None, Message, Ani, PttId };

// Columns 1 and 2 of the code grid for a used entry.
struct ListCodeShown {
    SpecialKind kind = SpecialKind::None;
    std::string digits;   // the code; the called ID of a message; called ID and separator of an ANI code
    std::string message;  // the text of a message code (bytes)
};
ListCodeShown ShowListCode(const FiveToneCode& e, std::string_view ownId);

// The list codes as the editor stores them: "E2"/"E6" codes get the stored own ID, ANI codes
// for `ownIdText` (including a "SelfID" place holder) get the stored own ID, every code is
// repeat-encoded, and CodeLength follows the code.
void SaveListCodes(FiveToneSettings& s, std::string_view ownIdText);

// After the own ID changed from previousId to newId: "E2"/"E6" codes and the ANI codes of the
// previous ID (list and PTT-ID codes) carry the new one.
void RefreshIdCodes(FiveToneSettings& s, std::string_view previousId, std::string_view newId);

// What is wrong with the kill (3), stun (4) and wake-up (5) functions of the info codes.
struct InfoCodeCheck {
    bool needsWakeUp = false;  // a kill or stun code and no wake-up code
    bool notUnique = false;    // a kill, stun or wake-up code equals a code of another function
};
InfoCodeCheck CheckKillStunWaken(const FiveToneSettings& s);

}  // namespace pq
