#pragma once
// Qt's own texts (the buttons of message boxes, file and print dialogs, the context menus of
// text boxes) in the program's language.

namespace pq {

// Installs Qt's translations for `languageId` (2 Chinese) and drops those of an earlier
// language; English needs none. Missing translation files leave Qt's English.
void UseQtTranslations(int languageId);

}  // namespace pq
