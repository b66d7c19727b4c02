/*
 * Reads the identity region into an IdentityRecord. It takes the band code byte, an area code of
 * up to four characters, and ten text fields at fixed offsets, each decoded the same way. It only
 * reads; nothing here writes the region.
 */
#include "codec/identity_codec.h"

namespace pq {

namespace {

// Bytes up to the first 0x00 or the end of the field, trimmed, then one NUL.
template <std::size_t N>
void DecodeText(const RadioImage& image, std::size_t addr, FixedText<N>& field) {
    std::string s;
    // Reads at most N bytes, so a field with no 0x00 ends at its size.
    for (std::size_t i = 0; i < N && image[addr + i] != 0x00; ++i) s.push_back(static_cast<char>(image[addr + i]));
    s = TrimFixed(s);
    s.push_back('\0');
    field.Assign(s);
}

}  // namespace

void GetCommDataByIdentity(const RadioImage& image, IdentityRecord& r) {
    constexpr std::size_t kBase = radio_map::kIdentity.first;
    r.BandCode = image[kIdentityBandCode];
    // The area code is rebuilt from scratch. It takes bytes +0x09..+0x0C and stops at 0x00 or
    // 0xFF, so erased memory gives an empty code.
    r.AreaCode.clear();
    for (std::size_t a = kBase + 0x09; a <= kBase + 0x0C && image[a] != 0x00 && image[a] != 0xFF; ++a)
        r.AreaCode.push_back(static_cast<char>(image[a]));
    DecodeText(image, kBase + 0x10, r.SerialNumber);
    DecodeText(image, kBase + 0x20, r.ProductionDate);
    DecodeText(image, kBase + 0x30, r.ManufactureCode);
    DecodeText(image, kBase + 0x38, r.UserCode);
    DecodeText(image, kBase + 0x40, r.MaintenanceDate);
    DecodeText(image, kBase + 0x50, r.DealerCode);
    DecodeText(image, kBase + 0x60, r.StockDate);
    DecodeText(image, kBase + 0x70, r.SellDate);
    DecodeText(image, kBase + 0x80, r.Seller);
    DecodeText(image, kBase + 0x90, r.MaintenanceReason);
    // The last text field ends exactly at the region's end.
    static_assert(0x90 + decltype(IdentityRecord::MaintenanceReason)::size() == radio_map::kIdentity.size());
}

}  // namespace pq
