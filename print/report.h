#pragma once
// The printed configuration report. Every section builds its editing dialog without showing
// it and prints what the dialog shows, so paper and screen agree. One piece of code draws
// the pages on any paged paint device: a printer, the print preview, a PDF file.
#include <QDateTime>
#include <QPageLayout>
#include <QString>
#include <string>
#include <vector>

#include "model/identity.h"
#include "print/report_texts.h"
#include "ui/kit/dialog_kit.h"

class QPagedPaintDevice;

namespace pq {

struct ReportJob {
    const DialogEnv& env;
    const IdentityRecord& identity;  // the embedded message, as last read from the radio
    ReportSections sections = AllReportSections();
    QDateTime printedAt = QDateTime::currentDateTime();
};

// Where a section landed: pages first .. first + count - 1 (1-based).
struct SectionPages {
    ReportSection section;
    int first = 0;
    int count = 0;
};

struct ReportOutcome {
    bool ok = false;
    int pages = 0;
    std::vector<SectionPages> sections;
    std::string failure;  // a file that could not be written: the file and the system's reason
};

// Draws the ticked sections in the report's order onto `device`, which must not be painted
// on yet. Not ok when the device refused to start, to take a page or to finish.
ReportOutcome DrawReport(QPagedPaintDevice& device, const ReportJob& job);

// The page of a PDF file: A4 upright, narrow margins.
QPageLayout ReportPageLayout();

// The report as the bytes of a PDF file (A4).
ReportOutcome ReportPdfBytes(const ReportJob& job, QByteArray& bytes);
// The report as a PDF file at `path`; not ok when the file could not be written (`failure`
// says why).
ReportOutcome WriteReportPdf(const QString& path, const ReportJob& job);

}  // namespace pq
