// libFuzzer target: any bytes, laid over a reset image from address 0, go through the decoders
// of a radio read and back through the encoders of a write. A crash, an exception (an image
// access out of range throws), a sanitizer report or a read that cannot be written back is a
// finding.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "codec/chains.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto image = std::make_unique<pq::RadioImage>();
    image->Reset();
    std::copy_n(data, std::min(size, pq::RadioImage::kSize), image->bytes.begin());
    const auto asRead = std::make_unique<pq::RadioImage>(*image);

    auto config = std::make_unique<pq::Configuration>();
    pq::IdentityRecord identity;
    pq::DecodeAll(*image, *config, &identity);
    if (image->bytes != asRead->bytes) __builtin_trap();   // a read image stays as read
    if (config->Channels.Count < 0 || config->Channels.Count > pq::kMaxChannels) __builtin_trap();

    // Whatever a read produced can be written back.
    auto out = std::make_unique<pq::RadioImage>();
    out->Reset();
    if (!pq::EncodeAll(*config, *out, pq::kCodePageWestern)) __builtin_trap();
    return 0;
}
