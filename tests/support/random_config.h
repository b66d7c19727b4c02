#pragma once
// Seeded random records that the program's editors could have produced, for round trips
// through the radio image.
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "model/alert.h"
#include "model/channel.h"
#include "model/comm_book.h"
#include "model/dtmf.h"
#include "model/five_tone.h"
#include "model/function_options.h"
#include "model/scan.h"
#include "model/two_tone.h"
#include "storage/config.h"

namespace pq::test {

// Exactly len characters drawn from alphabet.
std::string RandomText(std::mt19937& rng, std::size_t len, std::string_view alphabet);
// 0..maxLen characters drawn from alphabet, without trailing spaces (they never reach the radio).
std::string RandomShortText(std::mt19937& rng, std::size_t maxLen, std::string_view alphabet);
// A name as the editors store it: up to 7 printable characters, then a NUL when it is short.
std::string RandomName(std::mt19937& rng);

// A channel with this number: frequencies on the 5 or 6.25 kHz raster of 136-174 MHz, every
// field within what the radio holds. InUse is 1 nine times in ten; the VFO's PttIdCode is
// "00000".
ChannelRecord RandomChannel(std::mt19937& rng, std::int16_t no);
// What a channel looks like once it has been to the radio and back over a blank place:
// in use, TxPower 1, a short name ended by a NUL.
ChannelRecord ChannelAfterRadio(ChannelRecord c);
// The channel as the channel editors could have stored it: a name the name box takes ("\\"
// and "~" replaced), a transmit frequency in band 1 and on the raster of the receive
// frequency (the editors pull it there), a shift only with an offset (the editors derive the
// shift from the transmit frequency). Other fields as they are.
ChannelRecord StorableChannel(ChannelRecord c);
// Entries numbered 1..100 (entry 100 in use), a third of them left at their reset frequency.
FmChannelTable RandomFm(std::mt19937& rng);

FiveToneCode RandomFiveToneCode(std::mt19937& rng, std::size_t maxDigits);
FiveToneSettings RandomFiveTone(std::mt19937& rng);
TwoToneSettings RandomTwoTone(std::mt19937& rng);
FunctionOptions RandomFunctionOptions(std::mt19937& rng, std::int16_t& voice);
DtmfSettings RandomDtmf(std::mt19937& rng);
CommBook RandomCommBook(std::mt19937& rng);
ScanSettings RandomScan(std::mt19937& rng);
AlertSettings RandomAlert(std::mt19937& rng);

// A whole configuration of band 1: every record above, and a channel table of in-use
// channels 1..199 in random list order plus the VFO channel (not scanned).
Configuration RandomConfiguration(std::mt19937& rng);

}  // namespace pq::test
