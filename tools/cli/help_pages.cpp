// Writes the manual pages and the bash completion, made from the help texts, at build time:
//   help_pages OUTDIR
// gives OUTDIR/man1/{pq604znd,pq604znd-cli}.1, OUTDIR/zh_CN/man1/... and
// OUTDIR/completions/pq604znd-cli.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "cli_help.h"

namespace {

// Creates the parent folders first so a fresh OUTDIR works; any failure there shows up later as a
// failed stream. Success is judged only after close(), so an error while flushing the text also
// counts as a failure.
bool Write(const std::filesystem::path& file, const std::string& text) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (out) return true;
    std::fprintf(stderr, "help_pages: cannot write %s\n", file.c_str());
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: help_pages OUTDIR\n");
        return 2;
    }
    using namespace pq::help;
    const std::filesystem::path out = argv[1];
    bool ok = true;
    // Language 1 fills man1 and language 2 fills zh_CN/man1; the bash completion below is written
    // once, not once per language.
    for (const auto& [folder, lang] : {std::pair<const char*, std::int16_t>{"man1", 1}, {"zh_CN/man1", 2}}) {
        // The `&& ok` comes after the call, so every file is still attempted after an earlier
        // failure, and the exit status is 1 if any of them failed.
        ok = Write(out / folder / (std::string(kToolName) + ".1"), ToolManPage(lang)) && ok;
        ok = Write(out / folder / (std::string(kWindowProgramName) + ".1"), WindowProgramManPage(lang)) && ok;
    }
    ok = Write(out / "completions" / kToolName, ToolBashCompletion()) && ok;
    return ok ? 0 : 1;
}
