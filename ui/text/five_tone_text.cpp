/*
 * Implements the 5-Tone code rules declared in the header. A list entry is shown by its prefix:
 * "E1" codes hold a called ID and hex-pair message bytes, "E6" codes are PTT-ID, self-ID codes are
 * ANI, and any other code is cut or padded to CodeLength. Saving and ID refresh rewrite the codes
 * that carry the own ID and reset CodeLength through SetCode. The info-code check compares every
 * pair of info codes.
 */
#include "ui/text/five_tone_text.h"

#include "convert/text_helpers.h"

namespace pq {

namespace {

// CodeLength counts the stored digits as TrimFixed leaves them, not the string passed in.
void SetCode(FiveToneCode& c, const std::string& code) {
    c.CodeDigits.Assign(code);
    c.CodeLength = static_cast<std::uint8_t>(TrimFixed(c.CodeDigits).size());
}

bool IsKillStunWaken(int function) { return function >= 3 && function <= 5; }

}  // namespace

std::string Mid5ToneNoE(std::string_view s, int start, int len) {
    std::string out;
    for (int i = 0; i < len; ++i) {
        const int pos = start + i;  // 1-based
        if (pos < 1 || pos > static_cast<int>(s.size())) continue;
        const char ch = s[pos - 1];
        out.push_back(ch == 'E' && pos > 1 ? s[pos - 2] : ch);
    }
    return out;
}

std::string CodeToLength(std::string_view code, std::size_t len) {
    std::string out(code.substr(0, len));
    // A len below the code's size only cuts; "123" to 5 gives "123EE".
    out.append(len - out.size(), 'E');
    return out;
}

std::string InfoCodeDigits(const FiveToneInfoCode& c) {
    return TrimFixed(c.InfoDigits).substr(0, c.InfoLength);
}

void CorrectListEntry(FiveToneCode& e) {
    if (e.CodeLength > FiveToneSettings::kMaxListDigits) e.CodeLength = 0;
    if (e.CodeStandard > 15) e.CodeStandard = 0;
    if (e.CodeToneLength < 3 || e.CodeToneLength > 10) e.CodeToneLength = 7;
}

ListCodeShown ShowListCode(const FiveToneCode& e, std::string_view ownId) {
    const std::string c = TrimFixed(e.CodeDigits);
    ListCodeShown out;
    if (c.starts_with("E1") && c.size() >= 8) {
        out.kind = SpecialKind::Message;
        out.digits = Mid5ToneNoE(c, 3, 5);
        // Byte pairs start at 0-based index 8, so a 12-character code gives two bytes from
        // c[8..11]; a pair with a non-hex digit is skipped and an odd last character is ignored.
        for (std::size_t k = 1; k <= (c.size() - 8) / 2; ++k) {
            const int hi = HexDigitValue(c[2 * k + 6]);
            const int lo = HexDigitValue(c[2 * k + 7]);
            if (hi >= 0 && lo >= 0) out.message.push_back(static_cast<char>(hi * 16 + lo));
        }
    } else if (c.starts_with("E6") && c.size() >= 6) {
        out.kind = SpecialKind::PttId;
    } else if (IsSelfIdCode(c, ownId)) {
        out.kind = SpecialKind::Ani;
        out.digits = Mid5ToneNoE(c, 1, 5) + c[5];
    } else {
        out.digits = CodeToLength(c, e.CodeLength);
    }
    return out;
}

void SaveListCodes(FiveToneSettings& s, std::string_view ownIdText) {
    const std::string ownId = TrimFixed(s.IdCode);
    for (FiveToneCode& e : s.CodeList) {
        std::string code = TrimFixed(e.CodeDigits);
        if (code.size() > 2) {
            // The own ID is put in before the ANI test, so that test sees the rewritten code.
            if (code.starts_with("E2") || code.starts_with("E6")) code = code.substr(0, 2) + ownId;
            if (IsSelfIdCode(code, ownIdText)) code = code.substr(0, 6) + ownId;
            code = RepeatEncodeCode(code, ownIdText);
        }
        SetCode(e, code);
        if (e.CodeToneLength < 3 || e.CodeToneLength > 10) e.CodeToneLength = 7;
    }
}

void RefreshIdCodes(FiveToneSettings& s, std::string_view previousId, std::string_view newId) {
    auto refresh = [&](FiveToneCode& e) {
        const std::string old = TrimFixed(e.CodeDigits);
        // Unchanged codes are not written back, so their CodeLength stays as stored.
        if (old.size() <= 1) return;
        std::string code = old;
        if (code.starts_with("E2") || code.starts_with("E6")) code = code.substr(0, 2) + std::string(newId);
        if (IsSelfIdCode(code, previousId)) code = code.substr(0, 6) + std::string(newId);
        if (code != old) SetCode(e, code);
    };
    for (FiveToneCode& e : s.CodeList) refresh(e);
    refresh(s.PttIdBegin);
    refresh(s.PttIdEnd);
}

InfoCodeCheck CheckKillStunWaken(const FiveToneSettings& s) {
    InfoCodeCheck out;
    bool killOrStun = false, wakeUp = false;
    for (const FiveToneInfoCode& c : s.InfoCodes) {
        killOrStun = killOrStun || c.InfoFunction == 3 || c.InfoFunction == 4;
        wakeUp = wakeUp || c.InfoFunction == 5;
    }
    out.needsWakeUp = killOrStun && !wakeUp;
    // b may be an info code of any other function, not only 3 to 5; equal codes of the same
    // function are not flagged.
    for (const FiveToneInfoCode& a : s.InfoCodes) {
        if (!IsKillStunWaken(a.InfoFunction)) continue;
        for (const FiveToneInfoCode& b : s.InfoCodes)
            if (b.InfoFunction != a.InfoFunction && InfoCodeDigits(a) == InfoCodeDigits(b)) out.notUnique = true;
    }
    return out;
}

}  // namespace pq
