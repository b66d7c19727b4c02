#pragma once
// The progress window of a radio read or write: a caption for the direction, "Completion
// percentage:" with the figure beside it, and a bar. Modal, no buttons, and the user
// cannot close it: the session closes it when it ends.
#include "ui/kit/dialog_kit.h"

class QLabel;
class QProgressBar;

namespace pq {

class FrmProgress : public KitDialog {
    Q_OBJECT
public:
    explicit FrmProgress(const DialogEnv& env, QWidget* parent = nullptr);

    // Shows the window (without blocking) for a read or a write, at 0%.
    void Open(bool writing, int languageId);
    void SetProgressValue(int value);
    // Closes it for good.
    void CloseBySession();

    QLabel* Label1;
    QLabel* Label2;
    QProgressBar* ProgressBar1;

protected:
    void reject() override;  // Esc and the window's close button do nothing
    void closeEvent(QCloseEvent* e) override;

private:
    bool closing_ = false;
};

}  // namespace pq
