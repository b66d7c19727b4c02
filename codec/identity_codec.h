#pragma once
#include "image/radio_image.h"
#include "model/identity.h"

namespace pq {

// Where the radio keeps its band code in the identity region.
inline constexpr std::size_t kIdentityBandCode = radio_map::kIdentity.first + 7;

// Decodes the identity region (radio_map::kIdentity). IdentityVersion is left alone: it follows the
// identification reply, not the image.
void GetCommDataByIdentity(const RadioImage& image, IdentityRecord& r);

}  // namespace pq
