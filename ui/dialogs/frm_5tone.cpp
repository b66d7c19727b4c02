/*
 * Builds and runs the 5-Tone dialog over the copy's FiveToneSettings, reached through
 * WorkingFiveTone(). It covers the own ID and timings, eight info codes edited one at a time, the
 * PTT-ID begin and end codes, and a code list edited in a grid. ShowFiveToneData fills every
 * control from the copy and repairs bad values into it; SaveFiveToneData writes the top controls
 * and the code list back; StoreControls does that on OK and then checks the info codes. In the
 * grid, EnterCell lays one of four hidden editors over a cell and SaveGridCell writes it into the
 * entry. CurTone5Row (0 = none) and CurTone5Col name the edited cell, rowShown_ holds the row's
 * texts for Esc, and loaded_ and moving_ mute the cell handlers while the dialog itself moves.
 * Special calls open FrmSpecial, which is handed this dialog.
 */
#include "ui/dialogs/frm_5tone.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "convert/text_helpers.h"
#include "lang/text_keys.h"
#include "model/five_tone_standards.h"
#include "model/tone_refs.h"
#include "ui/dialogs/dialog_lists.h"
#include "ui/dialogs/frm_special.h"
#include "ui/text/five_tone_text.h"

namespace pq {

namespace {

namespace opt = txt::option;

// One grid row per code-list entry: grid row r edits CodeList[r - 1].
constexpr int kCodes = FiveToneSettings::kCodeCount;
// Least column widths in twips; FitToTexts converts them with Pixels and widens them to fit the
// texts.
constexpr int kGridWidths[6] = {400, 1200, 4300, 1600, 1800, 1050};  // twips

// In kFiveToneStandards order, so a list index is the stored standard number.
QStringList StandardNames() {
    QStringList out;
    for (const FiveToneStandard& s : kFiveToneStandards)
        out << QString::fromLatin1(s.Name.data(), qsizetype(s.Name.size()));
    return out;
}

QString StandardName(int index) {
    const std::string_view name = FiveToneStandardName(index);
    return QString::fromLatin1(name.data(), qsizetype(name.size()));
}

// Tone lengths and delays are stored in units of 10 ms. For example, 7 gives "70".
QString ToneLengthMs(int units) { return QString::number(units * 10); }

// Latin-1 bytes of a box's text, for the code helpers that take a std::string.
std::string Ascii(const QString& text) { return text.toLatin1().toStdString(); }

// Text of a box without trailing spaces, as stored names are compared.
QString TrimmedRight(QString s) {
    while (s.endsWith(QLatin1Char(' '))) s.chop(1);
    return s;
}

}  // namespace

Frm5Tone::Frm5Tone(const DialogEnv& env, QWidget* parent) : ConfigDialog(env, parent, "Frm5Tone", 0) {
    const WindowTexts& t = env.texts;
    // A negative index names the label plainly, as "Label3", instead of as an array element.
    auto label = [this](const char* name, int i, std::string_view key) {
        QLabel* l = RightLabel(this, 0, i < 0 ? QString::fromLatin1(name) : ArrayName(name, i));
        SetTextKey(l, opt::kSection, key);
        return l;
    };
    auto combo = [this](const char* name, int i) {
        auto* c = new KitComboBox(this);
        c->setObjectName(ArrayName(name, i));
        return c;
    };
    // Code boxes take only the hex digits and show them upper case.
    auto hexBox = [this](KitLineEdit* e, int maxLength) {
        e->AcceptOnly(QStringLiteral("0123456789ABCDEF"));
        e->SetUpperCase(true);
        e->setMaxLength(maxLength);
    };

    // Own ID and timings.
    Label1[0] = label("Label1", 0, opt::kOwnId);
    // The own ID is digits only, at most 5. StoreControls requires exactly 5.
    Text2 = new KitLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->AcceptOnly(QStringLiteral("0123456789"));
    Text2->setMaxLength(5);
    // Indexes 0 and 1 stay empty: Label1[0] is made above and Label1[1] uses a general text key.
    // keys[i] goes with Combo1[i].
    const std::string_view keys[11] = {{},
                                       {},
                                       opt::kFiveToneDecodeResponse,
                                       opt::kOwnIdToneLength,
                                       opt::kPreSendDelay,
                                       opt::kAutoResetTime,
                                       opt::kPostSendDelay,
                                       opt::kPauseTime,
                                       opt::kFirstDigitDelay,
                                       opt::kPauseDigitTime,
                                       opt::kPauseDigit};
    for (int i = 1; i <= 10; ++i) {
        Label1[i] = i == 1 ? RightLabel(this, txt::kFiveToneStandard, ArrayName("Label1", 1)) : label("Label1", i, keys[i]);
        Combo1[i] = combo("Combo1", i);
    }
    Check1 = MakeControl<KitCheckBox>(this, QStringLiteral("Check1"));
    SetTextKey(Check1, opt::kSection, opt::kSideTone);

    // Info codes.
    Frame3 = new QGroupBox(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    // Chooses which of the info codes the frame below shows.
    Label3 = label("Label3", -1, opt::kInfoCodeNumber);
    Combo6 = new KitComboBox(this);
    Combo6->setObjectName(QStringLiteral("Combo6"));
    const std::string_view infoKeys[4] = {opt::kInfoCodeFunction, opt::kFiveToneDecodeResponse, opt::kInfoCode,
                                          opt::kInfoCodeName};
    for (int i = 0; i < 4; ++i) Label4[i] = label("Label4", i, infoKeys[i]);
    for (int i = 0; i < 2; ++i) Combo7[i] = combo("Combo7", i);
    Text5 = new KitLineEdit(this);
    Text5->setObjectName(QStringLiteral("Text5"));
    // Unlike the grid's name editor, Text7 takes any character, up to 7.
    hexBox(Text5, FiveToneInfoCode::kMaxDigits);
    Text7 = new KitLineEdit(this);
    Text7->setObjectName(QStringLiteral("Text7"));
    Text7->setMaxLength(7);

    // PTT-ID begin and end codes.
    std::array<QLabel*, 2> standardLabel{}, lengthLabel{};
    // i = 0 is the PTT-ID begin code and i = 1 the end code. Each frame gets a standard list, a
    // tone-length list, a code box, and its own special-call button, Command2 or Command3.
    for (int i = 0; i < 2; ++i) {
        Frame1[i] = MakeControl<QGroupBox>(this, ArrayName("Frame1", i));
        SetTextKey(Frame1[i], opt::kSection, i == 0 ? opt::kPttIdBeginCode : opt::kPttIdEndCode);
        standardLabel[i] = label("Label5", i, opt::kStandardColumn);
        Combo4[i] = combo("Combo4", i);
        lengthLabel[i] = label("Label6", i, opt::kToneLengthColumn);
        Combo5[i] = combo("Combo5", i);
        Label2[i] = label("Label2", i, opt::kCode);
        Text4[i] = new KitLineEdit(this);
        Text4[i]->setObjectName(ArrayName("Text4", i));
        hexBox(Text4[i], FiveToneSettings::kMaxPttIdDigits);
        auto* special = new QPushButton(this);
        special->setObjectName(i == 0 ? QStringLiteral("Command2") : QStringLiteral("Command3"));
        SetTextKey(special, opt::kSection, opt::kSpecialCall);
        (i == 0 ? Command2 : Command3) = special;
    }

    // The code list and its editors.
    MSHFlexGrid1 = new QTableWidget(kCodes, 6, this);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    // The grid's editors are children of its viewport, to be laid over a cell: Text3 for the code,
    // Combo2 for the standard, Combo3 for the tone length and Text6 for the name.
    Text3 = new KitLineEdit(MSHFlexGrid1->viewport());
    Text3->setObjectName(QStringLiteral("Text3"));
    hexBox(Text3, FiveToneSettings::kMaxListDigits);
    Combo2 = new KitComboBox(MSHFlexGrid1->viewport());
    Combo2->setObjectName(QStringLiteral("Combo2"));
    Combo3 = new KitComboBox(MSHFlexGrid1->viewport());
    Combo3->setObjectName(QStringLiteral("Combo3"));
    Text6 = new KitLineEdit(MSHFlexGrid1->viewport());
    Text6->setObjectName(QStringLiteral("Text6"));
    Text6->SetAccept([](char16_t c) { return c != u'\\' && c != u'~'; });
    Text6->setMaxLength(7);
    // Opens the special call for the grid's current row, OpenSpecial(0).
    Command1 = MakeControl<QPushButton>(this, QStringLiteral("Command1"));
    SetTextKey(Command1, opt::kSection, opt::kSpecialCall);
    // Shows the chosen standard's tone table. Without wrapping or scroll bars, it relies on
    // FitToTexts for a size that shows every standard whole.
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setReadOnly(true);
    Text1->setContextMenuPolicy(Qt::NoContextMenu);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text1->setFocusPolicy(Qt::ClickFocus);

    // The lists and grid items are made before ShowFiveToneData shows values in them.
    HideEditors();
    FillFiveToneLists();
    InitFiveToneGrid();

    // Layout: own ID and info codes on top, the PTT-ID codes below them, then the list with
    // the standards table beside it.
    PairGrid own(this, 100);
    own.Add(0, 0, Label1[0], Text2);
    // Two per row at row i / 2, column i % 2. For example, i = 1 sits beside the own ID, i = 2
    // starts row 1, and i = 10 takes row 5, column 0, leaving column 1 for the check box.
    for (int i = 1; i <= 10; ++i) own.Add(i / 2, i % 2, Label1[i], Combo1[i]);
    own.Add(5, 1, nullptr, Check1);

    PairGrid info(Frame3, 100);
    info.Add(0, 0, Label3, Combo6);
    info.Add(1, 0, Label4[0], Combo7[0]);
    info.Add(2, 0, Label4[1], Combo7[1]);
    info.Add(3, 0, Label4[2], Text5);
    info.Add(4, 0, Label4[3], Text7);
    Frame3->setLayout(info.Layout());

    auto* ptt = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        PairGrid g(Frame1[i], 100);
        g.Add(0, 0, standardLabel[i], Combo4[i]);
        g.Add(0, 1, lengthLabel[i], Combo5[i]);
        auto* codeRow = new QHBoxLayout;
        codeRow->addWidget(Text4[i], 1);
        codeRow->addWidget(i == 0 ? Command2 : Command3);
        g.Add(1, 0, Label2[i], nullptr);
        // The code box and its button span columns 1..3 of row 1, beside the code label.
        g.Layout()->addLayout(codeRow, 1, 1, 1, 3);
        Frame1[i]->setLayout(g.Layout());
        ptt->addWidget(Frame1[i], 1);
    }

    auto* upper = new QHBoxLayout;
    upper->addLayout(own.Layout());
    upper->addWidget(Frame3);
    upper->addStretch();

    auto* side = new QVBoxLayout;
    side->addWidget(Text1, 1);
    side->addWidget(Command1);
    auto* lower = new QHBoxLayout;
    lower->addWidget(MSHFlexGrid1, 1);
    lower->addLayout(side);

    auto* top = new QVBoxLayout(this);
    top->addLayout(upper);
    top->addLayout(ptt);
    top->addLayout(lower, 1);
    top->addLayout(OkCancelRow());
    SetTextKey(CommandOK, opt::kSection, opt::kOk);
    SetTextKey(CommandCancel, opt::kSection, opt::kCancel);

    // Events. A list shown by the code below does not run these: only the user's pick does.
    connect(Combo1[1], &KitComboBox::picked, this, [this] {
        // Also shows the standard's default tone length, when it has one, in the own-ID
        // tone-length list.
        ShowToneTable(Combo1[1]->currentText());
        if (auto ms = DefaultToneLengthText(Ascii(Combo1[1]->currentText())))
            Combo1[3]->ShowText(QString::fromLatin1(ms->data(), qsizetype(ms->size())));
    });
    // The pause time only applies when a pause digit is chosen.
    connect(Combo1[10], &KitComboBox::picked, this, [this] { ApplyPauseEnabling(); });
    for (int i = 0; i < 2; ++i) {
        connect(Combo4[i], &KitComboBox::picked, this, [this, i] {
            ShowToneTable(Combo4[i]->currentText());
            if (auto ms = DefaultToneLengthText(Ascii(Combo4[i]->currentText())))
                Combo5[i]->ShowText(QString::fromLatin1(ms->data(), qsizetype(ms->size())));
        });
        OnLeave(Text4[i], [this, i](QWidget*) {
            // Shows the code as RepeatEncodeCode returns it for the current own ID, the same form
            // SaveFiveToneData stores.
            Text4[i]->setText(QString::fromStdString(RepeatEncodeCode(Ascii(Text4[i]->text()), Ascii(Text2->text()))));
        });
    }
    // Target 1 is the begin code, 2 is the end code, and 0 is the grid's current row.
    connect(Command2, &QPushButton::clicked, this, [this] { OpenSpecial(1); });
    connect(Command3, &QPushButton::clicked, this, [this] { OpenSpecial(2); });
    connect(Command1, &QPushButton::clicked, this, [this] { OpenSpecial(0); });
    // Gets the widget that takes the focus, so that a move to OK or Cancel can be told apart.
    OnLeave(Text2, [this](QWidget* next) { Text2_LostFocus(next); });
    // Saves the info code shown before showing the one picked.
    connect(Combo6, &KitComboBox::picked, this, [this](int index) { InfoCodeChosen(index); });
    connect(Combo7[0], &KitComboBox::picked, this, [this] { FunctionChosen(); });

    connect(MSHFlexGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (!moving_ && row >= 0 && column >= 0) EnterCell(row + 1, column);
    });
    // A click into the current cell after its editor was closed opens it again.
    connect(MSHFlexGrid1, &QTableWidget::cellClicked, this, [this](int row, int column) {
        // CurTone5Row is 0 after scrolling or Esc closed the editor, so a click reopens the cell.
        // Otherwise EnterCell's same-cell check applies.
        if (CurTone5Row == 0) EnterCell(row + 1, column);
    });
    // ResetSpecial acts only when the current column is the code column and the row holds a
    // special call.
    connect(MSHFlexGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { ResetSpecial(row + 1); });
    auto scrolled = [this] {
        // Scrolling away saves and closes the editor. Nothing here is refused, so nothing stays
        // open.
        if (!moving_) CloseEditor();
    };
    connect(MSHFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(MSHFlexGrid1->horizontalScrollBar(), &QScrollBar::valueChanged, this, scrolled);
    connect(Combo2, &KitComboBox::picked, this, [this] {
        ShowToneTable(Combo2->currentText());
        // Writes the default length straight into column 4 of the edited row; CancelCell puts back
        // the old text from rowShown_.
        if (auto ms = DefaultToneLengthText(Ascii(Combo2->currentText())); ms && CurTone5Row > 0)
            SetCellText(MSHFlexGrid1, CurTone5Row - 1, 4, QString::fromLatin1(ms->data(), qsizetype(ms->size())));
    });
    // Wraps at the end: from the last row, kCodes % kCodes + 1 = 1.
    const auto nextRow = [this] { return CurTone5Row % kCodes + 1; };
    Text3->SetOnEnter([this, nextRow] {
        // An empty code goes on to the next row's code; otherwise Enter moves to the standard.
        if (Text3->text().isEmpty()) MoveTo(nextRow(), 2);
        else MoveTo(CurTone5Row, 3);
    });
    // The editors then step from standard to tone length, from tone length to the next row's code,
    // and from name to the next row's special-call column, which opens no editor.
    Combo2->SetOnEnter([this] { MoveTo(CurTone5Row, 4); });
    Combo3->SetOnEnter([this, nextRow] { MoveTo(nextRow(), 2); });
    Text6->SetOnEnter([this, nextRow] { MoveTo(nextRow(), 1); });
    for (QWidget* editor : std::initializer_list<QWidget*>{Text3, Combo2, Combo3, Text6})
        OnEscape(editor, [this] { CancelCell(); });

    // The report's rows, in its order (the pause digit is not printed).
    AddRow(Label1[0], Text2);
    // Combo1[1]..Combo1[9] only; Combo1[10] is left out.
    for (int i = 1; i <= 9; ++i) AddRow(Label1[i], Combo1[i]);
    AddRow(Check1, Check1);
    for (int i = 0; i < 2; ++i) {
        // The frame stands as the label for each of its three controls.
        AddRow(Frame1[i], Text4[i]);
        AddRow(Frame1[i], Combo4[i]);
        AddRow(Frame1[i], Combo5[i]);
    }

    ShowFiveToneData();
    ApplyTexts();
    FitToTexts();
    setWindowTitle(t.Option(opt::kFiveToneDialogCaption));
    // Set last: until then EnterCell does nothing, so cell changes while the grid is built and
    // filled open no editor.
    loaded_ = true;
}

StepName Frm5Tone::UndoStep() const { return {txt::kStepFiveTone, {}}; }

void Frm5Tone::FillFiveToneLists() {
    const WindowTexts& t = env_.texts;
    const QStringList standards = StandardNames();
    // The eight texts "30".."100", so index = stored units - 3. For example, a stored 7 is index
    // 4, "70".
    const QStringList toneLengths = NumberTexts(30, 100, 10);
    const QStringList responses = {t.Option(opt::kResponseNone), t.Option(opt::kResponseAlert),
                                   t.Option(opt::kResponseAlertAndTranspond)};
    // The texts "10".."2550": index = stored value - 1, so a stored 1 shows "10".
    const QStringList delays = NumberTexts(10, 2550, 10);
    Combo1[1]->addItems(standards);
    Combo1[2]->addItems(responses);
    Combo1[3]->addItems(toneLengths);
    Combo1[4]->addItems(delays);
    QStringList tenths;
    // The texts "0.0".."25.0": index = stored tenths.
    for (int v = 0; v <= 250; ++v) tenths << QString::number(v / 10.0, 'f', 1);
    Combo1[5]->addItems(tenths);
    Combo1[6]->addItems(delays);
    Combo1[7]->addItem(T(txt::kOff));
    // After "Off" at index 0 come "5".."75". The stored value is shown by its text, and index 0
    // stores 0.
    Combo1[7]->addItems(NumberTexts(5, 75, 1));
    Combo1[8]->addItems(delays);
    // The texts "0".."2550" in steps of 10: index = stored value.
    Combo1[9]->addItems(NumberTexts(0, 2550, 10));
    // Index 0 is "Off". The others are stored as the hex value of their letter, so "C" stores 12.
    Combo1[10]->addItems({T(txt::kOff), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("F")});
    for (int i = 0; i < 2; ++i) {
        Combo4[i]->addItems(standards);
        Combo5[i]->addItems(toneLengths);
    }
    // Info codes 1..8: CurInfoCodeID = list index + 1.
    Combo6->addItems(NumberTexts(1, 8, 1));
    // The order gives the function indexes FunctionChosen tests: 0 call, 1 group call, 2 all call,
    // 3 remote kill, 4 remote stun, 5 wake-up and 6 reset.
    for (std::string_view key : {opt::kFunctionCall, opt::kFunctionGroupCall, opt::kFunctionAllCall, opt::kRemoteKill,
                                 opt::kRemoteStun, opt::kWakeUp, opt::kFunctionReset})
        Combo7[0]->addItem(t.Option(key));
    Combo7[1]->addItems(responses);
    Combo2->addItems(standards);
    Combo3->addItems(toneLengths);
}

void Frm5Tone::InitFiveToneGrid() {
    const std::string_view headers[6] = {opt::kNumberColumn, opt::kSpecialCall, opt::kCode,
                                         opt::kStandardColumn, opt::kToneLengthColumn, opt::kFiveToneNameColumn};
    QTableWidget* g = MSHFlexGrid1;
    g->verticalHeader()->hide();
    g->horizontalHeader()->setMinimumHeight(Pixels(500));
    g->horizontalHeader()->setSectionsClickable(false);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid; hiding a focused editor must not move the current cell either.
    g->setTabKeyNavigation(false);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int c = 0; c < 6; ++c)
        g->setHorizontalHeaderItem(c, GridItem(env_.texts.Option(headers[c]), kGridHeaderColor));
    for (int r = 0; r < kCodes; ++r) {
        // Column 0 holds the 0-based entry number; the other cells start empty for ShowListRow to
        // fill.
        g->setItem(r, 0, GridItem(QString::number(r), kGridNumberColor));
        for (int c = 1; c < 6; ++c) g->setItem(r, c, GridItem());
    }
}

