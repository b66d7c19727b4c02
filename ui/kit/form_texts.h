#pragma once
// Applying language texts to a window built with its keys.
//
// Keys are kept on the objects themselves:
//  - the window and every control: dynamic property "tag" holds its caption key;
//  - menu items (QAction in menus): designed with the key as their text; the first
//    application moves it into the action's "tag" property, later ones find it there;
//  - tooltips: designed with the key as the tooltip text (or in property "toolTipKey");
//    the first application moves it into "toolTipKey", so tooltips follow a language
//    change as captions do;
//  - tab strips: a tab's caption key is its tabData; its tooltip key is its tooltip, kept
//    afterwards in the tab bar's "tabToolTipKeys" property.
// Anything that does not hold a usable key is left as designed.
#include <QWidget>

#include <functional>
#include <string>

#include "lang/language_text.h"

namespace pq {

inline constexpr const char* kTagProperty = "tag";
inline constexpr const char* kToolTipKeyProperty = "toolTipKey";

// The language's font: key 20 may list several families (comma separated; the first one
// installed is used), key 21 is the size in points. Missing parts leave `font` as it is.
QFont LanguageFont(QFont font, const QString& families, const QString& pointSize);

// Caption, language font (keys 20 and 21) and the texts of every control, in the
// window's control order.
void ApplyFormTexts(QWidget& form, const LanguageTexts& texts);
// The same with any lookup of "OTHER" texts by key (UTF-8).
void ApplyFormTexts(QWidget& form, const std::function<std::string(int)>& text);
// CommandOK := text 101, CommandCancel := text 102 (buttons found by object name).
void SetOkCancelCaptions(QWidget& form, const LanguageTexts& texts);
// CommandClose and CommandHelp := the built-in "&Close" and "&Help" of the language.
void SetCloseHelpCaptions(QWidget& form, const LanguageTexts& texts);

}  // namespace pq
