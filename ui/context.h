#pragma once
// What the windows work on: the process-wide state they read and change and the services
// they use, handed to them by the start routine.
#include <QString>
#include <functional>

#include "app/app_settings.h"
#include "app/prompt.h"
#include "convert/freq.h"
#include "factory/factory_test_record.h"
#include "link/qt/port_catalog.h"
#include "link/radio_image.h"
#include "link/session.h"
#include "model/identity.h"
#include "model/channel.h"
#include "ui/texts.h"

namespace pq {

struct UiContext {
    UiContext(AppSettings& s, FeatureFlags& f, IUserPrompt& p, PortCatalog& pc, ChannelTable& ch, FmChannelTable& fmt,
              ChannelClipboard& clip, RadioImage& img, FactoryTestRecord& fac, IdentityRecord& id)
        : settings(s), flags(f), prompt(p), ports(pc), channels(ch), fm(fmt), clipboard(clip), image(img),
          factory(fac), identity(id) {}

    AppSettings& settings;
    FeatureFlags& flags;
    IUserPrompt& prompt;
    PortCatalog& ports;
    // The working copy of the configuration.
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
    // The encoders before a write and the decoders after a read.
    std::function<SessionChains()> sessionChains;
    // After a completed read has decoded the records: the configuration becomes untitled
    // ("new.dat") and unmodified.
    std::function<void()> afterRadioRead;
    // Whether the working copy differs from the saved copy.
    std::function<bool()> isModified;
    // Record texts (ANSI bytes) as shown.
    std::function<QString(const std::string& bytes)> fromAnsi;

    TextLookup text;  // language text of a key ("OTHER" section), UTF-8
    std::function<std::string(const std::string& section, const std::string& key)> sectionText;
    // Stores the serial port choice (mysetup.ini).
    std::function<void(std::int16_t comPort, const QString& device)> storePort;
    // Current data file name as stored ("new.dat" for a new configuration).
    std::function<QString()> dataFileName;
    // The function option that shows the FM list in the tree.
    std::function<bool()> fmListAllowed;
    // Band edges from BandName (after the band changed).
    std::function<void()> recomputeBandEdges;
    // Builds a new configuration (defaults and the band's factory file); fromInitMenu
    // keeps the factory file's channels.
    std::function<void(bool fromInitMenu)> newConfiguration;
    // Runs the exit steps once the main window has closed (feature flags, ...).
    std::function<void()> onExit;
};

}  // namespace pq