void Frm5Tone::FitToTexts() {
    // The widths are the least; in the language's font a column grows to show its header,
    // and the code column a 40-digit code, whole.
    QTableWidget* g = MSHFlexGrid1;
    const QFontMetrics cells = g->fontMetrics();
    const QFontMetrics header = g->horizontalHeader()->fontMetrics();
    constexpr int kPadding = 12;
    int width = 0;
    for (int c = 0; c < 6; ++c) {
        // Each column is at least its twip width and at least wide enough for its header plus
        // padding.
        int w = std::max(Pixels(kGridWidths[c]), header.horizontalAdvance(HeaderText(c)) + kPadding);
        // The code column also fits kMaxListDigits copies of "D".
        if (c == 2) w = std::max(w, cells.horizontalAdvance(QString(FiveToneSettings::kMaxListDigits, QLatin1Char('D'))) + kPadding);
        g->setColumnWidth(c, w);
        width += w;
    }
    // The grid's least width is the sum of the columns plus the scroll bar and both frame sides.
    g->setMinimumWidth(width + g->verticalScrollBar()->sizeHint().width() + 2 * g->frameWidth());
    // The header plus 8 rows of the default height.
    g->setMinimumHeight(Pixels(500) + 8 * g->verticalHeader()->defaultSectionSize());

    // The standards table shows every standard's text without scrolling.
    const QFontMetrics info = Text1->fontMetrics();
    int lineWidth = 0, lines = 0;
    // Measures every standard's table, not only the chosen one, for the widest line and the most
    // lines, after dropping "\r" and splitting at "\n".
    for (const FiveToneStandard& standard : kFiveToneStandards) {
        const std::string text = ToneTableText(standard.Name, [this](std::string_view key) {
            return env_.texts.Option(key).toStdString();
        });
        const QStringList textLines = QString::fromStdString(text).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
        lines = std::max(lines, int(textLines.size()));
        for (const QString& line : textLines) lineWidth = std::max(lineWidth, info.horizontalAdvance(line));
    }
    const int margins = 2 * (Text1->frameWidth() + int(Text1->document()->documentMargin())) + 4;
    Text1->setMinimumSize(lineWidth + margins, lines * info.lineSpacing() + margins);
}

