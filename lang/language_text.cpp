/*
 * Looks texts up in language INI content: TextIn finds one key, turns ANSI text into UTF-8 unless
 * the content opens with a UTF-8 byte-order mark, and cuts it to the lookup buffer size.
 * ReadLanguageText reads the file on every call. LanguageTexts::SectionText keeps the file's bytes
 * and a map of texts already found. It drops both when the language file setting, the language, or
 * the file's time or size changes, or when the file cannot be examined.
 */
#include "lang/language_text.h"

#include "base/profile.h"
#include "lang/codepage.h"
#include "lang/text_keys.h"

namespace pq {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

// OR-ing 0x20 lowers ASCII capitals, so "MSG", "Msg" and "msg" all match.
bool IsMsgSection(std::string_view section) {
    return section.size() == 3 && (section[0] | 0x20) == 'm' && (section[1] | 0x20) == 's' &&
           (section[2] | 0x20) == 'g';
}

}  // namespace

std::string LanguageFileFor(std::int16_t languageId) {
    return languageId == 2 ? "\\language\\chinese.ini" : "\\language\\english.ini";
}

int LanguageFileCodePage(std::int16_t languageId) { return languageId == 2 ? kCodePageChinese : kCodePageWestern; }

namespace {

std::string TextIn(const std::optional<std::string>& content, std::string_view section, std::string_view key,
                   int codePage) {
    if (!content) return {};
    auto raw = ProfileGet(*content, section, key);
    if (!raw || raw->empty()) return {};
    bool utf8 = std::string_view(*content).substr(0, kBom.size()) == kBom;
    std::string text = utf8 ? std::move(*raw) : AnsiToUtf8(*raw, codePage);
    // One below the buffer size leaves room for the NUL: the limit is 254, or 511 for "MSG".
    std::size_t limit = (IsMsgSection(section) ? kMsgBufferChars : kTextBufferChars) - 1;
    return std::string(Utf8Prefix(text, limit));
}

}  // namespace

std::string ReadLanguageText(const std::filesystem::path& file, std::string_view section, std::string_view key,
                             int codePage) {
    return TextIn(ReadFileBytes(file), section, key, codePage);
}

std::filesystem::path LanguageTexts::File() const { return paths_.ReadOnly(settings_.LanguageFile); }

std::string LanguageTexts::LanguageText(int key) const { return SectionText(txt::kOtherSection, std::to_string(key)); }

std::string LanguageTexts::SectionText(std::string_view section, std::string_view key) const {
    // An empty cacheFile_ marks the first call; the path is worked out again only when the setting
    // names another file.
    if (cacheFile_.empty() || settings_.LanguageFile != cacheLanguageFile_) {
        cache_.clear();
        contentRead_ = false;
        cacheLanguageFile_ = settings_.LanguageFile;
        cacheFile_ = File();
    }
    const std::filesystem::path& file = cacheFile_;
    std::error_code timeError, sizeError;
    const auto time = std::filesystem::last_write_time(file, timeError);
    const auto size = std::filesystem::file_size(file, sizeError);
    // No texts from a file that is missing or no regular file (a pipe would block).
    if (timeError || sizeError) {
        cache_.clear();
        contentRead_ = false;
        return {};
    }
    // Time and size stand in for the content; the language counts too because it picks the code
    // page TextIn uses.
    if (!contentRead_ || time != cacheTime_ || size != cacheSize_ || settings_.LanguageId != cacheLanguage_) {
        cache_.clear();
        content_ = ReadFileBytes(file);
        contentRead_ = true;
        cacheTime_ = time;
        cacheSize_ = size;
        cacheLanguage_ = settings_.LanguageId;
    }
    std::string id;
    id.reserve(section.size() + key.size() + 1);
    // Only the section is lowered, so its case never splits entries; the NUL keeps "ab"+"c" apart
    // from "a"+"bc".
    for (char c : section) id += static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    id += '\0';
    id += key;
    auto it = cache_.find(id);
    if (it == cache_.end())
        it = cache_.emplace(std::move(id), TextIn(content_, section, key, LanguageFileCodePage(cacheLanguage_))).first;
    return it->second;
}

std::string FillIn(std::string pattern, const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const std::size_t k = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (k < args.size()) {
                out += args[k];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace pq
