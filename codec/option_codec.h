#pragma once
// Function options in the radio image (radio_map::kFunctionOptions, kPowerOnText). Two DTMF
// values, the ANI flag and the send time, travel in the same bytes.
#include <cstdint>

#include "codec/encode_result.h"
#include "image/radio_image.h"
#include "lang/codepage.h"
#include "model/dtmf.h"
#include "model/function_options.h"

namespace pq {

// A failure naming the field, with the image untouched, when a value (or a bit sum) does not fit
// its byte or the power-on text holds a two-byte character of `codePage` (the radio shows one byte
// each).
EncodeResult SetCommDataByOption(const FunctionOptions& options, std::int16_t voice, const DtmfSettings& dtmf,
                                 RadioImage& image, int codePage = kCodePageWestern);

// Fills the options, Voice and the DTMF Ani and SendTime; Option1706, Option1708 and Option1715
// keep their values.
void GetCommDataByOption(const RadioImage& image, FunctionOptions& options, std::int16_t& voice,
                         DtmfSettings& dtmf);

}  // namespace pq
