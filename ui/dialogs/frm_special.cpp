/*
 * Composes a five-tone special call and writes it to one of two places, depending on the target:
 * an entry of the editor's code list, or one of its PTT-ID boxes. The kinds are message, ANI and
 * PTT-ID. The constructor builds a message frame and an ANI frame, and KindChosen shows the one
 * that matches the chosen kind. OK checks the called ID, builds the code digits with repeat
 * encoding, and either stores them in the chosen list entry and its grid row or writes them into a
 * PTT-ID box. The ANI separator is saved only when the call is stored.
 */
#include "ui/dialogs/frm_special.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "convert/text_helpers.h"
#include "lang/text_keys.h"
#include "ui/dialogs/frm_5tone.h"

namespace pq {

namespace {

namespace opt = txt::option;

constexpr int kCalledIdLength = 5;
constexpr int kMessageLength = 16;

// The accepted characters are all ASCII, so each one becomes one byte.
std::string Ascii(const QString& text) { return text.toLatin1().toStdString(); }

// Two upper-case hexadecimal digits per character of the message.
std::string HexPairs(const std::string& message) {
    std::string out;
    for (char c : message) out += ByteToHex2(static_cast<std::uint8_t>(c));
    return out;
}

}  // namespace

FrmSpecial::FrmSpecial(const DialogEnv& env, Frm5Tone& editor, int target)
    : KitDialog(env, &editor, "FrmSpecial", 0), editor_(editor), target_(target) {
    const WindowTexts& t = env.texts;
    auto label = [this](const QString& name, std::string_view key) {
        QLabel* l = RightLabel(this, 0, name);
        SetTextKey(l, opt::kSection, key);
        return l;
    };
    auto calledId = [this](int i) {
        auto* e = new KitLineEdit(this);
        e->setObjectName(ArrayName("Text1", i));
        e->AcceptOnly(QStringLiteral("0123456789A"));
        e->SetUpperCase(true);
        e->setMaxLength(kCalledIdLength);
        // Only warns; it does not keep the focus. Leaving for Cancel skips the warning.
        OnLeave(e, [this, e](QWidget* next) {
            if (next != CommandCancel && e->text().size() < kCalledIdLength)
                env_.prompt.Message(env_.texts.Msg(txt::msg::kIdNeedsFiveDigits).toStdString());
        });
        return e;
    };

    // The first label names the slot being filled: the PTT-ID begin code, the PTT-ID end code, or
    // a list entry number.
    const std::string_view entryKey = target == PttIdBegin ? std::string_view(opt::kPttIdBeginCode)
                                      : target == PttIdEnd ? std::string_view(opt::kPttIdEndCode)
                                                           : std::string_view(opt::kSpecialCallCodeNumber);
    Label1[0] = label(ArrayName("Label1", 0), entryKey);
    Label1[1] = label(ArrayName("Label1", 1), opt::kSpecialCallType);
    for (int i = 0; i < 2; ++i) {
        Combo1[i] = new KitComboBox(this);
        Combo1[i]->setObjectName(ArrayName("Combo1", i));
    }
    Frame2 = MakeControl<QGroupBox>(this, QStringLiteral("Frame2"));
    SetTextKey(Frame2, opt::kSection, opt::kMessage);
    Label2[0] = label(ArrayName("Label2", 0), opt::kCalledId);
    Text1[0] = calledId(0);
    Label3 = label(QStringLiteral("Label3"), opt::kMessageText);
    Text2 = new KitLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->SetAccept([](char16_t c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'); });
    Text2->SetUpperCase(true);
    Text2->setMaxLength(kMessageLength);
    Frame4 = new QGroupBox(this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Label2[1] = label(ArrayName("Label2", 1), opt::kCalledId);
    Text1[1] = calledId(1);
    Label5 = label(QStringLiteral("Label5"), opt::kAniSeparator);
    Combo3 = new KitComboBox(this);
    Combo3->setObjectName(QStringLiteral("Combo3"));

    // One entry per code list position, so the index chosen here is the CodeList index.
    for (int n = 0; n < FiveToneSettings::kCodeCount; ++n) Combo1[0]->addItem(QString::number(n));
    Combo1[1]->addItems({t.Option(opt::kMessage), QStringLiteral("ANI"), QStringLiteral("PTTID")});
    // The separators are the hexadecimal digits 0..F, so the list position equals the value stored
    // in AniSeparator.
    for (int d = 0; d < 16; ++d) Combo3->addItem(QString::number(d, 16).toUpper());

    PairGrid top(this, 100);
    top.Add(0, 0, Label1[0], Combo1[0]);
    top.Add(1, 0, Label1[1], Combo1[1]);
    PairGrid message(Frame2, 100);
    message.Add(0, 0, Label2[0], Text1[0]);
    message.Add(1, 0, Label3, Text2);
    Frame2->setLayout(message.Layout());
    PairGrid ani(Frame4, 100);
    ani.Add(0, 0, Label2[1], Text1[1]);
    ani.Add(1, 0, Label5, Combo3);
    Frame4->setLayout(ani.Layout());
    auto* box = new QVBoxLayout(this);
    box->addLayout(top.Layout());
    box->addWidget(Frame2);
    box->addWidget(Frame4);
    box->addStretch();
    box->addLayout(OkCancelRow());
    SetTextKey(CommandOK, opt::kSection, opt::kOk);
    SetTextKey(CommandCancel, opt::kSection, opt::kCancel);
    // Wide enough for a 16-character message whichever frame shows.
    Text2->setMinimumWidth(Text2->fontMetrics().horizontalAdvance(QString(kMessageLength + 2, QLatin1Char('W'))));

    Combo3->ShowIndex(editor.WorkingFiveTone().AniSeparator);
    // The entry list is hidden when a PTT-ID box is the target, but it is still filled and set.
    if (target != ListEntry) Combo1[0]->hide();
    // Grid rows are one higher than list entries, so row 3 selects entry 2. Row 0 or less gives
    // entry 0.
    Combo1[0]->ShowIndex(std::max(0, editor.CurrentGridRow() - 1));
    Combo1[1]->ShowIndex(0);
    KindChosen();
    connect(Combo1[1], &KitComboBox::picked, this, [this] { KindChosen(); });

    ApplyTexts();
    setWindowTitle(t.Option(opt::kSpecialCall));
}

void FrmSpecial::KindChosen() {
    const int kind = Combo1[1]->currentIndex();
    Frame2->setVisible(kind == 0);
    Frame4->setVisible(kind == 1);
}

void FrmSpecial::CommandOK_Click() {
    const int kind = Combo1[1]->currentIndex();
    const std::string id = kind == 0 ? Ascii(Text1[0]->text()) : kind == 1 ? Ascii(Text1[1]->text()) : std::string();
    // Message and ANI calls need a five-character called ID, and the dialog stays open without
    // one. A PTT-ID call needs none.
    if (kind < 2 && id.size() < kCalledIdLength) return;
    const std::string own = Ascii(editor_.OwnIdText());
    const std::string separator = Ascii(Combo3->currentText());
    const std::string message = Ascii(Text2->text());
    const bool list = target_ == ListEntry;
    std::string code;
    QString shown;
    switch (kind) {
        case 0:
            code = list ? RepeatEncode(RepeatEncode("E1" + id + "E") + HexPairs(message))
                        : "E1" + id + "E" + HexPairs(message);
            shown = QString::fromStdString(id) + QLatin1Char(' ') + env_.texts.Option(opt::kMessagePrefix) +
                    QString::fromStdString(message);
            break;
        case 1:
            // List entries hold the literal "SelfID" in place of the own ID. PTT-ID boxes hold the
            // editor's own-ID text itself.
            code = id + separator + (list ? std::string("SelfID") : own);
            shown = QString::fromStdString(id + separator);
            break;
        default: code = "E6" + (list ? std::string("SelfID") : own); break;
    }
    // Every code except a list message, which is already encoded above, goes through
    // RepeatEncodeCode with the own ID.
    if (kind != 0 || !list) code = RepeatEncodeCode(code, own);

    FiveToneSettings& s = editor_.WorkingFiveTone();
    if (list) {
        const int entry = Combo1[0]->currentIndex();
        FiveToneCode& e = s.CodeList[entry];
        e.CodeDigits.Assign(code);
        // The length and the empty flag are kept in step with the digits just written.
        e.CodeLength = static_cast<std::uint8_t>(code.size());
        e.EmptyFlag = code.empty() ? 1 : 0;
        editor_.ShowSpecialInRow(entry + 1, Combo1[1]->currentText(), shown);
    } else {
        // A PTT-ID slot holds fewer digits than a long message call makes.
        if (code.size() > FiveToneSettings::kMaxPttIdDigits) {
            // %1 becomes the code's length and %2 the limit. After the warning the dialog stays
            // open and nothing is stored.
            const QString text = T(txt::kPttIdCodeTooLong)
                                     .replace(QLatin1String("%1"), QString::number(code.size()))
                                     .replace(QLatin1String("%2"), QString::number(FiveToneSettings::kMaxPttIdDigits));
            env_.prompt.Message(text.toStdString(), Icon::Warning);
            return;
        }
        // target_ minus one picks the PTT-ID box in the editor's Text4.
        editor_.Text4[target_ - 1]->setText(QString::fromStdString(code));
    }
    // Reached only when the code was stored, so a rejected OK leaves the separator as it was.
    s.AniSeparator = static_cast<std::int16_t>(Combo3->currentIndex());
    accept();
}

}  // namespace pq
