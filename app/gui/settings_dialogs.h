#pragma once
// The small settings windows of the main window's menus: language, model (band) and the
// about box.
#include <QDialog>
#include <array>
#include <functional>

#include "base/app_settings.h"
#include "base/prompt.h"
#include "ui/kit/window_text.h"

class QComboBox;
class QLabel;
class QPushButton;

namespace pq {

// Language: English or Chinese for the rest of this run (the choice is not stored).
class FrmLanguage : public QDialog {
    Q_OBJECT
public:
    // `reload` re-texts the main window; it runs on OK, also when the language is unchanged.
    FrmLanguage(AppSettings& settings, LangTextFn text, std::function<void()> reload, QWidget* parent = nullptr);

    QComboBox* Combo1;
    QLabel* Label1;
    QPushButton* CommandOK;
    QPushButton* CommandCancel;

public slots:
    void CommandOK_Click();

private:
    AppSettings& settings_;
    std::function<void()> reload_;
};

// Model and band. A new band clears the frequency data, after a warning.
class FrmModel : public QDialog {
    Q_OBJECT
public:
    // `bandChanged` runs once BandIndex and BandName hold the new band: it recomputes the
    // band edges, builds the new configuration and redraws the main window.
    FrmModel(AppSettings& settings, IUserPrompt& prompt, LangTextFn text, std::function<void()> bandChanged,
             QWidget* parent = nullptr);

    std::array<QComboBox*, 2> Combo1;
    std::array<QLabel*, 2> Label1;
    QPushButton* CommandOK;
    QPushButton* CommandCancel;

public slots:
    void CommandOK_Click();

private:
    AppSettings& settings_;
    IUserPrompt& prompt_;
    std::function<void()> bandChanged_;
};

// The about box.
class FrmAbout : public QDialog {
    Q_OBJECT
public:
    FrmAbout(const AppSettings& settings, IUserPrompt& prompt, LangTextFn text, QWidget* parent = nullptr);

    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblDisclaimer;
    QLabel* lblDescription;
    QPushButton* cmdOK;
    QPushButton* cmdSysInfo;

public slots:
    void cmdSysInfo_Click();

private:
    IUserPrompt& prompt_;
    int languageId_;
};

// The program's version as major.minor.revision.
inline constexpr const char* kProgramVersion = "1.0.0";

// The band list of the model dialog and the identity dialog; the index is the BandIndex.

// What the about box shows for the system: the operating system's name and version;
// empty when the system does not say.
QString SystemInfoText();

}  // namespace pq
