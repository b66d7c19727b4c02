#pragma once
// A main window's context over a small configuration, with scripted answers and two fake
// languages whose texts are "E<key>" and "C<key>".
#include "dialog_fixture.h"
#include "ui/context.h"
#include "ui/frm_main.h"

namespace pq::test {

struct MainFixture {
    AppSettings settings;
    FeatureFlags flags;
    FakePrompt prompt;
    QStringList ports;
    PortCatalog catalog{[this] { return ports; }};
    Document doc{settings};
    ChannelClipboard clipboard;
    RadioImage image;
    FactoryTestRecord factory;
    IdentityRecord identity;
    UiContext ctx{settings, flags, prompt, doc, catalog, clipboard, image, factory, identity};

    MainFixture() {
        QStandardPaths::setTestModeEnabled(true);
        ctx.texts.other = [this](int key) { return std::string(settings.LanguageId == 2 ? "C" : "E") + std::to_string(key); };
        ctx.texts.section = [](const std::string& section, const std::string& key) { return section + ":" + key; };
        ctx.initDir = DialogFixture::NoInitDir();
        doc.Replace([this](ConfigDocument& d) {
            NewConfiguration(d, settings, ctx.initDir, NewConfigSource::Startup);
            return true;
        });
    }

    const ChannelTable& Channels() const { return doc.Working().Channels; }
    const FmChannelTable& Fm() const { return doc.Working().Record.Fm; }

    // Changes the working copy as a test's setting-up, outside the history.
    void Setup(const std::function<void(Configuration&)>& change) {
        doc.Replace([&](ConfigDocument& d) {
            change(d.Working);
            return true;
        });
    }
    // Adds a channel on `stored` (e.g. "145.00000" as "014500000"); `more` fills other fields.
    void AddChannel(int no, const char* stored, const std::function<void(ChannelRecord&)>& more = {}) {
        Setup([&](Configuration& c) {
            ChannelRecord ch = BlankChannel(static_cast<std::int16_t>(no));
            ch.InUse = 1;
            ch.RxFreq.Assign(stored);
            if (more) more(ch);
            AppendChannel(c.Channels, ch);
        });
    }
};

}  // namespace pq::test
