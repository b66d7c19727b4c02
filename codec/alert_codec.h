#pragma once
// Alert settings in the radio image (radio_map::kAlertSettings; its eighth byte is left alone).
#include "image/radio_image.h"
#include "model/alert.h"

namespace pq {

// Cannot fail. The emergency channel is sent as n - 1, "none" (0) as 0xFF.
void SetCommDataByAlert(const AlertSettings& alert, RadioImage& image);
void GetCommDataByAlert(const RadioImage& image, AlertSettings& alert);

}  // namespace pq
