#pragma once
// DTMF settings: code memories, PTT-ID, kill and stun codes, own ID and timing. Works on
// the dialog's copy of the configuration, so Cancel leaves the stored settings as they were,
// the tidying of out-of-range values done on opening included.
#include <QString>
#include <array>

#include "ui/kit/dialog_kit.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace pq {

class FrmDTMF : public ConfigDialog {
    Q_OBJECT
public:
    static constexpr int kCodeBoxes = 20;     // M1..M16, PTT-ID begin and end, kill, stun
    static constexpr int kSpecialBoxes = 18;  // the boxes a special call can fill

    explicit FrmDTMF(const DialogEnv& env, QWidget* parent = nullptr);

    // The code box that last had the focus (0..19).
    int CurDTMFEditID = 0;

    std::array<KitLineEdit*, kCodeBoxes> Text2{};
    KitLineEdit* Text3;
    // Combo1(0), (4) and (13) store nothing and are not built.
    std::array<KitComboBox*, 13> Combo1{};
    std::array<QLabel*, kCodeBoxes> Label1{};
    std::array<QLabel*, 13> Label3{};
    KitCheckBox* Check1;
    QLabel* Label2;
    QGroupBox* Frame1;
    QPushButton* CommandSpecial;

    // Leaving the own-ID box: the ID is padded to its length and the codes of the standard
    // form take the new ID.
    void Text3_LostFocus();

protected:
    bool StoreControls() override;
    StepName UndoStep() const override;

private:
    void ShowRecord();
    void Combo1_5_Click();
    void CommandSpecial_Click();

    QString oldId_;
    QString oldSeparator_;
};

}  // namespace pq
