#pragma once
// The radio's embedded identity record, as read from the radio. Shown only: nothing typed
// here is kept.
#include <QDialog>
#include <array>
#include <functional>

#include "base/app_settings.h"
#include "model/identity.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pq {

class FrmEMG : public QDialog {
    Q_OBJECT
public:
    // Record texts are ANSI bytes; `fromAnsi` turns them into what is shown.
    using FromAnsiFn = std::function<QString(const std::string& bytes)>;

    FrmEMG(const AppSettings& settings, FromAnsiFn fromAnsi, QWidget* parent = nullptr);

    // Fills the controls from the record.
    void ShowByData(const IdentityRecord& r);

    QLabel* Label2;
    std::array<QLabel*, 14> Label1{};
    std::array<QLineEdit*, 12> Text1{};  // Text1(4) is the multi-line box below, kept null here
    QPlainTextEdit* Text1_4;
    std::array<QComboBox*, 2> Combo1{};
    QGroupBox* Frame1;
    QPushButton* CommandClose;
    QPushButton* CommandHelp;

private:
    const AppSettings& settings_;
    FromAnsiFn fromAnsi_;
};

}  // namespace pq
