#pragma once
// The dialog toolkit: what every dialog is built from, so that a dialog mostly lists its
// controls, their language keys and how they show and store its record.
//
// - Texts: each control names its language key (SetTextKey); ApplyDialogTexts sets every
//   caption and the language font at once, and again after a language switch.
// - Controls with the program's key rules: KitLineEdit, KitComboBox, KitCheckBox.
// - Layout helpers: labels right-aligned a given distance left of their control, the
//   OK/Cancel row.
// - KitDialog lists what it shows as (label, shown value) rows for the printed report;
//   ConfigDialog edits a copy of the configuration and stores it on OK as one undo step.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/app_settings.h"
#include "base/prompt.h"
#include "storage/document.h"
#include "ui/kit/window_text.h"

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

namespace pq {

// Language texts as the windows show them.
struct WindowTexts {
    std::function<std::string(int key)> other;  // section "OTHER"
    std::function<std::string(const std::string& section, const std::string& key)> section;
    // Section "OTHER" of a given language (LanguageId 1 or 2), for text that may come from
    // either, such as a pasted header row; unset: only the current language is known.
    std::function<std::string(std::int16_t languageId, int key)> otherIn;
    const AppSettings* settings = nullptr;  // its LanguageId picks the window layer's own texts

    QString T(int key) const { return other ? QString::fromStdString(other(key)) : QString(); }
    QString Section(std::string_view name, std::string_view key) const {
        return section ? QString::fromStdString(section(std::string(name), std::string(key))) : QString();
    }
    QString Option(std::string_view key) const { return Section("OPTION", key); }
    QString Msg(std::string_view key) const { return Section("MSG", key); }
    // One of the window layer's own texts.
    QString Own(const char* english, const char* chinese) const {
        return UiText(settings ? settings->LanguageId : 1, english, chinese);
    }
};

// What a dialog works with. The members outlive every dialog.
struct DialogEnv {
    AppSettings& settings;
    FeatureFlags& flags;
    IUserPrompt& prompt;
    Document& doc;
    WindowTexts texts;
    // Record texts (bytes in the ANSI code page) as shown, and back; toAnsi gives nullopt
    // for a text with a character the code page cannot store in one byte.
    std::function<QString(const std::string& bytes)> fromAnsi;
    std::function<std::optional<std::string>(const QString& text)> toAnsi;

    // The two conversions; without them set, Latin-1 (so that tests need not set them).
    QString FromAnsi(const std::string& bytes) const;
    std::optional<std::string> ToAnsi(const QString& text) const;
};

// ---- Texts ----

// The control's caption is language text `key` of section "OTHER" (or of `section`).
void SetTextKey(QObject* control, int key);
void SetTextKey(QObject* control, std::string_view section, std::string_view key);
// Captions of every control that names a key, the window's own caption and the language font.
void ApplyDialogTexts(QWidget& form, const WindowTexts& texts);

// Object name of a control of a control array: "Combo1(3)".
QString ArrayName(const char* name, int index);

// A new control of type W on `parent`, named `name`, its caption from language key `key`
// (0: none).
template <class W>
W* MakeControl(QWidget* parent, const QString& name, int key = 0) {
    auto* w = new W(parent);
    w->setObjectName(name);
    if (key > 0) SetTextKey(w, key);
    return w;
}

// ---- Controls ----

// A text box: Enter moves to the next control and is swallowed; Ctrl+X/C/V and the other
// clipboard keys are swallowed; characters above 127 are refused; entering it selects its
// whole text; no context menu and no dropping of text.
class KitLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit KitLineEdit(QWidget* parent = nullptr);
    // Which printable characters (32..126) the box takes; all of them when unset.
    void SetAccept(std::function<bool(char16_t)> accept) { accept_ = std::move(accept); }
    // Only these printable characters.
    void AcceptOnly(const QString& characters);
    // After each accepted printable character the focus moves on (one character per box).
    void SetMoveOnAfterCharacter(bool on) { moveOn_ = on; }
    // Let the clipboard keys act (the default swallows them).
    void SetClipboardKeysAllowed(bool on) { clipboardAllowed_ = on; }
    // Ctrl+X, Ctrl+C and Ctrl+V run this (with Qt::Key_X, _C, _V) instead of acting; the other
    // clipboard keys stay swallowed.
    void SetOnClipboardKey(std::function<void(int key)> onKey) { onClipboardKey_ = std::move(onKey); }
    // Typed letters are taken as upper case (before the accepted characters are checked).
    void SetUpperCase(bool on) { upper_ = on; }
    // Enter runs this instead of moving to the next control (an in-place cell editor).
    void SetOnEnter(std::function<void()> onEnter) { onEnter_ = std::move(onEnter); }
    // Off: entering the box keeps the selection it has (an editor a grid opens with the first
    // typed character in it).
    void SetSelectAllOnEntry(bool on) { selectAllOnEntry_ = on; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void inputMethodEvent(QInputMethodEvent* e) override;
    bool event(QEvent* e) override;

private:
    std::function<bool(char16_t)> accept_;
    std::function<void()> onEnter_;
    std::function<void(int)> onClipboardKey_;
    bool moveOn_ = false;
    bool clipboardAllowed_ = false;
    bool upper_ = false;
    bool selectAllOnEntry_ = true;
};

// A drop-down list without typing. A stored value with no entry is shown as the first
// entry, and the list remembers that the entry is not the stored value until the user
// picks one, so a dialog can keep the stored value.
class KitComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit KitComboBox(QWidget* parent = nullptr);
    // Shows entry `index`, or the first entry (none in an empty list) when there is no such
    // entry. Returns whether the entry exists.
    bool ShowIndex(int index);
    // The same for the entry whose text is `text`.
    bool ShowText(const QString& text);
    // True unless the shown entry stands in for a stored value the list lacks.
    bool Settled() const { return settled_; }
    // The position to store: the shown one when settled, else `stored`.
    int IndexOr(int stored) const { return settled_ ? currentIndex() : stored; }
    // Enter runs this instead of moving to the next control (an in-place cell editor).
    void SetOnEnter(std::function<void()> onEnter) { onEnter_ = std::move(onEnter); }

signals:
    // The user chose an entry (not emitted when a dialog shows a value).
    void picked(int index);

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::function<void()> onEnter_;
    bool settled_ = true;
};

