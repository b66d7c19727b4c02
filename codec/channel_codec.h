#pragma once
// Channels and the FM broadcast list in the radio's memory image.
//
// Layout (regions of radio_map): the in-use and scan bitmaps (bit n-1 for channel n,
// 0 = programmed / scanned), channel n (1..199) as the 32-byte block n-1 of kChannels and
// its PTT ID code as the 5 hex-digit bytes n-1 of kChannelPttIds, the VFO channel (200) as
// kVfoChannel with a scan bit (199) but no in-use bit and no code, FM entry n (1..99) as the 4 BCD bytes n-1 of
// kFmEntries with bit n-1 of kFmBitmap, and the FM VFO (entry 100) as kFmVfo. Frequencies
// go as 8 packed BCD digits (100 Hz); the 10 Hz digit is rebuilt when reading.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "codec/encode_result.h"
#include "lang/codepage.h"
#include "image/radio_image.h"
#include "model/channel.h"

namespace pq {

// What the user calls a field: up to two language keys (OTHER), said one after the other;
// 0 where there is none.
using FieldWords = std::array<int, 2>;

// The fields of a channel block whose bits differ between two values `a` and `b` of the
// block's byte `offset` (0 to 31), in the words of the channel grid; none for a byte that
// holds no field of the record.
std::vector<FieldWords> ChannelFieldsThatDiffer(std::size_t offset, std::uint8_t a, std::uint8_t b);

// Writes every channel of the table (in list order) and all 100 FM entries into an image that has
// just been reset. A failure (what, where) on the first value the radio cannot hold: a number field
// outside its bits (a 4-bit field above 15, a negative field, ...), a frequency or PTT ID text that
// is not hex digits, a channel number outside 1..200. The image may then hold a partial encoding;
// nothing is written outside the regions above. A ShiftDir outside 0..2 goes as no shift, as
// everywhere else. Bandwidth takes the two bits (2-3 of byte 9) the radio reads it from, so a value
// read from the radio goes back unchanged. The radio shows one byte as one character: a name
// holding a two-byte character of `codePage` (the code page its bytes are in) fails too.
EncodeResult SetCommDataByFrequency(const ChannelTable& channels, const FmChannelTable& fm, RadioImage& image,
                                    int codePage = kCodePageWestern);

// Rebuilds the channel table and the FM list from an image read from the radio. The table
// becomes the programmed channels 1..199 in ascending order, then the VFO channel; each
// record is built over the one that held its place before, so the fields the radio does not
// keep (SignalRelation, PttId, ExtraDisplay, Spare68/70/84/100, the VFO's PttIdCode) carry
// over. A decoded record has InUse 1 and TxPower 1; Spare64/Spare80 get bit 8 of the DCS
// codes. A channel whose receive frequency is not decimal digits is dropped, an undecodable
// offset becomes "000000000", an undecodable FM frequency "FFFFFFFF" with InUse 0. PTT ID
// digit bytes above 15 read as 0 and are set to 0 in the image as well (the only write).
// Never fails and touches nothing outside the regions above, whatever the image holds.
void GetCommDataByFrequency(RadioImage& image, ChannelTable& channels, FmChannelTable& fm);

}  // namespace pq
