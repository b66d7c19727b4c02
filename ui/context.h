#pragma once
// What the windows work on: the process-wide state they read and change and the services
// they use, handed to them by the program. Dialogs see the DialogEnv part.
#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>

#include "base/app_settings.h"
#include "base/prompt.h"
#include "codec/steps.h"
#include "factory/factory_test_record.h"
#include "image/radio_image.h"
#include "link/qt/port_catalog.h"
#include "link/serial_trace.h"
#include "link/session_io.h"
#include "model/channel.h"
#include "model/identity.h"
#include "storage/document.h"
#include "ui/kit/dialog_kit.h"

namespace pq {

struct UiContext : DialogEnv {
    UiContext(AppSettings& s, FeatureFlags& f, IUserPrompt& p, Document& d, PortCatalog& pc, ChannelClipboard& clip,
              RadioImage& img, FactoryTestRecord& fac, IdentityRecord& id)
        : DialogEnv{s, f, p, d, {}, {}, {}}, ports(pc), clipboard(clip), image(img), factory(fac), identity(id) {
        texts.settings = &s;
    }

    PortCatalog& ports;
    ChannelClipboard& clipboard;
    RadioImage& image;
    FactoryTestRecord& factory;
    IdentityRecord& identity;

    // The working channels and FM list, to read; changes go through `doc`.
    const ChannelTable& Channels() const { return doc.Working().Channels; }
    const FmChannelTable& Fm() const { return doc.Working().Record.Fm; }

    // The line to the radio: the serial port adapter, or the demo radio.
    ISerialPort* port = nullptr;
    // The encoders before a write and the decoders after a read; empty: those over `doc`.
    std::function<SessionChains()> sessionChains;
    // The line to the radio as the status bar names it (the demo radio's file, say); empty:
    // the chosen serial port.
    std::function<QString()> lineName;
    // Stores the serial port choice (mysetup.ini).
    std::function<void(std::int16_t comPort, const QString& device)> storePort;
    // A write reads the radio back and compares; and keeps the radio's previous contents
    // as a dated data-file pair in `backupDir` first.
    bool verifyAfterWrite = true;
    bool backupBeforeWrite = false;
    // A write reads the radio first and sends only the blocks that differ.
    bool writeChangesOnly = false;
    // A read (and the read before a write) is read twice and taken only where both agree.
    bool checkReads = false;
    QString backupDir;
    // Shows a folder in the desktop's file manager; false when nothing could. Empty: the
    // desktop's own opener.
    std::function<bool(const QString& folder)> showFolder;
    // Folder of the factory initial files ("\Init\").
    std::filesystem::path initDir;
    // Runs the exit steps once the main window has closed (feature flags, ...).
    std::function<void()> onExit;
    // Every byte of the recent radio sessions (Program > Save Serial Trace); may be null.
    const SerialTrace* trace = nullptr;
    // The manual (the README shipped with the program).
    QString manualFile;
};

}  // namespace pq
