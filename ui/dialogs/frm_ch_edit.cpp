/*
 * Edits one channel of the working copy through a ChannelForm, with the controls laid out in a
 * two-column grid. LoadChannel fills form_ and stored_ and calls ShowForm, which copies form_ onto
 * every control. Each pick or click runs ReadBoxes to pull the typed text back into form_, applies
 * one form rule, then calls ShowForm again so that fields changed by the rule show at once. OK
 * goes through StoreControls, which writes the resolved form into the copy unless it is refused.
 * Rows reports stored_, the record as loaded, not the edited form.
 */
#include "ui/dialogs/frm_ch_edit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "convert/freq.h"
#include "lang/text_keys.h"
#include "ui/text/channel_grid_text.h"
#include "ui/text/channel_rows.h"

namespace pq {

namespace {

// Given to PairGrid as the gap between each caption and its control.
constexpr int kLabelGapTwips = 100;
// Seven one-character boxes, Text1(2) to Text1(8), one per name character; LoadChannel, JoinedName
// and ApplyEnabling all walk this same range.
constexpr int kNameBoxes = 7;

QString Q(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

// choices_ is built from the copy before the body runs, because FillLists needs it. LoadChannel
// comes last because ShowForm selects list items by their data, so the lists must already be
// filled.
FrmCHEdit::FrmCHEdit(const DialogEnv& env, QWidget* parent, int channelNo)
    : ConfigDialog(env, parent, "FrmCHEdit", txt::kChannelDialogCaption),
      choices_(MakeChannelChoices(Copy(), env.flags)) {
    Build();
    FillLists();
    ApplyTexts();
    // Captions made of two texts.
    const QString tone = T(txt::kSquelchTone) + QLatin1Char(' ');
    // Label2(5) and Label2(10) are built with key 0, so they get their two-part captions here,
    // after ApplyTexts.
    Label2[5]->setText(tone + T(txt::kToneDecode));
    Label2[10]->setText(tone + T(txt::kToneEncode));
    LoadChannel(channelNo);
}

// Bundles the settings, flags, prompt and other texts that the shared channel-form functions take.
ChannelEditEnv FrmCHEdit::Core() const { return {env_.settings, env_.flags, env_.prompt, env_.texts.other}; }

void FrmCHEdit::Build() {
    auto edit = [this](const QString& name) {
        auto* e = new KitLineEdit(this);
        e->setObjectName(name);
        return e;
    };
    auto combo = [this](const QString& name) {
        auto* c = new KitComboBox(this);
        c->setObjectName(name);
        c->setMinimumWidth(110);
        return c;
    };
    auto check = [this](const QString& name, int key) {
        auto* c = new KitCheckBox(this);
        c->setObjectName(name);
        if (key) SetTextKey(c, key);
        return c;
    };
    // Each keystroke is checked by FieldAccepts for that field, so a box only takes characters its
    // channel field allows.
    auto accept = [](KitLineEdit* e, ChannelField f) { e->SetAccept([f](char16_t c) { return FieldAccepts(f, c); }); };

    // Created in the order the focus moves: the left column, the right column, the check
    // boxes, the buttons.
    Text1[0] = edit(ArrayName("Text1", 0));
    accept(Text1[0], ChannelField::RxFreq);
    Text1[10] = edit(ArrayName("Text1", 10));
    accept(Text1[10], ChannelField::TxFreq);
    Combo2 = combo(QStringLiteral("Combo2"));
    Combo2->setMinimumWidth(60);
    Text1[1] = edit(ArrayName("Text1", 1));
    accept(Text1[1], ChannelField::RxFreq);
    // With a maximum length of one and move-on after each character, typing a name runs from box
    // to box.
    for (int i = 2; i < 2 + kNameBoxes; ++i) {
        Text1[i] = edit(ArrayName("Text1", i));
        accept(Text1[i], ChannelField::Name);
        Text1[i]->setMaxLength(1);
        Text1[i]->SetMoveOnAfterCharacter(true);
        Text1[i]->setAlignment(Qt::AlignCenter);
        Text1[i]->setFixedWidth(26);
    }
    // Combo1(2) and Combo1(12) are created here but hidden below; they still carry the power and
    // extra-display fields.
    for (int i : {0, 1, 2, 3, 13, 6, 12, 5}) Combo1[i] = combo(ArrayName("Combo1", i));
    Combo3[0] = combo(ArrayName("Combo3", 0));
    Combo3[2] = combo(ArrayName("Combo3", 2));
    Check2[0] = check(ArrayName("Check2", 0), txt::kInvertedDcs);
    Combo1[10] = combo(ArrayName("Combo1", 10));
    Combo3[1] = combo(ArrayName("Combo3", 1));
    Combo3[3] = combo(ArrayName("Combo3", 3));
    Check2[1] = check(ArrayName("Check2", 1), txt::kInvertedDcs);
    Combo1[4] = combo(ArrayName("Combo1", 4));
    for (int i = 0; i < 3; ++i) Combo4[i] = combo(ArrayName("Combo4", i));
    Check3 = check(QStringLiteral("Check3"), 0);
    for (int i : {7, 8, 9, 11}) Combo1[i] = combo(ArrayName("Combo1", i));
    Text2 = edit(QStringLiteral("Text2"));
    accept(Text2, ChannelField::PttIdCode);
    Text2->setMaxLength(FieldMaxLength(ChannelField::PttIdCode));  // the record holds 5 digits
    Check7 = check(QStringLiteral("Check7"), 0);
    Check1 = check(QStringLiteral("Check1"), txt::kTxInhibit);
    Check4[0] = check(ArrayName("Check4", 0), txt::kReverse);
    Check4[1] = check(ArrayName("Check4", 1), txt::kTalkaround);
    Check5 = check(QStringLiteral("Check5"), txt::kCompander);
    Check6 = check(QStringLiteral("Check6"), txt::kScanSkip);

    const int label1Keys[4] = {txt::kRxFrequency, txt::kShiftOffset, txt::kChannelName, txt::kTxFrequency};
    // Label1(3) captions the transmit box, which sits in grid row 1, above the shift in row 2.
    for (int i = 0; i < 4; ++i) Label1[i] = RightLabel(this, label1Keys[i], ArrayName("Label1", i));
    // Label2(3) sits beside the relation list: the relation's caption, not the talkaround's.
    const std::pair<int, int> label2Keys[] = {{0, txt::kStep},         {1, txt::kBandwidth},   {2, txt::kTxPower},
                                              {3, txt::kSignalRelation}, {4, txt::kSignalling}, {5, 0},
                                              {6, txt::kScrambler},      {7, txt::kDtmfPttId},  {8, txt::kFiveTonePttId},
                                              {9, txt::kSquelchMode},    {10, 0},               {12, txt::kExtraDisplay},
                                              {13, txt::kBusyLockout}};
    // Indices 11 and 14 are absent, so Label2(11) and Label2(14) stay null. Keys of 0 leave
    // Label2(5) and Label2(10) for the constructor to caption.
    for (auto [i, key] : label2Keys) Label2[i] = RightLabel(this, key, ArrayName("Label2", i));

    PairGrid grid(this, kLabelGapTwips);
    auto row = [](std::initializer_list<QWidget*> ws) {
        auto* h = new QHBoxLayout;
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget* w : ws) h->addWidget(w);
        h->addStretch();
        return h;
    };
    auto widgetRow = [&](std::initializer_list<QWidget*> ws) {
        auto* holder = new QWidget(this);
        holder->setLayout(row(ws));
        return holder;
    };
    // Add takes row, column, caption and control. Rows with a null caption hold the sub-lists
    // shown beneath the type list above them.
    grid.Add(0, 0, Label1[0], Text1[0]);
    grid.Add(1, 0, Label1[3], Text1[10]);
    grid.Add(2, 0, Label1[1], widgetRow({Combo2}));
    grid.Add(3, 0, Label1[2], widgetRow({Text1[2], Text1[3], Text1[4], Text1[5], Text1[6], Text1[7], Text1[8]}));
    grid.Add(4, 0, Label2[0], Combo1[0]);
    grid.Add(5, 0, Label2[1], Combo1[1]);
    grid.Add(6, 0, Label2[3], Combo1[3]);
    grid.Add(7, 0, Label2[13], Combo1[13]);
    grid.Add(8, 0, Label2[6], Combo1[6]);
    grid.Add(0, 1, Label2[5], Combo1[5]);
    grid.Add(1, 1, nullptr, widgetRow({Combo3[0], Combo3[2], Check2[0]}));
    grid.Add(2, 1, Label2[10], Combo1[10]);
    grid.Add(3, 1, nullptr, widgetRow({Combo3[1], Combo3[3], Check2[1]}));
    grid.Add(4, 1, Label2[4], Combo1[4]);
    grid.Add(5, 1, nullptr, widgetRow({Combo4[0], Combo4[1], Combo4[2], Check3}));
    grid.Add(6, 1, Label2[7], Combo1[7]);
    grid.Add(7, 1, Label2[8], Combo1[8]);
    grid.Add(8, 1, Label2[9], Combo1[9]);
    grid.Layout()->setColumnMinimumWidth(2, 16);

    auto* checks = row({Check1, Check4[0], Check4[1], Check5, Check6});
    checks->setSpacing(12);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid.Layout());
    top->addSpacing(6);
    top->addLayout(checks);
    top->addLayout(OkCancelRow());
    // With OK neither default nor auto-default, pressing Enter in one of the boxes does not press
    // it.
    CommandOK->setDefault(false);
    CommandOK->setAutoDefault(false);

