/*
 * Turns every entry of lang/text_keys.def into a table row and maps each section to its name.
 */
#include "lang/text_keys.h"

namespace pq {

namespace {

// #key writes a number key as its decimal text, the form LanguageText looks up.
#define PQ_TEXT_KEY(section, key, name, use) {TextSection::section, #key, #name, use},
constexpr TextKeyInfo kKeys[] = {
#include "lang/text_keys.def"
};
#undef PQ_TEXT_KEY

}  // namespace

std::span<const TextKeyInfo> AllTextKeys() { return kKeys; }

std::string_view SectionName(TextSection section) {
    switch (section) {
        case TextSection::Other: return txt::kOtherSection;
        case TextSection::Msg: return txt::msg::kSection;
        case TextSection::Option: return txt::option::kSection;
    }
    return txt::kOtherSection;
}

}  // namespace pq
