/*
 * Edits the scan settings in the dialog's copy. The revert list Combo1(6) is rebuilt for each
 * priority mode from the hidden template Combo2, and the revert channel is stored as a position in
 * that template, not in Combo1(6). Only lists 0, 1 and 6 react to choices. Of those, lists 1 and 6
 * write the revert channel into the copy, and StoreControls writes all fields. After ShowValues
 * the constructor compares the copy with the working configuration and stores any revert or
 * entry-beep repair as an edit of its own.
 */
#include "ui/dialogs/frm_scan.h"

#include <QLabel>
#include <QVBoxLayout>
#include <vector>

#include "convert/number_text.h"
#include "lang/text_keys.h"
#include "ui/dialogs/dialog_lists.h"

namespace pq {

namespace {

// Lists 3 and 5 are hidden, but ApplyEnabling still enables and disables them together with 2 and
// 4.
constexpr int kVisibleLists[] = {0, 1, 2, 4, 6, 7, 8, 9, 10};
constexpr int kHiddenLists[] = {3, 5, 11, 12};

// Revert choices offered per priority mode, as positions in the revert template, and the
// priority channel lists the mode uses.
struct RevertChoices {
    std::vector<int> entries;
    std::vector<int> enables;
};
// Indexed by priority mode 0..3. For example, mode 1 (priority 1) offers template entries 0, 1, 2,
// 4, 5 and 6 and enables lists 2 and 3.
const RevertChoices kRevertChoices[4] = {
    {{0, 1, 4, 5}, {}},
    {{0, 1, 2, 4, 5, 6}, {2, 3}},
    {{0, 1, 3, 4, 5, 7}, {4, 5}},
    {{0, 1, 2, 3, 4, 5, 6, 7}, {2, 3, 4, 5}},
};

// Keeps only the low eight bits, so a value of -1 becomes 255.
std::uint8_t Byte(int v) { return static_cast<std::uint8_t>(v); }

}  // namespace

FrmScan::FrmScan(const DialogEnv& env, QWidget* parent) : ConfigDialog(env, parent, "FrmScan", txt::kScanDialogCaption) {
    constexpr int kLabelKeys[13] = {txt::kScanMode, txt::kPriorityChannel, txt::kPriorityChannel1, 0,
                                    txt::kPriorityChannel2, 0, txt::kRevertChannel, txt::kScanBackTimeA,
                                    txt::kScanBackTimeB, txt::kScanRxResumeDelay, txt::kScanTxResumeDelay,
                                    txt::kScanType, txt::kScanWaitTime};
    for (int i = 0; i < 13; ++i) {
        Combo1[i] = NewList(this, "Combo1", i);
        Label1[i] = RightLabel(this, kLabelKeys[i], ArrayName("Label1", i));
    }
    Label1[3]->setText(QStringLiteral("-"));
    Label1[5]->setText(QStringLiteral("-"));
    Combo2 = new KitComboBox(this);
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo2->hide();
    Check1 = MakeControl<KitCheckBox>(this, QStringLiteral("Check1"), txt::kScanEntryBeep);

    PairGrid grid(this, 100);  // 100 twips between a label and its list
    int row = 0;
    for (int i : kVisibleLists) {
        grid.Add(row++, 0, Label1[i], Combo1[i]);
        AddRow(Label1[i], Combo1[i]);
    }
    grid.Add(row, 0, nullptr, Check1);
    AddRow(Check1, Check1);
    grid.Layout()->setColumnStretch(1, 1);
    for (int i : kHiddenLists) Combo1[i]->hide(), Label1[i]->hide();
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid.Layout());
    top->addLayout(OkCancelRow());

    BuildLists();
    ShowValues();
    for (int i : {0, 1, 6})
        connect(Combo1[i], &KitComboBox::picked, this, [this, i](int) { Combo1_Click(i); });
    ApplyTexts();

    // Showing repaired the copy; the stored settings take that at once.
    const ScanSettings shown = Copy().Record.Scan;
    // Only RevertChannel and EntryBeep are copied, the two fields ShowValues can change.
    if (!(shown == env.doc.Working().Record.Scan))
        env.doc.Edit({txt::kScanDialogCaption, {}}, ChangeScope::All(), [&shown](Configuration& c) {
            c.Record.Scan.RevertChannel = shown.RevertChannel;
            c.Record.Scan.EntryBeep = shown.EntryBeep;
        });
}

void FrmScan::BuildLists() {
    const WindowTexts& t = env_.texts;
    AddTexts(Combo1[0], t, {txt::kScanOff, txt::kScanOn});
    const QString priority = t.T(txt::kPriorityChannel);
    const QString plus = QStringLiteral(" + ");
    Combo1[1]->addItems({t.T(txt::kScanOff), priority + "1", priority + "2", priority + "1" + plus + priority + "2"});
    const QStringList channels = ReferableChannels(Copy().Channels);
    Combo1[2]->addItems(channels);
    Combo1[4]->addItems(channels);
    const QString selected = t.T(txt::kRevertSelected);
    const QString talkback = t.T(txt::kRevertTalkback);
    Combo2->addItems({selected, selected + plus + talkback, priority + "1", priority + "2", t.T(txt::kRevertLastCalled),
                      t.T(txt::kRevertLastUsed), priority + "1" + plus + talkback, priority + "2" + plus + talkback});
    for (int i : {7, 8}) {
        QStringList seconds;
        // Offers 0.5 to 5.0 seconds, so a stored value is its list position plus 5: 1.0 s is
        // position 5 and is stored as 10.
        for (int tenths = 5; tenths <= 50; ++tenths) seconds << QString::number(tenths / 10.0, 'f', 1);
        Combo1[i]->addItems(seconds);
    }
    AddNumbers(Combo1[9], 1, 50);
    AddNumbers(Combo1[10], 1, 50);
    AddTexts(Combo1[11], t, {txt::kNone, txt::kScanTimeOperated, txt::kScanCarrierOperated, txt::kScanSearch});
    QStringList waits;
    // Offers 50 to 6375 in steps of 25, so a stored value is its list position plus 2.
    for (int i = 2; i <= 255; ++i) waits << QString::number(25 * i);
    Combo1[12]->addItems(waits);
}

