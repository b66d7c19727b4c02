#pragma once
// The two questions the start sequence asks about the system's serial ports. The serial
// port work provides the real list; tests use a fake.
#include <cstdint>

namespace pq {

class IPortCatalog {
public:
    virtual ~IPortCatalog() = default;
    // True when a registered port has number n (COMn).
    virtual bool PortExists(std::int16_t n) = 0;
    // Number of the first registered port; 0 when there is none.
    virtual std::int16_t FirstPortNo() = 0;
};

}  // namespace pq
