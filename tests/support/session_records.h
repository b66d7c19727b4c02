#pragma once
// The process-wide records a session works on, owned together for tests and benchmarks.
#include "link/session.h"

namespace pq::test {

struct OwnedSessionRecords {
    AppSettings settings;
    FeatureFlags flags;
    RadioImage image;
    FactoryTestRecord factory;
    IdentityRecord identity;
    SessionRecords Refs() { return {settings, flags, image, factory, identity}; }
};

}  // namespace pq::test
