/*
 * Checks the byte helpers: how TrimFixed cuts fixed-width text, and a ByteWriter and ByteReader
 * pair over a nine-byte buffer that stores numbers little-endian and throws out_of_range past the
 * end.
 */
#include <gtest/gtest.h>

#include "base/bytes.h"

namespace pq {

TEST(TrimFixed, DropsTrailingSpacesThenCutsAtNul) {
    struct Case { std::string in, out; } cases[] = {
        {"ABC    ", "ABC"},
        {std::string("AB\0 CD", 6), "AB"},
        {std::string("AB \0XY", 6), "AB "},
        {std::string("AB \0  ", 6), "AB "},
        {"       ", ""},
        {" A B ", " A B"},
    };
    for (auto& c : cases) EXPECT_EQ(TrimFixed(c.in), c.out) << c.in;
}

TEST(ByteRecord, LittleEndianAndFixedTextRoundTrip) {
    std::array<std::uint8_t, 9> buf{};
    ByteWriter w(buf);
    // -2 as a 16-bit value is 0xFFFE, stored low byte first as FE FF.
    w.I16(-2);
    w.U16(0x1234);
    w.Text(FixedText<5>("ABCDEFG"));
    EXPECT_EQ(buf, (std::array<std::uint8_t, 9>{0xFE, 0xFF, 0x34, 0x12, 'A', 'B', 'C', 'D', 'E'}));
    EXPECT_THROW(w.U8(0), std::out_of_range);

    ByteReader r(buf);
    EXPECT_EQ(r.I16(), -2);
    EXPECT_EQ(r.U16(), 0x1234);
    FixedText<5> t;
    r.Text(t);
    EXPECT_EQ(TrimFixed(t), "ABCDE");
    EXPECT_THROW(r.U8(), std::out_of_range);
}

}  // namespace pq
