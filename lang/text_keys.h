#pragma once
// The language keys the program uses, listed once in lang/text_keys.def: named constants
// for the code and the whole list (AllTextKeys) for checking the shipped files.
//   LanguageText(txt::kReadCompleted)
//   SectionText(txt::msg::kSection, txt::msg::kSaveModifiedQuestion)
//   SectionText(txt::option::kSection, txt::option::kTwoToneDialogCaption)
// A value list laid out in key order is read as base + position (txt::kExtraDisplayOff + v).
#include <span>
#include <string_view>

namespace pq {

namespace txt {

inline constexpr char kOtherSection[] = "OTHER";
namespace msg {
inline constexpr char kSection[] = "MSG";
}
namespace option {
inline constexpr char kSection[] = "OPTION";
}

// Character arrays rather than string_view, so they pass to std::string and
// std::string_view parameters alike.
#define PQ_TEXT_KEY(section, key, name, use) PQ_TEXT_KEY_##section(key, name)
#define PQ_TEXT_KEY_Other(key, name) inline constexpr int k##name = key;
#define PQ_TEXT_KEY_Msg(key, name) namespace msg { inline constexpr char k##name[] = #key; }
#define PQ_TEXT_KEY_Option(key, name) namespace option { inline constexpr char k##name[] = #key; }
#include "lang/text_keys.def"
#undef PQ_TEXT_KEY_Option
#undef PQ_TEXT_KEY_Msg
#undef PQ_TEXT_KEY_Other
#undef PQ_TEXT_KEY

}  // namespace txt

enum class TextSection { Other, Msg, Option };

struct TextKeyInfo {
    TextSection section;
    std::string_view key;   // as written in the file
    std::string_view name;  // the constant's name without its "k"
    std::string_view use;   // where the text appears
};

std::span<const TextKeyInfo> AllTextKeys();
// "OTHER", "MSG", "OPTION"
std::string_view SectionName(TextSection section);

}  // namespace pq
