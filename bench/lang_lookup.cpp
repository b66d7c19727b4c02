// Cost of language lookups as the program does them (LanguageTexts: remembered while the
// language and the file stay the same) and with the file read afresh for every lookup.
// A full redraw of the main window and a dialog together look up a few hundred keys.
// Usage: bench_lang_lookup [program folder]   (default: the build folder above this one)
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/app_paths.h"
#include "base/app_settings.h"
#include "lang/language_text.h"
#include "lang/text_keys.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    fs::path program = argc > 1 ? fs::path(argv[1]) : pq::AppPaths::ExecutableDir().parent_path();
    if (!fs::exists(program / "language" / "english.ini")) {
        std::fprintf(stderr, "no language files under %s\n", program.c_str());
        return 1;
    }
    pq::AppPaths paths(program, program);
    const auto keys = pq::AllTextKeys();
    constexpr int kRedrawLookups = 300;
    constexpr int kRedraws = 200;

    for (std::int16_t id : {std::int16_t{1}, std::int16_t{2}}) {
        pq::AppSettings settings;
        settings.LanguageId = id;
        settings.LanguageFile = pq::LanguageFileFor(id);
        pq::LanguageTexts texts(paths, settings);

        std::size_t chars = 0;
        auto start = std::chrono::steady_clock::now();
        for (int r = 0; r < kRedraws; ++r)
            for (int i = 0; i < kRedrawLookups; ++i) {
                const auto& k = keys[(static_cast<std::size_t>(i) * 7 + r) % keys.size()];
                chars += texts.SectionText(pq::SectionName(k.section), k.key).size();
            }
        double total = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("%s: %d lookups per redraw: %.2f ms per redraw, %.1f us per lookup (%zu bytes read back, file %ju bytes)\n",
                    id == 2 ? "chinese.ini" : "english.ini", kRedrawLookups, total / kRedraws,
                    total * 1000.0 / (kRedraws * kRedrawLookups), chars,
                    static_cast<std::uintmax_t>(fs::file_size(texts.File())));

        start = std::chrono::steady_clock::now();
        for (int i = 0; i < kRedrawLookups; ++i) {
            const auto& k = keys[static_cast<std::size_t>(i) * 7 % keys.size()];
            chars += pq::ReadLanguageText(texts.File(), pq::SectionName(k.section), k.key,
                                          pq::LanguageFileCodePage(id)).size();
        }
        total = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("  the same %d lookups reading the file afresh each time: %.2f ms\n", kRedrawLookups, total);
    }
    return 0;
}
