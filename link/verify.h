#pragma once
// Checking a write: what the write sent against what a read of the radio gives back.
#include <cstddef>
#include <string>
#include <vector>

#include "factory/factory_test_record.h"
#include "image/radio_image.h"

namespace pq {

struct VerifyResult {
    std::size_t compared = 0;              // bytes compared
    std::vector<std::size_t> differing;    // their addresses, ascending
    bool Ok() const { return differing.empty(); }
};

// Everything a write sends: the image from the first written block on and, when both
// factory records are given (factory mode), the 16 tuning bytes as they went out.
VerifyResult CompareWritten(const RadioImage& written, const RadioImage& readBack,
                            const FactoryTestRecord* writtenFactory = nullptr,
                            const FactoryTestRecord* readFactory = nullptr);

// "0x0123 0x0456 ..." for the first `shown` addresses.
std::string AddressList(const std::vector<std::size_t>& addresses, std::size_t shown = 8);

}  // namespace pq
