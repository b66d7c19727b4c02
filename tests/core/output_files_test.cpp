// Output goes to regular files only, through a symbolic link to its target, and never over
// a device, FIFO, socket, folder or write-protected file.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <functional>

#include "base/atomic_file.h"
#include "support/test_paths.h"

namespace pq {
namespace {

namespace fs = std::filesystem;


const Bytes kNew = {'n', 'e', 'w'};

struct OutputCase {
    const char* what;
    // Makes what stands at `out` (in folder `dir`) before the write.
    std::function<void(const fs::path& dir, const fs::path& out)> make;
    const char* reason;  // part of the refusal, or nullptr when the write must succeed
    // After the write: what must hold of the folder.
    std::function<void(const fs::path& dir, const fs::path& out)> check;
};

void MakeSocket(const fs::path& p) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    ASSERT_LT(p.native().size(), sizeof addr.sun_path);
    std::strcpy(addr.sun_path, p.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    ::close(fd);
}

TEST(OutputFiles, OnlyRegularFilesAreWrittenAndLinksAreWrittenThrough) {
    const OutputCase cases[] = {
        {"a new file", [](auto&, auto&) {}, nullptr,
         [](auto&, const fs::path& out) { EXPECT_EQ(test::ReadFile(out), "new"); }},
        {"an existing file", [](auto&, const fs::path& out) { test::WriteFile(out, "old"); }, nullptr,
         [](auto&, const fs::path& out) { EXPECT_EQ(test::ReadFile(out), "new"); }},
        {"a link to a file in another folder",
         [](const fs::path& dir, const fs::path& out) {
             fs::create_directory(dir / "real");
             test::WriteFile(dir / "real" / "target", "old");
             fs::create_symlink("real/target", out);
         },
         nullptr,
         [](const fs::path& dir, const fs::path& out) {
             EXPECT_TRUE(fs::is_symlink(out));
             EXPECT_EQ(test::ReadFile(dir / "real" / "target"), "new");
             // The new contents were made beside the target and renamed there.
             EXPECT_EQ(std::distance(fs::directory_iterator(dir / "real"), fs::directory_iterator()), 1);
         }},
        {"a chain of links to a file not there yet",
         [](const fs::path& dir, const fs::path& out) {
             fs::create_symlink("middle", out);
             fs::create_symlink(dir / "final", dir / "middle");
         },
         nullptr,
         [](const fs::path& dir, const fs::path& out) {
             EXPECT_TRUE(fs::is_symlink(out));
             EXPECT_TRUE(fs::is_symlink(dir / "middle"));
             EXPECT_EQ(test::ReadFile(dir / "final"), "new");
         }},
        {"a FIFO", [](auto&, const fs::path& out) { ASSERT_EQ(::mkfifo(out.c_str(), 0600), 0); }, "FIFO",
         [](auto&, const fs::path& out) { EXPECT_TRUE(fs::is_fifo(out)); }},
        {"a link to a FIFO",
         [](const fs::path& dir, const fs::path& out) {
             ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
             fs::create_symlink("pipe", out);
         },
         "FIFO", [](const fs::path& dir, auto&) { EXPECT_TRUE(fs::is_fifo(dir / "pipe")); }},
        {"a socket", [](auto&, const fs::path& out) { MakeSocket(out); }, "socket",
         [](auto&, const fs::path& out) { EXPECT_TRUE(fs::is_socket(out)); }},
        {"a folder", [](auto&, const fs::path& out) { fs::create_directory(out); }, "Is a directory",
         [](auto&, const fs::path& out) { EXPECT_TRUE(fs::is_directory(out)); }},
        {"a file in a missing folder", [](auto&, auto&) {}, "No such file or directory", [](auto&, auto&) {}},
        {"a write-protected file",
         [](auto&, const fs::path& out) {
             test::WriteFile(out, "old");
             fs::permissions(out, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
         },
         "Permission denied", [](auto&, const fs::path& out) { EXPECT_EQ(test::ReadFile(out), "old"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path dir = test::TempDir("output-files");
        const fs::path out = std::string(c.what) == std::string("a file in a missing folder") ? dir / "gone" / "out"
                                                                                              : dir / "out";
        c.make(dir, out);
        const std::string problem = OutputProblem(out);
        std::string failure;
        const bool written = WriteFileAtomically(out, kNew, &failure);
        if (c.reason) {
            EXPECT_NE(problem.find(c.reason), std::string::npos) << problem;
            EXPECT_FALSE(written);
            EXPECT_EQ(failure, out.string() + ": " + problem);
        } else {
            EXPECT_EQ(problem, "");
            EXPECT_TRUE(written) << failure;
        }
        c.check(dir, out);
    }
}

// A device node is refused and left a device. Root owns a node of its own making (the null
// device's numbers); others try the system's, which they could not replace anyway.
TEST(OutputFiles, ADeviceNodeIsRefusedAndStaysADevice) {
    const fs::path dir = test::TempDir("output-device");
    fs::path device = "/dev/null";
    if (::geteuid() == 0) {
        device = dir / "mynull";
        ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
    }
    EXPECT_NE(OutputProblem(device).find("device"), std::string::npos);
    std::string failure;
    EXPECT_FALSE(WriteFileAtomically(device, kNew, &failure));
    EXPECT_NE(failure.find("is a device"), std::string::npos) << failure;
    EXPECT_TRUE(fs::is_character_file(device));
    // Through a link too.
    fs::create_symlink(device, dir / "link");
    EXPECT_FALSE(WriteFileAtomically(dir / "link", kNew));
    EXPECT_TRUE(fs::is_character_file(device));
}

// One refused file of several keeps every file of the set as it was.
TEST(OutputFiles, ARefusedFileStopsTheWholeSet) {
    const fs::path dir = test::TempDir("output-set");
    test::WriteFile(dir / "a.dat", "old a");
    ASSERT_EQ(::mkfifo((dir / "a.fre").c_str(), 0600), 0);
    const OutputFile files[] = {{dir / "a.dat", kNew}, {dir / "a.fre", kNew}};
    std::string failure;
    EXPECT_FALSE(WriteFilesAtomically(files, &failure));
    EXPECT_EQ(failure.rfind((dir / "a.fre").string() + ": is a FIFO", 0), 0u) << failure;
    EXPECT_EQ(test::ReadFile(dir / "a.dat"), "old a");
    EXPECT_TRUE(fs::is_fifo(dir / "a.fre"));
}

}  // namespace
}  // namespace pq
