#include "codec/identity_codec.h"

namespace pq {

namespace {

// Bytes up to the first 0x00 or the end of the field, trimmed, then one NUL.
template <std::size_t N>
void DecodeText(const RadioImage& image, std::size_t addr, FixedText<N>& field) {
    std::string s;
    for (std::size_t i = 0; i < N && image[addr + i] != 0x00; ++i) s.push_back(static_cast<char>(image[addr + i]));
    s = TrimFixed(s);
    s.push_back('\0');
    field.Assign(s);
}

}  // namespace

void GetCommDataByIdentity(const RadioImage& image, IdentityRecord& r) {
    r.BandCode = image[kIdentityBandCode];
    r.AreaCode.clear();
    for (std::size_t a = 0x0019; a <= 0x001C && image[a] != 0x00 && image[a] != 0xFF; ++a)
        r.AreaCode.push_back(static_cast<char>(image[a]));
    DecodeText(image, 0x0020, r.SerialNumber);
    DecodeText(image, 0x0030, r.ProductionDate);
    DecodeText(image, 0x0040, r.ManufactureCode);
    DecodeText(image, 0x0048, r.UserCode);
    DecodeText(image, 0x0050, r.MaintenanceDate);
    DecodeText(image, 0x0060, r.DealerCode);
    DecodeText(image, 0x0070, r.StockDate);
    DecodeText(image, 0x0080, r.SellDate);
    DecodeText(image, 0x0090, r.Seller);
    DecodeText(image, 0x00A0, r.MaintenanceReason);
}

}  // namespace pq
