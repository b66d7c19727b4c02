#include "storage/load_problem.h"

#include "lang/text_keys.h"

namespace pq {

namespace {

// %1, %2, %3 replaced.
std::string Fill(std::string pattern, std::initializer_list<std::string> values) {
    int n = 1;
    for (const std::string& v : values) {
        const std::string mark = "%" + std::to_string(n++);
        if (const auto at = pattern.find(mark); at != std::string::npos) pattern.replace(at, mark.size(), v);
    }
    return pattern;
}

}  // namespace

std::string LoadProblemText(const LoadProblem& p, const std::function<std::string(int key)>& text) {
    using W = LoadProblem::Why;
    const std::string size = std::to_string(p.size), needed = std::to_string(p.needed);
    std::string why;
    switch (p.why) {
        case W::System: why = p.system; break;
        case W::ShortDataFile: why = Fill(text(txt::kFileShortDataFile), {size, needed}); break;
        case W::ChannelCount: why = Fill(text(txt::kFileChannelCount), {std::to_string(p.channels)}); break;
        case W::ShortChannelFile:
            why = Fill(text(txt::kFileShortChannelFile), {size, std::to_string(p.channels), needed});
            break;
        case W::ShortTestData: why = Fill(text(txt::kFileShortTestData), {size, needed}); break;
        case W::ShortBookFile: why = Fill(text(txt::kFileShortBookFile), {size, needed}); break;
    }
    return p.file + ": " + why;
}

}  // namespace pq
