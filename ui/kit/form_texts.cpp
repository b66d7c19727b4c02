/*
 * Puts language texts on a Qt window whose objects carry numeric text keys. ApplyFormTexts wraps a
 * key lookup, sets the window title from the "tag" property and builds one font from the
 * language's font keys. It then walks every descendant widget and hands each to the routine for
 * its type: labels, menu bars and menus (through one recursive action walk that shares a visited
 * set), tab bars, toolbars, and the rest. Keys first found in a caption or tooltip are moved into
 * properties, so a later call, after the texts were replaced, still finds them. The OK/Cancel and
 * Close/Help setters work apart from this walk, on buttons found by object name.
 */
#include "ui/kit/form_texts.h"
#include "lang/text_keys.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>

#include <functional>
#include <optional>

namespace pq {

namespace {

// A key that must be a whole number ("1002", " 21 ").
std::optional<int> WholeNumber(const QVariant& v) {
    // QString::toInt fails on anything but an optional sign and digits, so "1002" gives 1002 while
    // "Open", "12a" and "" give nullopt.
    bool ok = false;
    int n = v.toString().trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// The number a text starts with ("1101abc" -> 1101, "" -> 0): controls whose key is
// only used when it is above 0.
int LeadingNumber(const QString& s) {
    QString t = s.trimmed();
    int i = 0;
    bool neg = false;
    // A sign is taken once: "-12x" gives -12, and a lone "+" or "-" gives 0.
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) neg = t[i++] == '-';
    long long n = 0;
    // Digits stop being added once the value reaches a million, so at most seven are read and the
    // result always fits an int: "123456789" gives 1234567.
    for (; i < t.size() && t[i].isDigit() && n < 1000000; ++i) n = n * 10 + t[i].digitValue();
    return static_cast<int>(neg ? -n : n);
}

using KeyText = std::function<QString(int)>;

QString BuiltInQ(const LanguageTexts& texts, BuiltInText id) {
    std::string_view t = texts.BuiltIn(id);
    // The view need not end in a zero byte, so its length is passed explicitly.
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

// Tooltip key of an object: the remembered one, else a tooltip that is still a key.
std::optional<int> ToolTipKey(QObject& o, const QString& toolTip) {
    // A positive remembered key wins, so a tooltip already replaced by language text is never read
    // as a key.
    if (auto k = WholeNumber(o.property(kToolTipKeyProperty)); k && *k > 0) return k;
    int n = LeadingNumber(toolTip);
    if (n <= 0) return std::nullopt;
    // Remembered here because the tooltip is about to be overwritten: "1205" stores 1205, while
    // "Save" gives 0 and the tooltip is left alone.
    o.setProperty(kToolTipKeyProperty, n);
    return n;
}

void ApplyMenuAction(QAction& a, const KeyText& text, QSet<QAction*>& done) {
    // An action can be reached twice, from its menu bar and again from the QMenu widget among the
    // window's children; the set gives each action its text once and ends the walk on menus that
    // contain each other.
    if (done.contains(&a)) return;
    done.insert(&a);
    if (!a.isSeparator()) {
        // A tag property wins; otherwise a caption that is a whole number is the key and moves
        // into the tag, where the next call finds it after the caption became language text.
        if (auto tag = WholeNumber(a.property(kTagProperty))) {
            a.setText(text(*tag));
        } else if (auto caption = WholeNumber(a.text())) {
            a.setProperty(kTagProperty, *caption);
            a.setText(text(*caption));
        }
    }
    if (QMenu* sub = a.menu())
        for (QAction* child : sub->actions()) ApplyMenuAction(*child, text, done);
}

void ApplyTabBar(QTabBar& bar, const KeyText& text) {
    // Tooltip keys are kept by tab position in one list property on the bar, padded with empty
    // entries so every index below count() exists.
    QVariantList tipKeys = bar.property("tabToolTipKeys").toList();
    while (tipKeys.size() < bar.count()) tipKeys.append(QVariant());
    for (int i = 0; i < bar.count(); ++i) {
        // A tab without a whole-number tabData keeps its caption.
        if (auto tag = WholeNumber(bar.tabData(i))) bar.setTabText(i, text(*tag));
        std::optional<int> tip = WholeNumber(tipKeys[i]);
        if (!tip) {
            // On the first call a tooltip that is still a whole number becomes the remembered key
            // for that position.
            tip = WholeNumber(bar.tabToolTip(i));
            if (tip) tipKeys[i] = *tip;
        }
        if (tip) bar.setTabToolTip(i, text(*tip));
    }
    bar.setProperty("tabToolTipKeys", tipKeys);
}

void ApplyToolBar(QToolBar& bar, const KeyText& text) {
    for (QAction* a : bar.actions()) {
        if (a->isSeparator()) continue;
        if (auto key = ToolTipKey(*a, a->toolTip())) a->setToolTip(text(*key));
    }
}

void ApplyOtherControl(QWidget& w, const KeyText& text) {
    // The tag goes through LeadingNumber: "1101abc" gives key 1101, while 0, an empty or a
    // non-numeric tag changes no caption.
    int tag = LeadingNumber(w.property(kTagProperty).toString());
    if (tag > 0) {
        // Only buttons and group boxes take a caption; any other widget gets only its tooltip.
        if (auto* b = qobject_cast<QAbstractButton*>(&w)) b->setText(text(tag));
        else if (auto* g = qobject_cast<QGroupBox*>(&w)) g->setTitle(text(tag));
    }
    if (auto key = ToolTipKey(w, w.toolTip())) w.setToolTip(text(*key));
}

}  // namespace

QFont LanguageFont(QFont font, const QString& families, const QString& pointSize) {
    QStringList names;
    // Names are split on commas, trimmed and blank ones dropped: "A, ,B" gives A and B; with none
    // left the families stay as they were.
    for (const QString& f : families.split(',', Qt::SkipEmptyParts))
        if (!f.trimmed().isEmpty()) names << f.trimmed();
    if (!names.isEmpty()) font.setFamilies(names);
    // The size must be a whole number above 0; "0", "10.5" or "" keep the font's size.
    if (auto size = WholeNumber(pointSize); size && *size > 0) font.setPointSize(*size);
    return font;
}

void ApplyFormTexts(QWidget& form, const std::function<std::string(int)>& lookup) {
    // The lambda holds a reference to lookup, so it is used only within this call.
    const KeyText text = [&lookup](int key) { return QString::fromStdString(lookup(key)); };
    if (auto tag = WholeNumber(form.property(kTagProperty))) form.setWindowTitle(text(*tag));

    // Computed once, set on the window here and on each descendant in the loop.
    const QFont font = LanguageFont(form.font(), text(txt::kFontName), text(txt::kFontSize));
    form.setFont(font);

    QSet<QAction*> menuActions;
    // findChildren is recursive, so nested widgets are visited too.
    for (QWidget* w : form.findChildren<QWidget*>()) {
        w->setFont(font);
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (auto tag = WholeNumber(label->property(kTagProperty))) label->setText(text(*tag));
        } else if (auto* bar = qobject_cast<QMenuBar*>(w)) {
            for (QAction* a : bar->actions()) ApplyMenuAction(*a, text, menuActions);
        } else if (auto* menu = qobject_cast<QMenu*>(w)) {
            // A menu goes through its menuAction, so one reached both here and from a menu bar or
            // parent menu is done once via the shared set.
            ApplyMenuAction(*menu->menuAction(), text, menuActions);
        } else if (auto* tabs = qobject_cast<QTabBar*>(w)) {
            ApplyTabBar(*tabs, text);
        } else if (auto* tools = qobject_cast<QToolBar*>(w)) {
            ApplyToolBar(*tools, text);
        } else if (qobject_cast<QToolButton*>(w) && qobject_cast<QToolBar*>(w->parentWidget())) {
            // A toolbar's own button: its action carries the texts.
        } else {
            // Every widget not caught above, containers included, comes here; one without a
            // positive tag or tooltip key is left unchanged.
            ApplyOtherControl(*w, text);
        }
    }
}

void ApplyFormTexts(QWidget& form, const LanguageTexts& texts) {
    ApplyFormTexts(form, [&texts](int key) { return texts.LanguageText(key); });
}

void SetOkCancelCaptions(QWidget& form, const LanguageTexts& texts) {
    auto text = [&texts](int key) { return QString::fromStdString(texts.LanguageText(key)); };
    // findChild searches all descendants; a missing button is skipped.
    if (auto* ok = form.findChild<QAbstractButton*>("CommandOK")) ok->setText(text(txt::kOk));
    if (auto* cancel = form.findChild<QAbstractButton*>("CommandCancel")) cancel->setText(text(txt::kCancel));
}

void SetCloseHelpCaptions(QWidget& form, const LanguageTexts& texts) {
    if (auto* close = form.findChild<QAbstractButton*>("CommandClose"))
        close->setText(BuiltInQ(texts, BuiltInText::Close));
    if (auto* help = form.findChild<QAbstractButton*>("CommandHelp"))
        help->setText(BuiltInQ(texts, BuiltInText::Help));
}

}  // namespace pq
