#pragma once
// What the windows work on: the process-wide state they read and change and the services
// they use, handed to them by the start routine.
#include <QString>
#include <filesystem>
#include <functional>

#include "base/app_settings.h"
#include "base/prompt.h"
#include "convert/freq.h"
#include "factory/factory_test_record.h"
#include "link/qt/port_catalog.h"
#include "image/radio_image.h"
#include "link/session.h"
#include "model/identity.h"
#include "storage/config.h"
#include "model/channel.h"
#include "ui/kit/window_text.h"

namespace pq {

struct UiContext {
    UiContext(AppSettings& s, FeatureFlags& f, IUserPrompt& p, PortCatalog& pc, ConfigDocument& d,
              ChannelClipboard& clip, RadioImage& img, FactoryTestRecord& fac, IdentityRecord& id)
        : settings(s), flags(f), prompt(p), ports(pc), doc(d), channels(d.Working.Channels), fm(d.Working.Record.Fm),
          clipboard(clip), image(img), factory(fac), identity(id) {}

    AppSettings& settings;
    FeatureFlags& flags;
    IUserPrompt& prompt;
    PortCatalog& ports;
    // The configuration (working and saved copies, file state).
    ConfigDocument& doc;
    // Its working channels and FM list.
    ChannelTable& channels;
    FmChannelTable& fm;
    ChannelClipboard& clipboard;
    RadioImage& image;
    FactoryTestRecord& factory;
    IdentityRecord& identity;

    // The line to the radio: the serial port adapter, or the demo radio.
    ISerialPort* port = nullptr;
    // Why the port could not be opened, as a line for the user; empty when unknown.
    std::function<QString()> portOpenHint;
    // The encoders before a write and the decoders after a read; empty: those over `doc`.
    std::function<SessionChains()> sessionChains;
    // Record texts (ANSI bytes) as shown.
    std::function<QString(const std::string& bytes)> fromAnsi;

    TextLookup text;  // language text of a key ("OTHER" section), UTF-8
    std::function<std::string(const std::string& section, const std::string& key)> sectionText;
    // Stores the serial port choice (mysetup.ini).
    std::function<void(std::int16_t comPort, const QString& device)> storePort;
    // Folder of the factory initial files ("\Init\").
    std::filesystem::path initDir;
    // Runs the exit steps once the main window has closed (feature flags, ...).
    std::function<void()> onExit;
};

}  // namespace pq
