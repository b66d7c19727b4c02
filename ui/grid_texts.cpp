/*
 * Builds the display texts of one channel row: the receive and transmit frequency, name, step,
 * bandwidth, signal relation, power, the two squelch tones and the signalling column. Out-of-range
 * record values fall back to the first entry of their list or to an empty text instead of failing.
 * The language texts come through the TextLookup passed in, so a caller can share one lookup
 * across many rows.
 */
#include "ui/grid_texts.h"

#include "convert/number_text.h"
#include "convert/tones.h"

namespace pq {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

QString StepText(int stepIndex) {
    static const char* const kSteps[] = {"5KHz", "6.25KHz", "10KHz", "12.5KHz", "25KHz"};
    return stepIndex >= 0 && stepIndex < 5 ? QString::fromLatin1(kSteps[stepIndex]) : QString();
}

QString ToneCellText(int type, int ctcssIndex, int dcsIndex, int invert, const TextLookup& text) {
    if (type == 1) {
        // Shown as index 0 when above 51; 51 itself lies just past the list and shows nothing.
        if (ctcssIndex > kCtcssCount || ctcssIndex < 0) ctcssIndex = 0;
        return Q(CtcssText(ctcssIndex));
    }
    if (type == 2) {
        // Unlike CTCSS, any DCS index past the last entry falls back to entry 0.
        if (dcsIndex > kDcsCount - 1 || dcsIndex < 0) dcsIndex = 0;
        return Q(DcsGridText(dcsIndex, invert));
    }
    return Q(text(1206));
}

std::array<QString, 10> ChannelRowTexts(const ChannelRecord& ch, const AppSettings& settings, IUserPrompt& prompt,
                                        const TextLookup& text) {
    std::array<QString, 10> t;
    const std::string rx = FreqDisplayText(TrimFixed(ch.RxFreq), settings, prompt);
    t[0] = Q(rx);
    // ShiftDir 1 subtracts the offset and 2 adds it. For example, 145.500 with offset 0.600 and
    // ShiftDir 1 gives 144.9, formatted with kTxPicture. A text that does not parse counts as 0.
    if (ch.ShiftDir == 1 || ch.ShiftDir == 2) {
        const double r = ParseNumber(rx).value_or(0.0);
        const double off = ParseNumber(OffsetDisplayText(TrimFixed(ch.OffsetFreq), prompt)).value_or(0.0);
        t[1] = Q(FormatNumber(ch.ShiftDir == 1 ? r - off : r + off, kTxPicture));
    } else {
        // With no shift the transmit frequency is the same text as the receive frequency.
        t[1] = t[0];
    }
    t[2] = Q(TrimFixed(ch.Name));
    t[3] = StepText(ch.StepIndex);
    // Bandwidth 0 is wide; any other value shows as narrow.
    t[4] = ch.Bandwidth == 0 ? QStringLiteral("25K") : QStringLiteral("12.5K");
    // Relation values 0 and 1 pick text keys 1202 and 1203; anything else falls back to 1202.
    t[5] = Q(text(1202 + (ch.SignalRelation >= 2 || ch.SignalRelation < 0 ? 0 : ch.SignalRelation)));
    static const int kPowerKeys[] = {1204, 1221, 1205};
    t[6] = Q(text(kPowerKeys[ch.TxPower >= 0 && ch.TxPower <= 2 ? ch.TxPower : 0]));
    t[7] = ToneCellText(ch.ToneAType, ch.ToneACtcss, ch.ToneADcs, ch.ToneAInvert, text);
    t[8] = ToneCellText(ch.ToneBType, ch.ToneBCtcss, ch.ToneBDcs, ch.ToneBInvert, text);
    switch (ch.SignalType) {
        // The stored DTMF code number is 0-based but shown from 1, so code 0 shows "DTMF M1".
        case 1: t[9] = QStringLiteral("DTMF M%1").arg(ch.DtmfCodeNo + 1); break;
        case 2: t[9] = QStringLiteral("2tone %1").arg(ch.TwoToneNo); break;
        case 3: t[9] = QStringLiteral("5tone %1").arg(ch.FiveToneNo); break;
        default: t[9] = Q(text(1206)); break;
    }
    return t;
}

}  // namespace pq
