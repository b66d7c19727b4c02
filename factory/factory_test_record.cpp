/*
 * Overlays the radio's bytes 0, 1, 14 and 15 on the working record, skipping any index the radio
 * span is too short to hold.
 */
#include "factory/factory_test_record.h"

namespace pq {

void MergeRadioFactoryBytes(FactoryTestRecord& working, std::span<const std::uint8_t> radio) {
    for (std::size_t i : {0u, 1u, 14u, 15u})
        if (i < radio.size()) working.Bytes[i] = radio[i];
}

}  // namespace pq
