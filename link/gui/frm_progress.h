#pragma once
// The progress window of a radio read or write: a caption for what the pass does, a line
// saying which pass of how many (for a command of several), "Completion percentage:" with
// the figure beside it, and a bar. Modal, no buttons, and the user cannot close it: the
// session closes it when it ends.
#include "link/session_io.h"
#include "ui/kit/dialog_kit.h"

class QLabel;
class QProgressBar;

namespace pq {

class FrmProgress : public KitDialog {
    Q_OBJECT
public:
    explicit FrmProgress(const DialogEnv& env, QWidget* parent = nullptr);

    // Shows the window (without blocking) for a pass, at 0%.
    void Open(const TransferPass& pass);
    void SetProgressValue(int value);
    // Closes it for good.
    void CloseBySession();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;   // the pass, its blocks and the bytes it saves
    QProgressBar* ProgressBar1;

protected:
    void reject() override;  // Esc and the window's close button do nothing
    void closeEvent(QCloseEvent* e) override;

private:
    bool closing_ = false;
};

}  // namespace pq
