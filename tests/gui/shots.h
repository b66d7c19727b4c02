#pragma once
// Screenshots of windows for looking at them in both languages: with PQ_SCREENSHOT_DIR set,
// SaveShot writes <dir>/<name>.png; without it, nothing happens. UseShippedTexts makes a
// dialog environment speak the shipped language files of the build.
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <memory>

#include "base/app_paths.h"
#include "lang/language_text.h"
#include "ui/kit/dialog_kit.h"

namespace pq::test {

inline bool ShotsWanted() { return !qEnvironmentVariable("PQ_SCREENSHOT_DIR").isEmpty(); }

inline void SaveShot(QWidget& w, const QString& name) {
    const QString dir = qEnvironmentVariable("PQ_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    if (!w.isVisible()) w.show();
    QTest::qWait(50);  // let it lay out and paint
    w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The whole screen (a window with the message box or menu over it); needs a real display
// such as Xvfb.
inline void SaveScreenShot(const QString& name) {
    const QString dir = qEnvironmentVariable("PQ_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QTest::qWait(150);  // let the windows paint
    QDir().mkpath(dir);
    QGuiApplication::primaryScreen()->grabWindow(0).save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// The language files beside the built program, for `settings`' language.
struct ShippedTexts {
    AppPaths paths{PQ_BINARY_DIR, PQ_BINARY_DIR};
    std::unique_ptr<LanguageTexts> texts;

    void Use(DialogEnv& env, AppSettings& settings, int languageId) {
        settings.LanguageId = static_cast<std::int16_t>(languageId);
        settings.LanguageFile = languageId == 2 ? "\\language\\chinese.ini" : "\\language\\english.ini";
        texts = std::make_unique<LanguageTexts>(paths, settings);
        LanguageTexts* t = texts.get();
        env.texts.other = [t](int key) { return t->LanguageText(key); };
        env.texts.section = [t](const std::string& s, const std::string& k) { return t->SectionText(s, k); };
    }
};

}  // namespace pq::test
