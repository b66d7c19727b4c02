// The printed report drawn to PDF for a full configuration in both languages, read back with
// poppler-utils: pages per section, every channel and book entry, nothing under the footer,
// sections that outgrow a page; and the print selection dialog.
#include <QDir>
#include <QPdfWriter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>
#include <QPrinter>
#include <QRegularExpression>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <map>
#include <random>

#include "dialog_fixture.h"
#include "modal.h"
#include "ui/kit/qt_translations.h"
#include "pdf_text.h"
#include "print/frm_print_list.h"
#include "print/report.h"
#include "shots.h"
#include "support/random_config.h"
#include "ui/dialogs/frm_5tone.h"

using namespace pq;
using namespace pq::test;

namespace {

using S = ReportSection;

// Every list full: 200 channels, 100 5-Tone codes, 128 book entries, each findable by its text.
void FillFull(Configuration& c) {
    // The fixed seed 17 makes the random configuration and the shuffle identical on every run, so
    // a page that fails can be rendered again exactly.
    std::mt19937 rng(17);
    c = RandomConfiguration(rng);
    // Numbers run from 1 up to VfoChannelNo; the last one is the channel the channel check expects
    // printed as "VFO" rather than a number.
    std::vector<std::int16_t> numbers;
    for (std::int16_t n = 1; n <= VfoChannelNo; ++n) numbers.push_back(n);
    std::shuffle(numbers.begin(), numbers.end(), rng);  // the report sorts them
    // The randomly generated channel table is dropped first, so the table holds exactly the
    // shuffled numbers, each once.
    c.Channels = ChannelTable{};
    for (std::int16_t n : numbers) {
        ChannelRecord ch = RandomChannel(rng, n);
        // Forced on whatever RandomChannel chose, so each of the numbers counts as a channel in
        // use.
        ch.InUse = 1;
        AppendChannel(c.Channels, ch);
    }
    for (int n = 0; n < FiveToneSettings::kCodeCount; ++n) {
        FiveToneCode& e = c.Record.FiveTone.CodeList[n];
        e.EmptyFlag = 0;
        e.CodeLength = 5;
        e.CodeStandard = 0;
        // Digits are "9" followed by n padded to four places, e.g. n = 7 gives "90007", five
        // characters to match CodeLength 5; together with the name FT7 each code gives two words
        // the 5-Tone pages can be searched for.
        e.CodeDigits.Assign(QStringLiteral("9%1").arg(n, 4, 10, QLatin1Char('0')).toStdString());
        e.CodeName.Assign(QStringLiteral("FT%1").arg(n).toStdString());
    }
    for (int i = 0; i < TwoToneSettings::kEntryCount; ++i) {
        TwoToneEntry& e = c.Record.TwoTone.Entries[i];
        e.Empty = 0;
        // Distinct tones per entry, e.g. i = 3 gives 10300; the largest index stays well inside
        // uint16_t only while kEntryCount is below 556.
        e.Tone1 = static_cast<std::uint16_t>(10000 + 100 * i);
        e.Name.Assign(QStringLiteral("TT%1").arg(i).toStdString());
    }
    for (int i = 0; i < CommBook::kEntryCount; ++i) {
        // Call IDs are "7" plus the index padded to four places, e.g. i = 12 gives "70012"; with
        // the name BK12 each book entry is findable as two whole words.
        c.Record.Book.Entries[i].CallId.Assign(QStringLiteral("7%1").arg(i, 4, 10, QLatin1Char('0')).toStdString());
        c.Record.Book.Entries[i].Name.Assign(QStringLiteral("BK%1").arg(i).toStdString());
    }
}

// Pairs what the drawer claims (page counts and first pages per section) with the pages pdftotext
// actually read back, so tests can check the one against the other.
struct Report {
    ReportOutcome outcome;
    std::vector<PdfPage> pages;
    QString file;
    // The pages of a section (its first page at index 0).
    std::vector<const PdfPage*> Of(S s) const {
        // first is 1-based, hence the -1: a section with first 3 and count 2 yields pages[2] and
        // pages[3]; a section absent from the outcome yields an empty list.
        std::vector<const PdfPage*> out;
        for (const SectionPages& p : outcome.sections)
            if (p.section == s)
                for (int i = 0; i < p.count; ++i) out.push_back(&pages[p.first - 1 + i]);
        return out;
    }
    int Count(S s) const { return static_cast<int>(Of(s).size()); }
};

}  // namespace

class PrintReportTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    ShippedTexts shipped;

    // The language is applied before the configuration is filled; fill may be empty, in which case
    // only the file name is set, and that name is what every page's header later shows.
    std::unique_ptr<DialogFixture> Fixture(int languageId, const std::function<void(Configuration&)>& fill) {
        auto f = std::make_unique<DialogFixture>();
        shipped.Use(f->env, f->settings, languageId);
        f->doc.Replace([&](ConfigDocument& d) {
            if (fill) fill(d.Working);
            d.FileName = "/home/dealer/radios/fleet.dat";
            return true;
        });
        return f;
    }

    // Renders with a fixed report time so the header's time line can be compared word for word;
    // without a layout the report's own PDF writer picks the page, with one a QPdfWriter on that
    // layout is drawn into directly.
    Report Render(DialogFixture& f, const QString& name, ReportSections sections = AllReportSections(),
                  const std::optional<QPageLayout>& layout = std::nullopt) {
        IdentityRecord identity;
        // The identity record gets its reset values with the current date; the report tests never
        // compare it.
        ResetIdentityRecord(identity, Today());
        ReportJob job{f.env, identity, sections, QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9))};
        Report r;
        r.file = dir.filePath(name + QStringLiteral(".pdf"));
        if (layout) {
            QPdfWriter pdf(r.file);
            pdf.setPageLayout(*layout);
            r.outcome = DrawReport(pdf, job);
        } else {
            r.outcome = WriteReportPdf(r.file, job);
        }
        // When pdftotext is missing or fails, pages stays empty and the page-count comparisons in
        // the tests fail instead of crashing.
        r.pages = ReadPdf(r.file);
        // A copy of each rendered PDF is kept beside the screenshots only when a screenshot folder
        // is set.
        if (ShotsWanted()) QFile::copy(r.file, qEnvironmentVariable("PQ_SCREENSHOT_DIR") + QLatin1Char('/') + name + ".pdf");
        return r;
    }

    // The page's text line by line (words on one baseline joined by spaces), top to bottom.
    static QStringList Lines(const PdfPage& p) {
        // Words are grouped by their bottom edge in quarter points, e.g. yMax 100.05 and 100.10
        // both round to key 400; the map's ascending keys give lines top to bottom because y grows
        // downwards.
        std::map<int, std::vector<PdfWord>> byLine;
        for (const PdfWord& w : p.words) byLine[int(std::lround(w.yMax * 4))].push_back(w);
        QStringList out;
        for (auto& [y, words] : byLine) {
            // Within one line words are ordered left to right by their left edge, so columns read
            // in printed order.
            std::sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) { return a.xMin < b.xMin; });
            QStringList line;
            for (const PdfWord& w : words) line << w.text;
            out << line.join(' ');
        }
        return out;
    }

    // Every page ends with its footer "- n -" and nothing reaches below the footer's top.
    static void CheckFooters(const Report& r) {
        // Pages are numbered from 1, so the page at index 0 must carry the footer "- 1 -".
        for (std::size_t i = 0; i < r.pages.size(); ++i) {
            const PdfPage& p = r.pages[i];
            const QString number = QString::number(i + 1);
            // The footer is the lowest line of the page.
            double footerTop = 0;
            // The top of the lowest word on the page is taken as the footer's top.
            for (const PdfWord& w : p.words) footerTop = std::max(footerTop, w.yMin);
            QStringList footer, below;
            for (const PdfWord& w : p.words) {
                // Words whose top lies within half a point of that line form the footer; any other
                // word whose bottom reaches below footerTop overlaps the footer's band and is
                // reported.
                if (w.yMin > footerTop - 0.5) footer << w.text;
                else if (w.yMax > footerTop) below << w.text;
            }
            QCOMPARE(footer, (QStringList{"-", number, "-"}));
            QVERIFY2(below.isEmpty(), qPrintable(QStringLiteral("page %1: %2").arg(number, below.join(' '))));
        }
    }

