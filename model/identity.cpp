/*
 * Builds the start-up values of the identity record from a calendar date. Today supplies the local
 * date. Date, dealer, seller and reason fields are built by Terminated, which appends a NUL to the
 * text. The serial number, manufacture code and user code are built straight from their text.
 */
#include "model/identity.h"

#include <cstdio>
#include <ctime>
#include <string_view>

namespace pq {

CalendarDate Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r is the POSIX re-entrant form. tm_year counts from 1900 and tm_mon from 0, so
    // both are adjusted.
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

namespace {

// Texts that end before the field does carry a NUL, then spaces.
template <std::size_t N>
FixedText<N> Terminated(std::string_view text) {
    // A 10-character date becomes 11 characters ending in NUL; an empty text becomes a lone NUL.
    std::string s(text);
    s.push_back('\0');
    return FixedText<N>(s);
}

// Arguments beyond those the format uses are evaluated and ignored by snprintf. Output longer than
// 31 characters would be cut off.
std::string Format(const char* fmt, int a, int b = 0, int c = 0) {
    char buf[32];
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    return buf;
}

}  // namespace

void ResetIdentityRecord(IdentityRecord& r, const CalendarDate& today) {
    const std::string date = Format("%04d-%02d-%02d", today.year, today.month, today.day);
    r = IdentityRecord{};
    r.BandCode = 0;
    r.AreaCode.clear();
    // Eight date digits followed by "00000001" give 16 characters, filling the field exactly.
    r.SerialNumber = FixedText<16>(Format("%04d%02d%02d", today.year, today.month, today.day) + "00000001");
    r.ProductionDate = Terminated<16>(date);
    // Two month digits plus "-1-E-1" give 8 characters, the field's full width.
    r.ManufactureCode = FixedText<8>(Format("%02d", today.month) + "-1-E-1");
    r.UserCode = FixedText<4>("001A");
    r.MaintenanceDate = Terminated<16>(date);
    r.DealerCode = Terminated<16>("");
    r.StockDate = Terminated<16>(date);
    r.SellDate = Terminated<16>(date);
    r.Seller = Terminated<16>("");
    r.MaintenanceReason = Terminated<96>("");
    r.IdentityVersion = "V1.00";
}

}  // namespace pq
