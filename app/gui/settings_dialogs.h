#pragma once
// The small settings windows of the main window's menus: language, model (band) and the
// about box.
#include <array>
#include <functional>

#include "ui/kit/dialog_kit.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace pq {

// Language: English or Chinese for the rest of this run (the choice is not stored).
class FrmLanguage : public KitDialog {
    Q_OBJECT
public:
    // `reload` re-texts the main window; it runs on OK, also when the language is unchanged.
    FrmLanguage(const DialogEnv& env, std::function<void()> reload, QWidget* parent = nullptr);

    KitComboBox* Combo1;
    QLabel* Label1;

protected:
    void CommandOK_Click() override;

private:
    std::function<void()> reload_;
};

// Model and band. A new band clears the frequency data; the command that does it asks first.
class FrmModel : public KitDialog {
    Q_OBJECT
public:
    // `changeBand` runs on OK with the band chosen when it is not the current one.
    FrmModel(const DialogEnv& env, std::function<void(int bandIndex)> changeBand, QWidget* parent = nullptr);

    std::array<KitComboBox*, 2> Combo1;
    std::array<QLabel*, 2> Label1;

protected:
    void CommandOK_Click() override;

private:
    std::function<void(int)> changeBand_;
};

// The about box.
class FrmAbout : public KitDialog {
    Q_OBJECT
public:
    explicit FrmAbout(const DialogEnv& env, QWidget* parent = nullptr);

    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDisclaimer;
    QLabel* lblDescription;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;

public slots:
    void cmdSysInfo_Click();
};

// The program's version as major.minor.revision.
inline constexpr const char* kProgramVersion = PQ_VERSION;  // the project version in CMakeLists.txt

// What the about box shows for the system: the operating system's name and version;
// empty when the system does not say.
QString SystemInfoText();

}  // namespace pq
