#pragma once
// The function options: the radio's global switches and levels, the broadcast-radio
// settings, the voice setting and the seven-character power-on text.
#include <array>
#include <string>

#include "ui/kit/dialog_kit.h"

class QLabel;

namespace pq {

class FrmOption : public ConfigDialog {
    Q_OBJECT
public:
    explicit FrmOption(const DialogEnv& env, QWidget* parent = nullptr);

    // The power-on text as one row, the display mode with its channel display appended.
    ReportRows Rows() const override;

    std::array<KitComboBox*, 25> Combo1{};
    std::array<QLabel*, 25> Label1{};
    std::array<KitCheckBox*, 4> Check1{};
    std::array<KitLineEdit*, 7> Text1{};
    QLabel* Label2 = nullptr;

protected:
    bool StoreControls() override;

private:
    void BuildLists();
    void ShowValues();
    void Combo1_Click(int index);
    void Check1_Click(int index);
    // Combo1(1) locked and Combo1(18) shown while the display mode is its second entry.
    void ShowDisplayModeCoupling(bool second);
    QString PowerOnShown() const;

    std::string powerOn_;                  // the trimmed text padded to 7 bytes, as shown
    std::array<QString, 7> powerOnShown_;  // what each box showed
};

}  // namespace pq
