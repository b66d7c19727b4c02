#include "link/verify.h"

#include <cstdio>

#include "link/packets.h"

namespace pq {

VerifyResult CompareWritten(const RadioImage& written, const RadioImage& readBack, const FactoryTestRecord* writtenFactory,
                            const FactoryTestRecord* readFactory) {
    VerifyResult r;
    if (writtenFactory && readFactory) {
        for (std::size_t a = 0; a < FactoryTestRecord::kDiskSize; ++a, ++r.compared)
            if (writtenFactory->Bytes[a] != readFactory->Bytes[a]) r.differing.push_back(a);
    }
    for (std::size_t a = kWriteTransfer.firstBlock; a < RadioImage::kSize; ++a, ++r.compared)
        if (written[a] != readBack[a]) r.differing.push_back(a);
    return r;
}

std::string AddressList(const std::vector<std::size_t>& addresses, std::size_t shown) {
    std::string out;
    for (std::size_t i = 0; i < addresses.size() && i < shown; ++i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%s0x%04zX", i ? " " : "", addresses[i]);
        out += buf;
    }
    if (addresses.size() > shown) out += " ...";
    return out;
}

}  // namespace pq
