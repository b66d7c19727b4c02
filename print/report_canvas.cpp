#include "print/report_canvas.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>

namespace pq {

namespace {

constexpr double kTextPoints = 10, kTitlePoints = 25;
// Lines of text stand 1.08 em apart: five channel blocks fit under the header on A4 and
// Letter paper alike, and the glyphs of both languages still keep clear of each other.
constexpr double kLinePitch = 1.08;
constexpr double kHeaderTop = 0.02;    // of the page height
constexpr double kFooterTop = 0.97;    // the footer line
constexpr double kBodyBottom = 0.95;   // rows end above this
constexpr double kSectionTitleX = 0.05;
constexpr double kHeaderLabelX = 0.08, kHeaderValueX = 0.25, kDateX = 0.75;

}  // namespace

ReportCanvas::ReportCanvas(QPagedPaintDevice& device, const QFont& font, PageHeaderTexts header)
    : device_(device), font_(font), header_(std::move(header)) {}

bool ReportCanvas::Begin() {
    ok_ = painter_.begin(&device_);
    if (!ok_) return false;
    width_ = device_.width();
    height_ = device_.height();
    SetFont(kTextPoints, false);
    lineHeight_ = kLinePitch * kTextPoints * device_.logicalDpiY() / 72.0;
    return true;
}

bool ReportCanvas::End() {
    if (painter_.isActive()) ok_ = painter_.end() && ok_;
    return ok_;
}

double ReportCanvas::BodyLimit() const { return kBodyBottom * height_; }

int ReportCanvas::BodyLinesPerPage() const {
    return lineHeight_ > 0 ? static_cast<int>((BodyLimit() - bodyTop_) / lineHeight_) : 0;
}

void ReportCanvas::SetFont(double points, bool bold) {
    QFont f = font_;
    f.setPointSizeF(points);
    f.setBold(bold);
    painter_.setFont(f);
    const QFontMetricsF m(f, &device_);
    // The glyphs centred on the line, whatever the font's own line height.
    const double pitch = kLinePitch * points * device_.logicalDpiY() / 72.0;
    baseline_ = (pitch + m.ascent() - m.descent()) / 2;
}

void ReportCanvas::Draw(double x, double top, const QString& text) {
    if (!text.isEmpty()) painter_.drawText(QPointF(x * width_, top + baseline_), text);
}

void ReportCanvas::DrawCentred(double top, const QString& text) {
    const QFontMetricsF m(painter_.font(), &device_);
    painter_.drawText(QPointF((width_ - m.horizontalAdvance(text)) / 2, top + baseline_), text);
}

void ReportCanvas::NewPage() {
    if (page_ > 0 && ok_) ok_ = device_.newPage();
    ++page_;
    rowsOnPage_ = 0;
}

void ReportCanvas::Header() {
    y_ = kHeaderTop * height_;
    // A title wider than the page is made smaller rather than cut at its edges.
    SetFont(kTitlePoints, true);
    const double titleWidth = QFontMetricsF(painter_.font(), &device_).horizontalAdvance(header_.title);
    if (titleWidth > 0.96 * width_) SetFont(kTitlePoints * 0.96 * width_ / titleWidth, true);
    DrawCentred(y_, header_.title);
    y_ += kLinePitch * kTitlePoints * device_.logicalDpiY() / 72.0;
    SetFont(kTextPoints, true);
    Draw(kDateX, y_, header_.dateTime);
    y_ += 2 * lineHeight_;
    for (const auto& [label, value] : header_.lines) {
        Draw(kHeaderLabelX, y_, label);
        Draw(kHeaderValueX, y_, value);
        y_ += lineHeight_;
    }
    SetFont(kTextPoints, false);
}

void ReportCanvas::SectionTitle() {
    const QString& title = page_ > sectionFirstPage_ && !continuedTitle_.isEmpty() ? continuedTitle_ : title_;
    Draw(kSectionTitleX, y_, title);
    y_ += 2 * lineHeight_;
    bodyTop_ = y_;
}

void ReportCanvas::Footer() {
    if (!ok_) return;
    SetFont(kTextPoints, false);
    DrawCentred(kFooterTop * height_, QStringLiteral("- %1 -").arg(page_));
}

void ReportCanvas::StartSection(const QString& title, const QString& continuedTitle) {
    title_ = title;
    continuedTitle_ = continuedTitle;
    repeat_ = nullptr;
    NewPage();
    sectionFirstPage_ = page_;
    if (!ok_) return;
    Header();
    SectionTitle();
}

void ReportCanvas::EndSection() { Footer(); }

void ReportCanvas::ContinueOnNewPage() {
    Footer();
    NewPage();
    if (!ok_) return;
    Header();
    SectionTitle();
    if (repeat_ && !repeating_) {
        repeating_ = true;
        repeat_();
        repeating_ = false;
    }
}

void ReportCanvas::KeepTogether(int lines) {
    if (rowsOnPage_ > 0 && y_ + lines * lineHeight_ > BodyLimit()) ContinueOnNewPage();
}

void ReportCanvas::Row(const std::vector<ReportItem>& items) {
    if (!ok_) return;
    // A page too small for even one row still takes one, so the report always ends.
    if (rowsOnPage_ > 0 && y_ + lineHeight_ > BodyLimit()) ContinueOnNewPage();
    for (const ReportItem& item : items) Draw(item.x, y_, item.text);
    y_ += lineHeight_;
    ++rowsOnPage_;
}

void ReportCanvas::EmptyLine() { Row({}); }

}  // namespace pq
