/*
 * Writes and reads the 2-Tone header, the entry bitmap and the fixed-size entries of the radio
 * image. Header and entries are described by tables: two-byte words with their byte order, and
 * single bytes handled by the shared byte-field helpers. The same tables serve both directions.
 * Encoding checks every entry name before touching the image, then writes the header and each
 * entry. Decoding fills a fresh record and assigns it to the caller's record only at the end.
 */
#include "codec/two_tone_codec.h"

#include <iterator>
#include <string>

#include "codec/byte_fields.h"
#include "image/image_names.h"

namespace pq {

namespace {

using T = TwoToneSettings;
using E = TwoToneEntry;

// Byte order of a word: LowFirst stores 0x1234 as 0x34 then 0x12, and HighFirst stores it as 0x12
// then 0x34.
enum class Order { LowFirst, HighFirst };
template <class Record>
struct WordField {
    std::size_t offset;
    std::uint16_t Record::*field;
    Order order;
};

template <class Record, std::size_t N>
void PutWords(const WordField<Record> (&table)[N], const Record& r, std::size_t base, RadioImage& image) {
    for (const auto& f : table) {
        const std::uint16_t v = r.*f.field;
        const bool low = f.order == Order::LowFirst;
        image[base + f.offset] = static_cast<std::uint8_t>(low ? v & 0xFF : v >> 8);
        image[base + f.offset + 1] = static_cast<std::uint8_t>(low ? v >> 8 : v & 0xFF);
    }
}

template <class Record, std::size_t N>
void GetWords(const WordField<Record> (&table)[N], const RadioImage& image, std::size_t base, Record& r) {
    for (const auto& f : table) {
        const int first = image[base + f.offset], second = image[base + f.offset + 1];
        // The two bytes are joined in int, so the shift cannot lose the high byte before the cast
        // back to 16 bits.
        r.*f.field = static_cast<std::uint16_t>(f.order == Order::LowFirst ? first | second << 8 : first << 8 | second);
    }
}

constexpr std::size_t kHeader = radio_map::kTwoToneSettings.first;
constexpr WordField<T> kHeaderWords[] = {
    {0x00, &T::DecodeTone1, Order::LowFirst}, {0x02, &T::DecodeTone2, Order::LowFirst},
    {0x04, &T::DecodeDivider1, Order::LowFirst}, {0x06, &T::DecodeDivider2, Order::LowFirst},
    {0x10, &T::ToneA, Order::HighFirst}, {0x12, &T::ToneB, Order::HighFirst},
    {0x14, &T::ToneC, Order::HighFirst}, {0x16, &T::ToneD, Order::HighFirst},
};
constexpr ByteField<T> kHeaderBytes[] = {
    {0x08, &T::Option60050}, {0x09, &T::Option60045}, {0x0A, &T::Option60046}, {0x0B, &T::Option60047},
    {0x0C, &T::Option60048}, {0x0D, &T::Option60307}, {0x0E, &T::SideTone},
};
constexpr std::size_t kDecodeSequence = kHeader + 0x0F;  // an unknown sequence reads as the first
// Eight words of two bytes, seven single bytes and the sequence byte must cover the header region
// exactly.
static_assert(2 * std::size(kHeaderWords) + std::size(kHeaderBytes) + 1 == radio_map::kTwoToneSettings.size());

constexpr std::size_t kBitmap = radio_map::kTwoToneBitmap.first;
constexpr std::size_t kEntrySlot = 16;  // the last byte is never written
// Entry n starts 16 * n bytes into the entry region, so entry 3 starts at +48.
constexpr std::size_t EntryPlace(int n) { return radio_map::kTwoToneEntries.first + kEntrySlot * n; }
constexpr WordField<E> kEntryWords[] = {
    {0, &E::Divider1, Order::LowFirst}, {2, &E::Divider2, Order::LowFirst},
    {4, &E::Tone1, Order::LowFirst}, {6, &E::Tone2, Order::LowFirst},
};
constexpr std::size_t kEntryName = 8;
constexpr std::size_t kNameSize = decltype(E::Name)::size();
// Eight bytes of words, the name and one spare byte fill a slot, which makes kNameSize 7.
static_assert(kEntryName + kNameSize + 1 == kEntrySlot);
static_assert(kEntrySlot * T::kEntryCount == radio_map::kTwoToneEntries.size());
// One bit per entry, rounded up to whole bytes.
static_assert((T::kEntryCount + 7) / 8 == radio_map::kTwoToneBitmap.size());

}  // namespace

EncodeResult SetCommDataBy2Tone(const TwoToneSettings& s, RadioImage& image, int codePage) {
    // All names are checked before anything is written, so a failure returns with the image
    // unchanged. Only the first kNameSize characters of the trimmed name are checked.
    for (int n = 0; n < TwoToneSettings::kEntryCount; ++n)
        if (auto bad = TwoByteCharacterIn(EncodeRecord::TwoToneEntry, n, "Name",
                                          TrimFixed(s.Entries[n].Name).substr(0, kNameSize), codePage))
            return *bad;
    PutWords(kHeaderWords, s, kHeader, image);
    PutByteFields(kHeaderBytes, s, kHeader, image);
    image[kDecodeSequence] = s.DecodeSequence;

    for (int n = 0; n < TwoToneSettings::kEntryCount; ++n) {
        const auto& e = s.Entries[n];
        // Only a used entry touches the bitmap. An unused entry leaves its bit as the reset image
        // set it, but its words and name are still written.
        if (e.Empty == 0) image.MarkPresent(kBitmap, n);
        PutWords(kEntryWords, e, EntryPlace(n), image);
        PutPaddedName(image, EntryPlace(n) + kEntryName, TrimFixed(e.Name), kNameSize);
    }
    return {};
}

void GetCommDataBy2Tone(const RadioImage& image, TwoToneSettings& s) {
    TwoToneSettings d;
    GetWords(kHeaderWords, image, kHeader, d);
    GetByteFields(kHeaderBytes, image, kHeader, d);
    d.DecodeSequence = image[kDecodeSequence] < kTwoToneSequenceCount ? image[kDecodeSequence] : 0;

    for (int n = 0; n < TwoToneSettings::kEntryCount; ++n) {
        auto& e = d.Entries[n];
        e.Empty = image.EntryPresent(kBitmap, n) ? 0 : 1;
        GetWords(kEntryWords, image, EntryPlace(n), e);
        std::string name = GetImageName(image, EntryPlace(n) + kEntryName, kNameSize);
        // A name shorter than the slot gets one '\0' appended before it is assigned.
        if (name.size() < kNameSize) name.push_back('\0');
        e.Name.Assign(name);
    }
    // s is written once, only after every field has been decoded.
    s = d;
}

}  // namespace pq
