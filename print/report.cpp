/*
 * Draws the configuration report on any paged paint device. For each section, ReportWriter builds
 * the matching editing dialog without a parent and without showing it. It reads the dialog's Rows
 * (label and value pairs) or its grids and places the texts at fractions of the page width on a
 * ReportCanvas. DrawReport runs the ticked sections in a fixed order, stops drawing once the
 * canvas has failed and records the pages each section took. ReportPdfBytes draws the same report
 * through a QPdfWriter into memory, and WriteReportPdf stores those bytes with an atomic file
 * write.
 */
#include "print/report.h"

#include <QBuffer>
#include <QGroupBox>
#include <QLabel>
#include <QPdfWriter>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <memory>

#include "base/atomic_file.h"
#include "lang/text_keys.h"
#include "link/gui/frm_emg.h"
#include "model/channel.h"
#include "print/report_canvas.h"
#include "ui/dialogs/frm_2tone.h"
#include "ui/dialogs/frm_5tone.h"
#include "ui/dialogs/frm_alert.h"
#include "ui/dialogs/frm_ch_edit.h"
#include "ui/dialogs/frm_commu_book.h"
#include "ui/dialogs/frm_dtmf.h"
#include "ui/dialogs/frm_option.h"
#include "ui/kit/form_texts.h"
#include "ui/text/channel_rows.h"

namespace pq {

namespace {

// Draws the sections; each reads its dialog built hidden.
class ReportWriter {
public:
    // Holds references only, so the canvas and the job must outlive the writer.
    ReportWriter(ReportCanvas& canvas, const ReportJob& job)
        : c_(canvas), job_(job), env_(job.env), t_(PrintTexts(job.env.settings.LanguageId)) {}

    void Channels();
    void Options();
    void Dtmf();
    void TwoTone();
    void FiveTone();
    void CommBook();
    void EmbeddedMessage();
    void Alert();

private:
    QString T(int key) const { return env_.texts.T(key); }
    // Check box rows print the report language's on or off text. Other rows print their value
    // text.
    QString Value(const ReportRow& r) const { return r.checked ? (*r.checked ? t_.on : t_.off) : r.value; }
    // The row of control `name` as a label at `labelX` and its value at `valueX`.
    void AddPair(std::vector<ReportItem>& items, const ReportRows& rows, const QString& name, double labelX,
                 double valueX) const {
        // A control not found adds nothing, so the line may be empty or hold only its right-hand
        // pair.
        if (const ReportRow* r = FindRow(rows, name)) {
            items.push_back({labelX, r->label});
            items.push_back({valueX, Value(*r)});
        }
    }
    // The line is written even when the control is missing, which leaves an empty line.
    void PairRow(const ReportRows& rows, const QString& name, double labelX, double valueX) {
        std::vector<ReportItem> items;
        AddPair(items, rows, name, labelX, valueX);
        c_.Row(items);
    }
    // Two pairs on one line, at 10 / 35 and 55 / 75.
    void TwoPairs(const ReportRows& rows, const QString& left, const QString& right) {
        std::vector<ReportItem> items;
        AddPair(items, rows, left, 0.10, 0.35);
        if (!right.isEmpty()) AddPair(items, rows, right, 0.55, 0.75);
        c_.Row(items);
    }
    // Every row of the dialog in its order, the value at the place `valueX` gives.
    template <class Place>
    void EachRow(const ReportRows& rows, Place place) {
        for (const ReportRow& r : rows) {
            // A negative value position marks a label-only line, such as a frame's heading.
            const auto [labelX, valueX] = place(r);
            if (valueX < 0) c_.Row(labelX, r.label);
            else c_.Row({{labelX, r.label}, {valueX, Value(r)}});
        }
    }

