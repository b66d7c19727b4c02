/*
 * Converts between code-page bytes and UTF-8 through iconv, naming each code page "CP" plus its
 * number. When iconv cannot open a converter, an ASCII-only fallback replaces non-ASCII input with
 * '?'. Converter owns one iconv descriptor, and its Run loop turns decode or mapping failures into
 * '?', with the caller choosing how many input bytes each failure consumes. The UTF-8 helpers
 * measure sequences by lead byte alone, and Utf8ToSingleByteAnsi uses them to detect characters
 * that did not become exactly one byte.
 */
#include "lang/codepage.h"

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace pq {

namespace {

// Code page 936 gives "CP936".
std::string IconvName(int codePage) { return "CP" + std::to_string(codePage); }

class Converter {
public:
    Converter(const std::string& to, const std::string& from) : cd_(::iconv_open(to.c_str(), from.c_str())) {}
    ~Converter() {
        // A descriptor that failed to open is (iconv_t)-1 and must not be closed.
        if (ok()) ::iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // skip(in, left) tells how many input bytes to drop after an undecodable or
    // unmappable character; that character becomes '?'.
    template <typename Skip>
    std::string Run(std::string_view input, Skip skip) {
        std::string out;
        out.reserve(input.size() * 2 + 8);
        char* in = const_cast<char*>(input.data());
        std::size_t inLeft = input.size();
        char buf[512];
        while (inLeft > 0) {
            char* o = buf;
            std::size_t oLeft = sizeof buf;
            // iconv advances in and shrinks inLeft past what it converted, so the output made so
            // far is appended even when the call fails.
            std::size_t r = ::iconv(cd_, &in, &inLeft, &o, &oLeft);
            out.append(buf, static_cast<std::size_t>(o - buf));
            if (r != static_cast<std::size_t>(-1)) continue;
            // E2BIG only means buf is full; it has been appended, so the loop resumes with an
            // empty buffer.
            if (errno == E2BIG) continue;
            // Any other failure stands for one bad or unmappable character, shown as a single '?'.
            out.push_back('?');
            if (errno == EINVAL) break;  // truncated sequence at the end
            std::size_t n = skip(in, inLeft);
            in += n;
            inLeft -= n;
            ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        // A final call with no input flushes any closing shift sequence of a stateful target
        // encoding.
        char* o = buf;
        std::size_t oLeft = sizeof buf;
        ::iconv(cd_, nullptr, nullptr, &o, &oLeft);
        out.append(buf, static_cast<std::size_t>(o - buf));
        return out;
    }

private:
    iconv_t cd_;
};

// This is the fallback when iconv lacks the code page. For UTF-8 input a whole sequence becomes
// one '?', so "é" (C3 A9) gives "?"; for ANSI input each high byte gives its own '?'. The min
// stops a truncated final sequence from stepping past the end.
std::string AsciiOnly(std::string_view s, bool utf8Input) {
    std::string out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            ++i;
        } else {
            out.push_back('?');
            i += utf8Input ? std::min(Utf8SequenceLength(c), s.size() - i) : 1;
        }
    }
    return out;
}

}  // namespace

// F0..F4 start four bytes, E0..EF three and C2..DF two. ASCII, continuation bytes, C0, C1 and
// F5..FF all count as 1.
std::size_t Utf8SequenceLength(unsigned char lead) {
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    return 1;
}

// The loop steps one whole sequence per character: "aé!" with maxChars 2 takes 'a' (1 byte) and
// 'é' (2 bytes) and returns the first 3 bytes. A sequence cut off by the end is clamped to the
// text.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxChars) {
    std::size_t pos = 0;
    for (std::size_t n = 0; n < maxChars && pos < text.size(); ++n)
        pos += std::min(Utf8SequenceLength(static_cast<unsigned char>(text[pos])), text.size() - pos);
    return text.substr(0, pos);
}

// The check rejects a byte of 0x80 or above that is not a valid lead, a sequence running past the
// end, and a missing 10xxxxxx continuation. Only lead ranges and continuation markers are checked.
bool IsUtf8(std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t n = Utf8SequenceLength(static_cast<unsigned char>(bytes[i]));
        if (n == 1 && static_cast<unsigned char>(bytes[i]) >= 0x80) return false;
        if (i + n > bytes.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

int DefaultCodePageForLcid(std::uint16_t lcid) { return lcid == 0x0804 ? kCodePageChinese : kCodePageWestern; }

// Support is probed by opening a converter from the code page to UTF-8; zero and negative numbers
// are refused without asking iconv.
bool CodePageSupported(int codePage) {
    if (codePage <= 0) return false;
    Converter c("UTF-8", IconvName(codePage));
    return c.ok();
}

std::string AnsiToUtf8(std::string_view bytes, int codePage) {
    Converter c("UTF-8", IconvName(codePage));
    if (!c.ok()) return AsciiOnly(bytes, false);
    // An undecodable byte is dropped alone, so each bad byte yields one '?'.
    return c.Run(bytes, [](const char*, std::size_t) { return std::size_t{1}; });
}

std::string Utf8ToAnsi(std::string_view text, int codePage) {
    Converter c(IconvName(codePage), "UTF-8");
    if (!c.ok()) return AsciiOnly(text, true);
    return c.Run(text, [](const char* in, std::size_t left) {
        // The lead byte and the continuation bytes that belong to it.
        std::size_t want = std::min(Utf8SequenceLength(static_cast<unsigned char>(in[0])), left);
        // Counting stops at the first non-continuation byte, so a broken sequence does not swallow
        // the next character: E4 41 drops only E4 and keeps 'A'.
        std::size_t n = 1;
        while (n < want && (static_cast<unsigned char>(in[n]) & 0xC0) == 0x80) ++n;
        return n;
    });
}

// In 932, leads are 81..9F and E0..FC; 936, 949 and 950 use 81..FE. Any other code page has none.
bool IsLeadByte(unsigned char b, int codePage) {
    switch (codePage) {
        case 932: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        case 936:
        case 949:
        case 950: return b >= 0x81 && b <= 0xFE;
        default: return false;
    }
}

std::optional<std::string> Utf8ToSingleByteAnsi(std::string_view text, int codePage) {
    // Characters are counted by lead-byte length, so "Aé" counts as 2, and a code page that holds
    // é in one byte returns 2 bytes.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); i += Utf8SequenceLength(static_cast<unsigned char>(text[i]))) ++characters;
    std::string bytes = Utf8ToAnsi(text, codePage);
    // A character the code page lacks came back as '?', one it holds in two bytes as two.
    if (bytes.size() != characters || std::count(bytes.begin(), bytes.end(), '?') != std::count(text.begin(), text.end(), '?'))
        return std::nullopt;
    return bytes;
}

// Every byte is scanned, so any byte in the lead range makes the result true, even as the second
// byte of a pair; 1252 never has one.
bool HasTwoByteCharacter(std::string_view bytes, int codePage) {
    for (unsigned char b : bytes)
        if (IsLeadByte(b, codePage)) return true;
    return false;
}

}  // namespace pq
