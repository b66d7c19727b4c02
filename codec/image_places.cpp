/*
 * Maps an address where two images differ to the places the user knows. A table pairs each region
 * of the address map with its record key and layout. PlacesThatDiffer finds the first region
 * holding the address and turns the offset into entry numbers and fields, depending on the layout.
 * An address in no region comes back with key 0 and the address itself as the number.
 */
#include "codec/image_places.h"

#include "lang/text_keys.h"
#include "model/channel.h"
#include "model/comm_book.h"
#include "model/dtmf.h"
#include "model/five_tone.h"
#include "model/two_tone.h"

namespace pq {

namespace {

enum class Layout {
    Whole,     // one record
    Entries,   // equal entries one after the other
    Bitmap,    // one bit per entry
    Channels,  // channel blocks, named field by field by the channel codec
};

// Each region of the address map with the name the windows give it. The places come from
// the map; the entry sizes follow from the region and the count of entries the model holds.
struct NamedRegion {
    const MemoryRegion* region;
    int recordKey;
    Layout layout = Layout::Whole;
    int entries = 1;
    int firstNumber = 1;   // as the record's window numbers its first entry
    FieldWords field{};
};

// The channels other than the VFO, which has its own region and is numbered VfoChannelNo.
constexpr int kNumberedChannels = VfoChannelNo - 1;
namespace m = radio_map;
// The first region holding the address wins. Lists the windows number from 0 give firstNumber 0.
const NamedRegion kNamedRegions[] = {
    {&m::kFactoryBlock, txt::kTreeTestData},
    {&m::kIdentity, txt::kTreeEmbeddedMessage},
    {&m::kChannelInUseBitmap, txt::kChannel, Layout::Bitmap, kNumberedChannels, 1, {txt::kFieldInUse}},
    {&m::kChannelScanBitmap, txt::kChannel, Layout::Bitmap, VfoChannelNo, 1, {txt::kScanSkip}},
    {&m::kFunctionOptions, txt::kTreeFunctionOptions},
    {&m::kVfoChannel, txt::kChannel, Layout::Channels, 1, VfoChannelNo},
    {&m::kDtmfSettings, txt::kTreeDtmf},
    {&m::kTwoToneSettings, txt::kTreeTwoTone},
    {&m::kFiveToneSettings, txt::kTreeFiveTone},
    {&m::kDtmfPttIdCodes, txt::kTreeDtmf},
    {&m::kFiveTonePttIdCodes, txt::kTreeFiveTone},
    {&m::kTwoToneBitmap, txt::kRecordTwoToneCode, Layout::Bitmap, TwoToneSettings::kEntryCount, 0},
    {&m::kFiveToneBitmap, txt::kRecordFiveToneCode, Layout::Bitmap, FiveToneSettings::kCodeCount, 0},
    {&m::kAlertSettings, txt::kAlertDialogCaption},
    {&m::kScanSettings, txt::kScanDialogCaption},
    {&m::kPowerOnText, txt::kPowerOnMessage},
    {&m::kFmBitmap, txt::kRecordFm, Layout::Bitmap, kFmChannelCount - 1, 1},
    {&m::kDtmfMemories, txt::kRecordDtmfMemory, Layout::Entries, DtmfSettings::kMemoryCount, 1},
    {&m::kFiveToneInfoCodes, txt::kRecordFiveToneDecode, Layout::Entries, FiveToneSettings::kInfoCount, 1},
    {&m::kChannelPttIds, txt::kChannel, Layout::Entries, kNumberedChannels, 1, {txt::kPttIdCodeField}},
    {&m::kTwoToneEntries, txt::kRecordTwoToneCode, Layout::Entries, TwoToneSettings::kEntryCount, 0},
    {&m::kFiveToneCodeList, txt::kRecordFiveToneCode, Layout::Entries, FiveToneSettings::kCodeCount, 0},
    {&m::kCommBookCodes, txt::kRecordBookEntry, Layout::Entries, CommBook::kEntryCount, 0},
    {&m::kCommBookNames, txt::kRecordBookEntry, Layout::Entries, CommBook::kEntryCount, 0},
    {&m::kChannels, txt::kChannel, Layout::Channels, kNumberedChannels, 1},
    {&m::kFmVfo, txt::kRecordFm, Layout::Entries, 1, kFmChannelCount},
    {&m::kFmEntries, txt::kRecordFm, Layout::Entries, kFmChannelCount - 1, 1},
};

}  // namespace

std::vector<ImagePlace> PlacesThatDiffer(std::size_t address, std::uint8_t a, std::uint8_t b) {
    std::vector<ImagePlace> out;
    // Equal bytes name no place.
    if (a == b) return out;
    for (const NamedRegion& n : kNamedRegions) {
        const MemoryRegion& r = *n.region;
        if (address < r.first || address > r.last) continue;
        const std::size_t offset = address - r.first;
        switch (n.layout) {
            case Layout::Whole: out.push_back({n.recordKey}); break;
            case Layout::Entries: {
                // Entry size is the region size over the entry count. E.g. 8 info codes in 256
                // bytes take 32 each, so offset 70 falls in entry 1+2=3.
                const std::size_t size = r.size() / static_cast<std::size_t>(n.entries);
                out.push_back({n.recordKey, n.firstNumber + static_cast<int>(offset / size), n.field});
                break;
            }
            case Layout::Bitmap:
                for (int bit = 0; bit < 8; ++bit) {
                    const int entry = static_cast<int>(offset) * 8 + bit;
                    // Bit 0 of byte k is entry 8k. E.g. at offset 2, a^b=0x05 names entries 16 and
                    // 18 plus firstNumber. Padding bits past the count are ignored.
                    if (entry < n.entries && ((a ^ b) >> bit & 1)) out.push_back({n.recordKey, n.firstNumber + entry, n.field});
                }
                break;
            case Layout::Channels: {
                const std::size_t size = r.size() / static_cast<std::size_t>(n.entries);
                const int number = n.firstNumber + static_cast<int>(offset / size);
                // The channel codec names the fields from the offset within the channel block;
                // when it names none, the whole channel is reported.
                const auto fields = ChannelFieldsThatDiffer(offset % size, a, b);
                if (fields.empty()) out.push_back({n.recordKey, number});
                for (const FieldWords& f : fields) out.push_back({n.recordKey, number, f});
                break;
            }
        }
        // Regions are not searched past the first match.
        return out;
    }
    // Outside every region, the record key is 0 and the number carries the raw address.
    out.push_back({0, static_cast<int>(address)});
    return out;
}

}  // namespace pq
