#pragma once
// The report's own texts in both languages: the selection dialog's captions, the page
// header and the words a check box prints.
#include <QString>
#include <array>

namespace pq {

// The sections by the selection dialog's check boxes Check1(0..9).
enum class ReportSection {
    Channels = 0,
    VhfChannels = 1,    // shown nowhere, prints nothing
    RadioChannels = 2,  // shown nowhere, prints nothing
    Options = 3,
    Dtmf = 4,
    TwoTone = 5,
    FiveTone = 6,
    CommBook = 7,
    EmbeddedMessage = 8,
    Alert = 9,
};
inline constexpr int kReportSectionCount = 10;
using ReportSections = std::array<bool, kReportSectionCount>;

// Every section that prints something.
ReportSections AllReportSections();

struct ReportTexts {
    QString selectAll, clearAll, setup, ok, cancel;
    // Check1(0..8); Check1(9) is the alert dialog's language text.
    std::array<QString, 9> sections;
    QString title, modelType, frequency, fileName;
    QString nothingSelected;
    QString off, on;
};

// The texts of language `languageId` (2 Chinese, anything else English).
const ReportTexts& PrintTexts(int languageId);

}  // namespace pq
