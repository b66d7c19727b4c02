/*
 * Stores every built-in message and caption as an English and Chinese pair, indexed by
 * BuiltInText.
 */
#include "lang/builtin_texts.h"

#include <array>
#include <utility>

namespace pq {

namespace {

// Wording and punctuation are as the radio's users know them; keep them exactly.
constexpr std::array<std::pair<std::string_view, std::string_view>, 19> kTexts{{
    {"Read data from radio", "从对讲机读取数据"},
    {"Write data to radio", "向对讲机写入数据"},
    {"Completion percentage:", "完成进度:"},
    {"Read data from radio.\r\nDo you wish continue?", "从对讲机读取数据。\r\n是否继续？"},
    {"Write data to radio.\r\nDo you wish continue?", "向对讲机写入数据。\r\n是否继续？"},
    {"Model type is wrong. Overwrite?", "机型类型错误。"},
    {"Radio is killed,can't be written!", "对讲机被遥毙，不能写入！"},
    {"Radio is fainted,can't be written!", "对讲机被遥晕，不能写入！"},
    {"Version is wrong. Overwrite?", "版本错误。"},
    {"Frequencys is wrong!", "频段类型错误！"},
    {"All data will be reset.", "所有数据将被重置。"},
    {"file error.", "文件错误。"},
    {"file will be Overwrite,Continue?", "文件将被覆盖，是否继续？"},
    {"File has been modify,save it now?", "当前文件已被修改，是否现在保存？"},
    {"Data File", "数据文件"},
    {"Frequency data will be cleared.", "频率数据将被清除。"},
    {"Warning", "警告"},
    {"&Close", "关闭(&C)"},
    {"&Help", "帮助(&H)"},
}};

// Rows must follow the enum's order. If the enum and the table differ in count, the build stops
// here.
static_assert(kTexts.size() == static_cast<std::size_t>(BuiltInText::Help) + 1);

}  // namespace

std::string_view BuiltIn(BuiltInText id, std::int16_t languageId) {
    // The enum value is the row index, so ReadCaption is row 0 and Help is row 18.
    const auto& pair = kTexts[static_cast<std::size_t>(id)];
    // Only 2 selects Chinese; 0, 1 or any other value, even an unknown one, gives English.
    return languageId == 2 ? pair.second : pair.first;
}

}  // namespace pq
