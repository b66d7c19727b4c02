/*
 * Turns a channel record into the plain text of each channel-grid column. Values out of range are
 * shown the way the grid corrects them, and the record itself is never changed. ChannelGridTexts
 * fills columns 1 to 10 and hands the tone columns to GridToneText and the step column to
 * GridStepText. kChannelGridHeaders gives the captions in the same column order, starting with
 * column 0 for the row number.
 */
#include "ui/text/channel_grid_text.h"
#include "lang/text_keys.h"

#include "convert/number_text.h"
#include "convert/tones.h"

namespace pq {

// There are eleven entries because column 0, the row number, has a header but no cell text. Only
// the relation and power columns are hidden.
const std::array<GridHeader, 11> kChannelGridHeaders = {{
    {txt::kChannelNumberColumn, 0, false},
    {txt::kRxFrequency, 0, false},
    {txt::kTxFrequency, 0, false},
    {txt::kChannelName, 0, false},
    {txt::kStep, 0, false},
    {txt::kBandwidth, 0, false},
    {txt::kSignalRelation, 0, true},
    {txt::kTxPower, 0, true},
    {txt::kSquelchTone, txt::kToneDecode, false},
    {txt::kSquelchTone, txt::kToneEncode, false},
    {txt::kSignalling, 0, false},
}};

std::string GridStepText(int stepIndex) {
    static const char* const kSteps[] = {"5KHz", "6.25KHz", "10KHz", "12.5KHz", "25KHz"};
    return stepIndex >= 0 && stepIndex < 5 ? kSteps[stepIndex] : "";
}

std::string GridToneText(int type, int ctcssIndex, int dcsIndex, int invert, const TextLookup& text) {
    if (type == 1) {
        // Shown as index 0 when above 51; 51 itself lies just past the list and shows nothing.
        if (ctcssIndex > kCtcssCount || ctcssIndex < 0) ctcssIndex = 0;
        return CtcssText(ctcssIndex);
    }
    if (type == 2) {
        // Unlike CTCSS, any DCS index past the last code falls back to the first code.
        if (dcsIndex > kDcsCount - 1 || dcsIndex < 0) dcsIndex = 0;
        return DcsGridText(dcsIndex, invert);
    }
    return text(txt::kNoToneOrSignalling);
}

std::array<std::string, 10> ChannelGridTexts(const ChannelRecord& ch, const AppSettings& settings, IUserPrompt& prompt,
                                             const TextLookup& text) {
    std::array<std::string, 10> t;
    t[0] = FreqDisplayText(TrimFixed(ch.RxFreq), settings, prompt);
    // The transmit text is worked out from the displayed texts. Shift 1 subtracts the offset and
    // shift 2 adds it, so receive 145.600 with offset 0.600 and shift 1 gives 145.000. Any other
    // shift shows the receive text unchanged.
    if (ch.ShiftDir == 1 || ch.ShiftDir == 2) {
        const double rx = ParseNumber(t[0]).value_or(0.0);
        const double offset = ParseNumber(OffsetDisplayText(TrimFixed(ch.OffsetFreq), prompt)).value_or(0.0);
        t[1] = FormatNumber(ch.ShiftDir == 1 ? rx - offset : rx + offset, kTxPicture);
    } else {
        t[1] = t[0];
    }
    t[2] = TrimFixed(ch.Name);
    t[3] = GridStepText(ch.StepIndex);
    t[4] = ch.Bandwidth == 0 ? "25K" : "12.5K";
    // Relation values 0 and 1 pick consecutive keys starting at kRelationAnd; any other value
    // shows the text for 0.
    t[5] = text(txt::kRelationAnd + (ch.SignalRelation >= 2 || ch.SignalRelation < 0 ? 0 : ch.SignalRelation));
    static const int kPowerKeys[] = {txt::kPowerHigh, txt::kPowerMiddle, txt::kPowerLow};
    t[6] = text(kPowerKeys[ch.TxPower >= 0 && ch.TxPower <= 2 ? ch.TxPower : 0]);
    t[7] = GridToneText(ch.ToneAType, ch.ToneACtcss, ch.ToneADcs, ch.ToneAInvert, text);
    t[8] = GridToneText(ch.ToneBType, ch.ToneBCtcss, ch.ToneBDcs, ch.ToneBInvert, text);
    switch (ch.SignalType) {
        // The DTMF code is stored counting from 0 but shown counting from M1.
        case 1: t[9] = "DTMF M" + std::to_string(ch.DtmfCodeNo + 1); break;
        case 2: t[9] = "2tone " + std::to_string(ch.TwoToneNo); break;
        case 3: t[9] = "5tone " + std::to_string(ch.FiveToneNo); break;
        default: t[9] = text(txt::kNoToneOrSignalling); break;
    }
    return t;
}

}  // namespace pq
