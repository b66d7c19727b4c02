/*
 * Checks that ReadFeatureFlags reads a settings file's first eight bytes as four signed
 * little-endian 16-bit flags. It gives all zeros when the file is short, empty or missing. It also
 * checks that WriteFeatureFlags replaces the whole file with exactly those eight bytes and returns
 * false when the path names a directory.
 */
#include "app/setting_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "base/profile.h"
#include "support/test_paths.h"

using namespace pq;

TEST(SettingFile, ReadsFourLittleEndianFlags) {
    auto dir = test::TempDir("setting-read");
    struct Case {
        std::string bytes;
        // The third case shows the decoding: bytes 02 01 give 0x0102 and FF FF gives -1, so each
        // flag is a signed little-endian pair.
        FeatureFlags want;
    } cases[] = {
        {std::string("\x01\x00\x00\x00\x01\x00\x00\x00", 8), {1, 0, 1, 0}},  // 5-Tone and DTMF, no 2-Tone
        {std::string("\x00\x00\x01\x00\x00\x00\x01\x00", 8), {0, 1, 0, 1}},
        {std::string("\x02\x01\xFF\xFF\x00\x00\x00\x00", 8), {0x0102, -1, 0, 0}},
        {std::string("\x01\x00\x01\x00\x01\x00\x01\x00\x09", 9), {1, 1, 1, 1}},  // longer: first 8 bytes
        {std::string("\x01\x00\x01\x00\x01\x00\x01", 7), {0, 0, 0, 0}},         // short: all off
        {std::string(), {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        test::WriteFile(dir / "Setting.ini", c.bytes);
        EXPECT_EQ(ReadFeatureFlags(dir / "Setting.ini"), c.want) << c.bytes.size() << " bytes";
    }
    EXPECT_EQ(ReadFeatureFlags(dir / "missing.ini"), FeatureFlags{});
}

TEST(SettingFile, WritesExactlyEightBytes) {
    auto dir = test::TempDir("setting-write");
    auto file = dir / "Setting.ini";
    test::WriteFile(file, std::string(20, '\x55'));
    ASSERT_TRUE(WriteFeatureFlags(file, {1, 0, 1, 0}));
    EXPECT_EQ(ReadFileBytes(file), std::string("\x01\x00\x00\x00\x01\x00\x00\x00", 8));
    EXPECT_FALSE(WriteFeatureFlags(dir, {1, 1, 1, 1}));  // a folder cannot be written as a file
}
