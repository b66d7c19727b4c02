#pragma once
// The encoders a write runs over a fresh image, and the decoders a completed read runs,
// in the radio's fixed orders, over the working copy of the configuration.
#include "link/session.h"
#include "model/identity.h"
#include "storage/config.h"

namespace pq {

// `image` is the session's image: the channel decoder also mends it (PTT ID digits).
SessionChains ConfigSessionChains(ConfigDocument& doc, IdentityRecord& identity, RadioImage& image);

}  // namespace pq
