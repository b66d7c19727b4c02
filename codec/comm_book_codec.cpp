/*
 * Writes and reads the communication book's call IDs and names at fixed-size slots of the radio
 * image. A write checks every name before touching the image, then writes each entry's 5-byte ID
 * and 7-byte name. A read copies them back and normalizes anything a write would not have
 * produced.
 */
#include "codec/comm_book_codec.h"

#include <string>

#include "convert/number_text.h"
#include "model/stored_text.h"

namespace pq {
namespace {

constexpr std::size_t kIds = radio_map::kCommBookCodes.first;
constexpr std::size_t kIdSize = 5;
constexpr std::size_t kNames = radio_map::kCommBookNames.first;
constexpr std::size_t kNameSlot = 8;
constexpr std::size_t kNameSize = 7;
static_assert(kIdSize * CommBook::kEntryCount == radio_map::kCommBookCodes.size());
static_assert(kNameSlot * CommBook::kEntryCount == radio_map::kCommBookNames.size());

}  // namespace

EncodeResult SetCommDataByDTMFCommuBook(const CommBook& book, RadioImage& image, int codePage) {
    // All names are checked in a first pass, so a bad name in any entry leaves the whole image
    // unchanged.
    for (int n = 0; n < CommBook::kEntryCount; ++n)
        if (auto bad = TwoByteCharacterIn(EncodeRecord::BookEntry, n, "Name",
                                          TrimFixed(book.Entries[n].Name).substr(0, kNameSize), codePage))
            return *bad;
    for (std::size_t n = 0; n < CommBook::kEntryCount; ++n) {
        const auto& e = book.Entries[n];
        std::string id = TrimFixed(e.CallId);
        // A non-numeric ID becomes five NUL bytes; a numeric one is NUL-padded or cut to 5
        // characters.
        if (!IsNumeric(id)) id.clear();
        id.resize(kIdSize, '\0');
        for (std::size_t i = 0; i < kIdSize; ++i) image[kIds + kIdSize * n + i] = static_cast<std::uint8_t>(id[i]);

        std::string name = TrimFixed(e.Name);
        // Names are cut or NUL-padded to 7, and the slot's eighth byte is never written.
        name.resize(kNameSize, '\0');
        for (std::size_t i = 0; i < kNameSize; ++i)
            image[kNames + kNameSlot * n + i] = static_cast<std::uint8_t>(name[i]);
    }
    return {};
}

void GetCommDataByDTMFCommuBook(const RadioImage& image, CommBook& book) {
    for (std::size_t n = 0; n < CommBook::kEntryCount; ++n) {
        auto& e = book.Entries[n];
        // Number is the zero-based slot index.
        e.Number = static_cast<std::int16_t>(n);
        for (std::size_t i = 0; i < kIdSize; ++i) e.CallId.b[i] = image[kIds + kIdSize * n + i];
        // An ID that is no number (0xFF in erased memory) is none, as a write sends it.
        if (!IsNumeric(TrimFixed(e.CallId))) e.CallId.b.fill(0);

        std::string raw;
        for (std::size_t i = 0; i < kNameSlot; ++i) {
            const std::uint8_t c = image[kNames + kNameSlot * n + i];
            // Reading stops at the first 0xFF, so erased memory gives an empty or shortened name.
            // The eighth byte is read as well, before the cut to 7.
            if (c == 0xFF) break;
            raw.push_back(static_cast<char>(c));
        }
        SetStoredText(e.Name, TrimFixed(raw));  // cuts to 7
    }
}

}  // namespace pq
