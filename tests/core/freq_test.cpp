/*
 * Tests the frequency helpers that turn fixed-width digit strings into shown MHz texts and back,
 * snap values to the band raster, and clamp them to the band or the FM limits with a warning. The
 * fixture has two bands: the default one and a 144 to 147 MHz one. Its fake prompt records every
 * question asked, and its lookup makes the text for a key checkable without language files. Most
 * checks read prompt.asked. ExpectWarned clears it after each check, so a count covers only the
 * calls since the previous check.
 */
#include <gtest/gtest.h>

#include "convert/freq.h"
#include "convert/number_text.h"
#include "support/fake_prompt.h"

namespace pq {

namespace {

struct FreqTest : ::testing::Test {
    AppSettings wide;  // 136 - 174 MHz
    // The band is built in a lambda so its edges are 144 and 147. Several tests use it to show
    // that fallbacks and the raster follow the band's own edges, not fixed numbers.
    AppSettings narrow = [] {
        AppSettings s;
        s.BandIndex = 0;
        s.BandLowMHz = 144.0;
        s.BandHighMHz = 147.0;
        return s;
    }();
    test::FakePrompt prompt;
    // Each key becomes "text" plus its number, so ExpectWarned can check that key 2001 was asked
    // for.
    TextLookup lookup = [](int key) { return "text" + std::to_string(key); };

