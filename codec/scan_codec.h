#pragma once
// Scan settings in the radio image (radio_map::kScanSettings).
#include "image/radio_image.h"
#include "model/scan.h"

namespace pq {

// Cannot fail. The four priority bytes carry n - 1 for 1..255 and 0xFF for 0.
void SetCommDataByScan(const ScanSettings& scan, RadioImage& image);
void GetCommDataByScan(const RadioImage& image, ScanSettings& scan);

}  // namespace pq