std::uint8_t FrmScan::RevertIndexOf(const QString& text) const {
    // Text not in the template, or no text at all, gives 0, the first template entry.
    const int i = text.isEmpty() ? -1 : Combo2->findText(text, Qt::MatchExactly);
    return Byte(i < 0 ? 0 : i);
}

void FrmScan::InitRevertList() {
    Combo1[6]->clear();
    const int mode = Combo1[1]->currentIndex();
    // With no priority mode selected, the revert list stays empty.
    if (mode < 0 || mode > 3) return;
    for (int entry : kRevertChoices[mode].entries) Combo1[6]->addItem(Combo2->itemText(entry));
    // Only enables. ApplyEnabling, which callers run afterwards, disables what the scan and
    // priority modes exclude.
    for (int i : kRevertChoices[mode].enables) Combo1[i]->setEnabled(true);
}

void FrmScan::ApplyEnabling() {
    const int scan = Combo1[0]->currentIndex();
    if (scan < 0) return;
    // With scan off, every other list and the entry-beep box is disabled, and the per-mode
    // settings below are skipped.
    for (int i = 1; i < 13; ++i) Combo1[i]->setEnabled(scan == 1);
    Check1->setEnabled(scan == 1);
    if (scan != 1) return;
    const int mode = Combo1[1]->currentIndex();
    if (mode < 0) return;
    const bool first = mode == 1 || mode == 3;
    const bool second = mode == 2 || mode == 3;
    Combo1[2]->setEnabled(first), Combo1[3]->setEnabled(first);
    Combo1[4]->setEnabled(second), Combo1[5]->setEnabled(second);
}

// Runs for the user's choice and, as the selection events of this dialog do, while it shows
// its values.
void FrmScan::Combo1_Click(int index) {
    ScanSettings& s = Copy().Record.Scan;
    if (index == 0) {
        ApplyEnabling();
    } else if (index == 1) {
        InitRevertList();
        ApplyEnabling();
        // A stored value beyond the template is shown as entry 0. The value is then read back from
        // what Combo1(6) shows, so a choice the mode does not offer is replaced by the shown
        // entry, or by 0 if nothing is shown.
        const int stored = s.RevertChannel < Combo2->count() ? s.RevertChannel : 0;
        Combo1[6]->ShowText(Combo2->itemText(stored));
        s.RevertChannel = RevertIndexOf(Combo1[6]->currentText());
    } else if (index == 6) {
        s.RevertChannel = RevertIndexOf(Combo1[6]->currentText());
    }
}

void FrmScan::ShowValues() {
    ScanSettings& s = Copy().Record.Scan;
    Combo1[0]->ShowIndex(s.ScanMode);
    Combo1_Click(0);
    Combo1[1]->ShowIndex(s.PriorityMode);
    Combo1_Click(1);
    Combo1[2]->ShowText(QString::number(s.Priority1Channel));
    Combo1[4]->ShowText(QString::number(s.Priority2Channel));
    // Clears the enabling that Combo1_Click(1) left behind. InitRevertList re-enables by mode, and
    // the ApplyEnabling call at the end settles the final state.
    for (int i = 2; i <= 5; ++i) Combo1[i]->setEnabled(false);
    InitRevertList();
    Combo1[6]->ShowText(Combo2->itemText(s.RevertChannel < Combo2->count() ? s.RevertChannel : 0));
    Combo1_Click(6);
    // Each position is the stored value minus the offset StoreControls adds back.
    Combo1[7]->ShowIndex(s.ScanBackTimeA - 5);
    Combo1[8]->ShowIndex(s.ScanBackTimeB - 5);
    Combo1[9]->ShowIndex(s.RxResumeDelay - 1);
    Combo1[10]->ShowIndex(s.TxResumeDelay - 1);
    Combo1[11]->ShowIndex(s.ScanType);
    Combo1[12]->ShowIndex(s.WaitTime - 2);
    // A value above 1 is repaired in the copy, and the constructor then stores that repair.
    if (s.EntryBeep > 1) s.EntryBeep = 0;
    Check1->setChecked(s.EntryBeep == 1);
    ApplyEnabling();
}

bool FrmScan::StoreControls() {
    ScanSettings& s = Copy().Record.Scan;
    // A channel text that is not a number is stored as 0.
    auto number = [](const KitComboBox* c) { return Byte(NumberOrDefault(c->currentText().toStdString(), 0)); };
    s.ScanMode = Byte(Combo1[0]->currentIndex());
    s.PriorityMode = Byte(Combo1[1]->currentIndex());
    s.Priority1Channel = number(Combo1[2]);
    s.Priority2Channel = number(Combo1[4]);
    s.RevertChannel = RevertIndexOf(Combo1[6]->currentText());
    s.ScanBackTimeA = Byte(Combo1[7]->currentIndex() + 5);
    s.ScanBackTimeB = Byte(Combo1[8]->currentIndex() + 5);
    s.RxResumeDelay = Byte(Combo1[9]->currentIndex() + 1);
    s.TxResumeDelay = Byte(Combo1[10]->currentIndex() + 1);
    s.ScanType = Byte(Combo1[11]->currentIndex());
    s.WaitTime = Byte(Combo1[12]->currentIndex() + 2);
    s.EntryBeep = Check1->isChecked() ? 1 : 0;
    return true;
}

}  // namespace pq
