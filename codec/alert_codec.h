#pragma once
// Alert settings in the radio image, 0x3A0-0x3AC (0x3A7 is left alone).
#include "image/radio_image.h"
#include "model/alert.h"

namespace pq {

// Cannot fail. The emergency channel is sent as n - 1, "none" (0) as 0xFF.
void SetCommDataByAlert(const AlertSettings& alert, RadioImage& image);
void GetCommDataByAlert(const RadioImage& image, AlertSettings& alert);

}  // namespace pq