    ReportCanvas& c_;
    const ReportJob& job_;
    const DialogEnv& env_;
    const ReportTexts& t_;
};

QString Name(const char* name, int index) { return ArrayName(name, index); }

void ReportWriter::Options() {
    FrmOption d(env_, nullptr);
    c_.StartSection(d.windowTitle());
    EachRow(d.Rows(), [](const ReportRow& r) {
        // Text1 has its value at 0.35. Check boxes have theirs at 0.55 and all other rows at 0.50.
        if (r.control == QLatin1String("Text1")) return std::pair(0.10, 0.35);
        return std::pair(0.10, r.checked ? 0.55 : 0.50);
    });
    c_.EndSection();
}

void ReportWriter::Dtmf() {
    FrmDTMF d(env_, nullptr);
    c_.StartSection(d.windowTitle());
    EachRow(d.Rows(), [](const ReportRow& r) {
        return std::pair(0.10, r.control.startsWith(QLatin1String("Text2(")) ? 0.35 : 0.50);
    });
    c_.EndSection();
}

void ReportWriter::TwoTone() {
    Frm2Tone d(env_, nullptr);
    const ReportRows rows = d.Rows();
    c_.StartSection(d.windowTitle());
    // The second tab's heading and controls come first, then the first tab's.
    c_.Row(0.05, d.SSTab1->tabText(1));
    TwoPairs(rows, Name("Combo2", 0), Name("Combo2", 1));
    TwoPairs(rows, Name("Text2", 0), Name("Text2", 1));
    TwoPairs(rows, Name("Text2", 2), Name("Text2", 3));
    c_.EmptyLine();
    c_.Row(0.05, d.SSTab1->tabText(0));
    TwoPairs(rows, Name("Combo1", 0), Name("Combo1", 1));
    TwoPairs(rows, Name("Combo1", 2), Name("Combo1", 3));
    TwoPairs(rows, Name("Combo1", 4), QStringLiteral("Check1"));
    // The code table, two entries to a line.
    const std::vector<QStringList> table = d.CodeTableRows();
    // Column offsets of the left and right entry on a line. QStringList::value gives an empty text
    // for a missing column.
    constexpr double kLeft[4] = {0.10, 0.13, 0.20, 0.27}, kRight[4] = {0.55, 0.58, 0.65, 0.72};
    // With 32 entries this makes 16 lines. An odd count leaves the last line with only a left
    // entry.
    for (std::size_t i = 0; i < table.size(); i += 2) {
        std::vector<ReportItem> items;
        for (std::size_t k = i; k < std::min(i + 2, table.size()); ++k)
            for (int col = 0; col < 4; ++col) items.push_back({(k == i ? kLeft : kRight)[col], table[k].value(col)});
        c_.Row(items);
    }
    c_.EndSection();
}

void ReportWriter::FiveTone() {
    Frm5Tone d(env_, nullptr);
    const ReportRows rows = d.Rows();
    // Pages after the first one of this section show the report's section name instead of the
    // window title.
    c_.StartSection(d.windowTitle(), t_.sections[static_cast<int>(ReportSection::FiveTone)]);
    // Own ID and its timings; the pause digit list is not printed.
    TwoPairs(rows, QStringLiteral("Text2"), Name("Combo1", 1));
    // The pairs are (2,3), (4,5), (6,7) and (8,9).
    for (int i = 2; i <= 8; i += 2) TwoPairs(rows, Name("Combo1", i), Name("Combo1", i + 1));
    PairRow(rows, QStringLiteral("Check1"), 0.10, 0.35);

    // Info codes.
    constexpr double kInfoX[5] = {0.10, 0.25, 0.40, 0.60, 0.80};
    // Five columns: Label3 over the first column and the four Label4 texts over the rest, matched
    // to kInfoX.
    std::vector<ReportItem> heading = {{kInfoX[0], d.Label3->text()}};
    for (int k = 0; k < 4; ++k) heading.push_back({kInfoX[k + 1], d.Label4[k]->text()});
    c_.Row(heading);
    for (const QStringList& info : d.InfoCodeRows()) {
        std::vector<ReportItem> items;
        for (int k = 0; k < 5; ++k) items.push_back({kInfoX[k], info.value(k)});
        c_.Row(items);
    }

    // PTT-ID codes.
    c_.Row({{0.35, d.HeaderText(2)}, {0.65, d.HeaderText(3)}, {0.80, d.HeaderText(4)}});
    // One line for each of the two frames. A control that is not found prints as an empty text.
    for (int i = 0; i < 2; ++i) {
        auto value = [&](const char* name) {
            const ReportRow* r = FindRow(rows, Name(name, i));
            return r ? r->value : QString();
        };
        c_.Row({{0.10, d.Frame1[i]->title()}, {0.35, value("Text4")}, {0.65, value("Combo4")}, {0.80, value("Combo5")}});
    }

    // The code list; a page it continues on repeats its heading.
    constexpr double kListX[5] = {0.10, 0.15, 0.55, 0.70, 0.92};
    // Header column 1 is skipped, so the five list columns carry the headers 0, 2, 3, 4 and 5.
    const int headingColumns[5] = {0, 2, 3, 4, 5};
    std::vector<ReportItem> listHeading;
    for (int k = 0; k < 5; ++k) listHeading.push_back({kListX[k], d.HeaderText(headingColumns[k])});
    c_.EmptyLine();
    // At least the heading and one code stay together. StartSection has cleared any repeat, so a
    // break here repeats nothing.
    c_.KeepTogether(2);
    c_.Row(listHeading);
    // Set after the heading is drawn, so the first page does not show it twice. The heading is
    // copied into the closure, because the canvas keeps the closure.
    c_.SetRepeat([this, listHeading] { c_.Row(listHeading); });
    for (const QStringList& code : d.CodeListRows()) {
        std::vector<ReportItem> items;
        for (int k = 0; k < 5; ++k) items.push_back({kListX[k], code.value(k)});
        c_.Row(items);
    }
    c_.EndSection();
}

void ReportWriter::CommBook() {
    FrmCommuBook d(env_, nullptr);
    // Rows are the cells, ID then name, entry by entry.
    const ReportRows cells = d.Rows();
    c_.StartSection(t_.sections[static_cast<int>(ReportSection::CommBook)]);
    // Three groups side by side, each with a number, an ID and a name column.
    constexpr double kGroupX[3] = {0.10, 0.38, 0.66};
    constexpr double kIdOffset = 0.08, kNameOffset = 0.18;
    std::vector<ReportItem> heading;
    for (double x : kGroupX)
        heading.insert(heading.end(), {{x, T(txt::kNumberColumn)},
                                       {x + kIdOffset, QStringLiteral("Call ID")},
                                       {x + kNameOffset, QStringLiteral("Name")}});
    c_.Row(heading);
    c_.SetRepeat([this, heading] { c_.Row(heading); });
    constexpr int kLines = 50;
    // Every entry has two cells, its ID and then its name.
    const int entries = static_cast<int>(cells.size() / 2);
    for (int i = 0; i < kLines; ++i) {
        std::vector<ReportItem> items;
        for (int g = 0; g < 3; ++g) {
            // Line i shows entries i, i + 50 and i + 100, so at most 150 entries are laid out.
            const int e = i + g * kLines;
            // Later groups only hold higher indexes, so the rest of the line stays empty.
            if (e >= entries) break;
            items.insert(items.end(), {{kGroupX[g], d.MSFlexGrid1->item(e, 0)->text()},
                                       {kGroupX[g] + kIdOffset, cells[2 * e].value},
                                       {kGroupX[g] + kNameOffset, cells[2 * e + 1].value}});
        }
        // All 50 lines are written even when there are fewer entries. The lines without entries
        // are empty.
        c_.Row(items);
    }
    c_.EndSection();
}

void ReportWriter::EmbeddedMessage() {
    FrmEMG d(env_, nullptr);
    // The dialog is filled from the job's identity record before its rows are read.
    d.ShowByData(job_.identity);
    c_.StartSection(t_.sections[static_cast<int>(ReportSection::EmbeddedMessage)]);
    EachRow(d.Rows(), [](const ReportRow&) { return std::pair(0.10, 0.35); });
    c_.EndSection();
}

void ReportWriter::Alert() {
    FrmAlert d(env_, nullptr);
    c_.StartSection(d.windowTitle());
    EachRow(d.Rows(), [](const ReportRow& r) {
        // Frame1 is a heading without a value. Combo1 rows sit at 0.10 and 0.45, and the others
        // are indented to 0.15 and 0.50.
        if (r.control == QLatin1String("Frame1")) return std::pair(0.10, -1.0);
        if (r.control.startsWith(QLatin1String("Combo1("))) return std::pair(0.10, 0.45);
        return std::pair(0.15, 0.50);
    });
    c_.EndSection();
}

void ReportWriter::Channels() {
    // Each number once, ascending; a damaged table's second record of a number is not shown
    // by the dialog either.
    const ChannelTable& table = env_.doc.Working().Channels;
    std::vector<int> numbers;
    for (int i = 0; i < UsedPlaces(table); ++i) numbers.push_back(table.Records[i].ChannelNo);
    std::sort(numbers.begin(), numbers.end());
    // Channel numbers 5, 2, 5 become 2, 5.
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());