    // Asserts exactly one out-of-range warning was shown since the last call, then forgets it.
    void ExpectWarned(int times = 1) {
        // ASSERT stops the test before the loop when the count is wrong. With times = 0, as in the
        // offset test, only the emptiness is checked.
        ASSERT_EQ(static_cast<int>(prompt.asked.size()), times);
        for (auto& a : prompt.asked) {
            EXPECT_EQ(a.text, "text2001");
            EXPECT_EQ(a.icon, Icon::Warning);
            EXPECT_EQ(a.buttons, Buttons::Ok);
        }
        prompt.asked.clear();
    }
};

}  // namespace

TEST_F(FreqTest, DisplayTexts) {
    // A stored frequency has nine digits: "013650000" shows as 136.50000. A blank, empty or all-F
    // text shows as "", and an offset shows as 0.00000. FM uses eight digits and four decimals,
    // and a text that already holds a point is returned unchanged.
    EXPECT_EQ(FreqDisplayText("013650000", wide, prompt), "136.50000");
    EXPECT_EQ(FreqDisplayText("014600625", wide, prompt), "146.00625");
    EXPECT_EQ(FreqDisplayText("FFFFFFFFF", wide, prompt), "");
    EXPECT_EQ(FreqDisplayText("", wide, prompt), "");
    EXPECT_EQ(FreqDisplayText("         ", wide, prompt), "");
    EXPECT_EQ(OffsetDisplayText("000500000", prompt), "5.00000");
    EXPECT_EQ(OffsetDisplayText("000060000", prompt), "0.60000");
    EXPECT_EQ(OffsetDisplayText("", prompt), "0.00000");
    EXPECT_EQ(OffsetDisplayText("FFFFFFFFF", prompt), "0.00000");
    EXPECT_EQ(FmDisplayText("01000000", wide, prompt), "100.0000");
    EXPECT_EQ(FmDisplayText("00880500", wide, prompt), "88.0500");
    EXPECT_EQ(FmDisplayText("FFFFFFFF", wide, prompt), "");
    EXPECT_EQ(FmDisplayText("        ", wide, prompt), "");
    EXPECT_EQ(FmDisplayText("100.1", wide, prompt), "100.1");   // already shown form
    EXPECT_EQ(FmDisplayText("100", wide, prompt), "100.0000");
    // Well-formed and blank stored texts never raise a prompt.
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(FreqTest, DisplayOfDamagedStoredTextsTellsTheUser) {
    // A damaged frequency falls back to the band's low edge as a whole number. Eight F's are not
    // the blank marker, so they are damaged too. A damaged offset falls back to 0.00000 and a
    // damaged FM value to 88.0000.
    EXPECT_EQ(FreqDisplayText("01365A000", wide, prompt), "136");
    EXPECT_EQ(FreqDisplayText("0136.5000", wide, prompt), "136");   // a "." in the digits
    EXPECT_EQ(FreqDisplayText("FFFFFFFF", narrow, prompt), "144");
    EXPECT_EQ(OffsetDisplayText("00050000X", prompt), "0.00000");
    EXPECT_EQ(FmDisplayText("0100000Z", wide, prompt), "88.0000");
    // Each of the five damaged inputs shows one literal "Not IsNumeric" message with only an OK
    // button.
    ASSERT_EQ(prompt.asked.size(), 5u);
    for (auto& a : prompt.asked) {
        EXPECT_EQ(a.text, "Not IsNumeric");
        EXPECT_EQ(a.buttons, Buttons::Ok);
    }
}

TEST_F(FreqTest, StoredTexts) {
    // Shown texts are padded to nine stored digits: "136.5" gives "013650000". Text that does not
    // parse gives an empty string.
    struct Case { const char* in; const char* out; } freq[] = {
        {"", ""}, {"136.5", "013650000"}, {"136", "013600000"}, {"136.50000", "013650000"},
        {"146.00625", "014600625"}, {"000.60000", "000060000"}, {"000.0000", "000000000"},
        {"173.99375", "017399375"}, {"abc", ""}};
    for (auto& c : freq) EXPECT_EQ(FreqStoredText(c.in), c.out) << c.in;
    struct Case2 { const char* in; const char* out; } fm[] = {
        {"", ""}, {"100.1", "01001000"}, {"88.0000", "00880000"}, {"107.95", "01079500"}, {"x", ""}};
    for (auto& c : fm) EXPECT_EQ(FmStoredText(c.in), c.out) << c.in;
}

TEST_F(FreqTest, StoredAndShownRoundTripOnTheRaster) {
    // Every 6.25 kHz and 5 kHz point of the band survives shown -> stored -> shown.
    for (int k = 0; k <= 38000 * 16 / 100; ++k) {
        double mhz = 136.0 + k * 0.00625;
        if (mhz > 174.0) break;
        std::string shown = FormatNumber(mhz, kFreqPicture);
        EXPECT_EQ(FreqDisplayText(FreqStoredText(shown), wide, prompt), shown);
    }
    EXPECT_TRUE(prompt.asked.empty());
}

TEST_F(FreqTest, BandRaster) {
    struct Case { double in, out; } cases[] = {
        {136.0025, 136.0}, {136.00625, 136.00625}, {136.0075, 136.005}, {136.0125, 136.0125},
        {145.0, 145.0}, {136.00999, 136.005}, {150.01875, 150.01875}};
    // Off-raster values do not go to the nearest point: 136.0075 and 136.00999 both become
    // 136.005. Points on either raster, such as 136.00625 or 145.0, stay unchanged.
    for (auto& c : cases) EXPECT_DOUBLE_EQ(SnapToBandRaster(c.in, wide), c.out) << c.in;
    // Counted from the band edge: 144.0025 in the narrow band is off both rasters.
    EXPECT_DOUBLE_EQ(SnapToBandRaster(144.0025, narrow), 144.0);
}

TEST_F(FreqTest, ClampingToTheBand) {
    // A value past an edge is clamped and warns once, while a value exactly on an edge gives no
    // warning. The transmit clamp uses the 144 to 147 band, so 150 becomes 147.
    EXPECT_DOUBLE_EQ(ClampRxFreq(175, wide, prompt, lookup), 174.0);
    ExpectWarned();
    EXPECT_DOUBLE_EQ(ClampRxFreq(135.9, wide, prompt, lookup), 136.0);
    ExpectWarned();
    EXPECT_DOUBLE_EQ(ClampRxFreq(174.0, wide, prompt, lookup), 174.0);
    EXPECT_DOUBLE_EQ(ClampRxFreq(136.0, wide, prompt, lookup), 136.0);
    EXPECT_DOUBLE_EQ(ClampTxFreq(150.0, narrow, prompt, lookup), 147.0);
    ExpectWarned();

    // Normalizing parses, clamps, snaps and formats with five decimals, so "136.0075" becomes
    // "136.00500".
    EXPECT_EQ(NormalizeRxText("175", wide, prompt, lookup), "174.00000");
    ExpectWarned();
    EXPECT_EQ(NormalizeRxText("135.9", wide, prompt, lookup), "136.00000");
    ExpectWarned();
    EXPECT_EQ(NormalizeRxText("136.0075", wide, prompt, lookup), "136.00500");
    EXPECT_EQ(NormalizeRxText("145", wide, prompt, lookup), "145.00000");
    EXPECT_EQ(NormalizeTxText("146.00625", wide, prompt, lookup), "146.00625");
    EXPECT_TRUE(prompt.asked.empty());
    // Text that does not parse, or empty text, becomes the band's low edge with a warning.
    EXPECT_EQ(NormalizeRxText("abc", narrow, prompt, lookup), "144.00000");
    ExpectWarned();
    EXPECT_EQ(NormalizeTxText("", wide, prompt, lookup), "136.00000");
    ExpectWarned();
}

TEST_F(FreqTest, OffsetFollowsTheClampedTransmitFrequency) {
    // Worked example: receive 140 with shift 1 and offset 10 puts transmit at 130. That is clamped
    // to 136, so the offset becomes 4 with one warning. Receive 170 with shift 2 gives 180, which
    // is clamped to 174 and again gives 4.
    struct Case { const char* off; const char* rx; int shift; const char* out; int warnings; } cases[] = {
        {"0.6", "145.00000", 1, "000.60000", 0},
        {"0.6", "145.00000", 2, "000.60000", 0},
        {"0.6", "145.00000", 0, "000.60000", 0},     // no shift still counts as plus
        {"0.6", "145.00000", 7, "000.60000", 0},     // any other shift counts as minus
        {"10", "140.00000", 1, "004.00000", 1},      // transmit would fall below 136
        {"10", "170.00000", 2, "004.00000", 1},      // and above 174
        {"0.0025", "145.00000", 2, "000.00000", 0},  // transmit snapped back to the raster
        {"x", "145.00000", 1, "000.00000", 0},
        {"", "145.00000", 1, "000.00000", 0},
    };
    for (auto& c : cases) {
        EXPECT_EQ(NormalizeOffsetText(c.off, c.rx, c.shift, wide, prompt, lookup), c.out) << c.off << " " << c.shift;
        // Cases that expect 0 warnings check that no prompt appeared.
        ExpectWarned(c.warnings);
    }
}

TEST_F(FreqTest, FmRasterAndLimits) {
    struct Case { double in, out; } cases[] = {
        {100.03, 100.05}, {100.02, 100.0}, {100.05, 100.05}, {100.01, 100.0}, {100.04, 100.05}, {107.98, 108.0}};
    // FM values round to the nearest 0.05 MHz: 100.03 becomes 100.05, 100.02 becomes 100.0 and
    // 107.98 becomes 108.0.
    for (auto& c : cases) EXPECT_DOUBLE_EQ(RoundFm50k(c.in), c.out) << c.in;

    // FM is clamped to 88 to 108 MHz, and text that does not parse, like "..", falls back to
    // 88.0000 with a warning.
    EXPECT_DOUBLE_EQ(ClampFmFreq(87.5, wide, prompt, lookup), 88.0);
    ExpectWarned();
    EXPECT_EQ(NormalizeFmText("87.5", wide, prompt, lookup), "88.0000");
    ExpectWarned();
    EXPECT_EQ(NormalizeFmText("110", wide, prompt, lookup), "108.0000");
    ExpectWarned();
    EXPECT_EQ(NormalizeFmText("100.03", wide, prompt, lookup), "100.0500");
    EXPECT_EQ(NormalizeFmText("88", wide, prompt, lookup), "88.0000");
    EXPECT_TRUE(prompt.asked.empty());
    EXPECT_EQ(NormalizeFmText("..", wide, prompt, lookup), "88.0000");
    ExpectWarned();
    // A normalized shown FM text goes back to the eight-digit stored form.
    EXPECT_EQ(FmStoredText(NormalizeFmText("100.1", wide, prompt, lookup)), "01001000");
}

}  // namespace pq
