/*
 * Returns the fixed text of each session message: the Chinese wording when languageId is 2, the
 * English wording for any other id.
 */
#include "link/session_texts.h"

namespace pq {

std::string BuiltInSessionText(SessionText text, int languageId) {
    const bool zh = languageId == 2;
    switch (text) {
        case SessionText::ReadQuestion:
            return zh ? "从对讲机读取数据。\r\n是否继续？" : "Read data from radio.\r\nDo you wish continue?";
        case SessionText::WriteQuestion:
            return zh ? "向对讲机写入数据。\r\n是否继续？" : "Write data to radio.\r\nDo you wish continue?";
        case SessionText::WrongModel: return zh ? "机型类型错误。" : "Model type is wrong. Overwrite?";
        case SessionText::WrongBand: return zh ? "频段类型错误！" : "Frequencys is wrong!";
        case SessionText::RadioKilled: return zh ? "对讲机被遥毙，不能写入！" : "Radio is killed,can't be written!";
        case SessionText::RadioStunned: return zh ? "对讲机被遥晕，不能写入！" : "Radio is fainted,can't be written!";
    }
    // Reached only for a value outside the enumeration, which then yields an empty string.
    return {};
}

}  // namespace pq
