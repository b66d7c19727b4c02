#pragma once
// What the windows work on: the process-wide state they read and change and the services
// they use, handed to them by the start routine.
#include <QString>
#include <functional>

#include "app/app_settings.h"
#include "app/prompt.h"
#include "convert/freq.h"
#include "link/qt/port_catalog.h"
#include "model/channel.h"
#include "ui/texts.h"

namespace pq {

struct UiContext {
    UiContext(AppSettings& s, FeatureFlags& f, IUserPrompt& p, PortCatalog& pc, ChannelTable& ch, FmChannelTable& fmt,
              ChannelClipboard& clip)
        : settings(s), flags(f), prompt(p), ports(pc), channels(ch), fm(fmt), clipboard(clip) {}

    AppSettings& settings;
    FeatureFlags& flags;
    IUserPrompt& prompt;
    PortCatalog& ports;
    // The working copy of the configuration.
    ChannelTable& channels;
    FmChannelTable& fm;
    ChannelClipboard& clipboard;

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
