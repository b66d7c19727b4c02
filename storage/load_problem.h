#pragma once
// Why a file the program reads could not be taken: the file as named and the reason, either
// the system's own words or one of ours with its numbers, put into words at the user's edge
// in the user's language.
#include <cstdint>
#include <functional>
#include <string>

namespace pq {

struct LoadProblem {
    enum class Why { System, ShortDataFile, ChannelCount, ShortChannelFile, ShortTestData, ShortBookFile };
    std::string file;
    Why why = Why::System;
    std::string system;          // Why::System: the system's reason
    std::uintmax_t size = 0;     // bytes found
    std::uintmax_t needed = 0;   // bytes needed
    int channels = 0;            // ChannelCount, ShortChannelFile: the count the data file holds

    static LoadProblem System(std::string file, std::string why) {
        LoadProblem p;
        p.file = std::move(file);
        p.system = std::move(why);
        return p;
    }
};

// "FILE: reason", the reason from the language file's texts (`text` looks up OTHER keys).
std::string LoadProblemText(const LoadProblem& problem, const std::function<std::string(int key)>& text);

}  // namespace pq
