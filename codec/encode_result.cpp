/*
 * Turns an encoder's failure into the message the user reads. Language keys for the record and the
 * problem are looked up and filled with the entry number, the field and the values, and the
 * encoder's name comes first. Text bytes from the record are made printable before they are
 * converted from its code page. TwoByteCharacterIn finds the first two-byte character in a text
 * for fields the radio shows one byte per character.
 */
#include "codec/encode_result.h"

#include <cstdio>

#include "lang/codepage.h"
#include "lang/language_text.h"
#include "lang/text_keys.h"

namespace pq {

namespace {

// Maps each record to the language key that names where the value lives.
int PlaceKey(EncodeRecord r) {
    switch (r) {
        case EncodeRecord::Channel: return txt::kEncodeInChannel;
        case EncodeRecord::FmEntry: return txt::kEncodeInFmEntry;
        case EncodeRecord::Options: return txt::kEncodeInOptions;
        case EncodeRecord::FiveTone: return txt::kEncodeInFiveTone;
        case EncodeRecord::FiveTonePttIdBegin: return txt::kEncodeInFiveTonePttIdBegin;
        case EncodeRecord::FiveTonePttIdEnd: return txt::kEncodeInFiveTonePttIdEnd;
        case EncodeRecord::FiveToneInfoCode: return txt::kEncodeInFiveToneInfoCode;
        case EncodeRecord::FiveToneCode: return txt::kEncodeInFiveToneCode;
        case EncodeRecord::TwoToneEntry: return txt::kEncodeInTwoToneEntry;
        case EncodeRecord::Dtmf: return txt::kEncodeInDtmf;
        case EncodeRecord::DtmfKillCode: return txt::kEncodeInDtmfKillCode;
        case EncodeRecord::DtmfStunCode: return txt::kEncodeInDtmfStunCode;
        case EncodeRecord::DtmfPttIdBegin: return txt::kEncodeInDtmfPttIdBegin;
        case EncodeRecord::DtmfPttIdEnd: return txt::kEncodeInDtmfPttIdEnd;
        case EncodeRecord::DtmfMemory: return txt::kEncodeInDtmfMemory;
        case EncodeRecord::BookEntry: return txt::kEncodeInBookEntry;
    }
    // Reached only for a value outside the named enumerators, for example one made by a cast; the
    // options text stands in for it.
    return txt::kEncodeInOptions;
}

int ProblemKey(EncodeProblem p) {
    switch (p) {
        case EncodeProblem::TooManyDigits: return txt::kEncodeTooManyDigits;
        case EncodeProblem::OutOfRange: return txt::kEncodeOutOfRange;
        case EncodeProblem::NotDecimal: return txt::kEncodeNotDecimal;
        case EncodeProblem::NotHex: return txt::kEncodeNotHex;
        case EncodeProblem::TwoByteCharacter: return txt::kEncodeTwoByteCharacter;
        case EncodeProblem::FewerDigitsThanLength: return txt::kEncodeFewerDigits;
    }
    // As for the records, a problem outside the enum falls back to the out-of-range text.
    return txt::kEncodeOutOfRange;
}

// Record bytes as the user can read them: control bytes (a NUL, say) as \xNN.
std::string Shown(const std::string& bytes, int codePage) {
    std::string printable;
    for (unsigned char b : bytes) {
        // Only ASCII control bytes are escaped. Bytes from 0x80 up pass through for AnsiToUtf8 to
        // convert through the code page.
        if (b < 0x20 || b == 0x7F) {
            char hex[8];
            // "\xFF" needs four characters and a NUL, so eight bytes leave room.
            std::snprintf(hex, sizeof hex, "\\x%02X", b);
            printable += hex;
        } else {
            printable.push_back(static_cast<char>(b));
        }
    }
    return AnsiToUtf8(printable, codePage);
}

}  // namespace

std::optional<EncodeFailure> TwoByteCharacterIn(EncodeRecord record, int entry, std::string field,
                                                const std::string& text, int codePage) {
    // Scans byte by byte. The reported character is the lead byte and the byte after it; substr
    // stops at the end, so a lead byte in the last place yields one byte.
    for (std::size_t i = 0; i < text.size(); ++i)
        if (IsLeadByte(static_cast<unsigned char>(text[i]), codePage))
            return BadCharacter(record, entry, std::move(field), EncodeProblem::TwoByteCharacter, text, text.substr(i, 2));
    return std::nullopt;
}

std::string EncodeFailureText(const EncodeFailure& f, const EncodeTextLookup& text, int codePage) {
    // With no lookup function, or an empty text, the key is shown as "[key]" so the message still
    // tells which text is missing.
    auto lookup = [&text](int key) {
        std::string t = text ? text(key) : std::string();
        return t.empty() ? "[" + std::to_string(key) + "]" : t;
    };
    // The place text is always given the entry number, even for single records where the entry is
    // 0; whether it appears depends on the language text.
    const std::string place = FillIn(lookup(PlaceKey(f.record)), {std::to_string(f.entry)});
    std::string problem;
    // The fill-ins depend on the problem. Digit problems pass the value and the limit, e.g. "255"
    // and 40. A range problem passes the value, low and high. Character problems pass the text and
    // the character through Shown.
    switch (f.problem) {
        case EncodeProblem::TooManyDigits:
        case EncodeProblem::FewerDigitsThanLength:
            problem = FillIn(lookup(ProblemKey(f.problem)), {f.value, std::to_string(f.high)});
            break;
        case EncodeProblem::OutOfRange:
            problem = FillIn(lookup(ProblemKey(f.problem)), {f.value, std::to_string(f.low), std::to_string(f.high)});
            break;
        case EncodeProblem::NotDecimal:
        case EncodeProblem::NotHex:
        case EncodeProblem::TwoByteCharacter:
            problem = FillIn(lookup(ProblemKey(f.problem)), {Shown(f.value, codePage), Shown(f.character, codePage)});
            break;
    }
    // The encoder's name is joined directly to "Error". The place, the field name and the problem
    // then fill the general failure text.
    return f.step + "Error\n" + FillIn(lookup(txt::kEncodeFailure), {place, f.field, problem});
}

}  // namespace pq
