#pragma once
// File system calls that go through to the system until call number `at` (counted from 1),
// which fails with `error` or, with `stop`, leaves what a kill at that moment would leave and
// throws Stopped.
#include <fstream>
#include <optional>

#include "base/atomic_file.h"

namespace pq::test {

class FaultyFileCalls : public FileSystemCalls {
public:
    struct Stopped {};

    FaultyFileCalls(int failAt, bool stopThere) : at(failAt), stop(stopThere) {}

    std::error_code Create(const std::filesystem::path& path, std::span<const std::uint8_t> data,
                           const std::filesystem::path& permissionsOf) override {
        // Killed while writing: part of the file is there.
        if (auto e = Fault([&] {
                std::ofstream(path, std::ios::binary)
                    .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size() / 2));
            }))
            return *e;
        return FileSystemCalls::Create(path, data, permissionsOf);
    }
    std::error_code Link(const std::filesystem::path& existing, const std::filesystem::path& link) override {
        if (auto e = Fault()) return *e;
        return FileSystemCalls::Link(existing, link);
    }
    std::error_code Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (auto e = Fault()) return *e;
        return FileSystemCalls::Rename(from, to);
    }
    std::error_code Remove(const std::filesystem::path& path) override {
        if (auto e = Fault()) return *e;
        return FileSystemCalls::Remove(path);
    }

    int at;
    bool stop;
    std::error_code error = std::make_error_code(std::errc::no_space_on_device);
    int calls = 0;

private:
    template <typename OnStop = void (*)()>
    std::optional<std::error_code> Fault(OnStop onStop = [] {}) {
        if (++calls != at) return std::nullopt;
        if (stop) {
            onStop();
            throw Stopped{};
        }
        return error;
    }
};

}  // namespace pq::test
