#include "link/gui/frm_com_set.h"
#include "lang/text_keys.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace pq {

namespace {
constexpr int kNumberRole = Qt::UserRole;
constexpr int kDeviceRole = Qt::UserRole + 1;
}  // namespace

FrmComSet::FrmComSet(const DialogEnv& env, PortCatalog& ports, StoreFn store, QWidget* parent)
    : KitDialog(env, parent, "FrmComSet", txt::kPortDialogCaption), settings_(env.settings), ports_(ports), store_(std::move(store)) {
    Combo1 = new KitComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->setMinimumContentsLength(28);
    Label1 = RightLabel(this, txt::kPortLabel, QStringLiteral("Label1"));
    LabelDevice = RightLabel(this, 0, QStringLiteral("LabelDevice"));
    TextDevice = new QLineEdit(this);
    TextDevice->setObjectName(QStringLiteral("TextDevice"));
    ReShowComPortTimer = new QTimer(this);
    ReShowComPortTimer->setInterval(1000);

    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(Combo1, 0, 1);
    grid->addWidget(LabelDevice, 1, 0);
    grid->addWidget(TextDevice, 1, 1);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid);
    top->addLayout(OkCancelRow());

    ApplyTexts();
    LabelDevice->setText(env.texts.Own("Device:", "设备:"));
    TextDevice->setPlaceholderText(env.texts.Own("/dev/ttyUSB0 or any serial device path",
                                                 "/dev/ttyUSB0 或其他串口设备路径"));
    CommandOK->setDefault(true);

    connect(ReShowComPortTimer, &QTimer::timeout, this, &FrmComSet::ReShowComPortTimer_Timer);
    connect(Combo1, &KitComboBox::picked, this, &FrmComSet::Combo1_Click);
    connect(TextDevice, &QLineEdit::textEdited, this, [this] { deviceEdited_ = true; });

    // The list. The fixed COM1..COM255 list belongs to systems where ports cannot be
    // listed; the refresh then stays off so that it does not replace the fixed list.
    std::int16_t result;
    if (settings_.IsOsVersion6) {
        for (int i = 1; i <= 255; ++i) {
            const QString name = QStringLiteral("COM%1").arg(i);
            Combo1->addItem(name, i);
        }
        result = 1;
    } else {
        result = FillPortList();
    }
    if (result < 1) {
        portId_ = result;
        Combo1->setCurrentIndex(-1);
    } else {
        SelectPort(settings_.ComPort);
        portId_ = static_cast<std::int16_t>(Combo1->currentData(kNumberRole).toInt());
    }
    ShowDeviceOfSelection();
    if (!settings_.IsOsVersion6) ReShowComPortTimer->start();
}

std::int16_t FrmComSet::FillPortList() {
    const QSignalBlocker block(Combo1);
    Combo1->clear();
    const auto ports = ports_.Ports();
    listed_ = ports;
    for (const auto& p : ports) {
        Combo1->addItem(QStringLiteral("%1    %2").arg(p.Name, p.Device), p.Number);
        Combo1->setItemData(Combo1->count() - 1, p.Device, kDeviceRole);
        Combo1->setItemData(Combo1->count() - 1, p.Device, Qt::ToolTipRole);
    }
    return ports.isEmpty() ? 0 : ports.first().Number;
}

// The entry of port `no` when listed, else the first entry.
void FrmComSet::SelectPort(std::int16_t no) {
    const QSignalBlocker block(Combo1);
    const int i = Combo1->findData(static_cast<int>(no), kNumberRole);
    Combo1->setCurrentIndex(i >= 0 ? i : (Combo1->count() > 0 ? 0 : -1));
}

void FrmComSet::ShowDeviceOfSelection() {
    if (deviceEdited_) return;  // a typed path stays until the user picks an entry
    TextDevice->setText(Combo1->currentIndex() >= 0 ? Combo1->currentData(kDeviceRole).toString() : QString());
}

void FrmComSet::ReShowComPortTimer_Timer() {
    // Refilling would close the open list and lose the user's place in it.
    if (Combo1->view()->isVisible() || ports_.Ports() == listed_) return;
    if (FillPortList() < 1) {
        portId_ = 0;
        Combo1->setCurrentIndex(-1);
    } else {
        SelectPort(portId_);
        portId_ = static_cast<std::int16_t>(Combo1->currentData(kNumberRole).toInt());
    }
    ShowDeviceOfSelection();
}

void FrmComSet::Combo1_Click() {
    portId_ = Combo1->currentIndex() >= 0 ? static_cast<std::int16_t>(Combo1->currentData(kNumberRole).toInt()) : 0;
    deviceEdited_ = false;
    ShowDeviceOfSelection();
}

void FrmComSet::CommandOK_Click() {
    const QString typed = TextDevice->text().trimmed();
    const bool selected = Combo1->currentIndex() >= 0;
    const QString listed = selected ? Combo1->currentData(kDeviceRole).toString() : QString();
    if (!typed.isEmpty() && typed != listed) {
        // A device of the user's own: it becomes a listed port with a number of its own.
        settings_.ComPort = ports_.AddDevice(typed);
        if (store_) store_(settings_.ComPort, typed);
    } else if (!selected) {
        settings_.ComPort = 0;  // nothing to store
    } else {
        // Kept by path: a number from 301 on may stand for another device at the next start.
        const QString path = ports_.StablePath(listed);
        const std::int16_t listedNo = static_cast<std::int16_t>(Combo1->currentData(kNumberRole).toInt());
        const std::int16_t no = ports_.AddDevice(path);
        settings_.ComPort = no > 0 ? no : listedNo;
        if (store_) store_(settings_.ComPort, path);
    }
    accept();
}

void FrmComSet::done(int r) {
    ReShowComPortTimer->stop();
    QDialog::done(r);
}

}  // namespace pq