    c_.StartSection(T(txt::kReportChannelTitle));
    // One hidden channel dialog for the whole section, loaded with each channel in turn.
    std::unique_ptr<FrmCHEdit> dialog;
    // Only built when there is a channel. An empty table runs no loop iteration, so the null
    // pointer is never used.
    if (!numbers.empty()) dialog = std::make_unique<FrmCHEdit>(env_, nullptr, numbers.front());
    constexpr int kPerPage = 5;
    int onPage = 0;
    for (int no : numbers) {
        dialog->LoadChannel(no);
        const ReportRows rows = dialog->Rows();
        // After five blocks the next block always starts a new page.
        if (onPage == kPerPage) {
            c_.ContinueOnNewPage();
            onPage = 0;
        }
        // A block stays on one page; on small paper fewer than five share a page.
        const int page = c_.PageNumber();
        // A block needs its title line plus half its rows rounded up. Nine rows give 1 + 5 = 6
        // lines. If KeepTogether broke the page, the count starts again.
        c_.KeepTogether(1 + static_cast<int>(rows.size() + 1) / 2);
        if (c_.PageNumber() != page) onPage = 0;
        c_.Row(0.05, T(txt::kChannel) + QLatin1Char(' ') +
                         QString::fromStdString(ChannelNoText(no)));
        // The dialog's rows in pairs: left at 10 / 30, right at 55 / 75.
        for (std::size_t i = 0; i < rows.size(); i += 2) {
            std::vector<ReportItem> items = {{0.10, rows[i].label}, {0.30, Value(rows[i])}};
            // An odd row count leaves the last line with only a left pair.
            if (i + 1 < rows.size()) items.insert(items.end(), {{0.55, rows[i + 1].label}, {0.75, Value(rows[i + 1])}});
            c_.Row(items);
        }
        ++onPage;
    }
    c_.EndSection();
}

// The page header: the title, date and time four spaces apart, then the model, band and data file
// name.
PageHeaderTexts HeaderOf(const ReportJob& job) {
    const AppSettings& s = job.env.settings;
    const ReportTexts& t = PrintTexts(s.LanguageId);
    PageHeaderTexts h;
    h.title = t.title;
    h.dateTime = job.printedAt.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral("    ") +
                 job.printedAt.toString(QStringLiteral("HH:mm:ss"));
    h.lines = {{t.modelType, QString::fromStdString(s.ModelId)},
               {t.frequency, QString::fromStdString(s.BandName)},
               {t.fileName, QString::fromStdString(job.env.doc.FileName())}};
    return h;
}

}  // namespace