QString Frm5Tone::HeaderText(int column) const {
    const QTableWidgetItem* item = MSHFlexGrid1->horizontalHeaderItem(column);
    // Empty for a column without a header item.
    return item ? item->text() : QString();
}

QString Frm5Tone::OwnIdText() const { return Text2->text(); }

// 1-based, like the grid rows elsewhere; 0 when no cell is current.
int Frm5Tone::CurrentGridRow() const { return MSHFlexGrid1->currentRow() + 1; }

// Changes only the kind and code cells, not the copy.
void Frm5Tone::ShowSpecialInRow(int row, const QString& kind, const QString& code) {
    SetCellText(MSHFlexGrid1, row - 1, 1, kind);
    SetCellText(MSHFlexGrid1, row - 1, 2, code);
}

void Frm5Tone::Message(const QString& text) { env_.prompt.Message(text.toStdString()); }

// ---- Working copy to controls and back ----

void Frm5Tone::ShowFiveToneData() {
    // A reference into the copy, so the corrections below change the data and not only what is
    // shown.
    FiveToneSettings& s = WorkingFiveTone();
    Text2->setText(env_.FromAnsi(TrimFixed(s.IdCode)));
    Combo1[1]->ShowIndex(s.IdStandard);
    Combo1[2]->ShowIndex(s.IdResponse);
    // A tone length of 0 becomes 7, shown as "70".
    if (s.IdToneLength == 0) s.IdToneLength = 7;
    // These lists are set by text, so a stored value without an item is not mapped to some other
    // index.
    Combo1[3]->ShowText(ToneLengthMs(s.IdToneLength));
    Combo1[4]->ShowText(ToneLengthMs(s.Time60081));
    Combo1[5]->ShowText(QString::number(s.Time60307 / 10.0, 'f', 1));
    Combo1[6]->ShowText(ToneLengthMs(s.Time60308));
    Combo1[8]->ShowText(ToneLengthMs(s.FirstDigitDelay));
    Combo1[9]->ShowText(ToneLengthMs(s.PauseTime));
    // Values 0..4 have no item, so they are stored as 0 and shown as "Off". For example, 3 becomes
    // 0, while 20 shows "20".
    if (s.Time60309 > 4) {
        Combo1[7]->ShowText(QString::number(s.Time60309));
    } else {
        s.Time60309 = 0;
        Combo1[7]->ShowIndex(0);
    }
    // The stored digit is shown as upper-case hex text, so 11 shows "B".
    if (s.PauseDigit != 0) Combo1[10]->ShowText(QString::number(s.PauseDigit, 16).toUpper());
    else Combo1[10]->ShowIndex(0);
    ApplyPauseEnabling();
    Check1->setChecked(s.SideTone != 0);
    Combo6->ShowIndex(0);
    // Shows info code 1. InfoCodeChosen first saves the code shown before, when CurInfoCodeID is
    // set.
    InfoCodeChosen(0);
    for (int r = 1; r < kRows; ++r) ShowListRow(r);
    for (int i = 0; i < 2; ++i) {
        FiveToneCode& c = i == 0 ? s.PttIdBegin : s.PttIdEnd;
        // A length beyond kMaxListDigits is reset to 0, and a standard above 15 to 0, in the copy.
        if (c.CodeLength > FiveToneSettings::kMaxListDigits) c.CodeLength = 0;
        if (c.CodeStandard > 15) c.CodeStandard = 0;
        Text4[i]->setText(QString::fromStdString(CodeToLength(TrimFixed(c.CodeDigits), c.CodeLength)));
        Combo4[i]->ShowIndex(c.CodeStandard);
        // Tone lengths 3..10 map to index 0..7. Any other value shows "70" but leaves the copy
        // unchanged.
        if (c.CodeToneLength >= 3 && c.CodeToneLength <= 10) Combo5[i]->ShowIndex(c.CodeToneLength - 3);
        else Combo5[i]->ShowText(QStringLiteral("70"));
    }
    // The table follows the own ID's standard until the user picks another.
    ShowToneTable(Combo1[1]->currentText());
}

