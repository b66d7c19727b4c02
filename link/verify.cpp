/*
 * Compares what a write sent with what a later read returned, then words the mismatches for the
 * user. CompareWritten collects differing addresses, the factory record first and then the image
 * ranges. DescribeDifferences maps each address to named places, drops repeated places, and joins
 * at most shownPlaces of them through the language's join and summary templates.
 */
#include "link/verify.h"

#include <algorithm>
#include <cstdio>

#include "codec/image_places.h"
#include "lang/fill_in.h"
#include "lang/text_keys.h"
#include "link/packets.h"

namespace pq {

VerifyResult CompareWritten(const RadioImage& written, const RadioImage& readBack, const FactoryTestRecord* writtenFactory,
                            const FactoryTestRecord* readFactory, const std::vector<std::uint16_t>* blocks) {
    VerifyResult r;
    // Factory bytes are checked only when both records are given, and are pushed under their own
    // offsets 0 to kDiskSize-1.
    if (writtenFactory && readFactory) {
        for (std::size_t a = 0; a < FactoryTestRecord::kDiskSize; ++a, ++r.compared)
            if (writtenFactory->Bytes[a] != readFactory->Bytes[a]) r.differing.push_back(a);
    }
    auto compare = [&](std::size_t from, std::size_t to) {
        for (std::size_t a = from; a < to; ++a, ++r.compared)
            if (written[a] != readBack[a]) r.differing.push_back(a);
    };
    if (!blocks) {
        compare(kWriteTransfer.firstBlock, RadioImage::kSize);
    } else {
        // The copy is sorted so that differing comes out ascending whatever order the caller
        // listed the blocks in; each block is cut at the image end.
        std::vector<std::uint16_t> sorted = *blocks;
        std::sort(sorted.begin(), sorted.end());
        for (std::uint16_t b : sorted) compare(b, std::min<std::size_t>(b + kBlockLength, RadioImage::kSize));
    }
    return r;
}

std::string AddressText(std::size_t address) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04zX", address);
    return buf;
}

std::string DescribeDifferences(const VerifyResult& result, const RadioImage& written, const RadioImage& readBack,
                                const FactoryTestRecord* writtenFactory, const FactoryTestRecord* readFactory,
                                const LanguageLookup& text, std::size_t shownPlaces) {
    if (result.differing.empty()) return {};
    const bool factory = writtenFactory && readFactory;
    std::vector<ImagePlace> places;
    for (std::size_t a : result.differing) {
        // With both factory records, an address below kDiskSize is read as a tuning byte rather
        // than an image byte.
        const bool tuning = factory && a < FactoryTestRecord::kDiskSize;
        const std::uint8_t was = tuning ? writtenFactory->Bytes[a] : written[a];
        const std::uint8_t now = tuning ? readFactory->Bytes[a] : readBack[a];
        for (const ImagePlace& p : PlacesThatDiffer(a, was, now))
            if (std::find(places.begin(), places.end(), p) == places.end()) places.push_back(p);
    }
    auto words = [&text](const ImagePlace& p) {
        // A place without a record key is shown as its hex address, so number 8194 gives 0x2002.
        if (!p.recordKey) return AddressText(static_cast<std::size_t>(p.number));
        std::string s = text(p.recordKey);
        if (p.number >= 0) s += " " + std::to_string(p.number);
        for (int w : p.field)
            if (w) s += " " + text(w);
        return s;
    };
    std::string list;
    const std::size_t named = std::min(places.size(), shownPlaces);
    for (std::size_t i = 0; i < named; ++i)
        list = i == 0 ? words(places[i]) : FillIn(text(txt::kListJoin), {list, words(places[i])});
    // Leftover places are summed up: with 9 places and shownPlaces 6, the kDifferMore text is
    // filled with 3.
    if (places.size() > named)
        list = FillIn(text(txt::kListJoin),
                      {list, FillIn(text(txt::kDifferMore), {std::to_string(places.size() - named)})});
    // The singular template is used when exactly one byte differs; the address shown is the first
    // one recorded.
    return FillIn(text(result.differing.size() == 1 ? txt::kDifferSummaryOne : txt::kDifferSummary),
                  {list, std::to_string(result.differing.size()), AddressText(result.differing.front())});
}

}  // namespace pq
