#pragma once
// Texts of the window layer: a lookup by language key, and the few texts this layer adds
// itself in both languages.
#include <QString>
#include <functional>

namespace pq {

// Text of a key of the current language file ("OTHER" section).
using LangTextFn = std::function<QString(int key)>;

// One of this layer's own texts, picked by language id (2 = Chinese).
inline QString UiText(int languageId, const char* english, const char* chinese) {
    return QString::fromUtf8(languageId == 2 ? chinese : english);
}

}  // namespace pq
