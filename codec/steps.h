#pragma once
// The codec steps a radio session runs: encoders before a write, decoders after a read.
#include <functional>
#include <string>
#include <vector>

#include "codec/encode_result.h"
#include "image/radio_image.h"

namespace pq {

// An encoder fills its region of a freshly reset image; a failure stops the write and the
// session shows it (EncodeFailureText, with the step's name). A step marked runsAfterFailure
// runs even when an earlier one failed.
struct EncodeStep {
    std::string name;
    std::function<EncodeResult(RadioImage&)> run;
    bool runsAfterFailure = false;
};
// Runs the encoders over the image as a write does; `failed` hears each failure with its step
// named. False when any failed.
inline bool RunEncodeSteps(const std::vector<EncodeStep>& steps, RadioImage& image,
                           const std::function<void(const EncodeFailure&)>& failed) {
    bool ok = true;
    for (const EncodeStep& step : steps) {
        if (!ok && !step.runsAfterFailure) continue;
        if (EncodeResult r = step.run(image); !r) {
            EncodeFailure failure = r.Failure();
            failure.step = step.name;
            failed(failure);
            ok = false;
        }
    }
    return ok;
}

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
