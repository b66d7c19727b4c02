#pragma once
// Texts looked up by key in the current language file ("\language\english.ini" or
// "\language\chinese.ini", sections "OTHER", "MSG", "OPTION"). A changed file or a language
// change shows at the next lookup. ReadLanguageText reads the file afresh; LanguageTexts
// reads it once and keeps it, with what it has looked up, while the language and the file's
// time and size stay the same, because a full redraw of the main window asks for a thousand
// texts.
//
// Returned texts are UTF-8. A file starting with a UTF-8 byte-order mark is read as UTF-8;
// any other file in its language's ANSI code page (936 Chinese, 1252 English).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/app_paths.h"
#include "base/app_settings.h"
#include "lang/builtin_texts.h"
#include "lang/fill_in.h"

namespace pq {

// Lookup buffers, terminating NUL included: texts are cut to one character less.
inline constexpr std::size_t kTextBufferChars = 255;
inline constexpr std::size_t kMsgBufferChars = 512;

// "\language\chinese.ini" for LanguageId 2, "\language\english.ini" otherwise.
std::string LanguageFileFor(std::int16_t languageId);
// Code page of a language file written without byte-order mark.
int LanguageFileCodePage(std::int16_t languageId);

// One lookup in one file: trimmed, cut to 254 characters (511 in section "MSG"),
// empty when the file, section or key is missing.
std::string ReadLanguageText(const std::filesystem::path& file, std::string_view section, std::string_view key,
                             int codePage);

// Lookups in the language that `settings` currently names. Holds references: both must
// outlive it.
class LanguageTexts {
public:
    LanguageTexts(const AppPaths& paths, const AppSettings& settings) : paths_(paths), settings_(settings) {}

    // Section "OTHER", key written as decimal text.
    std::string LanguageText(int key) const;
    // A named section ("MSG", "OPTION", ...).
    std::string SectionText(std::string_view section, std::string_view key) const;
    // A built-in text in the current language.
    std::string_view BuiltIn(BuiltInText id) const { return pq::BuiltIn(id, settings_.LanguageId); }

    std::filesystem::path File() const;
    std::int16_t LanguageId() const { return settings_.LanguageId; }

private:
    const AppPaths& paths_;
    const AppSettings& settings_;
    // Texts of cacheFile_ by "section\0key" (section in lower case).
    mutable std::string cacheLanguageFile_;   // settings_.LanguageFile that cacheFile_ stands for
    mutable std::filesystem::path cacheFile_;
    mutable std::filesystem::file_time_type cacheTime_{};
    mutable std::uintmax_t cacheSize_ = 0;
    mutable std::int16_t cacheLanguage_ = 0;
    mutable bool contentRead_ = false;
    mutable std::optional<std::string> content_;   // of cacheFile_; nullopt when it cannot be read
    mutable std::unordered_map<std::string, std::string> cache_;
};

}  // namespace pq
