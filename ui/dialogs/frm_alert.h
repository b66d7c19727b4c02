#pragma once
// The emergency alarm and lone-worker settings.
#include <array>

#include "ui/kit/dialog_kit.h"

class QGroupBox;
class QLabel;

namespace pq {

class FrmAlert : public ConfigDialog {
    Q_OBJECT
public:
    explicit FrmAlert(const DialogEnv& env, QWidget* parent = nullptr);

    std::array<KitComboBox*, 10> Combo1{};
    std::array<QLabel*, 10> Label1{};
    QGroupBox* Frame1 = nullptr;
    KitCheckBox* Check1 = nullptr;
    std::array<KitComboBox*, 2> Combo2{};
    std::array<QLabel*, 2> Label2{};

protected:
    bool StoreControls() override;

private:
    void BuildLists();
    void ShowValues();
    // Refills Combo1(2) for the identity code type Combo1(1) shows.
    void BuildIdList();
    void ApplyAlarmTypeRule();
    void ApplyChannelSelectRule();
    void ApplyAutoDetectRule();
};

}  // namespace pq
