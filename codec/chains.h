#pragma once
// The encoders a write runs over a reset image and the decoders a read runs over the image it
// received, in the radio's fixed orders. The session, the command-line tool and the tests all
// take their steps from here.
#include <string>
#include <vector>

#include "codec/steps.h"
#include "image/radio_image.h"
#include "model/config.h"
#include "model/identity.h"

namespace pq {

// Scan, alert and channels always run; options, 5-Tone, 2-Tone, DTMF and the book each run
// only while nothing before them has failed. Each step is named after its encoder, so a
// failure reads "<name>Error" and what failed. The steps read `working` when they run, not
// when built.
// `codePage` is the one the record texts are in (AppSettings::AnsiCodePage).
std::vector<EncodeStep> WriteEncoders(const Configuration& working, int codePage);

// Channels, scan, alert, identity, options, 5-Tone, 2-Tone, DTMF, book. The channel decoder
// works on its own copy of the image, so the image stays exactly as read. `identity` may be
// null when nobody shows it (its step is then left out).
std::vector<DecodeStep> ReadDecoders(Configuration& working, IdentityRecord* identity);

// The identity decoder as a step.
DecodeStep IdentityDecodeStep(IdentityRecord& identity);

// Every chain of a session over a working copy: the identity record is filled by a read and
// by an identity read.
SessionChains RadioChains(Configuration& working, IdentityRecord& identity, int codePage);

// Runs the encoders into `image` (reset it first) the way a write does: the first failure,
// with its step's name, or success.
EncodeResult EncodeAll(const Configuration& working, RadioImage& image, int codePage);

// Runs the decoders over an image; never fails, whatever the image holds.
void DecodeAll(const RadioImage& image, Configuration& working, IdentityRecord* identity = nullptr);

}  // namespace pq