QPageLayout ReportPageLayout() {
    // A4 upright with 6 mm margins on every side, shared by the printer and the PDF.
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(6, 6, 6, 6), QPageLayout::Millimeter);
}

ReportOutcome DrawReport(QPagedPaintDevice& device, const ReportJob& job) {
    const WindowTexts& texts = job.env.texts;
    // The font is the one named by the language's font text.
    ReportCanvas canvas(device, LanguageFont(QFont(), texts.T(txt::kFontName), {}), HeaderOf(job));
    ReportOutcome out;
    // If the device cannot start, the result stays not ok, with no pages and no sections.
    if (!canvas.Begin()) return out;
    ReportWriter w(canvas, job);
    using S = ReportSection;
    // Sections are drawn in this order whatever order they were ticked in. A section not listed
    // here is not drawn even when ticked.
    const std::pair<S, void (ReportWriter::*)()> order[] = {
        {S::Channels, &ReportWriter::Channels}, {S::Options, &ReportWriter::Options},
        {S::Dtmf, &ReportWriter::Dtmf},         {S::TwoTone, &ReportWriter::TwoTone},
        {S::FiveTone, &ReportWriter::FiveTone}, {S::CommBook, &ReportWriter::CommBook},
        {S::EmbeddedMessage, &ReportWriter::EmbeddedMessage}, {S::Alert, &ReportWriter::Alert},
    };
    for (const auto& [section, print] : order) {
        // After the canvas fails, the remaining sections are skipped.
        if (!job.sections[static_cast<int>(section)] || !canvas.Ok()) continue;
        // Every section starts on a new page. After page 3, first is 4, and a section ending on
        // page 5 records 3 pages.
        const int first = canvas.PageNumber() + 1;
        (w.*print)();
        out.sections.push_back({section, first, canvas.PageNumber() - first + 1});
    }
    // The result is ok only if every page and the final end succeeded.
    out.ok = canvas.End();
    out.pages = canvas.PageNumber();
    return out;
}

ReportOutcome ReportPdfBytes(const ReportJob& job, QByteArray& bytes) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ReportOutcome out;
    {
        QPdfWriter pdf(&buffer);
        pdf.setPageLayout(ReportPageLayout());
        pdf.setCreator(QStringLiteral("PQ_604ZND"));
        pdf.setTitle(PrintTexts(job.env.settings.LanguageId).title);
        out = DrawReport(pdf, job);
    }
    // The bytes are handed back even when drawing failed. Callers check out.ok.
    bytes = buffer.data();
    return out;
}

ReportOutcome WriteReportPdf(const QString& path, const ReportJob& job) {
    // Drawn in memory first, so a failure never leaves half a file in place of an old one.
    QByteArray bytes;
    ReportOutcome out = ReportPdfBytes(job, bytes);
    // A failed drawing writes no file and leaves `failure` empty.
    if (!out.ok) return out;
    // On a failed write, WriteFileAtomically puts the reason into out.failure.
    out.ok = WriteFileAtomically(std::filesystem::path(path.toStdString()),
                                 {reinterpret_cast<const std::uint8_t*>(bytes.constData()), static_cast<std::size_t>(bytes.size())},
                                 &out.failure);
    return out;
}

}  // namespace pq
