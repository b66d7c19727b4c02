// Program start: the start routine without a window, then the main window.
#include <QApplication>
#include <QMainWindow>

#include "app/app_paths.h"
#include "app/app_settings.h"
#include "app/gui/widget_prompt.h"
#include "app/locale_env.h"
#include "app/qt/qt_numbers.h"
#include "app/start_sequence.h"
#include "lang/gui/form_texts.h"
#include "lang/language_text.h"

namespace {

// "PQ_604ZND[PQ-604ZND:136 - 174 MHz][File:new.dat]"
QString MainTitle(const pq::AppSettings& s, const pq::LanguageTexts& texts, const std::string& fileName) {
    std::string t = "PQ_604ZND[" + s.ProductName + ":" + s.BandName + "][" + texts.LanguageText(2012) + ":" +
                    fileName + "]";
    return QString::fromStdString(t);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    pq::UseDotDecimalSeparatorInQt();

    const pq::AppPaths paths = pq::AppPaths::ForProgramDir(pq::AppPaths::ExecutableDir());
    pq::EnvironmentLocaleSource locale;
    pq::WidgetPrompt prompt;
    pq::AppSettings settings;
    pq::FeatureFlags flags;

    // Pending: each hook below is filled in when its area lands (new configuration,
    // identity defaults, print texts, test-data gate, grid positions, session
    // constants); until then the step is skipped. The serial port list is pending too,
    // so the stored port is kept unchecked.
    pq::StartHooks hooks;
    pq::StartEnvironment env{paths, locale, prompt, /*ports=*/nullptr, pq::QueryIsOsVersion6};
    pq::RunStartSequence(settings, flags, env, hooks);

    // Placeholder main window until the real one lands.
    pq::LanguageTexts texts(paths, settings);
    QMainWindow window;
    window.resize(800, 600);
    pq::ApplyFormTexts(window, texts);
    window.setWindowTitle(MainTitle(settings, texts, "new.dat"));
    prompt.SetParent(&window);
    window.show();
    int rc = app.exec();

    pq::RunExitSequence(flags, paths);
    return rc;
}
