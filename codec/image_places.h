#pragma once
// Where a byte of the radio's image belongs, in the user's words: the record of the address
// map it lies in, the entry's number when the record is a list, and the field when the
// record's codec names one. Says which settings a check of a write found different.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "codec/channel_codec.h"

namespace pq {

struct ImagePlace {
    int recordKey = 0;     // language key (OTHER) of the record; 0 outside every record...
    int number = -1;       // ...and then the address; else the entry's number as the windows
                           // show it, -1 for a single record
    FieldWords field{};    // the field; zeros for the entry as a whole
    bool operator==(const ImagePlace&) const = default;
};

// The places whose bytes differ at `address` when one image holds `a` there and the other
// `b`: a bitmap byte names each entry whose bit differs, a channel byte each field whose
// bits differ. The factory test block (0x0000-0x000F) counts as a record of its own.
std::vector<ImagePlace> PlacesThatDiffer(std::size_t address, std::uint8_t a, std::uint8_t b);

}  // namespace pq
