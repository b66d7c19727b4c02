#pragma once
#include "image/radio_image.h"
#include "model/identity.h"

namespace pq {

// Decodes the identity region (radio_map::kIdentity). IdentityVersion is left alone: it follows the
// identification reply, not the image.
void GetCommDataByIdentity(const RadioImage& image, IdentityRecord& r);

}  // namespace pq
