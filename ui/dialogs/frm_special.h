#pragma once
// A 5-Tone special call (message, ANI or PTT-ID code) built from a few inputs and put into a
// list entry of the 5-Tone editor or into its PTT-ID begin or end code box.
#include <array>

#include "ui/dialogs/tone_controls.h"

class QGroupBox;
class QLabel;

namespace pq {

class Frm5Tone;

class FrmSpecial : public KitDialog {
    Q_OBJECT
public:
    enum Target { ListEntry = 0, PttIdBegin = 1, PttIdEnd = 2 };
    FrmSpecial(const DialogEnv& env, Frm5Tone& editor, int target);

    std::array<QLabel*, 2> Label1{};
    std::array<KitComboBox*, 2> Combo1{};  // entry number, kind
    QGroupBox* Frame2;                     // message inputs
    QGroupBox* Frame4;                     // ANI inputs
    std::array<QLabel*, 2> Label2{};
    std::array<KitLineEdit*, 2> Text1{};  // called ID of a message, of an ANI call
    QLabel* Label3;
    KitLineEdit* Text2;                   // message
    QLabel* Label5;
    KitComboBox* Combo3;                   // ANI separator

protected:
    void CommandOK_Click() override;

private:
    void KindChosen();

    Frm5Tone& editor_;
    int target_;
};

}  // namespace pq
