/*
 * Holds the tool's own messages as English and Chinese pattern pairs and fills a pattern's {1} and
 * {2} slots with the caller's values; a lookup by id picks the pattern for the language.
 */
#include "cli_texts.h"

namespace pq::cli {

namespace {

struct Pair {
    CliText id;
    const char* english;
    const char* chinese;
};

constexpr Pair kTexts[] = {
    {CliText::UnknownCommand, "unknown command \"{1}\"", "未知命令“{1}”"},
    {CliText::UnknownOption, "unknown option {1}", "未知选项 {1}"},
    {CliText::MissingValue, "option {1} needs a value", "选项 {1} 需要一个值"},
    {CliText::BadValue, "option {1}: \"{2}\" is not a valid value", "选项 {1}：“{2}”不是有效的值"},
    {CliText::NotForCommand, "option {1} does not apply to {2}", "选项 {1} 不适用于 {2}"},
    {CliText::WrongArguments, "wrong number of file arguments for {1}", "{1} 的文件参数数目不对"},
    {CliText::NoPort, "no radio given: use --port PORT or --virtual FILE", "未指定对讲机：请用 --port 端口 或 --virtual 文件"},
    {CliText::TwoPorts, "give either --port or --virtual, not both", "--port 与 --virtual 只能给一个"},
    {CliText::RadioOptionNeedsVirtual, "option {1} only applies to the virtual radio (--virtual)",
     "选项 {1} 只适用于虚拟对讲机（--virtual）"},
    {CliText::NotDataFile, "{1}: a data file name must end in .dat", "{1}：数据文件名必须以 .dat 结尾"},
    {CliText::SeeHelp, "see \"{1}\"", "请看“{1}”"},
    {CliText::CannotRead, "cannot read {1}", "无法读取 {1}"},
    {CliText::CannotReadWhy, "cannot read {1}: {2}", "无法读取 {1}：{2}"},
    {CliText::CannotWrite, "cannot write {1}", "无法写入 {1}"},
    {CliText::NotImage, "{1} is not a radio image (16384 bytes)", "{1} 不是对讲机映像（16384 字节）"},
    {CliText::NotMemoryFile, "{1} exists but is not a radio memory file (16384 bytes); it was left alone",
     "{1} 已存在，但不是对讲机存储文件（16384 字节）；未改动"},
    {CliText::PtyFailed, "cannot create the pseudo-terminal: {1}", "无法创建伪终端：{1}"},
    {CliText::Retrying, "Retrying ({1} more retries allowed).", "重试（还可重试 {1} 次）。"},
    {CliText::BackupSaved, "Radio memory saved to {1}.", "对讲机存储已保存到 {1}。"},
    {CliText::VerifyOk, "Verified: the radio holds all {1} bytes written.", "校验通过：对讲机存有写入的全部 {1} 个字节。"},
    {CliText::ChangesWritten, "Wrote the blocks that differed from the radio: {1}; {2} bytes not sent.",
     "已写入与对讲机不同的数据块：{1}；少发送 {2} 个字节。"},
    {CliText::CannotPrint, "cannot write to standard output: {1}", "无法写到标准输出：{1}"},
    {CliText::SameFile, "{1} and {2} are the same file; nothing was done", "{1} 与 {2} 是同一个文件；未做任何操作"},
    {CliText::NeedsOption, "{1} needs {2}", "{1} 需要 {2}"},
    {CliText::OneOperation, "{1} needs exactly one of {2}", "{1} 需要且只能有 {2} 之一"},
    {CliText::OnlyWith, "option {1} only goes with {2}", "选项 {1} 只能与 {2} 一起使用"},
    {CliText::PairNotStream,
     "a data file pair (.dat and .fre) cannot be standard input or output (-); name the .dat file",
     "数据文件对（.dat 和 .fre）不能是标准输入或标准输出（-）；请给出 .dat 文件名"},
};

}  // namespace

std::string Text(CliText id, std::int16_t languageId, std::string_view first, std::string_view second) {
    std::string_view pattern;
    // A linear scan of the table; languageId 2 picks the Chinese pattern and every other id the
    // English one. An id missing from the table leaves the pattern empty, so the result is an
    // empty string.
    for (const auto& t : kTexts)
        if (t.id == id) pattern = languageId == 2 ? t.chinese : t.english;
    std::string s;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // substr near the end returns fewer than three characters, so nothing matches past the
        // last full slot. Example: "option {1} needs a value" with first "--port" gives "option
        // --port needs a value".
        if (pattern.substr(i, 3) == "{1}" || pattern.substr(i, 3) == "{2}") {
            s += pattern[i + 1] == '1' ? first : second;
            // Skips the slot's digit and brace; the inserted value is not scanned again, so braces
            // inside it are copied as they are.
            i += 2;
        } else {
            // Every other byte is copied singly, which keeps the Chinese patterns' UTF-8 sequences
            // intact, since the slot characters are ASCII.
            s += pattern[i];
        }
    }
    return s;
}

}  // namespace pq::cli
