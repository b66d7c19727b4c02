/*
 * FixedText keeps a field of exactly N bytes padded with spaces, and TrimFixed turns it back into
 * text. ByteWriter and ByteReader move a cursor over a caller-owned span, putting or taking 16-bit
 * values low byte first and fixed fields as raw bytes. Each step checks the room left before it
 * touches the buffer and throws std::out_of_range when short, so nothing is half written and Pos()
 * reports the bytes handled so far.
 */
#pragma once
// Little-endian packing of the fixed records kept on disk and in the radio image.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace pq {

using Bytes = std::vector<std::uint8_t>;

// Fixed-length text of N bytes in the ANSI code page, exactly as stored.
template <std::size_t N>
struct FixedText {
    std::array<std::uint8_t, N> b{};

    // A default field is all spaces, which TrimFixed reads back as empty.
    FixedText() { b.fill(' '); }
    explicit FixedText(std::string_view s) { Assign(s); }

    // Shorter texts are padded with spaces, longer ones cut.
    void Assign(std::string_view s) {
        b.fill(' ');
        // Copies at most N bytes, so "ABCDEF" into a FixedText<4> keeps "ABCD".
        std::memcpy(b.data(), s.data(), s.size() < N ? s.size() : N);
    }
    // Raw bytes, untrimmed.
    std::string Raw() const { return std::string(b.begin(), b.end()); }
    bool operator==(const FixedText&) const = default;
    static constexpr std::size_t size() { return N; }
};

// Drops trailing spaces, then cuts at the first NUL.
std::string TrimFixed(std::string_view text);
template <std::size_t N>
std::string TrimFixed(const FixedText<N>& t) {
    return TrimFixed(std::string_view(reinterpret_cast<const char*>(t.b.data()), N));
}

class ByteWriter {
public:
    explicit ByteWriter(std::span<std::uint8_t> out) : out_(out) {}
    void U8(std::uint8_t v) { Need(1); out_[pos_++] = v; }
    // A negative value keeps its two's-complement bits: -2 is written as FE FF.
    void I16(std::int16_t v) { U16(static_cast<std::uint16_t>(v)); }
    void U16(std::uint16_t v) { Need(2); out_[pos_++] = v & 0xFF; out_[pos_++] = v >> 8; }
    void Raw(std::span<const std::uint8_t> v) {
        Need(v.size());
        std::memcpy(out_.data() + pos_, v.data(), v.size());
        pos_ += v.size();
    }
    template <std::size_t N>
    void Text(const FixedText<N>& t) { Raw(t.b); }
    std::size_t Pos() const { return pos_; }

private:
    void Need(std::size_t n) const {
        if (pos_ + n > out_.size()) throw std::out_of_range("ByteWriter overrun");
    }
    std::span<std::uint8_t> out_;
    // Index of the next byte to write; also the count written so far.
    std::size_t pos_ = 0;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> in) : in_(in) {}
    std::uint8_t U8() { Need(1); return in_[pos_++]; }
    std::int16_t I16() { return static_cast<std::int16_t>(U16()); }
    std::uint16_t U16() {
        Need(2);
        // Low byte first, as ByteWriter::U16 stores it: bytes 34 12 give 0x1234, and I16 turns FE
        // FF back into -2.
        std::uint16_t v = in_[pos_] | (in_[pos_ + 1] << 8);
        pos_ += 2;
        return v;
    }
    void Raw(std::span<std::uint8_t> v) {
        Need(v.size());
        std::memcpy(v.data(), in_.data() + pos_, v.size());
        pos_ += v.size();
    }
    template <std::size_t N>
    void Text(FixedText<N>& t) { Raw(t.b); }
    std::size_t Pos() const { return pos_; }

private:
    void Need(std::size_t n) const {
        if (pos_ + n > in_.size()) throw std::out_of_range("ByteReader overrun");
    }
    std::span<const std::uint8_t> in_;
    std::size_t pos_ = 0;
};

}  // namespace pq