void Frm5Tone::ShowListRow(int row) {
    FiveToneCode& e = WorkingFiveTone().CodeList[row - 1];
    // CorrectListEntry may change the entry in the copy before it is shown.
    CorrectListEntry(e);
    QString kind, code, name;
    if (e.EmptyFlag == 0) {
        // ShowListCode decides, with the own ID, whether the entry is a message, ANI, PTT-ID or
        // plain code, and which digits show.
        const ListCodeShown shown = ShowListCode(e, Ascii(Text2->text()));
        const QString digits = QString::fromStdString(shown.digits);
        switch (shown.kind) {
            case SpecialKind::Message:
                kind = env_.texts.Option(opt::kMessage);
                // A message shows its digits, 8 spaces, the prefix text and the message itself.
                code = digits + QString(8, QLatin1Char(' ')) + env_.texts.Option(opt::kMessagePrefix) +
                       env_.FromAnsi(shown.message);
                break;
            case SpecialKind::Ani:
                kind = QStringLiteral("ANI");
                code = digits;
                break;
            // A PTT-ID entry shows only its kind and leaves the code cell empty.
            case SpecialKind::PttId: kind = QStringLiteral("PTTID"); break;
            case SpecialKind::None: code = digits; break;
        }
        name = env_.FromAnsi(TrimFixed(e.CodeName));
    }
    QTableWidget* g = MSHFlexGrid1;
    SetCellText(g, row - 1, 1, kind);
    SetCellText(g, row - 1, 2, code);
    // An empty entry still shows standard 0 and "70", and the name cell stays empty.
    SetCellText(g, row - 1, 3, e.EmptyFlag == 0 ? StandardName(e.CodeStandard) : StandardName(0));
    SetCellText(g, row - 1, 4, ToneLengthMs(e.EmptyFlag == 0 ? e.CodeToneLength : 7));
    SetCellText(g, row - 1, 5, name);
}

