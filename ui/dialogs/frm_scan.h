#pragma once
// The scan settings: scan and priority modes, the priority and revert channels, scan-back
// and resume times.
#include <array>

#include "ui/kit/dialog_kit.h"

class QLabel;

namespace pq {

class FrmScan : public ConfigDialog {
    Q_OBJECT
public:
    // Opening already stores a revert choice the priority mode does not offer, and an entry
    // beep above 1, as repaired (one undo step of its own, kept on Cancel).
    explicit FrmScan(const DialogEnv& env, QWidget* parent = nullptr);

    // Fills Combo1(6) with the revert choices of the priority mode Combo1(1) shows.
    void InitRevertList();

    std::array<KitComboBox*, 13> Combo1{};
    std::array<QLabel*, 13> Label1{};
    KitComboBox* Combo2 = nullptr;  // the eight revert choices, never shown
    KitCheckBox* Check1 = nullptr;

protected:
    bool StoreControls() override;

private:
    void BuildLists();
    void ShowValues();
    void Combo1_Click(int index);
    void ApplyEnabling();
    std::uint8_t RevertIndexOf(const QString& text) const;
};

}  // namespace pq
