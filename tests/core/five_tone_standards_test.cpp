/*
 * Checks the table of fourteen tone standards: name and index lookup in both directions, chosen
 * frequency texts, the default tone length for each name, and the text block built from one
 * standard's row.
 */
#include <gtest/gtest.h>

#include "model/five_tone_standards.h"

namespace pq {

TEST(FiveToneStandards, OrderAndReviewerPoints) {
    const char* names[] = {"ZVEI1", "ZVEI2", "ZVEI3", "PZVEI", "DZVEI", "PDZVEI", "CCIR1",
                           "CCIR2", "PCCIR", "EEA", "EURO SIGNAL", "NATEL", "MODAT", "CCITT"};
    for (int i = 0; i < kFiveToneStandardCount; ++i) {
        EXPECT_EQ(FiveToneStandardName(i), names[i]);
        EXPECT_EQ(FiveToneStandardIndex(names[i]), i);
    }
    // Lookup matches names exactly, so lowercase gives -1. Index 14, one past the table, gives an
    // empty name.
    EXPECT_EQ(FiveToneStandardIndex("zvei1"), -1);
    EXPECT_EQ(FiveToneStandardName(14), "");

    const auto& ccir1 = kFiveToneStandards[6];
    const auto& ccir2 = kFiveToneStandards[7];
    // CCIR1 and CCIR2 share one frequency table, and empty entries mark digits that a standard has
    // no tone for.
    EXPECT_EQ(ccir1.Freq, ccir2.Freq);
    EXPECT_EQ(kFiveToneStandards[4].Freq[10], "825/885");
    EXPECT_EQ(kFiveToneStandards[13].Freq[15], "0.0");
    EXPECT_EQ(kFiveToneStandards[12].Freq[14], "487.5");
    EXPECT_EQ(kFiveToneStandards[10].Freq[0], "979.8");
    for (int i : {10, 12})
        for (int d : {10, 11, 12, 13, 15}) EXPECT_EQ(kFiveToneStandards[i].Freq[d], "") << i << d;
    for (int d : {11, 12, 13, 15}) EXPECT_EQ(kFiveToneStandards[2].Freq[d], "");
    EXPECT_EQ(kFiveToneStandards[5].Freq[15], "");
    EXPECT_EQ(kFiveToneStandards[8].Freq[15], "");
}

TEST(FiveToneStandards, DefaultToneLength) {
    struct Case { const char* name; const char* ms; } cases[] = {
        {"EEA", "40"}, {"MODAT", "40"}, {"CCIR1", "100"}, {"PCCIR", "100"}, {"EURO SIGNAL", "100"},
        {"ZVEI1", "70"}, {"CCIR2", "70"}, {"NATEL", "70"}, {"CCITT", "70"}};
    for (auto c : cases) EXPECT_EQ(DefaultToneLengthText(c.name), c.ms) << c.name;
    EXPECT_FALSE(DefaultToneLengthText("ZVEI4").has_value());
}

TEST(FiveToneStandards, InformationText) {
    // Wrapping each label key in angle brackets shows which key lands where, without needing the
    // real label texts.
    auto labels = [](std::string_view key) { return "<" + std::string(key) + ">"; };
    EXPECT_EQ(ToneTableText("ZVEI3", labels),
              "ZVEI3\r\n<60085>(Hz)\r\n"
              "0 2200\r\n1 970\r\n2 1060\r\n3 1160\r\n4 1270\r\n5 1400\r\n6 1530\r\n7 1670\r\n"
              "8 1830\r\n9 2000\r\nA 885\r\nB \r\nC \r\nD \r\nE 2400\r\nF \r\n"
              "<60086>(ms) 70\r\n<60087> A\r\n<60088> E\r\n");
    // An unknown name yields only its header lines, with no digit rows and no tone length line.
    EXPECT_EQ(ToneTableText("Unknown", labels), "Unknown\r\n<60085>(Hz)\r\n");
}

}  // namespace pq
