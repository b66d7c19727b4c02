#pragma once
// Record fields held one to a byte at fixed offsets of an image region: one table that the
// encoder and the decoder both read, so the two directions cannot drift apart.
#include <cstddef>
#include <cstdint>

#include "convert/text_helpers.h"
#include "image/radio_image.h"

namespace pq {

enum class ByteForm {
    AsIs,
    NumberLessOne,  // a number n as n - 1, 0 (none) as 0xFF
};

template <class Record, class Field = std::uint8_t>
struct ByteField {
    std::size_t offset;  // from the region's first byte
    Field Record::*field;
    ByteForm form = ByteForm::AsIs;
};

template <class Record, std::size_t N>
void PutByteFields(const ByteField<Record> (&table)[N], const Record& r, std::size_t base, RadioImage& image) {
    for (const auto& f : table)
        image[base + f.offset] = f.form == ByteForm::AsIs ? r.*f.field : ClampToByte(r.*f.field - 1);
}

template <class Record, std::size_t N>
void GetByteFields(const ByteField<Record> (&table)[N], const RadioImage& image, std::size_t base, Record& r) {
    for (const auto& f : table) {
        const std::uint8_t b = image[base + f.offset];
        r.*f.field = f.form == ByteForm::AsIs ? b : ClampToByte(b + 1);
    }
}

}  // namespace pq
