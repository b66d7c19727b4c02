/*
 * Builds the named encode and decode steps a radio session runs for one configuration document.
 * Each lambda holds references to doc.Working, identity or image, so the chains write into those
 * objects and must not run after any of them is gone. Encoders turn the working configuration into
 * an image in the listed order. Read decoders fill the working configuration back from a read
 * image, with the identity step between the alert and option decoders.
 */
#include "ui/session_chains.h"

#include "codec/alert_codec.h"
#include "codec/channel_codec.h"
#include "codec/comm_book_codec.h"
#include "codec/dtmf_codec.h"
#include "codec/five_tone_codec.h"
#include "codec/option_codec.h"
#include "codec/scan_codec.h"
#include "codec/two_tone_codec.h"

namespace pq {

SessionChains ConfigSessionChains(ConfigDocument& doc, IdentityRecord& identity, RadioImage& image) {
    // Every lambda captures this alias, so edits made to doc.Working between building and running
    // the chains are what get encoded.
    Configuration& w = doc.Working;
    SessionChains c;
    // Scan, alert and channels always run; the rest only while nothing has failed.
    c.encoders = {
        {"SetCommDataByScan", [&w](RadioImage& img) { SetCommDataByScan(w.Record.Scan, img); return true; }, true},
        {"SetCommDataByAlert", [&w](RadioImage& img) { SetCommDataByAlert(w.Record.Alert, img); return true; }, true},
        {"SetCommDataByFrequency", [&w](RadioImage& img) { return SetCommDataByFrequency(w.Channels, w.Record.Fm, img); }, true},
        {"SetCommDataByOption", [&w](RadioImage& img) { return SetCommDataByOption(w.Record.Options, w.Record.Voice, w.Record.Dtmf, img); }},
        {"SetCommDataBy5Tone", [&w](RadioImage& img) { return SetCommDataBy5Tone(w.Record.FiveTone, img); }},
        {"SetCommDataBy2Tone", [&w](RadioImage& img) { return SetCommDataBy2Tone(w.Record.TwoTone, img); }},
        {"SetCommDataByDTMF", [&w](RadioImage& img) { return SetCommDataByDTMF(w.Record.Dtmf, img); }},
        {"SetCommDataByDTMFCommuBook", [&w](RadioImage& img) { SetCommDataByDTMFCommuBook(w.Record.Book, img); return true; }},
    };
    // The frequency decoder ignores the image it is handed and works on the captured image
    // instead; the others decode only the image passed in.
    c.readDecoders = {
        {"GetCommDataByFrequency", [&w, &image](const RadioImage&) { GetCommDataByFrequency(image, w.Channels, w.Record.Fm); }},
        {"GetCommDataByScan", [&w](const RadioImage& img) { GetCommDataByScan(img, w.Record.Scan); }},
        {"GetCommDataByAlert", [&w](const RadioImage& img) { GetCommDataByAlert(img, w.Record.Alert); }},
        IdentityDecodeStep(identity),
        {"GetCommDataByOption", [&w](const RadioImage& img) { GetCommDataByOption(img, w.Record.Options, w.Record.Voice, w.Record.Dtmf); }},
        {"GetCommDataBy5Tone", [&w](const RadioImage& img) { GetCommDataBy5Tone(img, w.Record.FiveTone); }},
        {"GetCommDataBy2Tone", [&w](const RadioImage& img) { GetCommDataBy2Tone(img, w.Record.TwoTone); }},
        {"GetCommDataByDTMF", [&w](const RadioImage& img) { GetCommDataByDTMF(img, w.Record.Dtmf); }},
        {"GetCommDataByDTMFCommuBook", [&w](const RadioImage& img) { GetCommDataByDTMFCommuBook(img, w.Record.Book); }},
    };
    return c;
}

}  // namespace pq
