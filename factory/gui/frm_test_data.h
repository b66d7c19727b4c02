#pragma once
// The factory test data: the radio's 16 tuning bytes, one hexadecimal box each, with loading
// and saving of test-data files (".ted"). Shown only in test-data mode.
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "lang/text_keys.h"
#include "ui/kit/dialog_kit.h"

class QLabel;
class QPushButton;

namespace pq {

class FrmTestData : public ConfigDialog {
    Q_OBJECT
public:
    static constexpr int kBytes = 16;

    explicit FrmTestData(const DialogEnv& env, QWidget* parent = nullptr);

    // The test-data file last loaded or saved in this run; the file dialogs start there.
    static std::string& LastFile();

    std::array<KitLineEdit*, kBytes> Text1{};
    std::array<QLabel*, kBytes> Label1{};
    std::array<QPushButton*, 2> Command1{};  // Load, Save

protected:
    bool StoreControls() override;
    StepName UndoStep() const override { return {txt::kStepTestData, {}}; }

private:
    void ShowBuffer();
    // The boxes into the buffer; false (after saying which box) when a box is empty.
    bool ReadBoxes();
    void Load_Click();
    void Save_Click();
    std::string FileFilter() const;

    std::array<std::uint8_t, kBytes> buffer_{};
};

}  // namespace pq