    // Hidden controls have no place in the layout; they still carry their fields.
    for (QWidget* w : std::initializer_list<QWidget*>{Text1[1], Text2, Check7, Combo1[2], Label2[2], Combo1[12],
                                                      Label2[12], Combo1[11], Check3})
        w->hide();
    // The PTT ID lists show only when the radio flags report DTMF or five-tone support.
    if (!env_.flags.Dtmf) Combo1[7]->hide(), Label2[7]->hide();
    if (!env_.flags.FiveTone) Combo1[8]->hide(), Label2[8]->hide();

    // textChanged also fires when ShowForm sets the text, so emptying or filling the receive box
    // always re-runs the enabling rule.
    connect(Text1[0], &QLineEdit::textChanged, this, [this] { ApplyEnabling(); });
    // A simplex channel stays simplex while the receive frequency is typed.
    connect(Text1[0], &QLineEdit::textEdited, this, [this](const QString& rx) {
        // Example: both boxes show 146.52000. Editing receive to 146.5200 changes the transmit box
        // too, because it still equals rxShown_. Once transmit has been typed in, or differs, it
        // is left alone.
        if (!txTyped_ && Text1[10]->text() == rxShown_) Text1[10]->setText(rx);
        rxShown_ = rx;
    });
    // Reset by LoadChannel, so following resumes on the next channel.
    connect(Text1[10], &QLineEdit::textEdited, this, [this] { txTyped_ = true; });

