/*
 * Shows a dialog that ticks report sections and sends the report to the printer, the print preview
 * or a PDF file. PrinterWindows::System wraps Qt's print, page set-up and preview dialogs. The
 * constructor builds the check boxes and buttons and wires them to the handlers. Each handler
 * first gets a ReportJob from Job(), which warns and stops when nothing is ticked, then passes it
 * to DrawReport or WriteReportPdf and reports any failure through Failed. The dialog keeps one
 * QPrinter for its whole life, so choices made in the set-up dialog carry over to printing and
 * previewing.
 */
#include "print/frm_print_list.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "lang/text_keys.h"
#include "storage/save_dialog.h"

namespace pq {

namespace {

// The preview sized for reading a page: tall enough for a readable page, wide enough for the
// toolbar, and the whole page in view.
void FitPreview(QPrintPreviewDialog& dialog) {
    // Without a parent the primary screen is used; with no screen at all the size is left alone
    // and only the fit is applied.
    QScreen* screen = dialog.parentWidget() ? dialog.parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        // About nine tenths of the available height, rounded up. For 1080 pixels this is (9720 +
        // 9) / 10 = 972.
        const int height = std::min(available.height(), (available.height() * 9 + 9) / 10);
        // At least the dialog's own width and three quarters of the height, capped at the screen
        // width. For a height of 972 and a hint of 600 this gives 729.
        const int width = std::min(available.width(), std::max(dialog.sizeHint().width(), height * 3 / 4));
        dialog.resize(width, height);
        // Centred on the available area of the screen.
        dialog.move(available.center() - QPoint(width / 2, height / 2));
    }
    // Through the dialog's own "Fit page" button, so that its toolbar shows the choice.
    if (auto* fitPage = dialog.findChild<QAction*>(QStringLiteral("fitPageAction"))) fitPage->trigger();
    else if (auto* view = dialog.findChild<QPrintPreviewWidget*>()) view->fitInView();
}

}  // namespace

// Each function builds its Qt dialog on the stack and runs it modally.
PrinterWindows PrinterWindows::System() {
    PrinterWindows w;
    w.print = [](QPrinter& printer, QWidget* parent) {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
    w.setup = [](QPrinter& printer, QWidget* parent) {
        QPageSetupDialog dialog(&printer, parent);
        // The result is not looked at, because a cancelled set-up simply leaves the printer as it
        // was.
        dialog.exec();
    };
    w.preview = [](QPrinter& printer, QWidget* parent, const std::function<void(QPrinter&)>& paint) {
        QPrintPreviewDialog dialog(&printer, parent);
        // `paint` is captured by reference, which holds because exec below blocks until the
        // preview closes. The preview draws on the QPrinter it passes in.
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&paint](QPrinter* p) { paint(*p); });
        FitPreview(dialog);
        dialog.exec();
    };
    return w;
}

// The printer gets the same page layout as the PDF export, so all three outputs paginate alike.
FrmPrintList::FrmPrintList(const DialogEnv& env, QWidget* parent, const IdentityRecord& identity, PrinterWindows windows)
    : KitDialog(env, parent, "FrmPrintList", 0), identity_(identity), windows_(std::move(windows)),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    // Button and section texts come from the report's language table and not from the window's
    // language texts.
    const ReportTexts& t = PrintTexts(env.settings.LanguageId);
    printer_->setPageLayout(ReportPageLayout());
    printer_->setDocName(t.title);

    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    auto* checks = new QVBoxLayout;
    for (int i = 0; i < kReportSectionCount; ++i) {
        // Check1(9) is the alert dialog's language text, the others the report's own.
        Check1[i] = MakeControl<KitCheckBox>(this, ArrayName("Check1", i), i == 9 ? txt::kAlertDialogCaption : 0);
        if (i < 9) Check1[i]->setText(t.sections[i]);
        const auto s = static_cast<ReportSection>(i);
        // The hidden boxes still exist. Sections reports them and SelectAll ticks and clears them
        // along with the rest.
        if (s == ReportSection::VhfChannels || s == ReportSection::RadioChannels) Check1[i]->hide();
        else checks->addWidget(Check1[i]);
    }
    // Tab order: the sections in the printed order, then the buttons.
    CommandSelAll = button("CommandSelAll", t.selectAll);
    CommandClrAll = button("CommandClrAll", t.clearAll);
    CommandSet = button("CommandSet", t.setup);
    CommandPreview = MakeControl<QPushButton>(this, QStringLiteral("CommandPreview"), txt::kPrintPreview);
    CommandPdf = MakeControl<QPushButton>(this, QStringLiteral("CommandPdf"), txt::kExportPdf);
    Command1 = button("Command1", t.ok);
    Command2 = button("Command2", t.cancel);
    // Enter presses OK, which prints.
    Command1->setDefault(true);

    auto* side = new QVBoxLayout;
    for (QPushButton* b : {CommandSelAll, CommandClrAll, CommandSet, CommandPreview, CommandPdf}) side->addWidget(b);
    side->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(checks, 1);
    top->addSpacing(Pixels(300));
    top->addLayout(side);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(Command1);
    bottom->addWidget(Command2);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addSpacing(Pixels(120));
    outer->addLayout(bottom);

    connect(CommandSelAll, &QPushButton::clicked, this, [this] { SelectAll(true); });
    connect(CommandClrAll, &QPushButton::clicked, this, [this] { SelectAll(false); });
    // Set-up changes the shared printer_, so a later print or preview uses them.
    connect(CommandSet, &QPushButton::clicked, this, [this] { windows_.setup(*printer_, this); });
    connect(CommandPreview, &QPushButton::clicked, this, [this] { CommandPreview_Click(); });
    connect(CommandPdf, &QPushButton::clicked, this, [this] { CommandPdf_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);

    ApplyTexts();
    // The menu's caption names the window, without its dots.
    QString caption = T(txt::kMenuPrint).remove(QLatin1Char('&'));
    while (caption.endsWith(QLatin1Char('.')) || caption.endsWith(QChar(0x2026))) caption.chop(1);
    // For example, "&Print…" loses its ampersand, then its ellipsis, and becomes "Print". trimmed
    // drops a space left in front of the dots.
    setWindowTitle(caption.trimmed());
}

