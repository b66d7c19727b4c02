// Every source file includes only from its own folder and from folders of a lower layer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Layer {
    const char* folder;
    int rank;
};

// Lowest first. Folders of the same rank are peers and may not include each other.
constexpr Layer kLayers[] = {
    {"base", 0},        // settings value, prompt interfaces, paths, INI, atomic files, bands
    {"lang", 1},        // language texts, code pages
    {"convert", 2},     // frequency, tone and number helpers
    {"model", 3},       // records
    {"factory", 4},     // factory test record and its file
    {"image", 5},       // the radio's memory image and address map
    {"codec", 6},       // records <-> image
    {"storage", 7},     // data files, document, undo
    {"link", 8},        // packets, session, virtual radio
    {"app", 9},         // start and exit sequences, settings files
    {"ui/text", 9},     // texts as the windows show them, without widgets
    {"app/qt", 10},     // Qt Core and serial port adapters
    {"link/qt", 10},
    {"ui/kit", 11},     // dialog toolkit, window texts, prompts
    {"app/gui", 12},    // dialogs of their areas
    {"link/gui", 12},
    {"factory/gui", 12},
    {"ui/dialogs", 12},
    {"print", 13},      // the report reads the dialogs' rows
    {"ui", 14},         // main window, grids, command table
    {"tools/cli", 15},  // the command-line tool
    {"app/main", 16},   // program assembly
};

// The layer of a path relative to the source root: the longest matching folder.
const Layer* LayerOf(const std::string& relativePath) {
    const Layer* best = nullptr;
    std::size_t bestLength = 0;
    for (const Layer& l : kLayers) {
        const std::string prefix = std::string(l.folder) + "/";
        if (relativePath.rfind(prefix, 0) == 0 && prefix.size() > bestLength) {
            best = &l;
            bestLength = prefix.size();
        }
    }
    return best;
}

std::vector<std::string> SourceFiles(const fs::path& root) {
    std::vector<std::string> out;
    for (const Layer& l : kLayers) {
        const fs::path dir = root / l.folder;
        if (!fs::is_directory(dir)) continue;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string ext = e.path().extension().string();
            if (e.is_regular_file() && (ext == ".h" || ext == ".cpp"))
                out.push_back(fs::relative(e.path(), root).generic_string());
        }
    }
    return out;
}

TEST(Layers, NoFileIncludesFromAHigherLayerOrAPeer) {
    const fs::path root = PQ_SOURCE_DIR;
    const std::regex include(R"(^\s*#\s*include\s*\"([^\"]+)\")");
    std::vector<std::string> violations;
    const auto files = SourceFiles(root);
    ASSERT_GT(files.size(), 100u);
    for (const std::string& file : files) {
        const Layer* from = LayerOf(file);
        ASSERT_NE(from, nullptr) << file;
        std::ifstream in(root / file);
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            const std::string target = m[1];
            if (target.find('/') == std::string::npos) continue;  // beside itself (moc output and the like)
            const Layer* to = LayerOf(target);
            if (!to) {
                violations.push_back(file + ":" + std::to_string(number) + " includes " + target +
                                     ", which is in no layer");
                continue;
            }
            if (to == from) continue;
            if (to->rank >= from->rank)
                violations.push_back(file + ":" + std::to_string(number) + " (" + from->folder + ") includes " +
                                     target + " (" + to->folder + ")");
        }
    }
    std::string all;
    for (const auto& v : violations) all += "\n  " + v;
    EXPECT_TRUE(violations.empty()) << violations.size() << " include(s) against the layer order:" << all;
}

TEST(Layers, EverySourceFolderHasALayer) {
    // A new folder must be placed in the table above before it holds code.
    const fs::path root = PQ_SOURCE_DIR;
    const std::vector<std::string> outside = {"tests", "bench", "build", "data", "scripts", "tools", ".git", ".ci"};
    std::vector<std::string> missing;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        const std::string rel = fs::relative(e.path(), root).generic_string();
        const std::string top = rel.substr(0, rel.find('/'));
        if (rel.find('/') == std::string::npos || std::count(outside.begin(), outside.end(), top)) continue;
        if (top.rfind("build", 0) == 0) continue;
        const std::string ext = e.path().extension().string();
        if ((ext == ".h" || ext == ".cpp") && !LayerOf(rel)) missing.push_back(rel);
    }
    std::string all;
    for (const auto& m : missing) all += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << "files in folders without a layer:" << all;
}

}  // namespace
