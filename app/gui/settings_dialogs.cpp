/*
 * Builds the language, model and about dialogs on KitDialog. The language and model dialogs change
 * nothing themselves on OK: the language dialog writes the language fields of the shared settings
 * and then calls its reload callback, and the model dialog passes the chosen band to its
 * changeBand callback. Each constructor builds its widgets, adds the OK/Cancel row or buttons, and
 * then calls ApplyTexts, so anything set after that call keeps its own text or font.
 */
#include "app/gui/settings_dialogs.h"
#include "lang/text_keys.h"

#include "base/band.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

namespace pq {

// ---- Language ----

FrmLanguage::FrmLanguage(const DialogEnv& env, std::function<void()> reload, QWidget* parent)
    : KitDialog(env, parent, "FrmLanguage", txt::kLanguageDialogCaption), reload_(std::move(reload)) {
    Combo1 = new KitComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Label1 = RightLabel(this, txt::kLanguageDialogCaption, QStringLiteral("Label1"));
    // Each language by its own name, so that a user who cannot read the current one finds it.
    Combo1->addItem(QStringLiteral("English"));
    Combo1->addItem(QStringLiteral("中文"));
    // LanguageId 2 selects row 1 (Chinese); any other id shows row 0 (English).
    Combo1->ShowIndex(env.settings.LanguageId == 2 ? 1 : 0);
    auto* row = new QHBoxLayout;
    row->addWidget(Label1);
    row->addWidget(Combo1, 1);
    auto* top = new QVBoxLayout(this);
    top->addLayout(row);
    top->addLayout(OkCancelRow());
    ApplyTexts();
}

void FrmLanguage::CommandOK_Click() {
    AppSettings& s = env_.settings;
    // The row index maps straight to the id: row 0 gives 1 (English), row 1 gives 2 (Chinese).
    s.LanguageId = static_cast<std::int16_t>(Combo1->currentIndex() + 1);
    // Only the language fields change here; the reload callback runs next so that the main window
    // re-reads texts for the new id.
    s.LanguageFile = s.LanguageId == 2 ? "\\language\\chinese.ini" : "\\language\\english.ini";
    if (reload_) reload_();
    accept();
}

// ---- Model ----

FrmModel::FrmModel(const DialogEnv& env, std::function<void(int)> changeBand, QWidget* parent)
    : KitDialog(env, parent, "FrmModel", txt::kModelDialogCaption), changeBand_(std::move(changeBand)) {
    // Both rows, model and band, share one grid so that their labels and lists line up.
    PairGrid grid(this, 50);  // 50 twips between a label and its list
    for (int i = 0; i < 2; ++i) {
        Combo1[i] = new KitComboBox(this);
        Combo1[i]->setObjectName(ArrayName("Combo1", i));
        Label1[i] = RightLabel(this, txt::kModelLabel + i, ArrayName("Label1", i));
        grid.Add(i, 0, Label1[i], Combo1[i]);
        AddRow(Label1[i], Combo1[i]);
    }
    Combo1[0]->addItem(QString::fromStdString(env.settings.ProductName));
    Combo1[0]->ShowIndex(0);
    // One product only, so the model list is shown but cannot be changed.
    Combo1[0]->setEnabled(false);
    for (const char* band : kBandNames) Combo1[1]->addItem(QString::fromLatin1(band));
    // BandIndex 0 or 1 selects that row; any other value leaves the list with no selection (-1).
    Combo1[1]->setCurrentIndex(env.settings.BandIndex == 0 ? 0 : env.settings.BandIndex == 1 ? 1 : -1);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid.Layout());
    top->addLayout(OkCancelRow());
    ApplyTexts();
}

// The comparison uses the band's text, not its index, so changeBand_ runs only when the chosen
// name differs from settings.BandName.
void FrmModel::CommandOK_Click() {
    // The dialog closes whatever the user answers to the questions of the change.
    if (Combo1[1]->currentText() != QString::fromStdString(env_.settings.BandName) && changeBand_)
        changeBand_(Combo1[1]->currentIndex());
    accept();
}

// ---- About ----

QString SystemInfoText() {
    const QString name = QSysInfo::prettyProductName();
    // Returns empty when the system gives no product name or the literal "unknown", which makes
    // the caller show its fallback message.
    if (name.isEmpty() || name == QLatin1String("unknown")) return {};
    QString text = name;
    const QString kernel = QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion();
    // The kernel line is added only when a kernel version is known; the CPU architecture line
    // below is always added.
    if (!QSysInfo::kernelVersion().isEmpty()) text += QLatin1Char('\n') + kernel;
    text += QLatin1Char('\n') + QSysInfo::currentCpuArchitecture();
    return text;
}

FrmAbout::FrmAbout(const DialogEnv& env, QWidget* parent) : KitDialog(env, parent, "frmAbout", txt::kMenuAbout) {
    lblTitle = new QLabel(QStringLiteral("PQ_604ZND"), this);
    lblVersion = new QLabel(this);
    lblDisclaimer = new QLabel(this);
    SetTextKey(lblDisclaimer, txt::kAboutDisclaimer);
    lblDisclaimer->setWordWrap(true);
    lblDescription = new QLabel(this);
    SetTextKey(lblDescription, txt::kAboutDescription);
    lblDescription->setWordWrap(true);
    cmdOK = new QPushButton(this);
    SetTextKey(cmdOK, txt::kOk);
    cmdOK->setDefault(true);
    // The button text comes from the bilingual pair given here, not from a text key.
    cmdSysInfo = new QPushButton(env.texts.Own("&System Info...", "系统信息(&S)..."), this);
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
    ApplyTexts();
    // The title keeps its own font: the language font applies to everything else.
    QFont big = font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    lblTitle->setFont(big);
    // Set after ApplyTexts, so the version label is the translated label followed by the built-in
    // version string.
    lblVersion->setText(T(txt::kAboutVersionLabel) + QLatin1Char(' ') + QString::fromLatin1(kProgramVersion));
}

void FrmAbout::cmdSysInfo_Click() {
    const QString info = SystemInfoText();
    // An empty result shows the fixed message; otherwise the three-line text is shown with an
    // information icon and a title in the current language.
    if (info.isEmpty()) env_.prompt.Message("此时系统信息不可用");
    else env_.prompt.Message(info.toStdString(), Icon::Information, env_.texts.Own("System Info", "系统信息").toStdString());
}

}  // namespace pq
