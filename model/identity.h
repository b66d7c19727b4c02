#pragma once
// The radio's factory and sales record, read from the radio and shown; never written back
// and not kept in data files.
#include <cstdint>
#include <string>

#include "base/bytes.h"

namespace pq {

struct IdentityRecord {
    std::int16_t BandCode = 0;
    std::string AreaCode;             // raw bytes, up to 4
    FixedText<16> SerialNumber;
    FixedText<16> ProductionDate;
    FixedText<8> ManufactureCode;
    FixedText<4> UserCode;
    FixedText<16> MaintenanceDate;
    FixedText<16> DealerCode;
    FixedText<16> StockDate;
    FixedText<16> SellDate;
    FixedText<16> Seller;
    FixedText<96> MaintenanceReason;
    std::string IdentityVersion = "V1.00";

    bool operator==(const IdentityRecord&) const = default;
};

struct CalendarDate {
    int year, month, day;
};
CalendarDate Today();

// Start-up values: serial number and dates from `today`, dates as YYYY-MM-DD.
void ResetIdentityRecord(IdentityRecord& r, const CalendarDate& today);

}  // namespace pq
