#include "app/gui/settings_dialogs.h"

#include "base/band.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

#include "lang/builtin_texts.h"

namespace pq {

namespace {

QHBoxLayout* OkCancelRow(QPushButton* ok, QPushButton* cancel) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    ok->setDefault(true);
    return row;
}

QLabel* RightLabel(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

}  // namespace

// ---- Language ----

FrmLanguage::FrmLanguage(AppSettings& settings, LangTextFn text, std::function<void()> reload, QWidget* parent)
    : QDialog(parent), settings_(settings), reload_(std::move(reload)) {
    setObjectName(QStringLiteral("FrmLanguage"));
    Combo1 = new QComboBox(this);
    Label1 = RightLabel(this);
    CommandOK = new QPushButton(text(101), this);
    CommandCancel = new QPushButton(text(102), this);
    setWindowTitle(text(1503));
    Label1->setText(text(1503));
    Combo1->addItem(text(1501));
    Combo1->addItem(text(1502));
    Combo1->setCurrentIndex(settings.LanguageId == 2 ? 1 : 0);
    auto* row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addWidget(Combo1, 1);
    auto* top = new QVBoxLayout(this);
    top->addLayout(row);
    top->addLayout(OkCancelRow(CommandOK, CommandCancel));
    connect(CommandOK, &QPushButton::clicked, this, &FrmLanguage::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmLanguage::CommandOK_Click() {
    settings_.LanguageId = static_cast<std::int16_t>(Combo1->currentIndex() + 1);
    settings_.LanguageFile = settings_.LanguageId == 2 ? "\\language\\chinese.ini" : "\\language\\english.ini";
    if (reload_) reload_();
    accept();
}

// ---- Model ----

FrmModel::FrmModel(AppSettings& settings, IUserPrompt& prompt, LangTextFn text, std::function<void()> bandChanged,
                   QWidget* parent)
    : QDialog(parent), settings_(settings), prompt_(prompt), bandChanged_(std::move(bandChanged)) {
    setObjectName(QStringLiteral("FrmModel"));
    setWindowTitle(text(2300));
    auto* grid = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        Combo1[i] = new QComboBox(this);
        Label1[i] = RightLabel(this);
        Label1[i]->setText(text(2301 + i));
        grid->addWidget(Label1[i], i, 0);
        grid->addWidget(Combo1[i], i, 1);
    }
    grid->setHorizontalSpacing(50 / 15 + 1);  // 50 twips between a label and its list
    Combo1[0]->addItem(QString::fromStdString(settings.ProductName));
    Combo1[0]->setCurrentIndex(0);
    Combo1[0]->setEnabled(false);
    for (const char* band : kBandNames) Combo1[1]->addItem(QString::fromLatin1(band));
    Combo1[1]->setCurrentIndex(settings.BandIndex == 0 ? 0 : settings.BandIndex == 1 ? 1 : -1);
    CommandOK = new QPushButton(text(101), this);
    CommandCancel = new QPushButton(text(102), this);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(OkCancelRow(CommandOK, CommandCancel));
    connect(CommandOK, &QPushButton::clicked, this, &FrmModel::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmModel::CommandOK_Click() {
    const QString band = Combo1[1]->currentText();
    if (band == QString::fromStdString(settings_.BandName)) {
        accept();
        return;
    }
    const std::int16_t lang = settings_.LanguageId;
    const Answer a = prompt_.Ask(std::string(BuiltIn(BuiltInText::FrequencyCleared, lang)),
                                 std::string(BuiltIn(BuiltInText::Warning, lang)), Buttons::OkCancel, Icon::Warning);
    if (a == Answer::Ok) {
        ApplyBand(settings_, Combo1[1]->currentIndex());
        if (bandChanged_) bandChanged_();
    }
    accept();
}

// ---- About ----

QString SystemInfoText() {
    const QString name = QSysInfo::prettyProductName();
    if (name.isEmpty() || name == QLatin1String("unknown")) return {};
    QString text = name;
    const QString kernel = QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion();
    if (!QSysInfo::kernelVersion().isEmpty()) text += QLatin1Char('\n') + kernel;
    text += QLatin1Char('\n') + QSysInfo::currentCpuArchitecture();
    return text;
}

FrmAbout::FrmAbout(const AppSettings& settings, IUserPrompt& prompt, LangTextFn text, QWidget* parent)
    : QDialog(parent), prompt_(prompt), languageId_(settings.LanguageId) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(text(1052));
    lblTitle = new QLabel(QStringLiteral("PQ_604ZND"), this);
    QFont big = lblTitle->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    lblTitle->setFont(big);
    lblVersion = new QLabel(text(2200) + QLatin1Char(' ') + QString::fromLatin1(kProgramVersion), this);
    lblDisclaimer = new QLabel(text(2100), this);
    lblDisclaimer->setWordWrap(true);
    lblDescription = new QLabel(text(2101), this);
    lblDescription->setWordWrap(true);
    cmdOK = new QPushButton(text(101), this);
    cmdOK->setDefault(true);
    cmdSysInfo = new QPushButton(UiText(languageId_, "&System Info...", "系统信息(&S)..."), this);
    auto* top = new QVBoxLayout(this);
    top->addWidget(lblTitle);
    top->addWidget(lblVersion);
    top->addWidget(lblDescription);
    top->addSpacing(12);
    top->addWidget(lblDisclaimer);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(cmdOK);
    row->addWidget(cmdSysInfo);
    top->addLayout(row);
    setMinimumWidth(380);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &FrmAbout::cmdSysInfo_Click);
}

void FrmAbout::cmdSysInfo_Click() {
    const QString info = SystemInfoText();
    if (info.isEmpty()) prompt_.Message("此时系统信息不可用");
    else prompt_.Message(info.toStdString(), Icon::Information, UiText(languageId_, "System Info", "系统信息").toStdString());
}

}  // namespace pq