// A check box on which Enter moves to the next control.
class KitCheckBox : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// ---- Entering and leaving a box ----

// Runs `action` when `box` loses the focus to another control of its window (not when the
// window itself loses it, nor to a list's popup); `next` is the control that takes it. The
// dialogs check a box's input there, as the original's LostFocus events did.
void OnLeave(QWidget* box, std::function<void(QWidget* next)> action);
// Runs `action` when the user enters `box` (not when its window comes back to the front).
void OnEnter(QWidget* box, std::function<void()> action);
// Esc in `box` runs `action` and goes no further: an in-place cell editor cancels its cell
// instead of letting the dialog close; the next Esc, from the grid, closes it.
void OnEscape(QWidget* box, std::function<void()> action);

// ---- Layout ----

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int Pixels(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

// A label that sits right-aligned beside its control, caption from `key` (0: none).
QLabel* RightLabel(QWidget* parent, int key = 0, const QString& objectName = {});

// A grid of label/control pairs: each label's right edge `gapTwips` left of its control.
class PairGrid {
public:
    PairGrid(QWidget* parent, int gapTwips);
    // The pair at (row, pair column); a null label leaves the label cell empty.
    void Add(int row, int column, QLabel* label, QWidget* control);
    // A control spanning the label and control cells of `column`.
    void AddWide(int row, int column, QWidget* control, int pairColumns = 1);
    QGridLayout* Layout() const { return grid_; }

private:
    QGridLayout* grid_;
};

// ---- Report rows ----

// One thing a dialog shows, as the printed report prints it.
struct ReportRow {
    QString control;              // the value control's name, e.g. "Combo1(3)"
    QString label;                // the caption beside it
    QString value;                // the text it shows; for a check box, empty
    std::optional<bool> checked;  // for a check box
};
using ReportRows = std::vector<ReportRow>;

// The row of `name` in `rows`; nullptr when absent.
const ReportRow* FindRow(const ReportRows& rows, const QString& name);
// The row would point into a list that is gone at the end of the statement.
const ReportRow* FindRow(ReportRows&& rows, const QString& name) = delete;

// ---- Dialogs ----

class KitDialog : public QDialog {
    Q_OBJECT
public:
    // `captionKey`: language key of the window caption (0: the dialog sets its own).
    KitDialog(const DialogEnv& env, QWidget* parent, const char* objectName, int captionKey);

    // What the dialog shows, in report order: every pair registered with AddRow.
    virtual ReportRows Rows() const;

    const DialogEnv& Env() const { return env_; }

    QPushButton* CommandOK = nullptr;
    QPushButton* CommandCancel = nullptr;

protected:
    // Registers a (label, value control) pair for Rows(); the label may be a QLabel, a
    // check box (its own caption) or a group box (its title).
    void AddRow(QWidget* label, QWidget* value);
    // The OK/Cancel row (texts 101, 102); OK runs CommandOK_Click, Cancel rejects.
    QHBoxLayout* OkCancelRow();
    // Applies the texts; call at the end of building the controls.
    void ApplyTexts();
    // Enter moves on from every control, buttons included.
    void keyPressEvent(QKeyEvent* e) override;
    // The first focus goes to the first control that takes input: not to a list with one
    // entry, a tab bar or a box that is only shown.
    void showEvent(QShowEvent* e) override;

    virtual void CommandOK_Click() { accept(); }

    QString T(int key) const { return env_.texts.T(key); }

    const DialogEnv& env_;

private:
    std::vector<std::pair<QWidget*, QWidget*>> rows_;
    bool shownOnce_ = false;
};

// A dialog that edits a copy of the configuration; OK stores the copy through the document
// as one undo step named after the dialog.
class ConfigDialog : public KitDialog {
    Q_OBJECT
public:
    ConfigDialog(const DialogEnv& env, QWidget* parent, const char* objectName, int captionKey);

    const Configuration& Copy() const { return copy_; }

protected:
    Configuration& Copy() { return copy_; }
    // Takes the controls into the copy; false keeps the dialog open (it said why).
    virtual bool StoreControls() = 0;
    // Name of the undo step; the caption key by default.
    virtual StepName UndoStep() const { return {captionKey_, {}}; }
    // What the main window redraws after OK; everything by default.
    virtual ChangeScope Scope() const { return ChangeScope::All(); }
    // Stores the copy (one undo step) and closes; nothing when StoreControls refuses.
    void CommandOK_Click() override;

private:
    Configuration copy_;
    int captionKey_;
};

// The shown value of a control as the report prints it.
QString ShownText(const QWidget* control);

}  // namespace pq
