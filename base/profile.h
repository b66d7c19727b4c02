#pragma once
// Private-profile (INI) files as the settings and language files use them.
//
// Sections and keys match without regard to ASCII case; values are trimmed of spaces
// and tabs; a missing file, section or key gives the caller's default. The first
// section of a name, and in it the first key of a name, is the one read and written.
// Lines starting with ';' are comments. A UTF-8 byte-order mark at the start is skipped.
// Values are raw bytes: converting them to text is the caller's business.
//
// Writing changes only what it must: the value of an existing key is replaced in its
// own line, a missing key is added at the end of its section, a missing section at the
// end of the file, and a missing file is created. Every other byte stays as it was.
// Existing debian INI libraries either cannot write or rewrite the whole file on save,
// which is why this is done here.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pq {

// On the text of a whole file.
std::optional<std::string> ProfileGet(std::string_view content, std::string_view section, std::string_view key);
// The updated text; nullopt when the section, key or value cannot be written as one
// line (empty key, '=' in a key, ']' in a section, a line break anywhere).
std::optional<std::string> ProfileSet(std::string_view content, std::string_view section, std::string_view key,
                                      std::string_view value);
// The keys of the first section of that name, in file order.
std::vector<std::string> ProfileKeys(std::string_view content, std::string_view section);

// On files. A file that cannot be read counts as missing.
std::string ReadProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                              std::string_view defaultValue = {});
// False when the file cannot be written or the arguments are refused; the file is
// replaced in one step, so a failed write leaves it as it was.
bool WriteProfileString(const std::filesystem::path& file, std::string_view section, std::string_view key,
                        std::string_view value);

// Spaces and tabs (and a stray CR) removed at both ends, as values are read.
std::string_view TrimProfileValue(std::string_view s);

// Profile values as the settings file holds them: "1"/"0", "True"/"False" (any case) or
// any number (nonzero is true).
std::optional<bool> ParseProfileBool(std::string_view text);
// A decimal number with "." as separator, blanks around it allowed; nullopt otherwise.
std::optional<double> ParseProfileNumber(std::string_view text);
// A number, rounded half to even; nullopt when not a number or outside int16.
std::optional<std::int16_t> ParseProfileInt16(std::string_view text);

// Whole file as bytes; nullopt when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::filesystem::path& file);

}  // namespace pq