void Frm5Tone::SaveFiveToneData() {
    FiveToneSettings& s = WorkingFiveTone();
    const std::string ownId = Ascii(Text2->text());
    s.IdCode.Assign(ownId);
    // The length is the text's byte count, 0..5.
    s.IdLength = static_cast<std::uint8_t>(ownId.size());
    // IndexOr gives the stored value when no item is chosen, so a stored standard the list lacks
    // survives.
    s.IdStandard = static_cast<std::uint8_t>(Combo1[1]->IndexOr(s.IdStandard));
    s.IdResponse = static_cast<std::uint8_t>(Combo1[2]->IndexOr(s.IdResponse));
    // Taken only when the list reports Settled. "70" / 10 stores 7.
    if (Combo1[3]->Settled()) s.IdToneLength = static_cast<std::uint8_t>(Combo1[3]->currentText().toInt() / 10);
    // The inverse of the list mappings: the delay lists add 1, and the tenths and pause-time lists
    // store their index.
    s.Time60081 = static_cast<std::uint8_t>(Combo1[4]->currentIndex() + 1);
    s.Time60307 = static_cast<std::uint8_t>(Combo1[5]->currentIndex());
    s.Time60308 = static_cast<std::uint8_t>(Combo1[6]->currentIndex() + 1);
    // "Off" stores 0; any other item stores its number.
    s.Time60309 = static_cast<std::uint8_t>(Combo1[7]->currentIndex() == 0 ? 0 : Combo1[7]->currentText().toInt());
    s.FirstDigitDelay = static_cast<std::int16_t>(Combo1[8]->currentIndex() + 1);
    s.PauseTime = static_cast<std::int16_t>(Combo1[9]->currentIndex());
    // The digit's hex text is read back, so "F" stores 15.
    s.PauseDigit = static_cast<std::int16_t>(Combo1[10]->currentIndex() == 0 ? 0 : Combo1[10]->currentText().toInt(nullptr, 16));
    s.SideTone = Check1->isChecked() ? 1 : 0;
    for (int i = 0; i < 2; ++i) {
        FiveToneCode& c = i == 0 ? s.PttIdBegin : s.PttIdEnd;
        // Stored as RepeatEncodeCode returns it, with the length taken from the result.
        const std::string code = RepeatEncodeCode(Ascii(Text4[i]->text()), ownId);
        c.CodeDigits.Assign(code);
        c.CodeLength = static_cast<std::uint8_t>(code.size());
        c.CodeStandard = static_cast<std::uint8_t>(Combo4[i]->IndexOr(c.CodeStandard));
        // Index 0..7 stores tone length 3..10.
        c.CodeToneLength = static_cast<std::uint8_t>(Combo5[i]->currentIndex() + 3);
    }
    // SaveListCodes writes the code list, with the own ID.
    SaveListCodes(s, ownId);
}

