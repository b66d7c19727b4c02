#pragma once
// DTMF settings in the radio image (radio_map::kDtmfSettings, kDtmfPttIdCodes, kDtmfMemories).
// Ani and SendTime travel with the function options (codec/option_codec.h).
#include "codec/encode_result.h"
#include "image/radio_image.h"
#include "model/dtmf.h"

namespace pq {

// A failure naming the field, with the image untouched, when a value does not fit its byte, a used
// symbol is not a hexadecimal digit, or a kill/stun code is shorter than its length says. `dtmf` is
// not changed.
EncodeResult SetCommDataByDTMF(const DtmfSettings& dtmf, RadioImage& image);

// Never fails; Ani, SendTime and PttIdMode keep their values.
void GetCommDataByDTMF(const RadioImage& image, DtmfSettings& dtmf);

}  // namespace pq
