#pragma once
// Composes a call code of the standard form (called code, separator, own ID) into the code
// box of the DTMF dialog that last had the focus. Only that box changes; the DTMF dialog
// stores it when it is confirmed.
#include "ui/kit/dialog_kit.h"

class QGroupBox;
class QLabel;

namespace pq {

class FrmDTMF;

class FrmDTMFSpecial : public KitDialog {
    Q_OBJECT
public:
    FrmDTMFSpecial(const DialogEnv& env, FrmDTMF& dtmf, QWidget* parent = nullptr);

    KitComboBox* Combo1;  // Combo1(0): the call type
    QLabel* Label1;
    QGroupBox* Frame1;
    KitLineEdit* Text1;   // the called code
    QLabel* Label2;

protected:
    void CommandOK_Click() override;

private:
    void Text1_LostFocus();

    FrmDTMF& dtmf_;
};

}  // namespace pq
