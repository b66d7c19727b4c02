/*
 * Edits the DTMF settings held in the dialog's working copy, Copy().Record.Dtmf. ShowRecord first
 * pulls out-of-range stored values back into range with Tidy, then maps them onto the controls,
 * turning stored hex digits into DTMF symbols for the code boxes. While the dialog is being
 * edited, a new own ID or separator rewrites the special-call codes that end in the ID. oldId_ and
 * oldSeparator_ hold the values these rewrites compare against. StoreControls refuses equal kill
 * and stun codes, then writes every control back.
 */
#include "ui/dialogs/frm_dtmf.h"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cstring>

#include "convert/text_helpers.h"
#include "lang/text_keys.h"
#include "model/stored_text.h"
#include "ui/dialogs/dialog_lists.h"
#include "ui/dialogs/frm_dtmf_special.h"

namespace pq {

namespace {

constexpr const char* kSymbols[] = {"A", "B", "C", "D", "*", "#"};  // values 10..15
// The send-time combo's index is what gets stored, so SendTime runs 0..5, matching Tidy's limit of
// 5.
constexpr int kSendTimes[] = {30, 50, 100, 200, 300, 500};

// An empty string fails this check. So an empty ID or tail never matches in the rewrite loops.
bool AllDigits(const QString& s) {
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The own ID as the radio takes it: numeric IDs cut or padded with "0" to `length`,
// anything else `length` zeros.
std::string NormalOwnId(const std::string& trimmed, int length) {
    // For example, with length 3, "12" becomes "120", "12345" is cut to "123", and "1A2" becomes
    // "000".
    std::string id = trimmed.substr(0, static_cast<std::size_t>(length));
    if (AllDigits(QString::fromLatin1(id))) id.resize(static_cast<std::size_t>(length), '0');
    else id.assign(static_cast<std::size_t>(length), '0');
    return id;
}

template <std::size_t N>
QString ShownCode(const DtmfCodeOf<N>& code) {
    // Length is clamped to 0..N, so a bad stored length never reads past the Digits array.
    const int length = std::clamp<int>(code.Length, 0, static_cast<int>(N));
    const std::string hex(code.Digits.b.begin(), code.Digits.b.begin() + length);
    return QString::fromLatin1(HexToDtmfSymbols(hex));
}

// The box's text in stored form; a code that already holds it keeps its bytes.
template <std::size_t N>
void StoreCode(DtmfCodeOf<N>& code, const QString& text) {
    const std::string hex = DtmfSymbolsToHex(text.toLatin1().toStdString());
    const auto length = static_cast<std::int16_t>(hex.size());
    // memcmp compares only the first hex.size() bytes, so the bytes past the length in an
    // unchanged code are left exactly as read.
    if (code.Length == length && std::memcmp(code.Digits.b.data(), hex.data(), hex.size()) == 0) return;
    code.Digits.Assign(hex);
    code.Length = length;
}

template <class F>
void ForEachCode(DtmfSettings& d, F f) {
    // The indices here are the Text2 box numbers. 16–19 are PTT-ID begin, PTT-ID end, kill and
    // stun, and StoreControls relies on 18 and 19 being kill and stun.
    for (int i = 0; i < DtmfSettings::kMemoryCount; ++i) f(i, d.Memory[i]);
    f(16, d.PttIdBegin);
    f(17, d.PttIdEnd);
    f(18, d.KillCode);
    f(19, d.StunCode);
}

// Out-of-range values as the dialog shows them.
void Tidy(DtmfSettings& d) {
    // A value above its maximum becomes 0; for example, SendTime 7 is shown as 30 ms.
    auto zeroAbove = [](std::int16_t& v, int max) {
        if (v > max) v = 0;
    };
    zeroAbove(d.Ani, 1);
    zeroAbove(d.SendTime, 5);
    zeroAbove(d.PttIdMode, 3);
    zeroAbove(d.DecodeResponse, 2);
    zeroAbove(d.FirstDigitDelay, 250);
    if (d.IdLength < 3 || d.IdLength > 5) d.IdLength = 3;
    if (d.Separator < 10 || d.Separator > 15) d.Separator = 14;
    // StoreControls writes 255 for Off, and this line maps that 255 back to 9, which the combo
    // shows at index 0.
    if (d.GroupCode < 10 || d.GroupCode > 15) d.GroupCode = 9;  // off
    // A pause of 1..4 is not in the list (Off, then 5..75), so it becomes 0, which means Off.
    if (d.PauseTime <= 4) d.PauseTime = 0;
    if (d.SideTone != 1) d.SideTone = 0;
    SetStoredText(d.OwnId, NormalOwnId(TrimFixed(d.OwnId), d.IdLength));
}

}  // namespace

FrmDTMF::FrmDTMF(const DialogEnv& env, QWidget* parent) : ConfigDialog(env, parent, "FrmDTMF", 0) {
    // Built in tab order: the code boxes top to bottom, then the settings.
    Frame1 = MakeControl<QGroupBox>(this, QStringLiteral("Frame1"), txt::kDtmfEncodeFrame);
    auto* codes = new QGridLayout(Frame1);
    codes->setHorizontalSpacing(Pixels(100));
    constexpr const char* kCodeLabelKeys[] = {txt::option::kPttIdBeginCode, txt::option::kPttIdEndCode,
                                              txt::option::kRemoteKill, txt::option::kRemoteStun};
    constexpr int kRowsPerColumn = kCodeBoxes / 2;
    // Boxes fill two columns of label and box pairs: box i sits at row i % kRowsPerColumn in
    // column pair i / kRowsPerColumn.
    for (int i = 0; i < kCodeBoxes; ++i) {
        Label1[i] = RightLabel(Frame1, 0, ArrayName("Label1", i));
        if (i < DtmfSettings::kMemoryCount) Label1[i]->setText(QStringLiteral("M%1").arg(i + 1));
        else SetTextKey(Label1[i], txt::option::kSection, kCodeLabelKeys[i - DtmfSettings::kMemoryCount]);
        auto* box = new KitLineEdit(Frame1);
        box->SetUpperCase(true);
        box->setObjectName(ArrayName("Text2", i));
        box->AcceptOnly(QStringLiteral("0123456789ABCD*#"));
        // Boxes 0..17 take up to 24 symbols; the kill and stun boxes (18 and 19) take up to 14.
        box->setMaxLength(i < 18 ? 24 : 14);
        // The last code box entered decides whether the special-call button opens its dialog.
        OnEnter(box, [this, i] { CurDTMFEditID = i; });
        Text2[i] = box;
        codes->addWidget(Label1[i], i % kRowsPerColumn, 2 * (i / kRowsPerColumn));
        codes->addWidget(box, i % kRowsPerColumn, 2 * (i / kRowsPerColumn) + 1);
    }
    Label2 = MakeControl<QLabel>(Frame1, QStringLiteral("Label2"), txt::kDtmfInputHint);
    codes->addWidget(Label2, kRowsPerColumn, 0, 1, 4);

    // Label3(i) labels Combo1(i), and Label3(4) the own ID.
    constexpr int kLabelKeys[13] = {0,
                                    txt::kDtmfAni,
                                    txt::kDtmfSendTime,
                                    txt::kDtmfPttId,
                                    txt::kDtmfOwnId,
                                    txt::kDtmfSeparator,
                                    txt::kDtmfGroupCode,
                                    txt::kDtmfDecodeResponse,
                                    txt::kDtmfFirstDigitDelay,
                                    txt::kDtmfPreSendDelay,
                                    txt::kDtmfResetTime,
                                    txt::kDtmfPostSendDelay,
                                    txt::kDtmfPauseTime};
    PairGrid grid(this, 100);
    // Entry 0 of kLabelKeys is unused so the indices match Label3/Combo1. Slot 4 gets Text3
    // instead of a combo, so Combo1[4] is never created.
    for (int i = 1; i < 13; ++i) {
        Label3[i] = RightLabel(this, kLabelKeys[i], ArrayName("Label3", i));
        QWidget* control;
        if (i == 4) {
            Text3 = new KitLineEdit(this);
            Text3->setObjectName(QStringLiteral("Text3"));
            Text3->AcceptOnly(QStringLiteral("0123456789"));
            Text3->setMaxLength(5);
            // Entering the ID box records oldId_, so leaving it can find the codes that still end
            // in the previous ID.
            OnEnter(Text3, [this] { oldId_ = Text3->text(); });
            OnLeave(Text3, [this](QWidget*) { Text3_LostFocus(); });
            control = Text3;
        } else {
            Combo1[i] = new KitComboBox(this);
            Combo1[i]->setObjectName(ArrayName("Combo1", i));
            control = Combo1[i];
        }
        grid.Add(i - 1, 0, Label3[i], control);
    }
    Check1 = MakeControl<KitCheckBox>(this, QStringLiteral("Check1"), txt::kDtmfSideTone);
    grid.AddWide(12, 0, Check1);
    CommandSpecial = MakeControl<QPushButton>(this, QStringLiteral("CommandSpecial"), txt::kDtmfSpecialCall);
    grid.Add(13, 0, nullptr, CommandSpecial);
    grid.Layout()->setRowStretch(14, 1);

    auto* body = new QHBoxLayout;
    body->addWidget(Frame1);
    body->addLayout(grid.Layout());
    auto* top = new QVBoxLayout(this);
    top->addLayout(body);
    top->addLayout(OkCancelRow());

    // Lists.
    Combo1[1]->addItems({T(txt::kOff), T(txt::kOn)});
    for (int ms : kSendTimes) Combo1[2]->addItem(QString::number(ms) + T(txt::kUnitMilliseconds));
    Combo1[3]->addItems({T(txt::kOff), T(txt::kPttIdModeBegin), T(txt::kPttIdModeEnd), T(txt::kPttIdModeBoth)});
    // The group-code list is Off followed by A..#, so index k means value k + 9. The separator
    // list has no Off, so its index k means k + 10.
    Combo1[6]->addItem(T(txt::kOff));
    for (const char* s : kSymbols) {
        Combo1[5]->addItem(QString::fromLatin1(s));
        Combo1[6]->addItem(QString::fromLatin1(s));
    }
    Combo1[7]->addItems({T(txt::kResponseNone), T(txt::kResponseAlert), T(txt::kResponseAlertAndTranspond)});
    Combo1[8]->addItems(NumberTexts(0, 2500, 10));
    Combo1[9]->addItems(NumberTexts(10, 2500, 10));
    Combo1[11]->addItems(NumberTexts(10, 2500, 10));
    // Reset time runs 0.0..25.0 in steps of 0.1, and its index is stored as ResetTime; for
    // example, a stored 37 is shown as "3.7".
    for (int k = 0; k <= 250; ++k) Combo1[10]->addItem(QString::number(k / 10.0, 'f', 1));
    Combo1[12]->addItem(T(txt::kOff));
    AddNumbers(Combo1[12], 5, 75);
    // The PTT-ID mode is kept but not offered.
    Label3[3]->hide();
    Combo1[3]->hide();

    connect(Combo1[1], &KitComboBox::picked, this, [this](int i) {
        // Picking Off snaps back to On.
        if (i == 0) Combo1[1]->ShowIndex(1);  // ANI cannot be switched off here
    });
    connect(Combo1[5], &KitComboBox::picked, this, [this] { Combo1_5_Click(); });
    connect(CommandSpecial, &QPushButton::clicked, this, [this] { CommandSpecial_Click(); });

    // The report's order.
    AddRow(Label3[1], Combo1[1]);
    AddRow(Label3[2], Combo1[2]);
    AddRow(Label3[4], Text3);
    for (int i = 5; i <= 12; ++i) AddRow(Label3[i], Combo1[i]);
    AddRow(Check1, Check1);
    for (int k = 0; k < kCodeBoxes; ++k) AddRow(Label1[k], Text2[k]);

    ApplyTexts();
    setWindowTitle(QStringLiteral("DTMF"));
    const int codeWidth = Text2[0]->fontMetrics().horizontalAdvance(QString(24, u'0')) + 12;
    for (KitLineEdit* box : Text2) box->setMinimumWidth(codeWidth);
    ShowRecord();
}

StepName FrmDTMF::UndoStep() const { return {txt::kTreeDtmf, {}}; }

void FrmDTMF::ShowRecord() {
    DtmfSettings& d = Copy().Record.Dtmf;
    Tidy(d);
    Text3->setText(QString::fromLatin1(TrimFixed(d.OwnId)));
    // ANI always shows On, so storing writes 1 whatever was read.
    Combo1[1]->ShowIndex(1);  // whatever Ani holds
    Combo1[2]->ShowIndex(d.SendTime);
    Combo1[3]->ShowIndex(d.PttIdMode);
    Combo1[5]->ShowIndex(d.Separator - 10);
    Combo1[6]->ShowIndex(d.GroupCode - 9);
    Combo1[7]->ShowIndex(d.DecodeResponse);
    Combo1[8]->ShowIndex(d.FirstDigitDelay);
    // The pre-send delay is stored in tens of milliseconds, and the list starts at 10, hence the
    // index + 1 when storing. For example, 5 shows as "50", which is index 4, and stores back as
    // 5.
    Combo1[9]->ShowText(QString::number(d.PreSendDelay * 10));
    Combo1[10]->ShowText(QString::number(d.ResetTime / 10.0, 'f', 1));
    Combo1[11]->ShowText(QString::number(d.PostSendDelay * 10));
    // A pause of 0 picks Off; any other value is found by its text, so 20 shows as "20".
    if (d.PauseTime == 0) Combo1[12]->ShowIndex(0);
    else Combo1[12]->ShowText(QString::number(d.PauseTime));
    Check1->setChecked(d.SideTone == 1);
    ForEachCode(d, [this](int i, const auto& code) { Text2[i]->setText(ShownCode(code)); });
    // These are the baselines for the first ID or separator change.
    oldId_ = Text3->text();
    oldSeparator_ = Combo1[5]->currentText();
}

void FrmDTMF::Text3_LostFocus() {
    QString id = Text3->text();
    // An ID of 3..5 digits keeps its length; a shorter one is padded with zeros to 3, so "7"
    // becomes "700".
    const int length = id.size() >= 3 && id.size() <= 5 ? static_cast<int>(id.size()) : 3;
    id = id.leftJustified(length, u'0');
    Text3->setText(id);
    const QString separator = Combo1[5]->currentText();
    // n is the old ID's length. Example with old ID "123", separator "*" and new ID "456":
    // "100*123" (group, separator, ID) becomes "100*456", and "*123" becomes "*456". A code whose
    // tail does not fit either shape is left alone.
    const auto n = oldId_.size();
    for (int k = 0; k < kSpecialBoxes; ++k) {
        const QString code = Text2[k]->text();
        const auto d = code.size();
        if (!AllDigits(code.right(n))) continue;
        // group digits, separator, ID
        if (d >= n + 4 && d <= n + 6 && AllDigits(code.left(d - n - 1)) && code.mid(d - n - 1, 1) == separator)
            Text2[k]->setText(code.left(d - n) + id);
        // separator, ID
        else if (d == n + 1 && code.left(1) == separator)
            Text2[k]->setText(code.left(1) + id);
    }
    oldId_ = id;
}

void FrmDTMF::Combo1_5_Click() {
    const QString separator = Combo1[5]->currentText();
    const QString id = Text3->text();
    const auto n = id.size();
    for (int k = 0; k < kSpecialBoxes; ++k) {
        QString code = Text2[k]->text();
        const auto d = code.size();
        // Only codes ending in exactly the current ID are touched. The character in separator
        // position must equal oldSeparator_. For example, with ID "123" and "*" changed to "#",
        // "100*123" becomes "100#123" and "*123" becomes "#123".
        if (!AllDigits(code.right(n)) || code.right(n) != id) continue;
        qsizetype at = -1;
        if (d >= n + 4 && d <= n + 6 && AllDigits(code.left(d - n - 1))) at = d - n - 1;
        else if (d == n + 1) at = 0;
        if (at >= 0 && code.mid(at, 1) == oldSeparator_) Text2[k]->setText(code.replace(at, 1, separator));
    }
    oldSeparator_ = separator;
}

void FrmDTMF::CommandSpecial_Click() {
    // The special-call dialog opens only if the last code box entered is one of the first
    // kSpecialBoxes.
    if (CurDTMFEditID >= kSpecialBoxes) return;
    FrmDTMFSpecial special(env_, *this, this);
    special.exec();
}

bool FrmDTMF::StoreControls() {
    // An ID typed but not yet left (OK reached without moving the focus) counts as left.
    if (Text3->text() != oldId_) Text3_LostFocus();
    // Equal, non-empty kill and stun codes (after trimming) stop the store. Focus goes to the kill
    // box, and returning false leaves the working copy unwritten.
    const QString kill = Text2[18]->text().trimmed();
    if (!kill.isEmpty() && kill == Text2[19]->text().trimmed()) {
        Text2[18]->setFocus();
        env_.prompt.Message(T(txt::kKillCodeEqualsStunCode).toStdString());
        return false;
    }
    DtmfSettings& d = Copy().Record.Dtmf;
    d.Ani = static_cast<std::int16_t>(Combo1[1]->currentIndex());
    d.SendTime = static_cast<std::int16_t>(Combo1[2]->currentIndex());
    d.PttIdMode = static_cast<std::int16_t>(Combo1[3]->currentIndex());
    const std::string id = Text3->text().trimmed().toStdString();
    // IdLength follows the trimmed ID's length if it is 3..5, and is 3 otherwise. The stored ID is
    // then cut or padded to that length.
    d.IdLength = static_cast<std::int16_t>(id.size() >= 3 && id.size() <= 5 ? id.size() : 3);
    SetStoredText(d.OwnId, NormalOwnId(id, d.IdLength));
    d.Separator = static_cast<std::int16_t>(Combo1[5]->currentIndex() + 10);
    // Off is stored as 255, and A..# as 10..15.
    d.GroupCode = static_cast<std::int16_t>(Combo1[6]->currentIndex() == 0 ? 255 : Combo1[6]->currentIndex() + 9);
    d.DecodeResponse = static_cast<std::int16_t>(Combo1[7]->currentIndex());
    d.FirstDigitDelay = static_cast<std::int16_t>(Combo1[8]->currentIndex());
    d.PreSendDelay = static_cast<std::int16_t>(Combo1[9]->currentIndex() + 1);
    d.ResetTime = static_cast<std::int16_t>(Combo1[10]->currentIndex());
    d.PostSendDelay = static_cast<std::int16_t>(Combo1[11]->currentIndex() + 1);
    // A pause other than Off stores the listed number itself, for example "20" stores as 20.
    d.PauseTime = static_cast<std::int16_t>(Combo1[12]->currentIndex() == 0 ? 0 : Combo1[12]->currentText().toInt());
    d.SideTone = Check1->isChecked() ? 1 : 0;
    ForEachCode(d, [this](int i, auto& code) { StoreCode(code, Text2[i]->text()); });
    return true;
}

}  // namespace pq