// ---- Info codes ----

void Frm5Tone::InfoCodeChosen(int index) {
    // The code shown is saved into its own slot before the choice changes. CurInfoCodeID is
    // 1-based, and 0 means none is shown yet.
    if (CurInfoCodeID > 0) SaveInfoCode(CurInfoCodeID);
    CurInfoCodeID = index + 1;
    Frame3->setTitle(T(txt::kInfoCodeFrame) + QString::number(CurInfoCodeID));
    ShowInfoCode();
}

void Frm5Tone::ShowInfoCode() {
    // An unset list, with index -1, reads code 1.
    const FiveToneInfoCode& c = WorkingFiveTone().InfoCodes[std::max(0, Combo6->currentIndex())];
    Combo7[0]->ShowIndex(c.InfoFunction);
    // FunctionChosen refills the response list for the function first, so the stored response is
    // then shown in the right list.
    FunctionChosen();
    Combo7[1]->ShowIndex(c.InfoResponse);
    Text5->setText(QString::fromStdString(InfoCodeDigits(c)));
    const int function = Combo7[0]->currentIndex();
    // Call (0) and reset (6) carry no name.
    Text7->setText(function == 0 || function == 6 ? QString() : env_.FromAnsi(TrimFixed(c.InfoName)));
}

void Frm5Tone::SaveInfoCode(int rId) {
    // rId is the 1-based info-code number.
    FiveToneInfoCode& c = WorkingFiveTone().InfoCodes[rId - 1];
    c.InfoFunction = static_cast<std::uint8_t>(Combo7[0]->IndexOr(c.InfoFunction));
    c.InfoResponse = static_cast<std::uint8_t>(Combo7[1]->IndexOr(c.InfoResponse));
    const std::string digits = Ascii(Text5->text());
    c.InfoDigits.Assign(digits);
    c.InfoLength = static_cast<std::uint8_t>(digits.size());
    const QString name = TrimmedRight(Text7->text());
    // A name the box shows as it is stored keeps its bytes.
    if (name != env_.FromAnsi(TrimFixed(c.InfoName)))
        if (auto bytes = env_.ToAnsi(name)) c.InfoName.Assign(*bytes);
}

void Frm5Tone::FunctionChosen() {
    const WindowTexts& t = env_.texts;
    KitComboBox* response = Combo7[1];
    // Clears the list and refills it with the first `count` responses, in order.
    auto fill = [&](int count) {
        response->clear();
        for (std::string_view key : {opt::kResponseNone, opt::kResponseAlert, opt::kResponseAlertAndTranspond})
            if (response->count() < count) response->addItem(t.Option(key));
    };
    // The previous choice is restored after the refill, before the function's own rule below.
    const int kept = response->currentIndex();
    fill(3);
    response->ShowIndex(kept);
    const int function = Combo7[0]->currentIndex();
    switch (function) {
        case 1:
            // A group call offers only None and Alert, and starts at None.
            fill(2);
            response->ShowIndex(0);
            break;
        case 2:
        // All call and reset get None; remote kill, stun and wake-up get Alert and transpond.
        case 6: response->ShowIndex(0); break;
        case 3:
        case 4:
        case 5: response->ShowIndex(2); break;
        default: break;
    }
    // The response can be chosen only for a call or a group call.
    response->setEnabled(function == 0 || function == 1);
    const bool named = function != 0 && function != 6;
    if (!named) Text7->clear();
    Text7->setEnabled(named);
}

bool Frm5Tone::IsInfoKillStunWakenOK() {
    // Both faults can be reported in one check, and either makes OK fail.
    const InfoCodeCheck check = CheckKillStunWaken(WorkingFiveTone());
    if (check.needsWakeUp) Message(env_.texts.Option(opt::kKillStunNeedsWakeUp));
    if (check.notUnique) Message(env_.texts.Option(opt::kKillStunWakeUpNotUnique));
    return !check.needsWakeUp && !check.notUnique;
}

// ---- Own ID ----