FrmPrintList::~FrmPrintList() = default;

// Index i of the result is section i of ReportSection, the same order as Check1.
ReportSections FrmPrintList::Sections() const {
    ReportSections s{};
    for (int i = 0; i < kReportSectionCount; ++i) s[i] = Check1[i]->isChecked();
    return s;
}

void FrmPrintList::SelectAll(bool on) {
    for (KitCheckBox* c : Check1) c->setChecked(on);
}

// The job refers to env_ and identity_, so it is only used inside the click handler that asked for
// it.
std::optional<ReportJob> FrmPrintList::Job() const {
    const ReportSections s = Sections();
    if (std::none_of(s.begin(), s.end(), [](bool b) { return b; })) {
        // The warning uses the report's language.
        env_.prompt.Message(PrintTexts(env_.settings.LanguageId).nothingSelected.toStdString(), Icon::Warning);
        return std::nullopt;
    }
    return ReportJob{env_, identity_, s};
}

void FrmPrintList::Failed(int key, const QString& argument, const QString& why) {
    QString text = T(key);
    // The argument fills the key text's placeholder. An empty argument leaves the text as it is.
    if (!argument.isEmpty()) text = text.arg(argument);
    if (!why.isEmpty()) text += QLatin1Char('\n') + why;
    env_.prompt.Message(text.toStdString(), Icon::Critical);
}

// The section check comes before the print dialog, so the warning appears before any printer
// window.
void FrmPrintList::Command1_Click() {
    const auto job = Job();
    if (!job) return;
    // A cancelled print dialog is the user's choice: no message, the selection stays open.
    if (!windows_.print(*printer_, this)) return;
    // A drawing failure shows a message and keeps the dialog open. Only a finished print closes
    // it.
    if (!DrawReport(*printer_, *job).ok) return Failed(txt::kPrintFailed);
    accept();
}

void FrmPrintList::CommandPreview_Click() {
    const auto job = Job();
    if (!job) return;
    bool failed = false;
    // The preview may ask for the pages several times, for instance after a set-up change.
    // `failed` keeps any earlier failure, so one bad draw is still reported.
    windows_.preview(*printer_, this, [&](QPrinter& printer) { failed = !DrawReport(printer, *job).ok || failed; });
    // At most one message, shown after the preview has closed.
    if (failed) Failed(txt::kPrintFailed);
}

void FrmPrintList::CommandPdf_Click() {
    const auto job = Job();
    if (!job) return;
    // Offered beside the data file, under its name.
    QString initial = QString::fromStdString(env_.doc.FileName());
    // "/data/radio.dat" is offered as "/data/radio.pdf". completeBaseName removes only the last
    // suffix, so "a.b.dat" becomes "a.b.pdf". A document without a file name gets no suggestion.
    if (!initial.isEmpty()) initial = QFileInfo(initial).path() + QLatin1Char('/') + QFileInfo(initial).completeBaseName() + QStringLiteral(".pdf");
    const auto chosen = AskSaveFileName(env_.prompt, env_.settings.LanguageId, T(txt::kPdfFileFilter).toStdString(),
                                        initial.toStdString(), ".pdf");
    // A cancelled save dialog ends the export silently.
    if (!chosen) return;
    const QString path = QString::fromStdString(*chosen);
    if (const ReportOutcome out = WriteReportPdf(path, *job); !out.ok)
        return Failed(txt::kPdfWriteFailed, path, QString::fromStdString(out.failure));
    // The path is shown with the platform's separators, and the dialog closes only after the file
    // was written.
    env_.prompt.Message(T(txt::kPdfWritten).arg(QDir::toNativeSeparators(path)).toStdString(), Icon::Information);
    accept();
}

}  // namespace pq
