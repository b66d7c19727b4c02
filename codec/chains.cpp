/*
 * Builds the ordered, named encode and decode steps that move a Configuration into a radio image
 * and back, and runs them over a whole image. The steps hold pointers to the configuration and
 * identity they were built from, so those must outlive the returned lists, and each step sees
 * their contents at the moment it runs. RadioChains bundles the write chain, the read chain and a
 * chain holding only the identity decoder; EncodeAll and DecodeAll build the chains and run every
 * step against one image.
 */
#include "codec/chains.h"

#include <memory>
#include <optional>

#include "codec/alert_codec.h"
#include "codec/channel_codec.h"
#include "codec/comm_book_codec.h"
#include "codec/dtmf_codec.h"
#include "codec/five_tone_codec.h"
#include "codec/identity_codec.h"
#include "codec/option_codec.h"
#include "codec/scan_codec.h"
#include "codec/two_tone_codec.h"

namespace pq {

// The lambdas capture pointers rather than copies, so working must stay alive until every returned
// step has run; the code page is copied into each step that encodes text.
std::vector<EncodeStep> WriteEncoders(const Configuration& working, int codePage) {
    const Configuration* c = &working;
    const ConfigRecord* r = &working.Record;
    return {
        {"SetCommDataByScan", [r](RadioImage& img) { SetCommDataByScan(r->Scan, img); return EncodeResult(); }, true},
        {"SetCommDataByAlert", [r](RadioImage& img) { SetCommDataByAlert(r->Alert, img); return EncodeResult(); }, true},
        {"SetCommDataByFrequency", [c, codePage](RadioImage& img) { return SetCommDataByFrequency(c->Channels, c->Record.Fm, img, codePage); },
         true},
        {"SetCommDataByOption",
         [r, codePage](RadioImage& img) { return SetCommDataByOption(r->Options, r->Voice, r->Dtmf, img, codePage); }},
        {"SetCommDataBy5Tone", [r, codePage](RadioImage& img) { return SetCommDataBy5Tone(r->FiveTone, img, codePage); }},
        {"SetCommDataBy2Tone", [r, codePage](RadioImage& img) { return SetCommDataBy2Tone(r->TwoTone, img, codePage); }},
        {"SetCommDataByDTMF", [r](RadioImage& img) { return SetCommDataByDTMF(r->Dtmf, img); }},
        {"SetCommDataByDTMFCommuBook",
         [r, codePage](RadioImage& img) { return SetCommDataByDTMFCommuBook(r->Book, img, codePage); }},
    };
}

// Steps run in the order pushed: frequency, scan and alert first, then the identity decoder only
// when identity is not null, then option, 5-tone, 2-tone, DTMF and the communication book.
std::vector<DecodeStep> ReadDecoders(Configuration& working, IdentityRecord* identity) {
    Configuration* c = &working;
    ConfigRecord* r = &working.Record;
    std::vector<DecodeStep> steps;
    steps.push_back({"GetCommDataByFrequency", [c](const RadioImage& img) {
                         // The channel decoder tidies PTT ID digits in the image it is given.
                         auto scratch = std::make_unique<RadioImage>(img);
                         GetCommDataByFrequency(*scratch, c->Channels, c->Record.Fm);
                     }});
    steps.push_back({"GetCommDataByScan", [r](const RadioImage& img) { GetCommDataByScan(img, r->Scan); }});
    steps.push_back({"GetCommDataByAlert", [r](const RadioImage& img) { GetCommDataByAlert(img, r->Alert); }});
    if (identity) steps.push_back(IdentityDecodeStep(*identity));
    steps.push_back({"GetCommDataByOption",
                     [r](const RadioImage& img) { GetCommDataByOption(img, r->Options, r->Voice, r->Dtmf); }});
    steps.push_back({"GetCommDataBy5Tone", [r](const RadioImage& img) { GetCommDataBy5Tone(img, r->FiveTone); }});
    steps.push_back({"GetCommDataBy2Tone", [r](const RadioImage& img) { GetCommDataBy2Tone(img, r->TwoTone); }});
    steps.push_back({"GetCommDataByDTMF", [r](const RadioImage& img) { GetCommDataByDTMF(img, r->Dtmf); }});
    steps.push_back(
        {"GetCommDataByDTMFCommuBook", [r](const RadioImage& img) { GetCommDataByDTMFCommuBook(img, r->Book); }});
    return steps;
}

DecodeStep IdentityDecodeStep(IdentityRecord& identity) {
    // The identity is captured by reference; it must outlive the returned step.
    return {"GetCommDataByIdentity", [&identity](const RadioImage& image) { GetCommDataByIdentity(image, identity); }};
}

SessionChains RadioChains(Configuration& working, IdentityRecord& identity, int codePage) {
    return {WriteEncoders(working, codePage), ReadDecoders(working, &identity), {IdentityDecodeStep(identity)}};
}

EncodeResult EncodeAll(const Configuration& working, RadioImage& image, int codePage) {
    std::optional<EncodeFailure> first;
    // RunEncodeSteps reports failures through the callback; only the first is kept, so EncodeAll
    // succeeds only when no step reported any failure and otherwise returns that first one.
    RunEncodeSteps(WriteEncoders(working, codePage), image, [&first](const EncodeFailure& f) {
        if (!first) first = f;
    });
    return first ? EncodeResult(*first) : EncodeResult();
}

void DecodeAll(const RadioImage& image, Configuration& working, IdentityRecord* identity) {
    // Each decoder writes straight into working (and identity when given), in ReadDecoders' order,
    // so later steps overwrite nothing earlier ones set.
    for (const auto& step : ReadDecoders(working, identity)) step.run(image);
}

}  // namespace pq