void Frm5Tone::Text2_LostFocus(QWidget* next) {
    // Moving to Cancel checks nothing.
    if (next == CommandCancel) return;
    if (Text2->text().size() < 5) {
        // A short ID with the focus on its way to OK is reported by StoreControls instead.
        if (next == CommandOK) return;  // OK says it
        Message(env_.texts.Msg(txt::msg::kIdNeedsFiveDigits));
        // The focus goes back to the box, and EnterCell sees this and stays off the grid.
        Text2->setFocus();
        return;
    }
    FiveToneSettings& s = WorkingFiveTone();
    // The old ID is kept so that RefreshIdCodes can update the codes that depend on it.
    const std::string previous = TrimFixed(s.IdCode);
    const std::string ownId = Ascii(Text2->text());
    s.IdCode.Assign(ownId);
    // The grid is shown afresh below: an open editor is taken first.
    CloseEditor();
    // Everything shown is saved first, so that the redisplay after RefreshIdCodes loses no edits.
    SaveFiveToneData();
    RefreshIdCodes(s, previous, ownId);
    ShowFiveToneData();
}

// ---- Standards, pause digit ----

void Frm5Tone::ShowToneTable(const QString& name) {
    const std::string text = ToneTableText(Ascii(name), [this](std::string_view key) {
        return env_.texts.Option(key).toStdString();
    });
    // "\r" is dropped so that the line breaks show as single breaks.
    Text1->setPlainText(QString::fromStdString(text).remove(QLatin1Char('\r')));
}

void Frm5Tone::ApplyPauseEnabling() { Combo1[9]->setEnabled(Combo1[10]->currentIndex() != 0); }

// ---- The code grid ----

void Frm5Tone::HideEditors() {
    Text3->hide();
    Combo2->hide();
    Combo3->hide();
    Text6->hide();
}

void Frm5Tone::CloseEditor() {
    // SaveGridCell ignores row 0, so closing with no cell open stores nothing.
    SaveGridCell(CurTone5Row, CurTone5Col);
    HideEditors();
    CurTone5Row = 0;
}

void Frm5Tone::CancelCell() {
    // With no editor open there is nothing to restore.
    if (CurTone5Row < 1) return;
    // Choosing a standard has already put its tone length into the row.
    for (int c = 1; c < rowShown_.size(); ++c) SetCellText(MSHFlexGrid1, CurTone5Row - 1, c, rowShown_[c]);
    // The grid takes the focus first: hiding a focused editor would hand it to the next
    // control. The next Esc, from the grid, closes the dialog.
    MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
    HideEditors();
    CurTone5Row = 0;
}

void Frm5Tone::EnterCell(int row, int column) {
    // Does nothing before the constructor finishes or for the cell already being edited.
    if (!loaded_ || (row == CurTone5Row && column == CurTone5Col)) return;
    // The box being left checks its input before the grid acts (the own ID redraws the grid,
    // or refuses and keeps the focus).
    if (QWidget* focus = QApplication::focusWidget(); focus && focus->window() == this && focus != MSHFlexGrid1 &&
                                                       !MSHFlexGrid1->isAncestorOf(focus)) {
        // Moving the focus runs the leave handler of the box that had it.
        MSHFlexGrid1->setFocus(Qt::OtherFocusReason);
        // The own-ID check refused and took the focus back, so the cell is not entered.
        if (QApplication::focusWidget() == Text2) return;
    }
    // A special code is only reset (double-click) or replaced through the special call.
    if (column == 2 && !Cell(row, 1).isEmpty()) return;
    // The previous cell is saved before the new row's texts are read.
    SaveGridCell(CurTone5Row, CurTone5Col);
    // The standard, tone-length and name cells of a row without a code open only on a PTT-ID row.
    if (column > 2 && Cell(row, 2).isEmpty() && Cell(row, 1) != QLatin1String("PTTID")) return;
    CurTone5Row = row;
    CurTone5Col = column;
    // A snapshot of all six cells, which CancelCell writes back on Esc.
    rowShown_.clear();
    for (int c = 0; c < 6; ++c) rowShown_ << Cell(row, c);
    HideEditors();
    QWidget* editor = nullptr;
    const QString text = Cell(row, column);
    switch (column) {
        case 2: Text3->setText(text), editor = Text3; break;
        case 5: Text6->setText(text), editor = Text6; break;
        // An empty cell shows the first item; the standard cell is empty only for a stored
        // standard the list lacks, which is kept until the user picks one.
        case 3: Combo2->ShowText(text), editor = Combo2; break;
        case 4: Combo3->ShowText(text), editor = Combo3; break;
        // Columns 0 and 1 open no editor, though CurTone5Row and CurTone5Col now name the cell.
        default: return;
    }
    moving_ = true;  // bringing the cell into view is no scrolling away from it
    MSHFlexGrid1->scrollToItem(MSHFlexGrid1->item(row - 1, column));
    moving_ = false;
    PlaceOverCell(MSHFlexGrid1, row - 1, column, editor);
    // Only the line editors select their text, so typing replaces it.
    if (auto* box = qobject_cast<QLineEdit*>(editor)) box->selectAll();
}

void Frm5Tone::MoveTo(int row, int column) {
    moving_ = true;
    // Sets the cell with its handler muted, then enters it directly, so EnterCell runs once per
    // move.
    MSHFlexGrid1->setCurrentCell(row - 1, column);
    moving_ = false;
    EnterCell(row, column);
}

