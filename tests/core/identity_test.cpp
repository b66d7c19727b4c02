/*
 * Tests the identity record in three ways: the defaults a reset derives from a date, decoding its
 * fields from fixed addresses of the radio image, and the 16-byte factory test record. Put writes
 * raw bytes at an image address and Text turns a string into bytes, so each test can lay out the
 * image by hand before decoding.
 */
#include <gtest/gtest.h>

#include "codec/identity_codec.h"
#include "factory/factory_test_record.h"
#include "model/identity.h"

namespace pq {
namespace {

// std::copy does no bounds check, so addr plus b.size() must stay within img.bytes.
void Put(RadioImage& img, std::size_t addr, const Bytes& b) { std::copy(b.begin(), b.end(), img.bytes.begin() + addr); }
Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(IdentityRecord, Defaults) {
    IdentityRecord r;
    // The serial is the date followed by "00000001". The production date is ten characters, then a
    // NUL padded with spaces to 16. The manufacture code starts with the month, so December gives
    // "12".
    ResetIdentityRecord(r, {2024, 1, 5});
    EXPECT_EQ(r.BandCode, 0);
    EXPECT_EQ(r.AreaCode, "");
    EXPECT_EQ(r.SerialNumber.Raw(), "2024010500000001");
    EXPECT_EQ(r.ProductionDate.Raw(), std::string("2024-01-05\0     ", 16));
    EXPECT_EQ(r.ManufactureCode.Raw(), "01-1-E-1");
    EXPECT_EQ(r.UserCode.Raw(), "001A");
    EXPECT_EQ(TrimFixed(r.MaintenanceDate), "2024-01-05");
    EXPECT_EQ(TrimFixed(r.StockDate), "2024-01-05");
    EXPECT_EQ(TrimFixed(r.SellDate), "2024-01-05");
    EXPECT_EQ(r.DealerCode.Raw(), std::string("\0               ", 16));
    EXPECT_EQ(r.Seller.Raw()[0], '\0');
    EXPECT_EQ(r.MaintenanceReason.Raw()[0], '\0');
    EXPECT_EQ(r.IdentityVersion, "V1.00");
    ResetIdentityRecord(r, {2023, 12, 31});
    EXPECT_EQ(r.ManufactureCode.Raw(), "12-1-E-1");
}

TEST(IdentityCodec, DecodesEveryField) {
    RadioImage img;
    img.Reset();
    img[0x0017] = 1;
    // The area code reads "12" because the text ends at the 0xFF byte, so the "3" after it is
    // dropped.
    Put(img, 0x0019, {0x31, 0x32, 0xFF, 0x33});
    Put(img, 0x0020, Text("2024010500000007"));
    // After a NUL the rest of the field is stored as spaces, as the expected "AB\0" followed by
    // spaces shows.
    Put(img, 0x0030, {0x41, 0x42, 0x00, 0x43});
    Put(img, 0x0040, Text("01-1-E-1"));
    // Trailing spaces are cut: "XY  " comes back as "XY", a NUL and one space.
    Put(img, 0x0048, Text("XY  "));
    Put(img, 0x0060, Text("DEALER  "));
    Put(img, 0x00A0, Bytes(96, 'm'));
    IdentityRecord r;
    r.IdentityVersion = "V777";
    GetCommDataByIdentity(img, r);
    EXPECT_EQ(r.BandCode, 1);
    EXPECT_EQ(r.AreaCode, "12");
    EXPECT_EQ(r.SerialNumber.Raw(), "2024010500000007");
    EXPECT_EQ(r.ProductionDate.Raw(), std::string("AB\0             ", 16));
    EXPECT_EQ(TrimFixed(r.ManufactureCode), "01-1-E-1");
    EXPECT_EQ(r.UserCode.Raw(), std::string("XY\0 ", 4));
    EXPECT_EQ(TrimFixed(r.DealerCode), "DEALER");
    EXPECT_EQ(TrimFixed(r.MaintenanceReason), std::string(96, 'm'));
    EXPECT_EQ(TrimFixed(r.Seller), "");
    // Decoding leaves IdentityVersion as it was before the call.
    EXPECT_EQ(r.IdentityVersion, "V777");   // follows the identification reply only
}

TEST(IdentityCodec, AllZeroRegionGivesEmptyTexts) {
    RadioImage img;
    img.Reset();
    IdentityRecord r;
    ResetIdentityRecord(r, {2024, 1, 5});
    // A zeroed region overwrites the reset defaults: band 0 and empty texts.
    GetCommDataByIdentity(img, r);
    EXPECT_EQ(r.BandCode, 0);
    EXPECT_EQ(r.AreaCode, "");
    for (auto s : {TrimFixed(r.SerialNumber), TrimFixed(r.ProductionDate), TrimFixed(r.UserCode),
                   TrimFixed(r.MaintenanceReason)})
        EXPECT_EQ(s, "");
}

TEST(FactoryTestRecord, SixteenBytesOnDiskAndRadioBytesKeptForWrite) {
    static_assert(FactoryTestRecord::kDiskSize == 16);
    FactoryTestRecord r;
    for (int i = 0; i < 16; ++i) r.Bytes[i] = std::uint8_t(0xA0 + i);
    std::array<std::uint8_t, 16> disk{};
    ByteWriter w(disk);
    r.Store(w);
    EXPECT_EQ(w.Pos(), 16u);
    EXPECT_EQ(disk[0], 0xA0);
    EXPECT_EQ(disk[15], 0xAF);
    FactoryTestRecord back;
    ByteReader rd(disk);
    back.Load(rd);
    EXPECT_EQ(back, r);

    FactoryTestRecord working;   // all zero
    const Bytes radio{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xEE, 0xFF};
    // Only bytes 0, 1, 14 and 15 come from the radio, and the other twelve keep the working value,
    // zero here.
    MergeRadioFactoryBytes(working, radio);
    const std::array<std::uint8_t, 16> expected{0x11, 0x22, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xEE, 0xFF};
    EXPECT_EQ(working.Bytes, expected);
}

}  // namespace
}  // namespace pq
