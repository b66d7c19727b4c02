#pragma once
// The one place where ANSI code-page bytes (records, data files, the radio) and UTF-8
// text (everything shown) meet. Nothing else converts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pq {

inline constexpr int kCodePageChinese = 936;   // GBK, a Chinese (PRC) system
inline constexpr int kCodePageWestern = 1252;  // every other system

// 936 for the PRC locale identifier 0x0804, 1252 otherwise.
int DefaultCodePageForLcid(std::uint16_t lcid);
// True when this system can convert the code page.
bool CodePageSupported(int codePage);

// Bytes that do not decode, and characters the code page cannot hold, become '?'.
// An unsupported code page keeps ASCII and turns every other byte/character into '?'.
std::string AnsiToUtf8(std::string_view bytes, int codePage);
std::string Utf8ToAnsi(std::string_view text, int codePage);
// The text in one byte per character, or nullopt when a character needs two bytes or does
// not exist in the code page.
std::optional<std::string> Utf8ToSingleByteAnsi(std::string_view text, int codePage);

// True when the byte starts a two-byte character in that code page (GBK and the other East
// Asian double-byte code pages); never in single-byte code pages such as 1252.
bool IsLeadByte(unsigned char b, int codePage);
// True when one of the bytes starts a two-byte character in that code page: text that a
// radio showing one byte as one character cannot hold.
bool HasTwoByteCharacter(std::string_view bytes, int codePage);

// Length of the UTF-8 sequence a lead byte starts (1 for stray bytes).
std::size_t Utf8SequenceLength(unsigned char lead);
// The text cut after at most maxChars characters, never inside one.
std::string_view Utf8Prefix(std::string_view text, std::size_t maxChars);
// True when the bytes are well-formed UTF-8 (a file that is not is read in a code page).
bool IsUtf8(std::string_view bytes);

}  // namespace pq
