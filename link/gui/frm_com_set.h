#pragma once
// Serial port dialog: pick the radio's port from the ports present now (looked at every
// second; the list changes only when the ports did, never while it is open), or type any
// device path.
#include <cstdint>
#include <functional>

#include "link/qt/port_catalog.h"
#include "ui/kit/dialog_kit.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace pq {

class FrmComSet : public KitDialog {
    Q_OBJECT
public:
    // Called on OK with the chosen port number and its device path (the by-id link of a listed
    // device where there is one, else its path, or the path the user typed); it stores both.
    using StoreFn = std::function<void(std::int16_t comPort, const QString& device)>;

    FrmComSet(const DialogEnv& env, PortCatalog& ports, StoreFn store, QWidget* parent = nullptr);

    std::int16_t PortID() const { return portId_; }

    KitComboBox* Combo1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* LabelDevice = nullptr;
    QLineEdit* TextDevice = nullptr;
    QTimer* ReShowComPortTimer = nullptr;

public slots:
    void ReShowComPortTimer_Timer();
    void Combo1_Click();

protected:
    void CommandOK_Click() override;

protected:
    void done(int r) override;

private:
    std::int16_t FillPortList();
    void SelectPort(std::int16_t no);
    void ShowDeviceOfSelection();

    AppSettings& settings_;
    PortCatalog& ports_;
    QList<PortEntry> listed_;   // what the list shows
    StoreFn store_;
    std::int16_t portId_ = 0;
    bool deviceEdited_ = false;
};

}  // namespace pq
