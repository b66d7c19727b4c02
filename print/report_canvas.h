#pragma once
// The report's pages on any paged paint device (a printer, the preview's printer, a PDF
// file): a drawing position that moves down a line at a time, the page header and footer,
// and page breaks that never cut a row nor draw over the footer.
#include <QFont>
#include <QPainter>
#include <QString>
#include <functional>
#include <vector>

class QPagedPaintDevice;

namespace pq {

// What the header of every page shows.
struct PageHeaderTexts {
    QString title;
    QString dateTime;
    std::vector<std::pair<QString, QString>> lines;  // label at 8 %, value at 25 %
};

// One text of a row, `x` a fraction of the printable width.
struct ReportItem {
    double x;
    QString text;
};

class ReportCanvas {
public:
    // `font`: the family of the report; the sizes are the canvas's own.
    ReportCanvas(QPagedPaintDevice& device, const QFont& font, PageHeaderTexts header);

    // Starts drawing; false (the painter's complaint in `error`) when the device refuses.
    bool Begin();
    // Ends the document; false when the device failed on the way.
    bool End();
    bool Ok() const { return ok_; }

    // A section starts on a page of its own under the header: its title at 5 %, then an
    // empty line. A page the section continues on shows `continuedTitle` (empty: the
    // title) and then whatever `repeat` draws (a heading row).
    void StartSection(const QString& title, const QString& continuedTitle = {});
    void SetRepeat(std::function<void()> repeat) { repeat_ = std::move(repeat); }
    // The footer of the section's last page.
    void EndSection();

    // One line of items; when it does not fit above the footer the page ends first.
    void Row(const std::vector<ReportItem>& items);
    void Row(double x, const QString& text) { Row({{x, text}}); }
    void EmptyLine();
    // Ends the page unless `lines` more lines fit on it.
    void KeepTogether(int lines);
    // Ends the page and continues the section on the next one.
    void ContinueOnNewPage();

    int PageNumber() const { return page_; }
    // Lines of body text a page of a section holds (for callers that want to know).
    int BodyLinesPerPage() const;

private:
    void NewPage();
    void Header();
    void Footer();
    void SectionTitle();
    void Draw(double x, double top, const QString& text);
    void DrawCentred(double top, const QString& text);
    void SetFont(double points, bool bold);
    double LineHeight() const { return lineHeight_; }
    double BodyLimit() const;

    QPagedPaintDevice& device_;
    QPainter painter_;
    QFont font_;
    PageHeaderTexts header_;
    double width_ = 0, height_ = 0;
    double lineHeight_ = 0;   // of the 10-point text
    double baseline_ = 0;     // below a line's top, in the current font
    double y_ = 0;
    double bodyTop_ = 0;      // where a section's first line stands
    int page_ = 0;            // 0 before the first page
    int sectionFirstPage_ = 0;
    int rowsOnPage_ = 0;      // rows below the section title on this page
    bool ok_ = true;
    QString title_, continuedTitle_;
    std::function<void()> repeat_;
    bool repeating_ = false;
};

}  // namespace pq
