/*
 * Builds the report's texts for English and Chinese and picks one set by language id; it also
 * gives the default section selection. Make pairs every English text with its Chinese counterpart,
 * and PrintTexts builds both sets once, on its first call.
 */
#include "print/report_texts.h"

namespace pq {

namespace {

ReportTexts Make(bool chinese) {
    // Picks one of the two UTF-8 literals by the flag, so each text is written once beside its
    // translation.
    auto s = [chinese](const char* english, const char* zh) { return QString::fromUtf8(chinese ? zh : english); };
    ReportTexts t;
    t.selectAll = s("Select &All", "选择所有(&A)");
    t.clearAll = s("&Clear All", "清除所有(&C)");
    t.setup = s("&Set", "设置(&S)");
    t.ok = s("&OK", "确定(&O)");
    t.cancel = s("&Cancel", "取消(&C)");
    // Ordered as ReportSection 0..8; section 9 (Alert) has no entry here.
    t.sections = {s("Channel Infomation", "UHF信道信息"),
                  s("VHF Channel Infomation", "VHF信道信息"),
                  s("Radio Channel Infomation", "Radio信道信息"),
                  s("Option", "功能设定"),
                  s("DTMF", "DTMF"),
                  s("2Tone", "2Tone"),
                  s("5Tone", "5Tone"),
                  s("Communication Book", "通信簿"),
                  s("Embedded Message", "嵌入信息")};
    t.title = s("PQ_604ZND Radio Programming Information", "PQ_604ZND 对讲机编程信息");
    t.modelType = s("Model Type", "机型类型");
    t.frequency = s("Frequency", "频率");
    t.fileName = s("File Name", "文件名");
    t.nothingSelected = s("Please select printing items.", "请选择打印项目。");
    t.off = s("OFF", "关");
    t.on = s("ON", "开");
    return t;
}

}  // namespace

ReportSections AllReportSections() {
    ReportSections all{};
    all.fill(true);
    // Sections 1 and 2 print nothing, so "all" leaves them out: 8 of the 10 flags are true.
    all[static_cast<int>(ReportSection::VhfChannels)] = false;
    all[static_cast<int>(ReportSection::RadioChannels)] = false;
    return all;
}

const ReportTexts& PrintTexts(int languageId) {
    // Function-local statics are built once, on the first call, so the returned reference stays
    // valid for the rest of the program.
    static const ReportTexts english = Make(false), chinese = Make(true);
    // Only id 2 selects Chinese; 0, 1 or any other value gives English.
    return languageId == 2 ? chinese : english;
}

}  // namespace pq
