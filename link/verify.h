#pragma once
// Checking a write: what the write sent against what a read of the radio gives back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "factory/factory_test_record.h"
#include "image/radio_image.h"
#include "link/session_io.h"

namespace pq {

struct VerifyResult {
    std::size_t compared = 0;              // bytes compared
    std::vector<std::size_t> differing;    // their addresses, ascending
    bool Ok() const { return differing.empty(); }
};

// Everything a write sends: the image from the first written block on (only the blocks in
// `blocks` when it is given) and, when both factory records are given (factory mode), the
// 16 tuning bytes as they went out.
VerifyResult CompareWritten(const RadioImage& written, const RadioImage& readBack,
                            const FactoryTestRecord* writtenFactory = nullptr,
                            const FactoryTestRecord* readFactory = nullptr,
                            const std::vector<std::uint16_t>* blocks = nullptr);

// "0x2002".
std::string AddressText(std::size_t address);

// The differences in the user's words, for the language of `text`: "Channel 1 RX Frequency,
// Channel 1 Name; 2 bytes in all, first at 0x2002". At most `shownPlaces` places are named.
std::string DescribeDifferences(const VerifyResult& result, const RadioImage& written, const RadioImage& readBack,
                                const FactoryTestRecord* writtenFactory, const FactoryTestRecord* readFactory,
                                const LanguageLookup& text, std::size_t shownPlaces = 6);

}  // namespace pq