private slots:
    // Every PDF of this test goes into this temporary folder, so stop at once when it could not be
    // made.
    void initTestCase() { QVERIFY(dir.isValid()); }

    void fullReportInBothLanguages_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("English") << 1;
        QTest::newRow("Chinese") << 2;
    }
    void fullReportInBothLanguages() {
        QFETCH(int, language);
        auto f = Fixture(language, FillFull);
        const Report r = Render(*f, QStringLiteral("full-%1").arg(language));
        QVERIFY(r.outcome.ok);
        // The drawer's own page count must agree with the pages that can be read back from the
        // file.
        QCOMPARE(int(r.pages.size()), r.outcome.pages);
        CheckFooters(r);

        // Pages per section, in the printed order, one after another.
        const std::vector<S> order = {S::Channels, S::Options, S::Dtmf, S::TwoTone, S::FiveTone, S::CommBook,
                                      S::EmbeddedMessage, S::Alert};
        QCOMPARE(int(r.outcome.sections.size()), int(order.size()));
        // next walks the 1-based pages: each section must start right where the previous one
        // ended, and the last must end on the final page.
        int next = 1;
        for (std::size_t i = 0; i < order.size(); ++i) {
            QCOMPARE(int(r.outcome.sections[i].section), int(order[i]));
            QCOMPARE(r.outcome.sections[i].first, next);
            next += r.outcome.sections[i].count;
        }
        QCOMPARE(next - 1, r.outcome.pages);
        QCOMPARE(r.Count(S::Channels), 40);  // five channels to a page
        for (S s : {S::Options, S::Dtmf, S::TwoTone, S::CommBook, S::EmbeddedMessage, S::Alert})
            QCOMPARE(r.Count(s), 1);
        QVERIFY(r.Count(S::FiveTone) >= 2);  // the 100 codes do not fit under the settings

        // Every page has the header.
        const ReportTexts& t = PrintTexts(language);
        for (const PdfPage& p : r.pages) {
            const QStringList lines = Lines(p);
            QCOMPARE(lines.value(1), QString("2024-05-06 07:08:09"));
            QCOMPARE(lines.value(2), t.modelType + " WD-357");
            QCOMPARE(lines.value(3), t.frequency + " 136 - 174 MHz");
            QVERIFY(lines.value(4).startsWith(t.fileName + " /home/dealer/radios/"));
        }
        // The embedded-message page must show the first word of the ninth section title.
        QVERIFY(r.Of(S::EmbeddedMessage)[0]->Text().contains(t.sections[8].split(' ').first()));

        // Every channel once, ascending, five to a page, each with its rows.
        const QString channel = QString::fromStdString(f->env.texts.other(1751));
        int expectedNo = 1;
        for (const PdfPage* p : r.Of(S::Channels)) {
            int onPage = 0;
            const QStringList lines = Lines(*p);
            // Matches only lines made of the channel label and a number or VFO, e.g. "Channel 37",
            // so other rows mentioning the label are not counted.
            const QRegularExpression block("^" + QRegularExpression::escape(channel) + " (\\d+|VFO)$");
            for (const QString& line : lines) {
                const auto m = block.match(line);
                if (!m.hasMatch()) continue;
                const QString no = m.captured(1);
                // expectedNo runs on across pages, so the numbers must be ascending with no gap or
                // repeat even though the table was filled in shuffled order.
                QCOMPARE(no, expectedNo == VfoChannelNo ? QString("VFO") : QString::number(expectedNo));
                ++expectedNo;
                ++onPage;
            }
            QCOMPARE(onPage, 5);
            // Receive frequency and offset, under the header's band.
            QCOMPARE(lines.mid(6).join('\n').count(" MHz"), 2 * 5);
        }
        // One past VfoChannelNo means every channel, the VFO one included, was found.
        QCOMPARE(expectedNo, VfoChannelNo + 1);
        QVERIFY(f->prompt.asked.empty());

        // Every 5-Tone code and book entry is printed once.
        QString fiveTone, book;
        for (const PdfPage* p : r.Of(S::FiveTone)) fiveTone += p->Text() + ' ';
        for (const PdfPage* p : r.Of(S::CommBook)) book += p->Text() + ' ';
        // Splitting into whole words keeps the counts exact: "FT1" is not counted inside "FT10" or
        // "FT100".
        const QStringList fiveToneWords = fiveTone.split(' '), bookWords = book.split(' ');
        for (int n = 0; n < FiveToneSettings::kCodeCount; ++n) {
            // Exactly one means a code was neither lost nor printed twice where the list breaks
            // across pages.
            QCOMPARE(fiveToneWords.count(QStringLiteral("9%1").arg(n, 4, 10, QLatin1Char('0'))), 1);
            QCOMPARE(fiveToneWords.count(QStringLiteral("FT%1").arg(n)), 1);
        }
        for (int i = 0; i < CommBook::kEntryCount; ++i) {
            QCOMPARE(bookWords.count(QStringLiteral("7%1").arg(i, 4, 10, QLatin1Char('0'))), 1);
            QCOMPARE(bookWords.count(QStringLiteral("BK%1").arg(i)), 1);
        }
        // Each page the 5-Tone list continues on shows the title "5Tone" and then the list's
        // heading as its first row.
        Frm5Tone d(f->env);
        const auto fiveTonePages = r.Of(S::FiveTone);
        // Starts at the second page: only pages the list continues on are checked here.
        for (std::size_t i = 1; i < fiveTonePages.size(); ++i) {
            const QStringList rows = Lines(*fiveTonePages[i]);
            const int title = rows.indexOf("5Tone");
            // Above zero means the title is not the page's first line: the header comes before it.
            QVERIFY2(title > 0, qPrintable(rows.join('|')));
            QCOMPARE(rows.value(title + 1), d.HeaderText(0) + ' ' + d.HeaderText(2) + ' ' + d.HeaderText(3) + ' ' +
                                                d.HeaderText(4) + ' ' + d.HeaderText(5));
        }
    }

    // On a small page the long sections continue on further pages, heading and all, and no
    // row is lost or drawn over the footer.
    void sectionsOutgrowingThePageContinue() {
        auto f = Fixture(1, FillFull);
        ReportSections only{};
        // The array is value-initialised, so every other section stays unticked.
        only[int(S::CommBook)] = only[int(S::FiveTone)] = only[int(S::TwoTone)] = true;
        // A5 landscape with 5 mm margins is much smaller than the default page, so the long lists
        // cannot fit one page each.
        const QPageLayout small(QPageSize(QPageSize::A5), QPageLayout::Landscape, QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
        const Report r = Render(*f, QStringLiteral("small-pages"), only, small);
        QVERIFY(r.outcome.ok);
        CheckFooters(r);
        QVERIFY(r.Count(S::CommBook) >= 3);
        QVERIFY(r.Count(S::TwoTone) >= 2);
        QString book;
        for (const PdfPage* p : r.Of(S::CommBook)) {
            // "Call" is a word of the book's English heading.
            QVERIFY(p->Has("Call"));  // the heading on every page
            book += p->Text() + ' ';
        }
        for (int i = 0; i < CommBook::kEntryCount; ++i)
            QCOMPARE(book.split(' ').count(QStringLiteral("BK%1").arg(i)), 1);
    }

    // With every code reset to an empty FiveToneCode the section should still show its settings
    // and the list's heading, on a single page.
    void emptyFiveToneListPrintsItsHeadingOnly() {
        auto f = Fixture(1, [](Configuration& c) {
            for (FiveToneCode& e : c.Record.FiveTone.CodeList) e = FiveToneCode{};
        });
        ReportSections only{};
        only[int(S::FiveTone)] = true;
        const Report r = Render(*f, QStringLiteral("no-codes"), only);
        QCOMPARE(r.outcome.pages, 1);
        // The code list's heading is the last row above the footer.
        const auto& words = r.pages[0].words;
        // footerTop is found as in CheckFooters; lastTop is then the top of the lowest row that is
        // not the footer.
        double footerTop = 0, lastTop = 0;
        for (const PdfWord& w : words) footerTop = std::max(footerTop, w.yMin);
        for (const PdfWord& w : words)
            if (w.yMin < footerTop - 0.5) lastTop = std::max(lastTop, w.yMin);
        QStringList last;
        for (const PdfWord& w : words)
            if (std::abs(w.yMin - lastTop) < 0.5) last << w.text;
        Frm5Tone d(f->env);
        QCOMPARE(last.join(' '), QStringList({d.HeaderText(0), d.HeaderText(2), d.HeaderText(3), d.HeaderText(4),
                                              d.HeaderText(5)}).join(' ').simplified());
    }

    // Channels five to a page; the last page holds the rest; no channel still gives a page.
    void channelPages_data() {
        QTest::addColumn<int>("channels");
        QTest::addColumn<QList<int>>("perPage");
        // No channels still yields one page, with the section title but no channel block.
        QTest::newRow("none") << 0 << QList<int>{0};
        QTest::newRow("eleven") << 11 << QList<int>{5, 5, 1};
        QTest::newRow("ten") << 10 << QList<int>{5, 5};
    }
    void channelPages() {
        QFETCH(int, channels);
        QFETCH(QList<int>, perPage);
        auto f = Fixture(1, [channels](Configuration& c) {
            c.Channels = ChannelTable{};
            // Channels are appended in descending order and numbered three apart, e.g. eleven
            // channels give 33, 30, ..., 3, so the page split depends only on how many there are.
            for (int no = channels; no >= 1; --no) {
                ChannelRecord ch = BlankChannel(static_cast<std::int16_t>(no * 3));
                ch.InUse = 1;
                ch.RxFreq.Assign("014500000");
                AppendChannel(c.Channels, ch);
            }
        });
        ReportSections only{};
        only[int(S::Channels)] = true;
        const Report r = Render(*f, QStringLiteral("channels-%1").arg(channels), only);
        QCOMPARE(int(r.pages.size()), int(perPage.size()));
        CheckFooters(r);
        for (int i = 0; i < perPage.size(); ++i) {
            const QStringList lines = Lines(r.pages[i]);
            // Each page, the continuations included, repeats the section title right under the
            // five header lines.
            QCOMPARE(lines.value(5), QString("Channel Information"));
            // Counts block lines of the form "Channel n"; the English fixture prints the label as
            // "Channel".
            QCOMPARE(int(lines.filter(QRegularExpression("^Channel \\d+$")).size()), perPage[i]);
        }
    }

    // The channel rows as the channel dialog lists them: tones, signalling, the switches.
    void channelBlockTexts() {
        auto f = Fixture(1, [](Configuration& c) {
            c.Channels = ChannelTable{};
            ChannelRecord ch = BlankChannel(12);
            ch.InUse = 1;
            ch.RxFreq.Assign("014612500");
            ch.Name.Assign("RELAY");
            ch.ToneAType = 1, ch.ToneACtcss = 20;
            ch.ToneBType = 2, ch.ToneBDcs = 19, ch.ToneBInvert = 1;
            ch.SignalType = 3, ch.FiveToneNo = 7;
            ch.Talkaround = 1;
            AppendChannel(c.Channels, ch);
        });
        ReportSections only{};
        only[int(S::Channels)] = true;
        const Report r = Render(*f, QStringLiteral("channel-texts"), only);
        const QString page = Lines(r.pages.at(0)).join('\n');
        QVERIFY2(page.contains("Channel 12"), qPrintable(page));
        QVERIFY2(page.contains("146.12500 MHz"), qPrintable(page));
        QVERIFY2(page.contains("RELAY"), qPrintable(page));
        // '.' does not match a newline here, so the tone A text and the inverted DCS text must
        // stand on the same line, tone A first.
        QVERIFY2(page.contains(QRegularExpression("127\\.3 .* D023I")), qPrintable(page));
        QVERIFY2(page.contains("5tone 7"), qPrintable(page));
        // The "\n" requires ON to end its line: the switch row ends with the talkaround value.
        QVERIFY2(page.contains(QRegularExpression("OFF .* ON\\n")), qPrintable(page));  // reverse off, talkaround on
    }

    void twoToneEntriesStandTwoToALine() {
        auto f = Fixture(1, [](Configuration& c) {
            // Only entries 0 to 2 are in use, giving exactly two rows: two entries, then one.
            for (int i = 0; i < TwoToneSettings::kEntryCount; ++i) c.Record.TwoTone.Entries[i].Empty = i < 3 ? 0 : 1;
            for (int i = 0; i < 3; ++i) {
                TwoToneEntry& e = c.Record.TwoTone.Entries[i];
                e.Tone1 = static_cast<std::uint16_t>(10000 + 1000 * i);
                e.Name.Assign(QStringLiteral("TT%1").arg(i).toStdString());
            }
        });
        ReportSections only{};
        only[int(S::TwoTone)] = true;
        const Report r = Render(*f, QStringLiteral("two-tone"), only);
        const PdfPage& p = r.pages.at(0);
        auto find = [&p](const QString& text) {
            for (const PdfWord& w : p.words)
                if (w.text == text) return w;
            // A missing word gives a sentinel with -1 coordinates, which the yMin > 0 check below
            // rejects.
            return PdfWord{-1, -1, -1, -1, {}};
        };
        const PdfWord a = find("TT0"), b = find("TT1"), c = find("TT2");
        QVERIFY(a.yMin > 0 && b.yMin > 0 && c.yMin > 0);
        // TT0 and TT1 share a row, TT0 in the left half and TT1 in the right; TT2 starts the next
        // row on the left.
        QCOMPARE(a.yMin, b.yMin);
        QVERIFY(b.xMin > p.width / 2 && a.xMin < p.width / 2);
        QVERIFY(c.yMin > a.yMin && c.xMin < p.width / 2);
    }

    // ---- The selection dialog ----

    void nothingTickedIsRefusedWithAWarning() {
        DialogFixture f;
        IdentityRecord identity;
        int printAsked = 0;
        // The system print window is replaced by a counter that reports a cancel, so a real print
        // dialog never opens.
        PrinterWindows windows = PrinterWindows::System();
        windows.print = [&](QPrinter&, QWidget*) { return ++printAsked, false; };
        FrmPrintList d(f.env, nullptr, identity, windows);
        d.show();
        // Each of the three output buttons is tried with nothing ticked.
        for (QPushButton* b : {d.Command1, d.CommandPdf, d.CommandPreview}) b->click();
        // One warning per button, and the print window is never asked for.
        QCOMPARE(f.prompt.Texts(), std::vector<std::string>(3, "Please select printing items."));
        QCOMPARE(int(f.prompt.asked[0].icon), int(Icon::Warning));
        QCOMPARE(printAsked, 0);
        QVERIFY(d.isVisible());

        d.CommandSelAll->click();
        for (KitCheckBox* c : d.Check1) QVERIFY(c->isChecked());
        // SelAll ticked every box (checked above), including the two that are hidden.
        QVERIFY(d.Check1[1]->isHidden() && d.Check1[2]->isHidden());
        d.CommandClrAll->click();
        for (KitCheckBox* c : d.Check1) QVERIFY(!c->isChecked());
    }

    // Cancel in the print dialog: silent, the selection stays open; a printer that fails is
    // reported and the selection stays open; a printer that takes the report closes it.
    void printingToThePrinter() {
        DialogFixture f;
        f.AddChannel(7, "014500000");
        IdentityRecord identity;
        QString target;
        bool answer = false;
        PrinterWindows windows = PrinterWindows::System();
        // The print window is replaced: it sends the printer's output to a PDF file at target and
        // returns answer as the user's choice.
        windows.print = [&](QPrinter& printer, QWidget*) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(target);
            return answer;
        };
        FrmPrintList d(f.env, nullptr, identity, windows);
        d.show();
        d.Check1[int(S::Channels)]->setChecked(true);
        d.Check1[int(S::Alert)]->setChecked(true);

        // answer is still false, which the dialog takes as a cancel.
        d.Command1->click();  // cancelled
        QVERIFY(f.prompt.asked.empty());
        QVERIFY(d.isVisible());

        answer = true;
        // A folder that does not exist makes writing the report fail.
        target = dir.filePath("no-such-folder/out.pdf");
        d.Command1->click();
        QCOMPARE(f.prompt.Texts(), std::vector<std::string>{"E9403"});
        QVERIFY(d.isVisible());

        target = dir.filePath("printed.pdf");
        d.Command1->click();
        // Success closes the selection as accepted; the two ticked sections give one page each,
        // channels first.
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const auto pages = ReadPdf(target);
        QCOMPARE(int(pages.size()), 2);
        QVERIFY(Lines(pages[0]).contains("E1751 7"));
        QVERIFY(Lines(pages[1]).contains("E2600"));
    }

    void exportPdfAndPreview() {
        DialogFixture f;
        IdentityRecord identity;
        const QString preview = dir.filePath("preview.pdf");
        PrinterWindows windows = PrinterWindows::System();
        // The preview window is replaced: the paint callback draws straight into a PDF file, so
        // the preview's content can be read back.
        windows.preview = [&](QPrinter& printer, QWidget*, const std::function<void(QPrinter&)>& paint) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(preview);
            paint(printer);
        };
        FrmPrintList d(f.env, nullptr, identity, windows);
        d.show();
        d.Check1[int(S::EmbeddedMessage)]->setChecked(true);
        d.CommandPreview->click();
        QVERIFY(f.prompt.asked.empty());
        QVERIFY(d.isVisible());
        // The embedded message section alone fills one page.
        QCOMPARE(int(ReadPdf(preview).size()), 1);

        // Answers for successive file questions: first a path in a missing folder, then a valid
        // one; ".pdf" is added to each, as the expected texts show.
        f.prompt.files = {dir.filePath("no-such-folder/report").toStdString(), dir.filePath("report").toStdString()};
        d.CommandPdf->click();
        // The fake text has no %1; the file and the system's reason follow on a line of their own.
        QCOMPARE(f.prompt.Texts(), std::vector<std::string>{"E9404\n" + dir.filePath("no-such-folder/report.pdf").toStdString() +
                                                            ": No such file or directory"});
        QVERIFY(d.isVisible());
        // The user is told where the report went.
        f.env.texts.other = [](int key) { return key == 9604 ? std::string("Saved as %1.") : "E" + std::to_string(key); };
        f.prompt.asked.clear();
        d.CommandPdf->click();
        QCOMPARE(f.prompt.Texts(),
                 std::vector<std::string>{"Saved as " + QDir::toNativeSeparators(dir.filePath("report.pdf")).toStdString() + "."});
        QCOMPARE(f.prompt.asked[0].icon, Icon::Information);
        QCOMPARE(d.result(), int(QDialog::Accepted));
        const auto pages = ReadPdf(dir.filePath("report.pdf"));
        QCOMPARE(int(pages.size()), 1);
        QVERIFY(Lines(pages[0]).contains("Embedded Message"));
    }

    // The print preview opens tall enough to read a page, with the whole page in view.
    void previewShowsAWholePage() {
        for (int language : {1, 2}) {
            DialogFixture f;
            shipped.Use(f.env, f.settings, language);
            // Qt's own translations are switched too, so the preview dialog's texts match the
            // language; they are put back to 1 after the loop so later tests see English.
            UseQtTranslations(language);
            IdentityRecord identity;
            FrmPrintList d(f.env, nullptr, identity);
            d.show();
            d.Check1[int(S::Channels)]->setChecked(true);
            QSize size;
            int zoom = -1;
            const QString shot = QStringLiteral("PrintPreview-%1").arg(language == 2 ? "zh" : "en");
            // Registered before the click because the click blocks until the preview closes; the
            // action records the size and zoom, saves a shot and rejects the preview.
            WhenModal<QPrintPreviewDialog>([&](QPrintPreviewDialog* p) {
                size = p->size();
                if (auto* view = p->findChild<QPrintPreviewWidget*>()) zoom = view->zoomMode();
                SaveShot(*p, shot);
                p->reject();
            });
            d.CommandPreview->click();
            const QRect screen = d.screen()->availableGeometry();
            // The height must lie between 80% and 100% of the available screen height, e.g. a
            // 1040-pixel screen allows 832 to 1040.
            QVERIFY2(size.height() >= screen.height() * 8 / 10 && size.height() <= screen.height(),
                     qPrintable(QString("%1 of %2").arg(size.height()).arg(screen.height())));
            QVERIFY(size.width() <= screen.width());
            QCOMPARE(zoom, int(QPrintPreviewWidget::FitInView));
        }
        UseQtTranslations(1);
    }

    void dialogInBothLanguages() {
        for (int language : {1, 2}) {
            DialogFixture f;
            shipped.Use(f.env, f.settings, language);
            IdentityRecord identity;
            FrmPrintList d(f.env, nullptr, identity);
            d.show();
            // The tenth check box is labelled with text 2600, the same label the alert page showed
            // in printingToThePrinter.
            QCOMPARE(d.Check1[9]->text(), QString::fromStdString(f.env.texts.other(2600)));
            QCOMPARE(d.Command1->text(), PrintTexts(language).ok);
            // The dialog must fit a 1366 by 768 screen in both languages.
            QVERIFY(d.width() <= 1366 && d.height() <= 768);
            SaveShot(d, QStringLiteral("FrmPrintList-%1").arg(language == 2 ? "zh" : "en"));
        }
    }
};

QTEST_MAIN(PrintReportTest)
#include "print_report.moc"
