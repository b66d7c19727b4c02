/*
 * Tests the text helpers behind list codes. They expand the repeat marker E, sort a list code into
 * message, PTT-ID, ANI or plain, repeat-encode codes on save, and move codes to a new own ID. They
 * also check kill, stun and wake-up conflicts among info codes and cut info digits to their
 * length.
 */
#include <gtest/gtest.h>

#include "ui/text/five_tone_text.h"

namespace pq {

namespace {

// Builds a code marked in use; a negative length means the number of digits given.
FiveToneCode Code(const std::string& digits, int length = -1) {
    FiveToneCode c;
    c.EmptyFlag = 0;
    c.CodeDigits.Assign(digits);
    c.CodeLength = static_cast<std::uint8_t>(length < 0 ? digits.size() : length);
    return c;
}

}  // namespace

TEST(Mid5ToneNoE, RepeatDigitTakesThePreviousCharacter) {
    // Start is 1-based, and each E takes the character just before it in the whole text. So
    // "E1E2345E4142" read from 3 for 5 gives E2345, and its E becomes the 1 at position 2.
    struct Case { const char* s; int start, len; const char* want; } cases[] = {
        {"1E1", 1, 3, "111"},
        {"1E1", 2, 5, "11"},            // past the end adds nothing
        {"E1E2345E4142", 3, 5, "12345"},
        {"E2345", 1, 5, "E2345"},       // nothing before the first character: the "E" stays
        {"EE", 1, 2, "EE"},
        {"", 1, 5, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Mid5ToneNoE(c.s, c.start, c.len), c.want) << c.s << " " << c.start;
}

TEST(ShowListCode, SpecialCodesAndPlainCodes) {
    // Own ID 11223 is passed in. A message code turns its trailing digit pairs into characters, 41
    // and 42 giving AB. An ANI code shows only what comes before the ID, and only when the ID is
    // ours, whether written plainly, repeat-encoded or as SelfID.
    struct Case { std::string digits; int length; SpecialKind kind; const char* shown; const char* message; } cases[] = {
        {"E1E2345E4142", -1, SpecialKind::Message, "12345", "AB"},
        {"E1E2345E", -1, SpecialKind::Message, "12345", ""},
        {"E1E234", -1, SpecialKind::None, "E1E234", ""},         // too short for a message
        {"E61E2E3", -1, SpecialKind::PttId, "", ""},
        {"12345D1E2E3", -1, SpecialKind::Ani, "12345D", ""},     // own ID 11223, repeat-encoded
        {"12345D11223", -1, SpecialKind::Ani, "12345D", ""},
        {"E2345D11223", -1, SpecialKind::Ani, "E2345D", ""},     // "E" first: shown, no failure
        {"12345DSelfID", -1, SpecialKind::Ani, "12345D", ""},
        {"12345D99999", -1, SpecialKind::None, "12345D99999", ""},
        {"1234", 6, SpecialKind::None, "1234EE", ""},
        {"123456", 4, SpecialKind::None, "1234", ""},
    };
    for (const auto& c : cases) {
        const ListCodeShown s = ShowListCode(Code(c.digits, c.length), "11223");
        EXPECT_EQ(s.kind, c.kind) << c.digits;
        EXPECT_EQ(s.digits, c.shown) << c.digits;
        EXPECT_EQ(s.message, c.message) << c.digits;
    }
}

TEST(SaveListCodes, CodesCarryTheStoredOwnIdAndAreRepeatEncoded) {
    // Saving repeat-encodes each digit that equals the character before it, so 112 becomes 1E2.
    // 111 becomes 1E1 because the third 1 follows an E. SelfID and the plain own ID both become
    // 1E2E3.
    struct Case { std::string digits; const char* want; } cases[] = {
        {"112", "1E2"},
        {"111", "1E1"},
        {"12345DSelfID", "12345D1E2E3"},
        {"12345D11223", "12345D1E2E3"},
        {"E6SelfID", "E61E2E3"},
        {"E299999", "E21E2E3"},
        {"E1E2345E4142", "E1E2345E4142"},
        {"1E2", "1E2"},   // saving twice changes nothing
        {"11", "11"},     // two characters or fewer are kept as they are
    };
    FiveToneSettings s;
    s.IdCode.Assign("11223");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        s.CodeList[i] = Code(cases[i].digits);
        // Tone length 12 is set so the check below can see that saving puts every tone length back
        // to 7.
        s.CodeList[i].CodeToneLength = 12;
    }
    SaveListCodes(s, "11223");
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(TrimFixed(s.CodeList[i].CodeDigits), cases[i].want) << cases[i].digits;
        // CodeLength follows the encoded text, for example 11 for 12345D1E2E3.
        EXPECT_EQ(s.CodeList[i].CodeLength, std::string(cases[i].want).size()) << cases[i].digits;
        EXPECT_EQ(s.CodeList[i].CodeToneLength, 7);
    }
}

