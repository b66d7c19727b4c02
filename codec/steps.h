#pragma once
// The codec steps a radio session runs: encoders before a write, decoders after a read.
#include <functional>
#include <string>
#include <vector>

#include "image/radio_image.h"

namespace pq {

// An encoder fills its region of a freshly reset image; false stops the write and the session
// shows name + "Error". A step marked runsAfterFailure runs even when an earlier one failed.
struct EncodeStep {
    std::string name;
    std::function<bool(RadioImage&)> run;
    bool runsAfterFailure = false;
};
struct DecodeStep {
    std::string name;
    std::function<void(const RadioImage&)> run;
};

struct SessionChains {
    std::vector<EncodeStep> encoders;           // run before a write, in order
    std::vector<DecodeStep> readDecoders;       // run after a successful read, in order
    std::vector<DecodeStep> identityDecoders;   // run after a successful identity read
};

}  // namespace pq
