#pragma once
// The few texts the window layer adds itself, in both languages.
#include <QString>

namespace pq {

// One of this layer's own texts, picked by language id (2 = Chinese).
inline QString UiText(int languageId, const char* english, const char* chinese) {
    return QString::fromUtf8(languageId == 2 ? chinese : english);
}

}  // namespace pq
