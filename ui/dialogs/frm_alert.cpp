/*
 * Edits the alert settings of the dialog's configuration copy: alarm type, ID type and code,
 * alarm, TX and RX times, channel selection, period and the lone-worker frame. The constructor
 * lays out labelled lists, fills them, shows the copy's values and then wires choices to enabling
 * rules, so the rules react at once while values are written back only in StoreControls. The ID
 * code list depends on the chosen ID type and is rebuilt from the copy's DTMF memories or 5-Tone
 * code list whenever that type changes.
 */
#include "ui/dialogs/frm_alert.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "convert/number_text.h"
#include "lang/text_keys.h"
#include "ui/dialogs/dialog_lists.h"

namespace pq {

namespace {

// Positions in the ID type list Combo1[1], whose entries are none (0), DTMF (1) and 5Tone (2).
constexpr int kIdDtmf = 1;
constexpr int kIdFiveTone = 2;

std::uint8_t Byte(int v) { return static_cast<std::uint8_t>(v); }
// Text that is not a number gives 0; the result is then cut to a byte.
std::uint8_t NumberShown(const QComboBox* c) { return Byte(NumberOrDefault(c->currentText().toStdString(), 0)); }

}  // namespace

FrmAlert::FrmAlert(const DialogEnv& env, QWidget* parent)
    : ConfigDialog(env, parent, "FrmAlert", txt::kAlertDialogCaption) {
    for (int i = 0; i < 10; ++i) {
        Combo1[i] = NewList(this, "Combo1", i);
        Label1[i] = RightLabel(this, txt::kAlarmType + i, ArrayName("Label1", i));
    }
    Frame1 = MakeControl<QGroupBox>(this, QStringLiteral("Frame1"), txt::kLoneWorkerFrame);
    Check1 = MakeControl<KitCheckBox>(Frame1, QStringLiteral("Check1"), txt::kAutoDetection);
    for (int j = 0; j < 2; ++j) {
        Combo2[j] = NewList(Frame1, "Combo2", j);
        Label2[j] = RightLabel(Frame1, txt::kPreAlertTime + j, ArrayName("Label2", j));
    }

    PairGrid grid(this, 100);  // 100 twips between a label and its list
    int row = 0;
    for (int i = 0; i < 10; ++i) {
        // Index 7 gets no grid row, so the rows run 0..8 without a gap.
        if (i == 7) continue;
        grid.Add(row++, 0, Label1[i], Combo1[i]);
    }
    grid.Layout()->setColumnStretch(1, 1);
    // The emergency channel group list has no field and is never filled.
    Combo1[7]->hide();
    Label1[7]->hide();

    PairGrid lone(Frame1, 100);
    lone.Add(0, 0, nullptr, Check1);
    lone.Add(1, 0, Label2[0], Combo2[0]);
    lone.Add(2, 0, Label2[1], Combo2[1]);
    lone.Layout()->setColumnStretch(1, 1);
    Frame1->setLayout(lone.Layout());

    auto* top = new QVBoxLayout(this);
    top->addLayout(grid.Layout());
    top->addWidget(Frame1);
    top->addLayout(OkCancelRow());

    for (int i = 0; i < 10; ++i)
        if (i != 7) AddRow(Label1[i], Combo1[i]);
    AddRow(Frame1, Frame1);  // the frame's caption on a row of its own
    AddRow(Check1, Check1);
    AddRow(Label2[0], Combo2[0]);
    AddRow(Label2[1], Combo2[1]);

    // Lists must be filled before ShowValues, because ShowIndex and ShowText can only pick entries
    // that already exist.
    BuildLists();
    ShowValues();
    // Choices apply their enabling rules at once; values are taken only on OK.
    connect(Combo1[0], &KitComboBox::picked, this, [this] { ApplyAlarmTypeRule(); });
    connect(Combo1[1], &KitComboBox::picked, this, [this] { BuildIdList(); });
    connect(Combo1[6], &KitComboBox::picked, this, [this] { ApplyChannelSelectRule(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { ApplyAutoDetectRule(); });
    ApplyTexts();
}

void FrmAlert::BuildLists() {
    const WindowTexts& t = env_.texts;
    AddTexts(Combo1[0], t, {txt::kAlarmLocal, txt::kAlarmRemote, txt::kAlarmLocalAndRemote, txt::kAlarmSilent});
    Combo1[1]->addItems({t.T(txt::kNone), QStringLiteral("DTMF"), QStringLiteral("5Tone")});
    // Entries 1..255 sit at indices 0..254, so ShowValues subtracts 1 and StoreControls adds 1.
    for (int i : {3, 4, 5}) AddNumbers(Combo1[i], 1, 255);
    AddTexts(Combo1[6], t, {txt::kSelectCurrentChannel, txt::kSelectEmergencyChannel});
    Combo1[8]->addItems(ReferableChannels(Copy().Channels));
    // Continuous is index 0 and 1..255 follow at indices 1..255, so the index equals the stored
    // Period with no offset.
    Combo1[9]->addItem(t.T(txt::kCycleContinuous));
    AddNumbers(Combo1[9], 1, 255);
    AddNumbers(Combo2[0], 1, 254);
    AddNumbers(Combo2[1], 5, 255);
}

void FrmAlert::BuildIdList() {
    const Configuration& c = Copy();
    const AlertSettings& a = c.Record.Alert;
    KitComboBox* list = Combo1[2];
    list->clear();
    // Any other ID type (none) leaves the code list empty.
    switch (Combo1[1]->currentIndex()) {
        case kIdDtmf:
            // Only memories with a length are listed, named by index plus one: if memories 0 and 2
            // are used, the list holds M1 and M3.
            for (int i = 0; i < DtmfSettings::kMemoryCount; ++i)
                if (c.Record.Dtmf.Memory[i].Length > 0) list->addItem(QStringLiteral("M%1").arg(i + 1));
            list->ShowText(QStringLiteral("M%1").arg(a.IdCodeNo + 1));
            break;
        case kIdFiveTone:
            // Entries are named by their list index from 0, and only entries with EmptyFlag 0 are
            // listed.
            for (int n = 0; n < FiveToneSettings::kCodeCount; ++n)
                if (c.Record.FiveTone.CodeList[n].EmptyFlag == 0) list->addItem(QString::number(n));
            // With no used entry a lone 0 is offered so the list still has a choice.
            if (list->count() == 0) list->addItem(QStringLiteral("0"));
            list->ShowText(QString::number(a.IdCodeNo));
            break;
        default: break;
    }
}

// A local alarm enables only the alarm time; every other type enables ID type, ID code and the TX
// and RX times instead.
void FrmAlert::ApplyAlarmTypeRule() {
    const bool local = Combo1[0]->currentIndex() == 0;
    Combo1[3]->setEnabled(local);
    for (int i : {1, 2, 4, 5}) Combo1[i]->setEnabled(!local);
}

void FrmAlert::ApplyChannelSelectRule() {
    const bool emergency = Combo1[6]->currentIndex() == 1;
    Combo1[7]->setEnabled(emergency);
    Combo1[8]->setEnabled(emergency);
}

void FrmAlert::ApplyAutoDetectRule() {
    Combo2[0]->setEnabled(Check1->isChecked());
    Combo2[1]->setEnabled(Check1->isChecked());
}

void FrmAlert::ShowValues() {
    AlertSettings& a = Copy().Record.Alert;
    Combo1[0]->ShowIndex(a.AlarmType);
    ApplyAlarmTypeRule();
    // The ID type must be shown before BuildIdList, which reads it to pick the code source.
    Combo1[1]->ShowIndex(a.IdType);
    BuildIdList();
    Combo1[3]->ShowIndex(a.AlarmTime - 1);
    Combo1[4]->ShowIndex(a.TxTime - 1);
    Combo1[5]->ShowIndex(a.RxTime - 1);
    Combo1[6]->ShowIndex(a.ChannelSelect);
    ApplyChannelSelectRule();
    Combo1[8]->ShowText(QString::number(a.EmergencyChannel));
    Combo1[9]->ShowIndex(a.Period);
    // Out-of-range values are reset to 0 in the copy itself, not only in the check box.
    if (a.AutoDetect > 1) a.AutoDetect = 0;
    Check1->setChecked(a.AutoDetect == 1);
    ApplyAutoDetectRule();
    Combo2[0]->ShowText(QString::number(a.PreAlertTime));
    Combo2[1]->ShowText(QString::number(a.LoneWorkerTime));
}

bool FrmAlert::StoreControls() {
    AlertSettings& a = Copy().Record.Alert;
    const int idType = Combo1[1]->currentIndex();
    a.AlarmType = Byte(Combo1[0]->currentIndex());
    a.IdType = Byte(idType);
    const QString id = Combo1[2]->currentText();
    // A DTMF entry such as M3 gives 3 - 1 = 2; an empty list gives 0, and a non-number after the M
    // falls back to 1, giving 0.
    if (idType == kIdDtmf) a.IdCodeNo = id.isEmpty() ? 0 : Byte(NumberOrDefault(id.mid(1).toStdString(), 1) - 1);
    else if (idType == kIdFiveTone) a.IdCodeNo = NumberShown(Combo1[2]);
    else a.IdCodeNo = 0;
    a.AlarmTime = Byte(Combo1[3]->currentIndex() + 1);
    a.TxTime = Byte(Combo1[4]->currentIndex() + 1);
    a.RxTime = Byte(Combo1[5]->currentIndex() + 1);
    a.ChannelSelect = Byte(Combo1[6]->currentIndex());
    a.EmergencyChannel = NumberShown(Combo1[8]);  // also while the list is disabled
    a.Period = Byte(Combo1[9]->currentIndex());
    a.AutoDetect = Check1->isChecked() ? 1 : 0;
    a.PreAlertTime = NumberShown(Combo2[0]);
    a.LoneWorkerTime = NumberShown(Combo2[1]);
    return true;
}

}  // namespace pq