TEST(RefreshIdCodes, CodesOfThePreviousIdFollowTheNewOne) {
    FiveToneSettings s;
    s.CodeList[0] = Code("12345D1E2E3");
    s.CodeList[1] = Code("E61E2E3");
    s.CodeList[2] = Code("E21E2E3");
    s.CodeList[3] = Code("12345D99999");  // another radio's ID: not ours to change
    s.CodeList[4] = Code("1234", 6);
    s.PttIdBegin = Code("E61E2E3");
    s.PttIdEnd = Code("67890A11223");
    // Codes that end in the old ID 11223, whether repeat-encoded or plain, get 55555 written
    // plainly, and their length follows the new text.
    RefreshIdCodes(s, "11223", "55555");
    EXPECT_EQ(TrimFixed(s.CodeList[0].CodeDigits), "12345D55555");
    EXPECT_EQ(TrimFixed(s.CodeList[1].CodeDigits), "E655555");
    EXPECT_EQ(TrimFixed(s.CodeList[2].CodeDigits), "E255555");
    EXPECT_EQ(TrimFixed(s.CodeList[3].CodeDigits), "12345D99999");
    EXPECT_EQ(s.CodeList[4].CodeLength, 6);  // untouched codes keep their length
    EXPECT_EQ(TrimFixed(s.PttIdBegin.CodeDigits), "E655555");
    EXPECT_EQ(TrimFixed(s.PttIdEnd.CodeDigits), "67890A55555");
    EXPECT_EQ(s.PttIdEnd.CodeLength, 11);
}

TEST(CheckKillStunWaken, ConflictsOfTheInfoCodes) {
    struct Info { int function; const char* digits; };
    // Cases 3 to 5 fill all eight info codes, because unfilled codes have empty digits and would
    // match a digitless code, as the last case shows. Equal digits under different functions are
    // flagged, but equal digits under the same function are not.
    struct Case { const char* name; std::vector<Info> codes; bool needsWakeUp, notUnique; } cases[] = {
        {"nothing set", {}, false, false},
        {"kill without wake-up", {{3, "123"}}, true, false},
        {"stun and wake-up, distinct", {{4, "12"}, {5, "34"}, {0, "1"}, {0, "2"}, {0, "3"}, {0, "4"}, {0, "5"}, {0, "6"}}, false, false},
        {"kill equals a group call", {{3, "123"}, {1, "123"}, {5, "9"}, {0, "1"}, {0, "2"}, {0, "3"}, {0, "4"}, {0, "5"}}, false, true},
        {"same digits, same function", {{3, "123"}, {3, "123"}, {5, "9"}, {0, "1"}, {0, "2"}, {0, "3"}, {0, "4"}, {0, "5"}}, false, false},
        {"wake-up without digits meets unfilled codes", {{5, ""}}, false, true},
    };
    for (const auto& c : cases) {
        FiveToneSettings s;
        for (std::size_t i = 0; i < c.codes.size(); ++i) {
            s.InfoCodes[i].InfoFunction = static_cast<std::uint8_t>(c.codes[i].function);
            s.InfoCodes[i].InfoDigits.Assign(c.codes[i].digits);
            s.InfoCodes[i].InfoLength = static_cast<std::uint8_t>(std::string(c.codes[i].digits).size());
        }
        const InfoCodeCheck got = CheckKillStunWaken(s);
        EXPECT_EQ(got.needsWakeUp, c.needsWakeUp) << c.name;
        EXPECT_EQ(got.notUnique, c.notUnique) << c.name;
    }
}

TEST(InfoCodeDigits, OnlyTheStatedLength) {
    FiveToneInfoCode c;
    c.InfoDigits.Assign("123456");
    // Only the first InfoLength characters count, so length 0 gives an empty string even with
    // digits stored.
    c.InfoLength = 4;
    EXPECT_EQ(InfoCodeDigits(c), "1234");
    c.InfoLength = 0;
    EXPECT_EQ(InfoCodeDigits(c), "");
}

}  // namespace pq