    // Only what the user picks or clicks changes the form, so that a value a list cannot show
    // stays as stored.
    auto onPick = [this](KitComboBox* box, std::function<void(int)> rule) {
        connect(box, &KitComboBox::picked, this, [this, box, rule](int) {
            ReadBoxes();
            rule(ValueOf(box));
            ShowForm();
        });
    };
    auto onClick = [this](QAbstractButton* check, std::function<void(bool)> rule) {
        connect(check, &QAbstractButton::clicked, this, [this, rule](bool on) {
            ReadBoxes();
            rule(on);
            ShowForm();
        });
    };
    using R = ChannelRecord;
    // Returns a rule that writes the picked value into one ChannelRecord member through a member
    // pointer, narrowed to 16 bits.
    auto set = [this](std::int16_t R::*field) {
        return [this, field](int value) { form_.v.*field = static_cast<std::int16_t>(value); };
    };
    // Lists needing a form rule call it; the plain ones write their own field through set.
    onPick(Combo2, [this](int v) { ChooseShift(form_, v); });
    onPick(Combo1[0], set(&R::StepIndex));
    onPick(Combo1[1], set(&R::Bandwidth));
    onPick(Combo1[2], set(&R::TxPower));
    onPick(Combo1[3], set(&R::SignalRelation));
    onPick(Combo1[6], set(&R::Scrambler));
    onPick(Combo1[9], set(&R::SquelchMode));
    onPick(Combo1[12], set(&R::ExtraDisplay));
    onPick(Combo1[13], set(&R::BusyLock));
    onPick(Combo3[0], set(&R::ToneACtcss));
    onPick(Combo3[1], set(&R::ToneBCtcss));
    onPick(Combo3[2], set(&R::ToneADcs));
    onPick(Combo3[3], set(&R::ToneBDcs));
    onPick(Combo4[0], set(&R::DtmfCodeNo));
    onPick(Combo4[1], set(&R::TwoToneNo));
    onPick(Combo4[2], set(&R::FiveToneNo));
    onPick(Combo1[5], [this](int v) { ChooseToneType(form_, Tone::A, v); });
    onPick(Combo1[10], [this](int v) { ChooseToneType(form_, Tone::B, v); });
    onPick(Combo1[4], [this](int v) { ChooseSignalType(form_, v, choices_); });
    onPick(Combo1[7], [this](int v) { ChooseDtmfPttId(form_, v); });
    onPick(Combo1[8], [this](int v) { ChooseFiveTonePttId(form_, v); });
    onClick(Check4[0], [this](bool on) { SetReverse(form_, on); });
    onClick(Check4[1], [this](bool on) { SetTalkaround(form_, on); });
    const std::pair<QAbstractButton*, std::int16_t R::*> flags[] = {
        {Check1, &R::TxInhibit}, {Check2[0], &R::ToneAInvert}, {Check2[1], &R::ToneBInvert}, {Check3, &R::PttId},
        {Check5, &R::Compander}, {Check6, &R::ScanSkip},      {Check7, &R::PttIdDecode}};
    // A check box stores 1 when checked and 0 when clear.
    for (auto [check, field] : flags) onClick(check, [set, field](bool on) { set(field)(on ? 1 : 0); });
}

// Each item carries its stored value as item data; Pick and ValueOf work by that data, so list
// order may differ from value order.
void FrmCHEdit::Fill(KitComboBox* box, ChannelList list) {
    box->clear();
    for (const ListEntry& e : ListOf(list, choices_, env_.texts.other)) box->addItem(Q(e.text), e.value);
}

void FrmCHEdit::FillLists() {
    Fill(Combo1[0], ChannelList::Step);
    Fill(Combo1[1], ChannelList::Bandwidth);
    Fill(Combo1[2], ChannelList::Power);
    Fill(Combo1[3], ChannelList::Relation);
    Fill(Combo1[4], ChannelList::SignalType);
    Fill(Combo1[5], ChannelList::ToneType);
    Fill(Combo1[10], ChannelList::ToneType);
    Fill(Combo1[6], ChannelList::Scrambler);
    Fill(Combo1[7], ChannelList::PttIdMode);
    Fill(Combo1[8], ChannelList::PttIdMode);
    Fill(Combo1[11], ChannelList::Squelch);
    Fill(Combo1[12], ChannelList::ExtraDisplay);
    Fill(Combo1[13], ChannelList::BusyLock);
    Fill(Combo2, ChannelList::Shift);
    Fill(Combo3[0], ChannelList::Ctcss);
    Fill(Combo3[1], ChannelList::Ctcss);
    Fill(Combo3[2], ChannelList::Dcs);
    Fill(Combo3[3], ChannelList::Dcs);
    Fill(Combo4[0], ChannelList::DtmfCode);
    Fill(Combo4[1], ChannelList::TwoToneNo);
    Fill(Combo4[2], ChannelList::FiveToneNo);
}

int FrmCHEdit::ValueOf(const KitComboBox* box) {
    return box->currentIndex() >= 0 ? box->currentData().toInt() : 0;  // nothing selected stores 0
}

// findData gives -1 for a value the list lacks, and that -1 goes to ShowIndex.
void FrmCHEdit::Pick(KitComboBox* box, int value) { box->ShowIndex(box->findData(value)); }

void FrmCHEdit::LoadChannel(int channelNo) {
    // stored_ is either the table record or a blank record numbered channelNo; only Rows reads it.
    form_ = LoadChannelForm(Copy().Channels, channelNo, choices_, Core());
    const int at = FindChannel(Copy().Channels, channelNo);
    stored_ = at >= 0 ? Copy().Channels.Records[at] : BlankChannel(static_cast<std::int16_t>(channelNo));
    setWindowTitle(T(txt::kChannelDialogCaption) + QStringLiteral(" - ") +
                   QString::fromStdString(ChannelNoText(channelNo)));
    // Character i of the name in box i; the boxes are not shown again until the next load.
    const QString name = env_.FromAnsi(form_.name);
    // Example: the name "CALL" puts C, A, L and L in boxes 2 to 5 and leaves boxes 6 to 8 empty.
    for (int i = 0; i < kNameBoxes; ++i) Text1[i + 2]->setText(i < name.size() ? name.mid(i, 1) : QString());
    // For "CALL" this is "CALL" plus three spaces. ReadBoxes compares the boxes against it to tell
    // whether the name was edited.
    shownName_ = JoinedName();
    txTyped_ = false;
    ShowForm();
}

void FrmCHEdit::ShowForm() {
    const ChannelRecord& v = form_.v;
    // Setting only a changed text keeps the cursor of an untouched box where the user left it.
    auto text = [](KitLineEdit* e, const QString& t) {
        if (e->text() != t) e->setText(t);
    };
    text(Text1[0], Q(form_.rx));
    text(Text1[10], Q(form_.tx));
    text(Text1[1], Q(form_.offset));
    text(Text2, Q(form_.pttIdCode));

    Pick(Combo2, v.ShiftDir);
    Pick(Combo1[0], v.StepIndex);
    Pick(Combo1[1], v.Bandwidth > 1 ? 1 : v.Bandwidth);  // above 1 shows as 12.5 kHz, as everywhere
    Pick(Combo1[2], v.TxPower);
    Pick(Combo1[3], v.SignalRelation);
    Pick(Combo1[4], v.SignalType);
    Pick(Combo1[5], v.ToneAType);
    Pick(Combo1[10], v.ToneBType);
    Pick(Combo1[7], v.DtmfPttId);
    Pick(Combo1[8], v.FiveTonePttId);
    Pick(Combo1[12], v.ExtraDisplay);
    Pick(Combo1[13], v.BusyLock);
    Pick(Combo3[0], v.ToneACtcss);
    Pick(Combo3[1], v.ToneBCtcss);
    Pick(Combo3[2], v.ToneADcs);
    Pick(Combo3[3], v.ToneBDcs);
    Pick(Combo4[0], v.DtmfCodeNo);
    Pick(Combo4[1], v.TwoToneNo);
    Pick(Combo4[2], v.FiveToneNo);
    Check1->setChecked(v.TxInhibit != 0);
    Check2[0]->setChecked(v.ToneAInvert != 0);
    Check2[1]->setChecked(v.ToneBInvert != 0);
    Check3->setChecked(v.PttId != 0);
    Check4[0]->setChecked(v.Reverse != 0);
    Check4[1]->setChecked(v.Talkaround != 0);
    Check5->setChecked(v.Compander != 0);
    Check6->setChecked(v.ScanSkip != 0);
    Check7->setChecked(v.PttIdDecode != 0);

    // The squelch modes the tones and signalling allow; Combo1(11) holds them all.
    Combo1[9]->clear();
    // Combo1(9) is rebuilt on every ShowForm with just the offered modes. Each text comes from
    // Combo1(11) at the mode's index, so item i of Combo1(11) must be mode i. Example: offered
    // modes 0 and 2 give two items, with data 0 and 2.
    for (int mode : OfferedSquelchModes(form_)) Combo1[9]->addItem(Combo1[11]->itemText(mode), mode);
    Pick(Combo1[9], v.SquelchMode);
    Pick(Combo1[11], v.SquelchMode);

    // Only the lists of the tone and signalling types shown show.
    const int toneA = ValueOf(Combo1[5]), toneB = ValueOf(Combo1[10]), signal = ValueOf(Combo1[4]);
    Combo3[0]->setVisible(toneA == 1);
    Combo3[2]->setVisible(toneA == 2);
    Check2[0]->setVisible(toneA == 2);
    Combo3[1]->setVisible(toneB == 1);
    Combo3[3]->setVisible(toneB == 2);
    Check2[1]->setVisible(toneB == 2);
    for (int i = 0; i < 3; ++i) Combo4[i]->setVisible(signal == i + 1);
    // Resynced after each redraw, so the simplex follow in the textEdited handler compares against
    // what is now shown.
    rxShown_ = Text1[0]->text();
    ApplyEnabling();
}

QString FrmCHEdit::JoinedName() const {
    QString name;
    // An empty box counts as a space, so the joined name always has seven characters.
    for (int i = 2; i < 2 + kNameBoxes; ++i) name += Text1[i]->text().isEmpty() ? QStringLiteral(" ") : Text1[i]->text();
    return name;
}

void FrmCHEdit::ReadBoxes() {
    form_.rx = Text1[0]->text().toStdString();
    form_.tx = Text1[10]->text().toStdString();
    form_.offset = Text1[1]->text().toStdString();
    form_.pttIdCode = Text2->text().toStdString();
    const QString name = JoinedName();
    // Typed characters are ASCII; kept ones came from the code page, so they go back.
    if (name != shownName_) SetNameBytes(form_, env_.ToAnsi(name).value_or(name.toLatin1().toStdString()));
    else KeepStoredName(form_);
}

void FrmCHEdit::ApplyEnabling() {
    // An empty receive frequency disables every other control, the hidden ones included, so
    // nothing is edited for a channel without a frequency.
    const bool on = !Text1[0]->text().isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{
             Text1[10], Text1[1], Text2, Combo1[0], Combo1[1], Combo1[2], Combo1[3], Combo1[4], Combo1[5], Combo1[6],
             Combo1[7], Combo1[8], Combo1[9], Combo1[10], Combo1[12], Combo1[13], Combo2, Check1, Check4[0], Check4[1],
             Check5, Check6, Check7, Combo3[0], Combo3[1], Combo3[2], Combo3[3], Combo4[0], Combo4[1], Combo4[2],
             Check2[0], Check2[1], Check3})
        w->setEnabled(on);
    for (int i = 2; i < 2 + kNameBoxes; ++i) Text1[i]->setEnabled(on);
    // On the VFO channel the PTT ID code and its decode box stay disabled even with a frequency.
    if (form_.no == VfoChannelNo) {
        Text2->setEnabled(false);
        Check7->setEnabled(false);
    }
}

