#pragma once
// A main window over a small configuration, with scripted answers and two fake languages
// whose texts are "E<key>" and "C<key>".
#include <QStandardPaths>

#include "storage/new_config.h"
#include "support/fake_prompt.h"
#include <filesystem>
#include "ui/context.h"
#include "ui/frm_main.h"

namespace pq::test {

struct MainFixture {
    AppSettings settings;
    FeatureFlags flags;
    FakePrompt prompt;
    QStringList ports;
    PortCatalog catalog{[this] { return ports; }};
    ConfigDocument doc;
    ChannelTable& channels = doc.Working.Channels;
    FmChannelTable& fm = doc.Working.Record.Fm;
    ChannelClipboard clipboard;
    RadioImage image;
    FactoryTestRecord factory;
    IdentityRecord identity;
    UiContext ctx{settings, flags, prompt, catalog, doc, clipboard, image, factory, identity};

    MainFixture() {
        ctx.text = [this](int key) { return std::string(settings.LanguageId == 2 ? "C" : "E") + std::to_string(key); };
        ctx.sectionText = [](const std::string& section, const std::string& key) { return section + ":" + key; };
        QStandardPaths::setTestModeEnabled(true);
        ctx.initDir = std::filesystem::temp_directory_path() / "pq-ui-tests-no-init" / "Init";  // no factory files
        NewConfiguration(doc, settings, ctx.initDir, NewConfigSource::Startup);
    }

    // A channel on `mhz` (text such as "145.00000").
    ChannelRecord& AddChannel(int no, const char* stored) {
        ChannelRecord ch = BlankChannel(static_cast<std::int16_t>(no));
        ch.InUse = 1;
        ch.RxFreq.Assign(stored);
        AppendChannel(channels, ch);
        return channels.Records[FindChannel(channels, no)];
    }
};

}  // namespace pq::test