void Frm5Tone::SaveGridCell(int row, int column) {
    // Row 0 means no cell is open. Columns 0 and 1 are never typed into.
    if (row <= 0 || column <= 1) return;
    FiveToneCode& e = WorkingFiveTone().CodeList[row - 1];
    QString shown;
    switch (column) {
        case 2: {
            const std::string code = RepeatEncodeCode(Ascii(Text3->text()), Ascii(Text2->text()));
            e.CodeDigits.Assign(code);
            e.CodeLength = static_cast<std::uint8_t>(code.size());
            // An emptied code marks the entry empty (flag 1); any code clears the mark.
            e.EmptyFlag = code.empty() ? 1 : 0;
            shown = QString::fromStdString(code);
            break;
        }
        case 3: {
            // A standard the list lacks (14, 15) stays until the user picks one.
            e.CodeStandard = static_cast<std::uint8_t>(Combo2->IndexOr(e.CodeStandard));
            // A row without a tone length gets "70", and the length is then read from the cell,
            // which a standard pick may just have filled.
            if (Cell(row, 4).isEmpty()) SetCellText(MSHFlexGrid1, row - 1, 4, QStringLiteral("70"));
            e.CodeToneLength = static_cast<std::uint8_t>(Cell(row, 4).toInt() / 10);
            shown = StandardName(e.CodeStandard);
            break;
        }
        case 4:
            // "70" / 10 stores 7.
            e.CodeToneLength = static_cast<std::uint8_t>(Combo3->currentText().toInt() / 10);
            shown = Combo3->currentText();
            break;
        case 5: {
            shown = TrimmedRight(Text6->text());
            // The name is converted only when it differs from the cell, and the cell then shows
            // the stored bytes read back.
            if (shown != Cell(row, 5))
                if (auto bytes = env_.ToAnsi(shown)) e.CodeName.Assign(*bytes);
            shown = env_.FromAnsi(TrimFixed(e.CodeName));
            break;
        }
        default: return;
    }
    // The cell shows the stored form, not what was typed.
    SetCellText(MSHFlexGrid1, row - 1, column, shown);
}

void Frm5Tone::ResetSpecial(int row) {
    // Acts only on the code column of a row that holds a special call, and only after OK is
    // answered.
    if (MSHFlexGrid1->currentColumn() != 2 || Cell(row, 1).isEmpty()) return;
    const QString question = env_.texts.Own("Reset Special Call of this channel,OK or Not?", "复位此信道的特殊呼叫，确定吗？");
    if (env_.prompt.Ask(question.toStdString(), {}, Buttons::OkCancel, Icon::Question) != Answer::Ok) return;
    FiveToneCode& e = WorkingFiveTone().CodeList[row - 1];
    // Clears only the length and digits; the standard, tone length and name stay.
    e.CodeLength = 0;
    e.CodeDigits.Assign("");
    ShowSpecialInRow(row, {}, {});
}

void Frm5Tone::OpenSpecial(int target) {
    // An open code editor is saved and closed first, so the special-call dialog starts from the
    // stored code.
    if (target == 0 && Text3->isVisibleTo(MSHFlexGrid1)) {
        SaveGridCell(CurTone5Row, CurTone5Col);
        Text3->hide();
        CurTone5Row = 0;
    }
    FrmSpecial special(env_, *this, target);
    // Runs modally and returns when the special-call dialog closes.
    special.exec();
}

// ---- OK ----

bool Frm5Tone::StoreControls() {
    // The own ID must have exactly 5 digits, and the focus goes back to its box.
    if (Text2->text().size() != 5) {
        Message(env_.texts.Msg(txt::msg::kIdNeedsFiveDigits));
        Text2->setFocus();
        return false;
    }
    // The open cell is saved first, then every control, then the info code shown. A refused check
    // below leaves those saves in the copy.
    SaveGridCell(CurTone5Row, CurTone5Col);
    SaveFiveToneData();
    if (CurInfoCodeID > 0) SaveInfoCode(CurInfoCodeID);
    if (!IsInfoKillStunWakenOK()) return false;
    Configuration& c = Copy();
    // The channels' tone references are checked against both tone settings.
    RepairChannelToneRefs(c.Channels, c.Record.TwoTone, c.Record.FiveTone);
    // With IdType 2 the alert's ID code number is repaired against the 5-Tone settings.
    if (c.Record.Alert.IdType == 2)
        c.Record.Alert.IdCodeNo = static_cast<std::uint8_t>(RepairFiveToneRef(c.Record.FiveTone, c.Record.Alert.IdCodeNo));
    return true;
}

// ---- Report ----

std::vector<QStringList> Frm5Tone::InfoCodeRows() const {
    // Reads the copy. The response texts come from their keys, because the response list may have
    // been cut to two items.
    const FiveToneSettings& s = Copy().Record.FiveTone;
    const WindowTexts& t = env_.texts;
    const std::string_view responses[3] = {opt::kResponseNone, opt::kResponseAlert, opt::kResponseAlertAndTranspond};
    std::vector<QStringList> rows;
    for (int i = 0; i < FiveToneSettings::kInfoCount; ++i) {
        const FiveToneInfoCode& c = s.InfoCodes[i];
        // A response outside 0..2 prints empty.
        rows.push_back({QString::number(i + 1), Combo7[0]->itemText(c.InfoFunction),
                        c.InfoResponse < 3 ? t.Option(responses[c.InfoResponse]) : QString(),
                        QString::fromStdString(InfoCodeDigits(c)), env_.FromAnsi(TrimFixed(c.InfoName))});
    }
    return rows;
}

std::vector<QStringList> Frm5Tone::CodeListRows() const {
    // Entries of length 1..kMaxListDigits are listed. A tone length outside 3..10 prints as "70",
    // and the standard text comes from the full list in Combo2.
    const FiveToneSettings& s = Copy().Record.FiveTone;
    std::vector<QStringList> rows;
    for (int n = 0; n < kCodes; ++n) {
        const FiveToneCode& e = s.CodeList[n];
        if (e.CodeLength < 1 || e.CodeLength > FiveToneSettings::kMaxListDigits) continue;
        const int tone = e.CodeToneLength >= 3 && e.CodeToneLength <= 10 ? e.CodeToneLength : 7;
        rows.push_back({QString::number(n), env_.FromAnsi(TrimFixed(e.CodeDigits)).trimmed(), Combo2->itemText(e.CodeStandard),
                        ToneLengthMs(tone), env_.FromAnsi(TrimFixed(e.CodeName))});
    }
    return rows;
}

}  // namespace pq