bool FrmCHEdit::StoreControls() {
    ReadBoxes();
    // The receive box is rewritten from form_.rx right after resolving, so it also updates when
    // the store is refused. A refusal returns false with focus on the offending box; otherwise
    // ApplyChannelStore writes the result into the copy.
    const ChannelStore store = ResolveChannelForm(form_, Core());
    Text1[0]->setText(Q(form_.rx));
    switch (store.kind) {
        case ChannelStore::RefusedVfo:
        case ChannelStore::RefusedRx: Text1[0]->setFocus(); return false;
        case ChannelStore::RefusedTx: Text1[10]->setFocus(); return false;
        default: break;
    }
    ApplyChannelStore(Copy(), store);
    return true;
}

// The undo step is named with the channel number.
StepName FrmCHEdit::UndoStep() const { return {txt::kStepEditChannel, std::to_string(form_.no)}; }

ChangeScope FrmCHEdit::Scope() const { return ChangeScope::Channel(form_.no); }

ReportRows FrmCHEdit::Rows() const {
    // The record's values, each as its list shows it.
    const ChannelRecord& v = stored_;
    // A value the list lacks reports item 0's text instead of nothing.
    auto at = [](const KitComboBox* box, int value) {
        const int i = box->findData(value);
        return box->itemText(i >= 0 ? i : 0);
    };
    auto caption = [](const QLabel* l) { return l->text(); };
    const TextLookup& text = env_.texts.other;
    const ChannelEditEnv core = Core();
    // Grid texts 7, 8 and 9 are the tone A, tone B and signalling texts used below.
    const auto grid = ChannelGridTexts(v, env_.settings, core.prompt, text);
    const QString mhz = QStringLiteral(" MHz");
    const QString offset = Q(OffsetDisplayText(TrimFixed(v.OffsetFreq), core.prompt));
    ReportRows rows = {
        {QStringLiteral("Text1(0)"), T(txt::kRxFrequency), Q(FreqDisplayText(TrimFixed(v.RxFreq), env_.settings, core.prompt)) + mhz, {}},
        {QStringLiteral("Combo2"), T(txt::kShiftOffset), at(Combo2, v.ShiftDir) + QLatin1Char(' ') + offset + mhz, {}},
        {ArrayName("Text1", 2), caption(Label1[2]), env_.FromAnsi(TrimFixed(v.Name)), {}},
        {ArrayName("Combo1", 0), T(txt::kStep), at(Combo1[0], v.StepIndex), {}},
        {ArrayName("Combo1", 1), T(txt::kBandwidth), at(Combo1[1], v.Bandwidth), {}},
        {ArrayName("Combo1", 2), T(txt::kTxPower), at(Combo1[2], v.TxPower), {}},
        {ArrayName("Combo1", 5), caption(Label2[5]), Q(grid[7]), {}},
        {ArrayName("Combo1", 10), caption(Label2[10]), Q(grid[8]), {}},
        {ArrayName("Combo1", 4), caption(Label2[4]), Q(grid[9]), {}},
        {ArrayName("Combo1", 11), caption(Label2[9]), at(Combo1[11], v.SquelchMode), {}},
        {ArrayName("Combo1", 7), caption(Label2[7]), at(Combo1[7], v.DtmfPttId), {}},
        {ArrayName("Combo1", 8), caption(Label2[8]), at(Combo1[8], v.FiveTonePttId), {}},
        {ArrayName("Combo1", 13), caption(Label2[13]), at(Combo1[13], v.BusyLock), {}},
        {ArrayName("Combo1", 6), caption(Label2[6]), Combo1[6]->count() ? at(Combo1[6], v.Scrambler) : QString(), {}},
    };
    auto flag = [&](const KitCheckBox* c, std::int16_t value) {
        // The '&' mnemonic markers are removed from the caption. A flag row carries the on or off
        // state instead of a text value.
        rows.push_back({c->objectName(), c->text().remove(QLatin1Char('&')), {}, value != 0});
    };
    flag(Check1, v.TxInhibit);
    flag(Check5, v.Compander);
    flag(Check4[0], v.Reverse);
    flag(Check4[1], v.Talkaround);
    flag(Check6, v.ScanSkip);
    return rows;
}

}  // namespace pq
