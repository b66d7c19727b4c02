#pragma once
// What a dialog test needs: settings, a document over a new configuration, scripted answers
// and two fake languages whose texts are "E<key>" and "C<key>" ("<SECTION>:<key>" for the
// named sections). Record texts are Latin-1 both ways.
#include <QStandardPaths>
#include <filesystem>

#include "storage/document.h"
#include "storage/new_config.h"
#include "support/fake_prompt.h"
#include "ui/kit/dialog_kit.h"

namespace pq::test {

struct DialogFixture {
    AppSettings settings;
    FeatureFlags flags;
    FakePrompt prompt;
    Document doc{settings};
    DialogEnv env{settings, flags, prompt, doc, {}, {}, {}};

    DialogFixture() {
        QStandardPaths::setTestModeEnabled(true);
        env.texts.settings = &settings;
        env.texts.other = [this](int key) { return std::string(settings.LanguageId == 2 ? "C" : "E") + std::to_string(key); };
        env.texts.section = [](const std::string& section, const std::string& key) { return section + ":" + key; };
        env.fromAnsi = [](const std::string& bytes) { return QString::fromLatin1(bytes.data(), qsizetype(bytes.size())); };
        env.toAnsi = [](const QString& text) -> std::optional<std::string> {
            for (QChar c : text)
                if (c.unicode() > 0xFF) return std::nullopt;
            return text.toLatin1().toStdString();
        };
        doc.Replace([this](ConfigDocument& d) {
            NewConfiguration(d, settings, NoInitDir(), NewConfigSource::Startup);
            return true;
        });
    }

    // A folder without factory files.
    static std::filesystem::path NoInitDir() {
        return std::filesystem::temp_directory_path() / "pq-ui-tests-no-init" / "Init";
    }

    // Adds a channel on `stored` (the stored frequency text, e.g. "014500000") as one edit.
    void AddChannel(int no, const char* stored) {
        doc.Edit({0, {}}, ChangeScope::Channel(no), [&](Configuration& c) {
            ChannelRecord ch = BlankChannel(static_cast<std::int16_t>(no));
            ch.InUse = 1;
            ch.RxFreq.Assign(stored);
            AppendChannel(c.Channels, ch);
        });
    }
};

}  // namespace pq::test
