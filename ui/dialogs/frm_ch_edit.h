#pragma once
// The channel edit dialog: one channel of the working table in full. The controls mirror a
// ChannelForm (ui/text/channel_edit.h); what the user picks runs the form's rules and OK
// runs the form's OK, the same code the channel grid's editors and pasted text use.
#include <QString>
#include <array>

#include "ui/kit/dialog_kit.h"
#include "ui/text/channel_edit.h"

class QLabel;

namespace pq {

class FrmCHEdit : public ConfigDialog {
    Q_OBJECT
public:
    // Opens on channel `channelNo` (1..200; 200 is the VFO channel).
    FrmCHEdit(const DialogEnv& env, QWidget* parent, int channelNo);

    // Loads another channel of the same configuration, as opening the dialog on it would;
    // the printed report loads each channel into one hidden dialog and reads Rows().
    void LoadChannel(int channelNo);
    int EditChannelNo() const { return form_.no; }

    // The channel's rows of the printed report, in its order.
    ReportRows Rows() const override;

    // Controls, as the channel dialog names them. Text1(9), Combo1(11)'s partner label and
    // Combo1(14) carry no field and are not built.
    std::array<KitLineEdit*, 11> Text1{};  // 0 receive, 1 offset (hidden), 2..8 name, 10 transmit
    KitLineEdit* Text2 = nullptr;          // PTT ID code (hidden)
    std::array<KitComboBox*, 14> Combo1{};
    KitComboBox* Combo2 = nullptr;         // shift
    std::array<KitComboBox*, 4> Combo3{};  // tone A CTCSS, tone B CTCSS, tone A DCS, tone B DCS
    std::array<KitComboBox*, 3> Combo4{};  // DTMF memory, 2-Tone entry, 5-Tone entry
    KitCheckBox* Check1 = nullptr;
    std::array<KitCheckBox*, 2> Check2{};
    KitCheckBox* Check3 = nullptr;
    std::array<KitCheckBox*, 2> Check4{};
    KitCheckBox* Check5 = nullptr;
    KitCheckBox* Check6 = nullptr;
    KitCheckBox* Check7 = nullptr;
    std::array<QLabel*, 4> Label1{};
    std::array<QLabel*, 15> Label2{};

protected:
    bool StoreControls() override;
    StepName UndoStep() const override;
    ChangeScope Scope() const override;

private:
    ChannelEditEnv Core() const;
    void Build();
    void FillLists();
    // The form onto the controls; the text boxes back into the form (lists and check boxes
    // change it as the user picks).
    void ShowForm();
    void ReadBoxes();
    void ApplyEnabling();
    QString JoinedName() const;
    void Fill(KitComboBox* box, ChannelList list);
    void Pick(KitComboBox* box, int value);
    static int ValueOf(const KitComboBox* box);

    ChannelChoices choices_;
    ChannelForm form_;
    ChannelRecord stored_;  // the channel as loaded (a blank one for an empty channel)
    QString shownName_;  // the name boxes as loaded, joined
    QString rxShown_;    // the receive box before the user's latest change
    bool txTyped_ = false;
};

}  // namespace pq
