#pragma once
// Every key the program looks up in the language files, in one list. The shipped files
// must hold a text for each (a test checks it); add a key here before using it.
#include <span>
#include <string_view>

namespace pq {

enum class TextSection { Other, Msg, Option };

struct TextKeyInfo {
    TextSection section;
    std::string_view key;
    std::string_view use;  // where the text appears
};

std::span<const TextKeyInfo> AllTextKeys();
// "OTHER", "MSG", "OPTION"
std::string_view SectionName(TextSection section);

}  // namespace pq
