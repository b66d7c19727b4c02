#pragma once
// The session's built-in messages, in both languages (LanguageId 1 English, 2 Chinese).
#include <string>

namespace pq {

enum class SessionText { ReadQuestion, WriteQuestion, WrongModel, WrongBand, RadioKilled, RadioStunned };

std::string BuiltInSessionText(SessionText text, int languageId);

}  // namespace pq
