/*
 * Edits the function options in the dialog's copy of the configuration. The constructor creates 25
 * lists, four check boxes and seven one-character boxes for the power-on text, lays out sixteen
 * lists in two columns, hides the rest, fills them in BuildLists and shows the stored values in
 * ShowValues before connecting any handler. Afterwards each list choice goes into the copy at once
 * through kListField in Combo1_Click, and each check through kCheckField. StoreControls only
 * writes the power-on text and the voice. Rows reshapes the report so the seven boxes form one
 * row.
 */
#include "ui/dialogs/frm_option.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "lang/text_keys.h"
#include "ui/dialogs/dialog_lists.h"

namespace pq {

namespace {

using Field = std::int16_t FunctionOptions::*;

// The field each list stores its position in; null for the lists that store otherwise
// (2: channel number, 22: broadcast entry number, 24: Voice).
constexpr Field kListField[25] = {
    &FunctionOptions::Option1702,   &FunctionOptions::Option1703, nullptr,
    &FunctionOptions::Option1705,   &FunctionOptions::Option1706, &FunctionOptions::Option1707,
    &FunctionOptions::Option1708,   &FunctionOptions::Option1709, &FunctionOptions::Option1710,
    &FunctionOptions::ToneBurst,    &FunctionOptions::Option1712, &FunctionOptions::Option1713,
    &FunctionOptions::Option1714,   &FunctionOptions::Option1715, &FunctionOptions::Option1716,
    &FunctionOptions::Option1717,   &FunctionOptions::PhaseShift, &FunctionOptions::Option1719,
    &FunctionOptions::Option1702Detail, &FunctionOptions::FmRadio, &FunctionOptions::FmSquelch,
    &FunctionOptions::FmMode,       nullptr,                      &FunctionOptions::FmAllowTxRx,
    nullptr,
};
// Indexed like Check1, so Check1(0) writes FunctionOperation even though it is hidden.
constexpr Field kCheckField[4] = {&FunctionOptions::FunctionOperation, &FunctionOptions::InternalFunctionOperation,
                                  &FunctionOptions::InitKey, &FunctionOptions::TailElimination};

// These lists are built, filled and set from the copy but never shown. They are never picked, so
// their fields keep the stored value.
constexpr int kHiddenLists[] = {4, 6, 7, 13, 15, 17, 19, 20};
constexpr int kLeftLists[] = {0, 1, 2, 3, 5, 8, 9, 10};
constexpr int kRightLists[] = {11, 12, 14, 16, 21, 22, 23, 24};
// Lists that get a report row besides list 0, which is added first. This includes the hidden lists
// 17, 19 and 20.
constexpr int kReportLists[] = {1, 2, 3, 5, 8, 9, 10, 11, 12, 14, 16, 17, 19, 20, 21, 22, 23};

// Option1704 holds 200 for PA and 201 for PB; any other value is a channel number minus one, so
// channel 5 is stored as 4.
constexpr std::int16_t kChannelPA = 200;
constexpr std::int16_t kChannelPB = 201;
constexpr int kPowerOnLength = 7;

}  // namespace

FrmOption::FrmOption(const DialogEnv& env, QWidget* parent)
    : ConfigDialog(env, parent, "FrmOption", txt::kOptionsDialogCaption) {
    for (int i = 0; i < 25; ++i) {
        Combo1[i] = NewList(this, "Combo1", i);
        // Lists 0..17 take consecutive text keys from kDisplayMode, and lists 19..23 take
        // kOptionsDialogCaption plus their index. Lists 18 and 24 get key 0: label 24 is set by
        // hand and label 18 is hidden.
        const int key = i <= 17 ? txt::kDisplayMode + i : (i >= 19 && i <= 23 ? txt::kOptionsDialogCaption + i : 0);
        Label1[i] = RightLabel(this, key, ArrayName("Label1", i));
    }
    Label1[24]->setText(QStringLiteral("Voice"));
    for (int j = 0; j < 4; ++j) {
        Check1[j] = MakeControl<KitCheckBox>(this, ArrayName("Check1", j), txt::kFunctionOperation + j);
    }
    Label2 = RightLabel(this, txt::kPowerOnMessage, QStringLiteral("Label2"));
    auto* boxes = new QWidget(this);
    auto* boxRow = new QHBoxLayout(boxes);
    boxRow->setContentsMargins(0, 0, 0, 0);
    boxRow->setSpacing(2);
    for (int i = 0; i < kPowerOnLength; ++i) {
        Text1[i] = new KitLineEdit(boxes);
        Text1[i]->setObjectName(ArrayName("Text1", i));
        Text1[i]->setMaxLength(1);
        Text1[i]->SetMoveOnAfterCharacter(true);
        Text1[i]->SetAccept([](char16_t c) { return c != u'\\' && c != u'~'; });
        Text1[i]->setAlignment(Qt::AlignCenter);
        // Each box is as wide as a 'W' plus 14 pixels, enough for one character and the frame.
        Text1[i]->setFixedWidth(Text1[i]->fontMetrics().horizontalAdvance(QLatin1Char('W')) + 14);
        boxRow->addWidget(Text1[i]);
    }
    boxRow->addStretch();

    // Display mode and its channel display side by side; the second only while it applies.
    auto* displayMode = new QWidget(this);
    auto* displayRow = new QHBoxLayout(displayMode);
    displayRow->setContentsMargins(0, 0, 0, 0);
    displayRow->addWidget(Combo1[0], 1);
    displayRow->addWidget(Combo1[18], 1);

    PairGrid grid(this, 30);  // 30 twips between a label and its control
    grid.Add(0, 0, Label2, boxes);
    for (int r = 0; r < 8; ++r) {
        const int left = kLeftLists[r];
        grid.Add(r + 1, 0, Label1[left], left == 0 ? displayMode : Combo1[left]);
        grid.Add(r + 1, 1, Label1[kRightLists[r]], Combo1[kRightLists[r]]);
    }
    auto* checks = new QHBoxLayout;
    for (int j = 1; j < 4; ++j) checks->addWidget(Check1[j]);
    checks->addStretch();
    // The three visible check boxes share row 9, starting at column 1 and spanning three columns.
    grid.Layout()->addLayout(checks, 9, 1, 1, 3);
    grid.Layout()->setColumnStretch(1, 1);
    grid.Layout()->setColumnStretch(3, 1);
    // The comma operator hides both the list and its label in one statement.
    for (int i : kHiddenLists) Combo1[i]->hide(), Label1[i]->hide();
    Label1[18]->hide();
    Check1[0]->hide();

    auto* top = new QVBoxLayout(this);
    top->addLayout(grid.Layout());
    top->addLayout(OkCancelRow());

    // Top to bottom, the left column first.
    QList<QWidget*> order;
    // The power-on boxes come first, list 0 is followed by its channel display list 18, and the
    // buttons come last. Each widget in the chain is linked to the next one.
    for (KitLineEdit* t : Text1) order << t;
    for (int i : kLeftLists) {
        order << Combo1[i];
        if (i == 0) order << Combo1[18];
    }
    for (int i : kRightLists) order << Combo1[i];
    for (int j = 1; j < 4; ++j) order << Check1[j];
    order << CommandOK << CommandCancel;
    for (qsizetype k = 1; k < order.size(); ++k) setTabOrder(order[k - 1], order[k]);

    AddRow(Label2, Text1[0]);
    AddRow(Label1[0], Combo1[0]);
    // Check boxes use themselves as their label in the report.
    for (int i : kReportLists) AddRow(Label1[i], Combo1[i]);
    for (int j = 1; j < 4; ++j) AddRow(Check1[j], Check1[j]);

    BuildLists();
    ShowValues();
    // Selections change the copy only once the dialog shows its values: picked() fires for
    // the user's choices alone, so no loading flag is needed.
    for (int i = 0; i < 25; ++i)
        connect(Combo1[i], &KitComboBox::picked, this, [this, i](int) { Combo1_Click(i); });
    for (int j = 0; j < 4; ++j) connect(Check1[j], &QCheckBox::clicked, this, [this, j] { Check1_Click(j); });
    ApplyTexts();
}

void FrmOption::BuildLists() {
    const WindowTexts& t = env_.texts;
    const Configuration& c = Copy();
    AddTexts(Combo1[19], t, {txt::kOff, txt::kOn});
    AddNumbers(Combo1[20], 0, 5);
    AddTexts(Combo1[21], t, {txt::kModeVfo, txt::kModeMemory});

    // The broadcast entries in use; entry 100 (the radio's own VFO) is not offered.
    for (int place = 0; place < kFmVfoNo - 1; ++place) {
        const FmChannelRecord& e = c.Record.Fm.Entries[place];
        if (e.InUse == 1 && e.No < 101) Combo1[22]->addItem(QString::number(e.No));
    }
    if (Combo1[22]->count() == 0) Combo1[22]->addItem(QStringLiteral("1"));

    AddTexts(Combo1[23], t, {txt::kOff, txt::kOn});
    AddTexts(Combo1[0], t, {txt::kDisplayModeFrequency, txt::kChannel});
    AddTexts(Combo1[1], t, {txt::kModeVfo, txt::kModeMemory});

    QStringList channels;
    // Only channels in use are offered, without PA or PB. If none are in use, "1" is offered so
    // the list is never empty.
    for (int no = 1; no < VfoChannelNo; ++no)
        if (ChannelInUse(c.Channels, no)) channels << QString::number(no);
    if (channels.isEmpty()) channels << QStringLiteral("1");
    Combo1[2]->addItems(channels);

    AddNumbers(Combo1[3], 0, 20);
    AddNumbers(Combo1[4], 0, 25);
    AddTexts(Combo1[5], t, {txt::kPowerOnDisplayLogo, txt::kPowerOnDisplayMessage, txt::kPowerOnDisplayVoltage});
    AddTexts(Combo1[6], t, {txt::kBatterySaveOff, txt::kBatterySaveNormal, txt::kBatterySaveDeep});
    AddNumbers(Combo1[8], 1, 32);
    Combo1[10]->addItem(t.T(txt::kOff));
    AddNumbers(Combo1[10], 1, 30, t.T(txt::kUnitMinutes));
    AddTexts(Combo1[11], t, {txt::kOff, txt::kVoxLow, txt::kVoxMedium, txt::kVoxHigh});
    AddTexts(Combo1[12], t, {txt::kKeyLockManual, txt::kKeyLockAuto});
    AddTexts(Combo1[13], t, {txt::kOff, txt::kOn});
    AddTexts(Combo1[14], t, {txt::kScanResumeTime, txt::kScanResumeCarrier});
    Combo1[15]->addItems({t.T(txt::kOff), QStringLiteral("Repeater"), QStringLiteral("Busy")});
    AddTexts(Combo1[16], t, {txt::kOff, txt::kPhaseShift120, txt::kPhaseShift180});
    AddTexts(Combo1[17], t, {txt::kBatteryNiMh, txt::kBatteryLiIon});
    AddTexts(Combo1[18], t, {txt::kChannelDisplayNumber, txt::kChannelDisplayName});
    Combo1[7]->addItems({"0s", "1s", "2s", "3s", "Always"});
    Combo1[9]->addItems({"1750Hz", "2100Hz", "1000Hz", "1450Hz"});
    AddNumbers(Combo1[24], 1, 5);
}

void FrmOption::ShowValues() {
    const FunctionOptions& o = Copy().Record.Options;
    for (int i = 0; i < 25; ++i)
        if (kListField[i]) Combo1[i]->ShowIndex(o.*kListField[i]);
    // FmChannel is zero-based while the list shows entry numbers, so a stored 4 selects "5".
    Combo1[22]->ShowText(QString::number(o.FmChannel + 1));
    Combo1[2]->ShowText(o.Option1704 == kChannelPA   ? QStringLiteral("PA")
                        : o.Option1704 == kChannelPB ? QStringLiteral("PB")
                                                     : QString::number(o.Option1704 + 1));
    Combo1[24]->ShowIndex(Copy().Record.Voice);
    for (int j = 0; j < 4; ++j) Check1[j]->setChecked(o.*kCheckField[j] != 0);
    // The coupling follows the stored display mode, Option1702, as Combo1_Click does after a user
    // choice.
    ShowDisplayModeCoupling(o.Option1702 == 1);

    // Spaces stand for empty boxes. powerOnShown_ records what each box showed, so StoreControls
    // can tell an untouched box from an edited one.
    powerOn_ = TrimFixed(o.PowerOnText);
    powerOn_.resize(kPowerOnLength, ' ');
    for (int i = 0; i < kPowerOnLength; ++i) {
        const char byte = powerOn_[i];
        powerOnShown_[i] = byte == ' ' ? QString() : env_.FromAnsi(std::string(1, byte));
        Text1[i]->setText(powerOnShown_[i]);
    }
}

void FrmOption::ShowDisplayModeCoupling(bool second) {
    Combo1[1]->setEnabled(!second);
    Combo1[18]->setVisible(second);
}

void FrmOption::Combo1_Click(int index) {
    FunctionOptions& o = Copy().Record.Options;
    KitComboBox* list = Combo1[index];
    if (index == 2) {
        const QString text = list->currentText();
        o.Option1704 = text == QLatin1String("PA")   ? kChannelPA
                       : text == QLatin1String("PB") ? kChannelPB
                                                     : static_cast<std::int16_t>(text.toInt() - 1);
    } else if (index == 22) {
        // The inverse of ShowValues: the entry "5" is stored as 4.
        o.FmChannel = static_cast<std::int16_t>(list->currentText().toInt() - 1);
    } else if (kListField[index]) {
        o.*kListField[index] = static_cast<std::int16_t>(list->currentIndex());
    }
    // The second display mode forces Combo1(1) and Option1703 to their second entry and locks the
    // list. Going back to the first mode sets Option1703 to 0 and resets the channel display to
    // entry 0, both in the list and in Option1702Detail.
    if (index == 0) {
        const bool second = list->currentIndex() == 1;
        Combo1[1]->ShowIndex(second ? 1 : 0);
        o.Option1703 = second ? 1 : 0;
        if (!second) {
            Combo1[18]->ShowIndex(0);
            o.Option1702Detail = 0;
        }
        ShowDisplayModeCoupling(second);
    }
}

void FrmOption::Check1_Click(int index) {
    // A checked box is stored as 1 and an unchecked one as 0, with no other value.
    Copy().Record.Options.*kCheckField[index] = Check1[index]->isChecked() ? 1 : 0;
}

bool FrmOption::StoreControls() {
    // Starts as seven spaces: a box emptied by the user, or holding a character outside printable
    // ASCII, ends up as a space.
    std::string text(kPowerOnLength, ' ');
    for (int i = 0; i < kPowerOnLength; ++i) {
        const QString shown = Text1[i]->text();
        if (shown == powerOnShown_[i]) {
            text[i] = powerOn_[i];  // untouched: the stored byte, whatever its code page
        } else if (!shown.isEmpty() && shown[0].unicode() >= 32 && shown[0].unicode() <= 126) {
            text[i] = static_cast<char>(shown[0].unicode());  // typed: printable ASCII, the same in every code page
        }
    }
    Configuration& c = Copy();
    c.Record.Options.PowerOnText.Assign(text);
    // A stored voice the list lacks stays until the user picks one, like every other list here.
    c.Record.Voice = static_cast<std::int16_t>(Combo1[24]->IndexOr(c.Record.Voice));
    return true;
}

QString FrmOption::PowerOnShown() const {
    QString joined;
    // An empty box adds a space, so the joined text always has one position per box.
    for (const KitLineEdit* t : Text1) joined += t->text().isEmpty() ? QStringLiteral(" ") : t->text();
    return joined;
}

ReportRows FrmOption::Rows() const {
    ReportRows rows = KitDialog::Rows();
    for (ReportRow& r : rows) {
        // The row AddRow made for Text1[0] is renamed to the array name and given the whole text.
        if (r.control == Text1[0]->objectName()) {
            r.control = QStringLiteral("Text1");
            r.value = PowerOnShown();
        } else if (r.control == Combo1[0]->objectName() && Combo1[0]->currentIndex() == 1) {
            r.value += Combo1[18]->currentText();
        }
    }
    return rows;
}

}  // namespace pq
