#pragma once
#include "link/radio_image.h"
#include "model/identity.h"

namespace pq {

// Where the radio keeps its band code in the identity region.
inline constexpr std::size_t kIdentityBandCode = 0x0017;

// Decodes the identity region (0x0010-0x00FF). IdentityVersion is left alone: it follows the
// identification reply, not the image.
void GetCommDataByIdentity(const RadioImage& image, IdentityRecord& r);

}  // namespace pq
