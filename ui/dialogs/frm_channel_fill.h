#pragma once
// Edit > Fill Channels: the selected empty channels get receive frequencies from a start in
// steps (146.520, 146.545, ...) and every other field from a template channel. Channels in
// use are left alone; a frequency outside the band ends the fill with a message.
#include <vector>

#include "ui/kit/dialog_kit.h"

class QLabel;

namespace pq {

class FrmChannelFill : public ConfigDialog {
    Q_OBJECT
public:
    FrmChannelFill(const DialogEnv& env, QWidget* parent, std::vector<int> nos);

    QLabel* LabelChannels = nullptr;
    QLabel* TextChannels = nullptr;
    QLabel* LabelStart = nullptr;
    KitLineEdit* TextStart = nullptr;
    QLabel* LabelStep = nullptr;
    KitLineEdit* TextStep = nullptr;
    QLabel* LabelTemplate = nullptr;
    KitComboBox* ComboTemplate = nullptr;
    QLabel* LabelSummary = nullptr;

protected:
    bool StoreControls() override;
    StepName UndoStep() const override;
    ChangeScope Scope() const override { return ChangeScope::AllChannels(); }

private:
    std::vector<int> nos_;
    std::vector<int> templates_;  // the channel of each template entry; 0: a new channel's values
    std::vector<int> filled_;
};

}  // namespace pq
