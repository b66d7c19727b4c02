// Book files and the crash-safe file replacement under them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "storage/comm_book_file.h"
#include "model/stored_text.h"
#include "base/atomic_file.h"
#include "support/test_paths.h"

namespace pq {
namespace {
namespace fs = std::filesystem;

// Writes the bytes unchanged and without the code under test, so the load tests can build files of
// any size or content.
void WriteRaw(const fs::path& p, const Bytes& b) {
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Reads the whole file back as bytes, to compare with what was saved.
Bytes ReadRaw(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

// Counts the directory's entries; used to show that no temporary file is left next to the target.
std::size_t FileCount(const fs::path& dir) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// Fills the first and the last of the 128 entries; the last one uses every byte of CallId and
// Name.
CommBook SampleBook() {
    CommBook book;
    ResetCommBook(book);
    book.Entries[0].CallId = StoredText<5>("123");
    book.Entries[0].Name = StoredText<7>("TAXI");
    book.Entries[127].CallId = FixedText<5>("99999");
    book.Entries[127].Name = FixedText<7>("POLICE1");
    return book;
}

TEST(CommBookFile, SavesTheDiskFormAndReadsItBack) {
    const fs::path dir = test::TempDir("cbfile");
    const fs::path file = dir / "radio.cb";
    ASSERT_TRUE(SaveCommBookFile(file, SampleBook()));

    const Bytes raw = ReadRaw(file);
    // 1792 = 128 entries * 14 bytes.
    ASSERT_EQ(raw.size(), 1792u);
    // Each entry is a two-byte little-endian number, five bytes of CallId and seven of Name; "123"
    // and "TAXI" are stored with a 0 after the text and spaces after that.
    EXPECT_EQ(Bytes(raw.begin(), raw.begin() + 14),
              (Bytes{0, 0, '1', '2', '3', 0, ' ', 'T', 'A', 'X', 'I', 0, ' ', ' '}));
    EXPECT_EQ(Bytes(raw.begin() + 14 * 127, raw.end()),
              (Bytes{127, 0, '9', '9', '9', '9', '9', 'P', 'O', 'L', 'I', 'C', 'E', '1'}));

    CommBook back;
    ASSERT_TRUE(LoadCommBookFile(file, back));
    EXPECT_EQ(back, SampleBook());  // padding included
    EXPECT_EQ(FileCount(dir), 1u);  // no temporary file left behind
}

TEST(CommBookFile, LoadTakesTheFirstRecordAndRenumbers) {
    const fs::path dir = test::TempDir("cbload");
    // Ten bytes longer than a book and filled with 'x', so only the first 1792 bytes may be used.
    Bytes raw(1792 + 10, 'x');
    for (int k = 0; k < 128; ++k) {
        raw[14 * k] = 0x34;  // a stray number in every entry
        raw[14 * k + 1] = 0x12;
    }
    WriteRaw(dir / "long.cb", raw);
    CommBook book;
    ASSERT_TRUE(LoadCommBookFile(dir / "long.cb", book));
    for (int k = 0; k < 128; ++k) {
        // The number stored in the file (0x1234) is ignored; each entry gets its position.
        EXPECT_EQ(book.Entries[k].Number, k);
        EXPECT_EQ(book.Entries[k].Name.Raw(), "xxxxxxx");
    }
}

TEST(CommBookFile, BadFilesLeaveTheBookAlone) {
    const fs::path dir = test::TempDir("cbbad");
    WriteRaw(dir / "short.cb", Bytes(1791, 0));
    WriteRaw(dir / "empty.cb", Bytes{});
    // The reason names the file and what is wrong with it.
    const auto text = [](int key) { return "<" + std::to_string(key) + " %1 %2>"; };
    const std::pair<fs::path, std::string> cases[] = {
        {dir / "short.cb", "<9654 1791 1792>"},
        {dir / "empty.cb", "<9654 0 1792>"},
        {dir / "missing.cb", "No such file or directory"},
        {dir, "not a regular file"},
    };
    for (const auto& [p, why] : cases) {
        // The book starts full, and a failed load must leave every entry as it was.
        CommBook book = SampleBook();
        LoadProblem problem;
        EXPECT_FALSE(LoadCommBookFile(p, book, &problem)) << p;
        EXPECT_EQ(book, SampleBook()) << p;
        EXPECT_EQ(LoadProblemText(problem, text), p.string() + ": " + why);
    }
}

TEST(AtomicFile, ReplacesOrKeepsThePreviousFile) {
    const fs::path dir = test::TempDir("atomic");
    const fs::path file = dir / "data.bin";
    WriteRaw(file, Bytes(4000, 7));
    // Replacing a 4000-byte file with three bytes leaves exactly three, so nothing of the old
    // content remains.
    ASSERT_TRUE(WriteFileAtomically(file, Bytes{1, 2, 3}));
    EXPECT_EQ(ReadRaw(file), (Bytes{1, 2, 3}));

    // A target that cannot be replaced (a folder) or a folder that does not exist: false,
    // nothing changed, nothing left behind.
    fs::create_directory(dir / "sub");
    EXPECT_FALSE(WriteFileAtomically(dir / "sub", Bytes{9}));
    EXPECT_TRUE(fs::is_directory(dir / "sub"));
    EXPECT_FALSE(WriteFileAtomically(dir / "nowhere" / "x.cb", Bytes{9}));
    EXPECT_FALSE(WriteFileAtomically(fs::path(), Bytes{9}));
    // Only data.bin and sub remain in the directory.
    EXPECT_EQ(FileCount(dir), 2u);
    EXPECT_EQ(ReadRaw(file), (Bytes{1, 2, 3}));
}

TEST(AtomicFile, ReadWholeFileWithLimit) {
    const fs::path dir = test::TempDir("readwhole");
    Bytes big(40000);
    // i * 7 wraps at 256, so bytes taken from a wrong position would not match.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
    WriteRaw(dir / "big", big);
    EXPECT_EQ(ReadWholeFile(dir / "big"), big);
    EXPECT_EQ(ReadWholeFile(dir / "big", 20000), Bytes(big.begin(), big.begin() + 20000));
    // A limit of 0 gives an empty result, not nullopt.
    EXPECT_EQ(ReadWholeFile(dir / "big", 0), Bytes{});
    EXPECT_EQ(ReadWholeFile(dir / "missing"), std::nullopt);
    EXPECT_EQ(ReadWholeFile(dir), std::nullopt);
}

// Only regular files of a sensible size are read: a pipe would block (here: until its writer
// closes) and a device would not end.
TEST(AtomicFile, ReadWholeFileTakesOnlyRegularFiles) {
    const fs::path dir = test::TempDir("readregular");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    // Opening read-write and non-blocking does not wait for a reader, and after the ten bytes
    // below a read would return data, so the pipe has to be refused for its file type.
    const int writer = ::open((dir / "pipe").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "0123456789", 10), 10);
    // One byte over kLargestInputFile is refused, while a file of exactly kLargestInputFile is
    // read in full below.
    WriteRaw(dir / "large", Bytes(kLargestInputFile + 1, 1));
    WriteRaw(dir / "largest", Bytes(kLargestInputFile, 2));
    struct Case {
        fs::path file;
        const char* problem;
    } cases[] = {
        {dir / "pipe", "not a regular file"}, {"/dev/zero", "not a regular file"},
        {dir / "large", "larger than 1024 KiB"}, {dir / "missing", "No such file or directory"},
    };
    for (const auto& c : cases) {
        std::string problem;
        EXPECT_EQ(ReadWholeFile(c.file, 10, &problem), std::nullopt) << c.file;
        EXPECT_EQ(problem, c.problem) << c.file;
    }
    ::close(writer);
    EXPECT_EQ(ReadWholeFile(dir / "largest", 4), (Bytes{2, 2, 2, 2}));
    EXPECT_EQ(ReadWholeFile(dir / "largest")->size(), kLargestInputFile);
}

}  // namespace
}  // namespace pq
