/*
 * Builds the special-call dialog for the DTMF editor and writes its result back into the editor's
 * code box. The constructor lays out the call-type list and the called-code frame. Leaving the
 * called-code box pads it to three digits. OK joins three parts into the box whose number
 * CurDTMFEditID holds: the padded code, the text the DTMF dialog's Combo1(5) shows, and that
 * dialog's own-ID text.
 */
#include "ui/dialogs/frm_dtmf_special.h"

#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "lang/text_keys.h"
#include "ui/dialogs/frm_dtmf.h"

namespace pq {

namespace {

// A called code has at least three digits: "0" is appended.
QString PaddedCode(const QString& code) { return code.size() >= 3 ? code : code.leftJustified(3, u'0'); }

}  // namespace

FrmDTMFSpecial::FrmDTMFSpecial(const DialogEnv& env, FrmDTMF& dtmf, QWidget* parent)
    : KitDialog(env, parent, "FrmDTMFSpecial", 0), dtmf_(dtmf) {
    PairGrid top(this, 100);
    Label1 = RightLabel(this, 0, QStringLiteral("Label1"));
    SetTextKey(Label1, txt::option::kSection, txt::option::kSpecialCallType);
    Combo1 = new KitComboBox(this);
    Combo1->setObjectName(ArrayName("Combo1", 0));
    Combo1->addItem(QStringLiteral("ANI"));
    top.Add(0, 0, Label1, Combo1);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    PairGrid frame(Frame1, 100);
    Label2 = RightLabel(Frame1, 0, QStringLiteral("Label2"));
    SetTextKey(Label2, txt::option::kSection, txt::option::kCalledId);
    Text1 = new KitLineEdit(Frame1);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->AcceptOnly(QStringLiteral("0123456789"));
    Text1->setMaxLength(5);
    Text1->setText(QStringLiteral("000"));
    OnLeave(Text1, [this](QWidget*) { Text1_LostFocus(); });
    frame.Add(0, 0, Label2, Text1);
    Frame1->setLayout(frame.Layout());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top.Layout());
    layout->addWidget(Frame1);
    layout->addLayout(OkCancelRow());

    // ANI is the only call type; choosing it shows its frame.
    Combo1->ShowIndex(0);
    // Only index 0 exists, so the frame stays visible; the handler only matters if further call
    // types are added to the list.
    connect(Combo1, &KitComboBox::picked, this, [this](int i) { Frame1->setVisible(i == 0); });

    AddRow(Label1, Combo1);
    AddRow(Label2, Text1);
    ApplyTexts();
    setWindowTitle(QStringLiteral("DTMF Special Call"));
}

// Pads on the right: "12" becomes "120", an empty box becomes "000", and "12345" is left as it is.
void FrmDTMFSpecial::Text1_LostFocus() { Text1->setText(PaddedCode(Text1->text())); }

void FrmDTMFSpecial::CommandOK_Click() {
    // Only boxes 0..17 take a special call. With box 18 or 19 (kill, stun) the dialog still closes
    // with OK but changes nothing. Example: code "7", separator "A", own ID "123" writes
    // "700A123".
    const int box = dtmf_.CurDTMFEditID;
    if (box >= 0 && box < FrmDTMF::kSpecialBoxes)
        dtmf_.Text2[box]->setText(PaddedCode(Text1->text()) + dtmf_.Combo1[5]->currentText() + dtmf_.Text3->text());
    accept();
}

}  // namespace pq
