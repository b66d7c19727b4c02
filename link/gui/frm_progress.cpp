/*
 * Builds a modal progress window: a pass caption, an optional detail line, a label beside a
 * percentage figure, and a 0..100 bar. Open sets the window up and shows it for each pass, and
 * SetProgressValue moves the bar and the figure. Only after CloseBySession do reject and
 * closeEvent let it close.
 */
#include "link/gui/frm_progress.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "lang/builtin_texts.h"
#include "link/radio_runner.h"

namespace pq {

FrmProgress::FrmProgress(const DialogEnv& env, QWidget* parent) : KitDialog(env, parent, "FrmProgress", 0) {
    // A title bar without close or other buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowModality(Qt::ApplicationModal);
    Label1 = new QLabel(this);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label2 = new QLabel(this);
    // Room for "100%" plus a margin, so the row does not shift as the figure grows.
    Label2->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("100%")) + 4);
    Label3 = new QLabel(this);
    Label3->setAlignment(Qt::AlignCenter);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setMinimumWidth(320);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(Label1);
    row->addSpacing(10);  // the label's right edge stays 10 units left of the figure
    row->addWidget(Label2);
    row->addStretch();
    auto* top = new QVBoxLayout(this);
    top->addWidget(Label3);
    top->addLayout(row);
    top->addWidget(ProgressBar1);
    ApplyTexts();  // the language font; the texts follow the direction at Open
}

void FrmProgress::Open(const TransferPass& pass) {
    // A window reopened after CloseBySession must refuse closing again.
    closing_ = false;
    const std::int16_t lang = Env().settings.LanguageId;
    const std::string_view label = BuiltIn(BuiltInText::CompletionLabel, lang);
    setWindowTitle(QString::fromStdString(PassTitle(pass, lang, Env().texts.other)));
    const QString detail = QString::fromStdString(PassDetail(pass, Env().texts.other));
    Label3->setText(detail);
    // An empty detail hides the line, so adjustSize can shrink the window.
    Label3->setVisible(!detail.isEmpty());
    Label1->setText(QString::fromUtf8(label.data(), static_cast<int>(label.size())));
    SetProgressValue(0);
    adjustSize();
    show();
    raise();
}

void FrmProgress::SetProgressValue(int value) {
    // Only the bar is clamped: 120 gives a full bar beside "120%".
    ProgressBar1->setValue(std::clamp(value, 0, 100));
    Label2->setText(QStringLiteral("%1%").arg(value));
}

void FrmProgress::CloseBySession() {
    closing_ = true;
    hide();
}

void FrmProgress::reject() {
    if (closing_) QDialog::reject();
}

void FrmProgress::closeEvent(QCloseEvent* e) {
    if (closing_) e->accept();
    else e->ignore();
}

}  // namespace pq
