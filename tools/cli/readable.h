#pragma once
// The configuration as the program's windows show it: every channel as its channel dialog
// shows it, the FM list, and every settings record as (label, shown value) of its dialog,
// read from those dialogs built hidden, as the printed report reads them. Labelled in the
// language of the texts given: the user's for `show`, English for the JSON form (FormatVersion
// 2), whose names must not change with the language. Needs a QApplication.
#include "base/app_settings.h"
#include "base/prompt.h"
#include "fields.h"
#include "lang/language_text.h"
#include "storage/config.h"

namespace pq::cli {

inline constexpr int kReadableFormatVersion = 2;

// Records are named by their stable English names ("Options", "Dtmf", ...) for JSON and
// diff, or by their dialogs' captions for the text a person reads.
enum class RecordNames { Stable, Captions };

Field ReadableFields(const ConfigDocument& data, AppSettings& settings, const LanguageTexts& texts, IUserPrompt& prompt,
                     RecordNames names = RecordNames::Stable);

}  // namespace pq::cli
