/*
 * Turns a LoadProblem into the text shown to the user: the file, then either the system's reason
 * as given or a language-file text filled in with the problem's numbers.
 */
#include "storage/load_problem.h"

#include "lang/fill_in.h"
#include "lang/text_keys.h"

namespace pq {

std::string LoadProblemText(const LoadProblem& p, const std::function<std::string(int key)>& text) {
    using W = LoadProblem::Why;
    const std::string size = std::to_string(p.size), needed = std::to_string(p.needed);
    std::string why;
    switch (p.why) {
        case W::System: why = p.system; break;
        case W::ShortDataFile: why = FillIn(text(txt::kFileShortDataFile), {size, needed}); break;
        case W::ChannelCount: why = FillIn(text(txt::kFileChannelCount), {std::to_string(p.channels)}); break;
        case W::ShortChannelFile:
            // The three slots are filled in order: bytes found, the data file's channel count,
            // then bytes needed.
            why = FillIn(text(txt::kFileShortChannelFile), {size, std::to_string(p.channels), needed});
            break;
        case W::ShortTestData: why = FillIn(text(txt::kFileShortTestData), {size, needed}); break;
        case W::ShortBookFile: why = FillIn(text(txt::kFileShortBookFile), {size, needed}); break;
    }
    return p.file + ": " + why;
}

}  // namespace pq
