#pragma once
// The radio's embedded identity record, as read from the radio. Shown only: nothing typed
// here is kept.
#include <array>

#include "model/identity.h"
#include "ui/kit/dialog_kit.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pq {

class FrmEMG : public KitDialog {
    Q_OBJECT
public:
    explicit FrmEMG(const DialogEnv& env, QWidget* parent = nullptr);

    // Fills the controls from the record.
    void ShowByData(const IdentityRecord& r);
    ReportRows Rows() const override;

    QLabel* Label2;
    std::array<QLabel*, 14> Label1{};
    std::array<QLineEdit*, 12> Text1{};  // Text1(4) is the multi-line box below, kept null here
    QPlainTextEdit* Text1_4;
    std::array<QComboBox*, 2> Combo1{};
    QGroupBox* Frame1;
    QPushButton* CommandClose;
    QPushButton* CommandHelp;
};

}  // namespace pq
