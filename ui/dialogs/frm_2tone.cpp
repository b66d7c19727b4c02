/*
 * Builds and runs the 2-Tone dialog over the working copy that Copy() returns. ShowData fills the
 * controls from Record.TwoTone and writes repaired values back into the copy on the way;
 * StoreControls writes the controls back when OK is pressed. The code grid never edits itself:
 * EnterCell places one of two hidden line editors over the current cell, Text1 for tones and Text3
 * for names, and CommitCell writes that editor into the entry before the edit moves on. curRow_
 * and curCol_ name the edited cell in 1-based grid rows, and moving_ marks cell and scroll changes
 * the dialog makes itself, so that their signal handlers do nothing.
 */
#include "ui/dialogs/frm_2tone.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "convert/number_text.h"
#include "lang/text_keys.h"
#include "model/tone_refs.h"
#include "ui/dialogs/dialog_lists.h"

namespace pq {

namespace {

namespace opt = txt::option;

// One grid row per entry: grid row r (1-based) edits Entries[r - 1].
constexpr int kEntries = TwoToneSettings::kEntryCount;
constexpr int kFixedEntries = 20;  // their frequencies cannot be changed
// Range a typed tone must lie in, in Hz. CommitCell refuses a grid tone outside it, and
// Text2_LostFocus pulls a reference tone into it.
constexpr double kToneLowHz = 288.0, kToneHighHz = 3106.0;
// Lower limit the reference tones are clamped to on OK. It is below the 288 Hz that leaving a
// reference box clamps to.
constexpr double kOkToneLowHz = 280.0;
// Stored into a decode divider that reads 0 when ShowData runs.
constexpr std::uint16_t kUnsetDivider = 7 << 8 | 51;

// Member pointers to the reference tones A..D, so that a loop over j reaches each field.
// kToneDefaults holds the replacement value for the same j.
constexpr std::uint16_t TwoToneSettings::*kTones[4] = {&TwoToneSettings::ToneA, &TwoToneSettings::ToneB,
                                                        &TwoToneSettings::ToneC, &TwoToneSettings::ToneD};
// ShowData stores one of these for a reference tone whose high byte is 0 or 255.
constexpr std::uint16_t kToneDefaults[4] = {3217, 9281, 6265, 20438};

// A number as the boxes take it: digits with at most one point.
// The program's one rule of what is a number.
std::optional<double> Number(const QString& text) { return ParseNumber(text.toStdString()); }

// Tone and timing values are stored in tenths. For example, Tenths(55) gives "5.5", and
// OneDecimal(288.0) gives "288.0".
QString OneDecimal(double v) { return QString::number(v, 'f', 1); }
QString Tenths(int v) { return OneDecimal(v / 10.0); }

}  // namespace

// Builds both tabs, fills the lists and connects the events, then shows the copy. The row height
// is set last, from the font the language texts have set.
Frm2Tone::Frm2Tone(const DialogEnv& env, QWidget* parent) : ConfigDialog(env, parent, "Frm2Tone", 0) {
    const WindowTexts& t = env.texts;
    // Right-aligned label named as an array element. An empty key leaves the text to be set by
    // hand, as Label3 does.
    auto label = [this](const char* name, int i, std::string_view key) {
        QLabel* l = RightLabel(this, 0, ArrayName(name, i));
        if (!key.empty()) SetTextKey(l, opt::kSection, key);
        return l;
    };
    auto combo = [this](const char* name, int i) {
        auto* c = new KitComboBox(this);
        c->setObjectName(ArrayName(name, i));
        return c;
    };

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* encode = new QWidget;
    auto* decode = new QWidget;

    // First tab: the code table and the timings.
    MSHFlexGrid1 = new QTableWidget(kRows - 1, 4, encode);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    // The entry number is shown in column 0 instead of a row header.
    MSHFlexGrid1->verticalHeader()->hide();
    MSHFlexGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    MSHFlexGrid1->horizontalHeader()->setMinimumHeight(Pixels(500));
    // Every column stretches except column 0, which keeps the fixed width set below.
    MSHFlexGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    MSHFlexGrid1->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    MSHFlexGrid1->horizontalHeader()->setSectionsClickable(false);
    MSHFlexGrid1->setColumnWidth(0, Pixels(500));
    // Cells are edited only through Text1 and Text3, placed over the cell.
    MSHFlexGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid; hiding a focused editor must not move the current cell either.
    MSHFlexGrid1->setTabKeyNavigation(false);
    MSHFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    const std::string_view headers[4] = {opt::kNumberColumn, opt::kFirstToneColumn, opt::kSecondToneColumn,
                                         opt::kTwoToneNameColumn};
    for (int c = 0; c < 4; ++c)
        MSHFlexGrid1->setHorizontalHeaderItem(c, GridItem(t.Option(headers[c]), kGridHeaderColor));
    // Fixed tones use the palette's disabled text colour, so they look greyed.
    const QColor fixedColor = MSHFlexGrid1->palette().color(QPalette::Disabled, QPalette::Text);
    // Only the tone columns 1 and 2 of the fixed entries are marked; the name column 3 stays
    // editable for every entry.
    for (int r = 0; r < kEntries; ++r) {
        MSHFlexGrid1->setItem(r, 0, GridItem(QString::number(r), kGridNumberColor));
        for (int c = 1; c < 4; ++c) {
            const bool fixed = c < 3 && TonesFixed(r);
            QTableWidgetItem* item = GridItem({}, fixed ? fixedColor : QColor());
            if (fixed) item->setToolTip(T(txt::kTwoToneFixedEntry));
            MSHFlexGrid1->setItem(r, c, item);
        }
    }

    // A child of the grid's viewport, so that PlaceOverCell can lay it over a cell. Six characters
    // fit a tone such as "3106.0".
    Text1 = new KitLineEdit(MSHFlexGrid1->viewport());
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->AcceptOnly(QStringLiteral("0123456789."));
    Text1->setMaxLength(6);
    Text1->hide();
    Text3 = new KitLineEdit(MSHFlexGrid1->viewport());
    Text3->setObjectName(QStringLiteral("Text3"));
    // Any character but backslash and tilde, up to 7, matching the 5-Tone name editor.
    Text3->SetAccept([](char16_t c) { return c != u'\\' && c != u'~'; });
    Text3->setMaxLength(7);
    Text3->hide();

    const std::string_view timeKeys[5] = {opt::kFirstToneTime, opt::kSecondToneTime, opt::kLongToneTime,
                                          opt::kGapTime, opt::kAutoResetTime};
    for (int i = 0; i < 5; ++i) {
        Label1[i] = label("Label1", i, timeKeys[i]);
        Combo1[i] = combo("Combo1", i);
    }
    Check1 = MakeControl<KitCheckBox>(this, QStringLiteral("Check1"));
    SetTextKey(Check1, opt::kSection, opt::kSideTone);

    // The first-tone, second-tone and long-tone list holds "0.5".."10.0", so index = stored tenths
    // - 5. The gap list holds the 21 texts "0".."2000", and the auto-reset list holds
    // "0.0".."25.0", with index = stored value.
    QStringList tenths, hundreds, autoReset;
    for (int j = 5; j <= 100; ++j) tenths << Tenths(j);
    hundreds = NumberTexts(0, 2000, 100);
    for (int j = 0; j <= 250; ++j) autoReset << Tenths(j);
    for (int i = 0; i < 3; ++i) Combo1[i]->addItems(tenths);
    Combo1[3]->addItems(hundreds);
    Combo1[4]->addItems(autoReset);

    // Second tab: decode sequence, response and the reference tones.
    Label2[0] = label("Label2", 0, opt::kDecodeSequence);
    Combo2[0] = combo("Combo2", 0);
    Label2[1] = label("Label2", 1, opt::kTwoToneDecodeResponse);
    Combo2[1] = combo("Combo2", 1);
    // The sequence's list index is stored as DecodeSequence and is passed to TwoToneSequenceTones.
    for (std::string_view name : kTwoToneSequenceNames)
        Combo2[0]->addItem(QString::fromLatin1(name.data(), qsizetype(name.size())));
    for (std::string_view key : {opt::kResponseNone, opt::kResponseAlert, opt::kResponseAlertAndTranspond})
        Combo2[1]->addItem(t.Option(key));
    // The labels read "A".."D" followed by the suffix text. Each box is clamped into range when
    // the user leaves it.
    for (int j = 0; j < 4; ++j) {
        Label3[j] = label("Label3", j, {});
        Label3[j]->setText(QChar(u'A' + j) + t.Option(opt::kReferenceToneSuffix));
        Text2[j] = new KitLineEdit(this);
        Text2[j]->setObjectName(ArrayName("Text2", j));
        Text2[j]->AcceptOnly(QStringLiteral("0123456789."));
        Text2[j]->setMaxLength(6);
        OnLeave(Text2[j], [this, j](QWidget*) { Text2_LostFocus(j); });
    }

    // Layout.
    PairGrid times(encode, 100);
    // Rows 0..4 hold the timings, row 5 holds the side-tone check box without a label, and the
    // stretch in row 6 keeps them at the top.
    for (int i = 0; i < 5; ++i) times.Add(i, 0, Label1[i], Combo1[i]);
    times.Add(5, 0, nullptr, Check1);
    times.Layout()->setRowStretch(6, 1);
    auto* encodeBox = new QHBoxLayout(encode);
    encodeBox->addWidget(MSHFlexGrid1, 1);
    encodeBox->addLayout(times.Layout());

    PairGrid decoding(decode, 100);
    decoding.Add(0, 0, Label2[0], Combo2[0]);
    decoding.Add(1, 0, Label2[1], Combo2[1]);
    for (int j = 0; j < 4; ++j) decoding.Add(2 + j, 0, Label3[j], Text2[j]);
    decoding.Layout()->setRowStretch(6, 1);
    decoding.Layout()->setColumnStretch(2, 1);
    auto* decodeBox = new QVBoxLayout(decode);
    decodeBox->addLayout(decoding.Layout());

    SSTab1->addTab(encode, t.Option(opt::kEncodeTab));
    SSTab1->addTab(decode, t.Option(opt::kDecodeTab));
    auto* top = new QVBoxLayout(this);
    top->addWidget(SSTab1);
    top->addLayout(OkCancelRow());
    SetTextKey(CommandOK, opt::kSection, opt::kOk);
    SetTextKey(CommandCancel, opt::kSection, opt::kCancel);

    // Events.
    connect(Combo2[0], &KitComboBox::picked, this, [this] { ApplySequenceEnabling(); });
    // Converts the widget's 0-based row to the 1-based grid row. A row or column of -1 (no current
    // cell) and the dialog's own moves under moving_ are ignored.
    connect(MSHFlexGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (!moving_ && row >= 0 && column >= 0) EnterCell(row + 1, column);
    });
    // A click into the cell that is current but has no editor (after scrolling) opens one.
    connect(MSHFlexGrid1, &QTableWidget::cellClicked, this, [this](int row, int column) {
        // Opens the editor only when both editors are hidden. An open editor's cell is handled by
        // EnterCell's same-cell check.
        if (!Text1->isVisibleTo(MSHFlexGrid1) && !Text3->isVisibleTo(MSHFlexGrid1)) EnterCell(row + 1, column);
    });
    // Scrolling leaves a placed editor over the wrong spot, so it is committed and hidden. A
    // refused tone is instead moved back over its cell.
    auto scrolled = [this] {
        if (moving_) return;
        // A tone that would be refused stays in its editor, over its cell, until the user
        // leaves the cell; then it is refused with the range.
        if (Text1->isVisibleTo(MSHFlexGrid1) && !ToneTextAcceptable())
            PlaceOverCell(MSHFlexGrid1, curRow_ - 1, curCol_, Text1);
        else
            CommitCell();
    };
    connect(MSHFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(MSHFlexGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    Text1->SetOnEnter([this] {
        // Wraps at the end: from row 32, 32 % 32 + 1 = 1. An empty first tone goes on to the next
        // row's first tone; otherwise Enter moves one column right, from first tone to second tone
        // and from second tone to name.
        const int next = curRow_ % kEntries + 1;
        if (curCol_ == 1 && Text1->text().isEmpty()) MoveTo(next, 1);
        else MoveTo(curRow_, curCol_ + 1);
    });
    // Enter in a name goes on to the next row's first tone, wrapping after the last row.
    Text3->SetOnEnter([this] { MoveTo(curRow_ % kEntries + 1, 1); });
    // Esc drops what was typed; the copy is not touched.
    OnEscape(Text1, [this] { CancelCell(); });
    OnEscape(Text3, [this] { CancelCell(); });

    // The report's order.
    AddRow(Label2[0], Combo2[0]);
    AddRow(Label2[1], Combo2[1]);
    for (int j = 0; j < 4; ++j) AddRow(Label3[j], Text2[j]);
    for (int i = 0; i < 5; ++i) AddRow(Label1[i], Combo1[i]);
    // The check box is both the report row's label and its control.
    AddRow(Check1, Check1);

    ShowData();
    ApplyTexts();
    // Rows of the text's height in the language's font, so that half of the 32 entries show
    // at once.
    const int rowHeight = MSHFlexGrid1->fontMetrics().height() + 8;
    MSHFlexGrid1->verticalHeader()->setDefaultSectionSize(rowHeight);
    // Width: the number column, three columns of 110, and 24 for the frame and scroll bar. Height:
    // the header plus 16 rows.
    MSHFlexGrid1->setMinimumSize(Pixels(500) + 3 * 110 + 24, Pixels(500) + 16 * rowHeight);
    setWindowTitle(t.Option(opt::kTwoToneDialogCaption));
}

// Names the undo step this dialog's OK records.
StepName Frm2Tone::UndoStep() const { return {txt::kStepTwoTone, {}}; }

void Frm2Tone::ShowData() {
    // A reference into the copy, so the repairs below change the data and not only what is shown.
    TwoToneSettings& s = Copy().Record.TwoTone;
    Combo2[0]->ShowIndex(s.DecodeSequence);
    Combo2[1]->ShowIndex(s.Option60050);
    // Stored tenths 5..100 map to index 0..95. For example, a stored 10 selects index 5, "1.0";
    // StoreControls adds the 5 back.
    Combo1[0]->ShowIndex(s.Option60045 - 5);
    Combo1[1]->ShowIndex(s.Option60046 - 5);
    // When ShowIndex reports that the stored value has no item, index 5 ("1.0") is chosen instead.
    if (!Combo1[2]->ShowIndex(s.Option60047 - 5)) Combo1[2]->setCurrentIndex(5);   // "1.0"
    if (!Combo1[3]->ShowIndex(s.Option60048)) Combo1[3]->setCurrentIndex(10);       // "1000"
    Combo1[4]->ShowIndex(s.Option60307);
    // Any side-tone value other than 0 or 1 is reset to 0 in the copy.
    if (s.SideTone > 1) s.SideTone = 0;
    Check1->setChecked(s.SideTone == 1);
    if (s.DecodeDivider1 == 0) s.DecodeDivider1 = kUnsetDivider;
    if (s.DecodeDivider2 == 0) s.DecodeDivider2 = kUnsetDivider;
    for (int j = 0; j < 4; ++j) {
        std::uint16_t& tone = s.*kTones[j];
        // Only the high byte decides whether a tone is unset. A stored 12345 would show as
        // "1234.5".
        if (tone >> 8 == 0 || tone >> 8 == 255) tone = kToneDefaults[j];
        Text2[j]->setText(Tenths(tone));
    }
    // Runs after Combo2[0] has been set, so that the enabled boxes match the shown sequence.
    ApplySequenceEnabling();
    for (int e = 0; e < kEntries; ++e) ShowEntry(e);
}

void Frm2Tone::ShowEntry(int entry) {
    const TwoToneEntry& e = Copy().Record.TwoTone.Entries[entry];
    // An entry shows only when its Empty flag is 0 and its first tone is nonzero. A second tone of
    // 0 shows an empty cell.
    const bool shown = e.Empty == 0 && e.Tone1 != 0;
    SetCellText(MSHFlexGrid1, entry, 1, shown ? Tenths(e.Tone1) : QString());
    SetCellText(MSHFlexGrid1, entry, 2, shown && e.Tone2 != 0 ? Tenths(e.Tone2) : QString());
    SetCellText(MSHFlexGrid1, entry, 3, shown ? env_.FromAnsi(TrimFixed(e.Name)) : QString());
}

void Frm2Tone::ApplySequenceEnabling() {
    // Returns the reference tones (0..3 for A..D) that the chosen sequence uses; only those two
    // boxes can be typed in.
    const auto [first, second] = TwoToneSequenceTones(Combo2[0]->currentIndex());
    for (int j = 0; j < 4; ++j) Text2[j]->setEnabled(j == first || j == second);
}

void Frm2Tone::Text2_LostFocus(int j) {
    // A box that holds no number counts as 0 and is pulled up to 288. A "5000" becomes 3106, and
    // 'g' format shows 300.0 as "300".
    const double hz = std::clamp(Number(Text2[j]->text()).value_or(0.0), kToneLowHz, kToneHighHz);
    Text2[j]->setText(QString::number(hz, 'g', 10));
}

bool Frm2Tone::TonesFixed(int entry) { return entry < kFixedEntries; }

// An empty box is acceptable because it clears the tone. "280" is refused and "288" is accepted;
// text with two points is no number and is refused.
bool Frm2Tone::ToneTextAcceptable() const {
    const QString text = Text1->text();
    const auto hz = Number(text);
    return text.isEmpty() || (hz && *hz >= kToneLowHz && *hz <= kToneHighHz);
}

// Row is 1-based. Committing the old cell comes first, and a refusal stops the move.
void Frm2Tone::EnterCell(int row, int column) {
    const bool open = Text1->isVisibleTo(MSHFlexGrid1) || Text3->isVisibleTo(MSHFlexGrid1);
    // Entering the cell being edited again does nothing, so the typed text stays.
    if (open && row == curRow_ && column == curCol_) return;
    // Hiding the focused editor would hand the focus to the next control of the dialog.
    if (Text1->hasFocus() || Text3->hasFocus()) MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
    // After a refusal the current cell goes back and the editor reopens with the text it held; the
    // new cell is not entered.
    if (!CommitCell()) return BackToRefusedCell();
    // A row without a first tone is entered in its first-tone column (committing a number
    // there just now has filled it).
    if ((column == 2 || column == 3) && Cell(row, 1).isEmpty()) {
        // The current cell moves under moving_, so currentCellChanged does not call EnterCell a
        // second time.
        column = 1;
        moving_ = true;
        MSHFlexGrid1->setCurrentCell(row - 1, column);
        moving_ = false;
    }
    // Set even when no editor opens below. CommitCell looks at whether an editor is visible, so
    // such a cell stores nothing.
    curRow_ = row;
    curCol_ = column;
    // A fixed tone is shown, never typed: no editor to type into and lose.
    if (column == 0 || (column < 3 && TonesFixed(row - 1))) return;
    OpenEditor(row, column, Cell(row, column));
}

void Frm2Tone::OpenEditor(int row, int column, const QString& text) {
    // Column 3 (name) uses Text3; the tone columns 1 and 2 use Text1.
    KitLineEdit* editor = column == 3 ? Text3 : Text1;
    editor->setText(text);
    moving_ = true;  // bringing the cell into view is no scrolling away from it
    MSHFlexGrid1->scrollToItem(MSHFlexGrid1->item(row - 1, column));
    moving_ = false;
    // Placed after scrolling, so its position matches where the cell now is.
    PlaceOverCell(MSHFlexGrid1, row - 1, column, editor);
    // Selecting everything makes typing replace the cell's text.
    editor->selectAll();
}

// Only a tone is refused; its editor still holds what was typed.
void Frm2Tone::BackToRefusedCell() {
    moving_ = true;
    MSHFlexGrid1->setCurrentCell(curRow_ - 1, curCol_);
    moving_ = false;
    // Reopens with Text1, because only a tone is ever refused.
    OpenEditor(curRow_, curCol_, Text1->text());
}

void Frm2Tone::CancelCell() {
    // The cell keeps what the copy holds; the grid takes the focus, so the next Esc closes.
    MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
    Text1->hide();
    Text3->hide();
}

void Frm2Tone::MoveTo(int row, int column) {
    moving_ = true;
    // Sets the cell with its handler muted, then enters it directly, so EnterCell runs once per
    // move.
    MSHFlexGrid1->setCurrentCell(row - 1, column);
    moving_ = false;
    EnterCell(row, column);
}

bool Frm2Tone::CommitCell() {
    // Read before hiding. Both editors are hidden on every path, and BackToRefusedCell reopens one
    // after a refusal.
    const bool open = Text1->isVisibleTo(MSHFlexGrid1) || Text3->isVisibleTo(MSHFlexGrid1);
    Text1->hide();
    Text3->hide();
    // Nothing is open, no cell is chosen, or the cell is the number column: there is nothing to
    // store.
    if (!open || curRow_ < 1 || curCol_ < 1) return true;
    const int entry = curRow_ - 1;
    TwoToneEntry& e = Copy().Record.TwoTone.Entries[entry];
    if (curCol_ == 3) {
        QString name = Text3->text();
        while (name.endsWith(QLatin1Char(' '))) name.chop(1);
        if (name == Cell(curRow_, 3)) return true;  // unchanged: the stored bytes stay
        // A name ToAnsi cannot convert leaves the stored name as it was, and the cell below then
        // shows that stored name again.
        if (auto bytes = env_.ToAnsi(name)) e.Name.Assign(*bytes);
        SetCellText(MSHFlexGrid1, entry, 3, env_.FromAnsi(TrimFixed(e.Name)));
        return true;
    }
    // Fixed entries never take a typed tone.
    if (TonesFixed(entry)) return true;
    const bool second = curCol_ == 2;
    // A tone the radio cannot send is refused, not pulled to a limit the user did not type.
    if (!ToneTextAcceptable()) {
        // The range is shown as "288.0" and "3106.0".
        env_.prompt.Message(T(txt::kTwoToneOutOfRange).arg(OneDecimal(kToneLowHz), OneDecimal(kToneHighHz)).toStdString(),
                            Icon::Warning);
        return false;
    }
    if (const auto hz = Number(Text1->text())) {
        // The cell is redrawn from the stored field, so it shows what was kept rather than what
        // was typed.
        SetTwoToneEntryTone(e, second, *hz);
        SetCellText(MSHFlexGrid1, entry, curCol_, Tenths(second ? e.Tone2 : e.Tone1));
    } else if (second) {
        // An emptied second tone clears only Tone2, and the first tone stays.
        ClearTwoToneEntryTone2(e);
        SetCellText(MSHFlexGrid1, entry, 2, QString());
    } else {
        // An emptied first tone empties the whole entry, and ShowEntry then blanks all three of
        // its cells.
        EmptyTwoToneEntry(e);
        ShowEntry(entry);
    }
    return true;
}

bool Frm2Tone::StoreControls() {
    TwoToneSettings& s = Copy().Record.TwoTone;
    // The reverse of ShowData's offsets: the timing indexes get 5 added, and the gap and
    // auto-reset indexes are stored as they are.
    s.Option60050 = static_cast<std::uint8_t>(Combo2[1]->currentIndex());
    s.Option60048 = static_cast<std::uint8_t>(Combo1[3]->currentIndex());
    s.Option60047 = static_cast<std::uint8_t>(Combo1[2]->currentIndex() + 5);
    s.Option60045 = static_cast<std::uint8_t>(Combo1[0]->currentIndex() + 5);
    s.Option60046 = static_cast<std::uint8_t>(Combo1[1]->currentIndex() + 5);
    s.Option60307 = static_cast<std::uint8_t>(Combo1[4]->currentIndex());
    s.SideTone = Check1->isChecked() ? 1 : 0;
    std::array<double, 4> hz{};
    for (int j = 0; j < 4; ++j) {
        // A box that holds no number is set to "2000", so the Number below has a value.
        if (!Number(Text2[j]->text())) Text2[j]->setText(QStringLiteral("2000"));
        // Clamped to 280..3106, a wider low end than the 288 that leaving a box applies.
        hz[j] = std::clamp(*Number(Text2[j]->text()), kOkToneLowHz, kToneHighHz);
    }
    // ApplyDecodeSequence takes the sequence index and all four reference tones in Hz.
    ApplyDecodeSequence(s, Combo2[0]->currentIndex(), hz);
    // The open cell is committed last. On a refusal the fields above are already in the copy, the
    // editor reopens, and OK does not close.
    if (!CommitCell()) {
        BackToRefusedCell();
        return false;
    }
    // With entries possibly emptied, the channels' tone references are checked against both the
    // 2-Tone and 5-Tone settings.
    RepairChannelToneRefs(Copy().Channels, s, Copy().Record.FiveTone);
    return true;
}

// Reads the grid's texts, not the copy, for grid rows 1..32, and skips a row whose first-tone cell
// is empty.
std::vector<QStringList> Frm2Tone::CodeTableRows() const {
    std::vector<QStringList> rows;
    for (int r = 1; r < kRows; ++r)
        if (!Cell(r, 1).isEmpty()) rows.push_back({QString::number(r - 1), Cell(r, 1), Cell(r, 2), Cell(r, 3)});
    return rows;
}

}  // namespace pq
