#pragma once
// The print dialog of the main window: which sections to print, the printer set-up, and
// the report to the printer, to the print preview or to a PDF file.
#include <QPrinter>
#include <array>
#include <functional>
#include <memory>

#include "model/identity.h"
#include "print/report.h"
#include "ui/kit/dialog_kit.h"

class QPushButton;

namespace pq {

// The printer's own windows, replaceable so that tests answer them.
struct PrinterWindows {
    // The print dialog; false when the user cancelled it.
    std::function<bool(QPrinter&, QWidget* parent)> print;
    // The printer set-up dialog (cancelling it is no error).
    std::function<void(QPrinter&, QWidget* parent)> setup;
    // The print preview, which draws its pages with `paint` and may print them.
    std::function<void(QPrinter&, QWidget* parent, const std::function<void(QPrinter&)>& paint)> preview;

    static PrinterWindows System();
};

class FrmPrintList : public KitDialog {
    Q_OBJECT
public:
    FrmPrintList(const DialogEnv& env, QWidget* parent, const IdentityRecord& identity,
                 PrinterWindows windows = PrinterWindows::System());
    ~FrmPrintList() override;

    // The ticked sections.
    ReportSections Sections() const;
    QPrinter& Printer() { return *printer_; }

    std::array<KitCheckBox*, kReportSectionCount> Check1{};
    QPushButton* CommandSelAll;
    QPushButton* CommandClrAll;
    QPushButton* CommandSet;
    QPushButton* CommandPreview;
    QPushButton* CommandPdf;
    QPushButton* Command1;  // OK: print
    QPushButton* Command2;  // Cancel

private:
    void SelectAll(bool on);
    // The job of the ticked sections; nullopt (after the warning) when none is ticked.
    std::optional<ReportJob> Job() const;
    void Command1_Click();
    void CommandPreview_Click();
    void CommandPdf_Click();
    // The message of `key` (with `argument`) and, on a line of its own, why.
    void Failed(int key, const QString& argument = {}, const QString& why = {});

    const IdentityRecord& identity_;
    PrinterWindows windows_;
    std::unique_ptr<QPrinter> printer_;
};

}  // namespace pq
