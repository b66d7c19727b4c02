/*
 * Implements the dialog toolkit declared in the header: language captions applied from per-control
 * properties, Latin-1 fallbacks for the record-text conversions, text boxes and lists with the
 * program's key rules, focus and Esc hooks installed as event filters, and the grid and OK/Cancel
 * layout helpers. KitDialog keeps the (label, value) pairs registered with AddRow and turns them
 * into report rows on demand. It also picks the first control that takes input when it is first
 * shown. ConfigDialog's OK runs StoreControls and, only when that succeeds, writes the whole
 * edited copy back through the document as one undo step.
 */
#include "ui/kit/dialog_kit.h"
#include "lang/text_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

#include "ui/kit/form_texts.h"

namespace pq {

namespace {

// Dynamic properties that SetTextKey sets and ApplyDialogTexts reads back; a control without
// kSectionProperty is left to ApplyFormTexts.
constexpr const char* kSectionProperty = "textSection";
constexpr const char* kSectionKeyProperty = "textSectionKey";

bool IsEnter(const QKeyEvent* e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

// The clipboard keys of a text box: Ctrl+X/C/V and their Insert/Delete forms.
bool IsClipboardKey(const QKeyEvent* e) {
    // Ctrl+Insert copies, Shift+Insert pastes and Shift+Delete cuts; Ctrl+Delete is not counted.
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    switch (e->key()) {
        case Qt::Key_X:
        case Qt::Key_C:
        case Qt::Key_V: return ctrl;
        case Qt::Key_Insert: return ctrl || shift;
        case Qt::Key_Delete: return shift;
        default: return false;
    }
}

// Drops mnemonic markers but keeps escaped ampersands: "Save && &Exit" becomes "Save \x01 &Exit",
// then "Save \x01 Exit", then "Save & Exit".
QString WithoutMnemonic(QString s) {
    s.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    s.remove(QLatin1Char('&'));
    s.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return s;
}

// The caption Rows() reports for a label widget; any other widget type, or null, gives an empty
// string.
QString CaptionOf(const QWidget* w) {
    if (!w) return {};
    if (auto* l = qobject_cast<const QLabel*>(w)) return WithoutMnemonic(l->text());
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return WithoutMnemonic(b->text());
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return WithoutMnemonic(g->title());
    return {};
}

}  // namespace

QString DialogEnv::FromAnsi(const std::string& bytes) const {
    // Without a converter each byte becomes the character of the same code, 0..255.
    return fromAnsi ? fromAnsi(bytes) : QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::optional<std::string> DialogEnv::ToAnsi(const QString& text) const {
    if (toAnsi) return toAnsi(text);
    // Example: "é" (U+00E9) passes and becomes one byte; "€" (U+20AC) makes the whole text
    // unstorable.
    for (QChar c : text)
        if (c.unicode() > 0xFF) return std::nullopt;
    return text.toLatin1().toStdString();
}

// ---- Texts ----

void SetTextKey(QObject* control, int key) { control->setProperty(kTagProperty, key); }

void SetTextKey(QObject* control, std::string_view section, std::string_view key) {
    control->setProperty(kSectionProperty, QString::fromUtf8(section.data(), static_cast<qsizetype>(section.size())));
    control->setProperty(kSectionKeyProperty, QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
}

void ApplyDialogTexts(QWidget& form, const WindowTexts& texts) {
    // Keys of section "OTHER" are applied first, with empty texts when no lookup is set; the loop
    // below then sets the captions of controls that name a section.
    ApplyFormTexts(form, texts.other ? texts.other : [](int) { return std::string(); });
    for (QWidget* w : form.findChildren<QWidget*>()) {
        const QString section = w->property(kSectionProperty).toString();
        if (section.isEmpty()) continue;
        const QString text = texts.Section(section.toStdString(), w->property(kSectionKeyProperty).toString().toStdString());
        if (auto* l = qobject_cast<QLabel*>(w)) l->setText(text);
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) b->setText(text);
        else if (auto* g = qobject_cast<QGroupBox*>(w)) g->setTitle(text);
    }
}

// ArrayName("Combo1", 3) gives "Combo1(3)".
QString ArrayName(const char* name, int index) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(index); }

// ---- KitLineEdit ----

KitLineEdit::KitLineEdit(QWidget* parent) : QLineEdit(parent) {
    // With the clipboard keys swallowed by default, these three settings close the other ways text
    // can be pasted or dragged in.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    setDragEnabled(false);
}

void KitLineEdit::AcceptOnly(const QString& characters) {
    // The lambda holds its own copy of `characters`.
    accept_ = [characters](char16_t c) { return characters.contains(QChar(c)); };
}

bool KitLineEdit::event(QEvent* e) {
    // The box's own handling of these keys comes before the window's shortcuts.
    if (e->type() == QEvent::ShortcutOverride) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Accepting the override makes Qt deliver these keys to keyPressEvent as ordinary key
        // presses instead of firing a window shortcut.
        if (IsClipboardKey(k) || IsEnter(k)) {
            e->accept();
            return true;
        }
    }
    return QLineEdit::event(e);
}

void KitLineEdit::keyPressEvent(QKeyEvent* e) {
    if (IsClipboardKey(e) && !clipboardAllowed_) {
        // Only the Ctrl letters reach the callback; Ctrl/Shift+Insert and Shift+Delete are dropped
        // silently.
        const bool ctrlLetter = e->key() == Qt::Key_X || e->key() == Qt::Key_C || e->key() == Qt::Key_V;
        if (ctrlLetter && onClipboardKey_) onClipboardKey_(e->key());
        return;
    }
    if (IsEnter(e)) {
        if (onEnter_) onEnter_();
        else focusNextPrevChild(true);
        return;
    }
    if (upper_ && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && e->text() != e->text().toUpper()) {
        // The upper-cased copy is sent back through this method, so the checks below see "A"
        // rather than "a". The recursion ends because the new text already equals its upper case.
        QKeyEvent upper(e->type(), e->key(), e->modifiers(), e->text().toUpper(), e->isAutoRepeat(),
                        static_cast<quint16>(e->count()));
        keyPressEvent(&upper);
        e->setAccepted(upper.isAccepted());
        return;
    }
    const QString s = e->text();
    // Keys with empty text (arrows) or with Ctrl or Alt skip the character checks and go straight
    // to the base at the end.
    if (!s.isEmpty() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        bool printable = false;
        for (QChar c : s) {
            const char16_t u = c.unicode();
            // A single character above 127 drops the whole key. Control characters below 32, and
            // 127, pass without counting as printable, so they never trigger move-on.
            if (u > 127) return;
            if (u >= 32 && u <= 126) {
                if (accept_ && !accept_(u)) return;
                printable = true;
            }
        }
        QLineEdit::keyPressEvent(e);
        // The move runs after the base has inserted the character.
        if (printable && moveOn_) focusNextPrevChild(true);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void KitLineEdit::inputMethodEvent(QInputMethodEvent* e) {
    // Composed input (an input method) is never a character of one byte below 128.
    for (QChar c : e->commitString())
        if (c.unicode() > 127 || (accept_ && c.unicode() >= 32 && !accept_(c.unicode()))) {
            // An empty event commits nothing, so the refused composition never reaches the text.
            QInputMethodEvent none;
            QLineEdit::inputMethodEvent(&none);
            return;
        }
    QLineEdit::inputMethodEvent(e);
}

void KitLineEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (!selectAllOnEntry_) return;
    // After the mouse press that may have brought the focus has placed the cursor.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus()) selectAll();
    });
}

// ---- KitComboBox ----

KitComboBox::KitComboBox(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    // activated fires only on a user choice, never on setCurrentIndex, so only the user or a
    // successful ShowIndex settles the list.
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        settled_ = true;
        emit picked(index);
    });
}

bool KitComboBox::ShowIndex(int index) {
    // Example: with 3 entries, ShowIndex(5) shows entry 0, returns false and leaves IndexOr(5) at
    // 5 until the user picks. An empty list shows -1.
    const bool found = index >= 0 && index < count();
    setCurrentIndex(found ? index : (count() > 0 ? 0 : -1));
    settled_ = found;
    return found;
}

// findText gives -1 for an unknown text, which takes the not-found path of ShowIndex.
bool KitComboBox::ShowText(const QString& text) { return ShowIndex(findText(text, Qt::MatchExactly)); }

void KitComboBox::keyPressEvent(QKeyEvent* e) {
    if (IsEnter(e)) {
        if (onEnter_) onEnter_();
        else focusNextPrevChild(true);
        return;
    }
    QComboBox::keyPressEvent(e);
}

void KitCheckBox::keyPressEvent(QKeyEvent* e) {
    if (IsEnter(e)) {
        focusNextPrevChild(true);
        return;
    }
    QCheckBox::keyPressEvent(e);
}

// ---- Entering and leaving a box ----

namespace {

// Focus changes the user made inside the window: not a window switch, not a list's popup.
class FocusFilter : public QObject {
public:
    // Parented to the box, so the filter is deleted with it; type_ selects FocusIn or FocusOut
    // handling.
    FocusFilter(QWidget* box, QEvent::Type type, std::function<void(QWidget*)> action)
        : QObject(box), type_(type), action_(std::move(action)) {}

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != type_) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        // Every path returns false, so the box still receives its own focus event.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        auto* box = static_cast<QWidget*>(watched);
        if (type_ == QEvent::FocusIn) {
            action_(box);
            return false;
        }
        // By now the application's focus is on the control that takes it.
        QWidget* next = QApplication::focusWidget();
        // No action when the focus went nowhere, back to the box, or to another window.
        if (next && next != box && next->window() == box->window()) action_(next);
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void(QWidget*)> action_;
};

}  // namespace

void OnLeave(QWidget* box, std::function<void(QWidget* next)> action) {
    box->installEventFilter(new FocusFilter(box, QEvent::FocusOut, std::move(action)));
}

void OnEnter(QWidget* box, std::function<void()> action) {
    // Adapts the action to FocusFilter's signature and ignores the widget argument.
    box->installEventFilter(new FocusFilter(box, QEvent::FocusIn, [action = std::move(action)](QWidget*) { action(); }));
}

namespace {

class EscapeFilter : public QObject {
public:
    EscapeFilter(QObject* box, std::function<void()> action) : QObject(box), action_(std::move(action)) {}

    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::ShortcutOverride && e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        // Only plain Esc counts; Shift+Esc and similar keys pass through untouched.
        if (k->key() != Qt::Key_Escape || k->modifiers() != Qt::NoModifier) return false;
        // Taken before any shortcut of the window sees it.
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        // Consuming the press keeps it from propagating to the dialog, which would otherwise
        // reject.
        action_();
        return true;
    }

private:
    std::function<void()> action_;
};

}  // namespace

void OnEscape(QWidget* box, std::function<void()> action) { box->installEventFilter(new EscapeFilter(box, std::move(action))); }

// ---- Layout ----

QLabel* RightLabel(QWidget* parent, int key, const QString& objectName) {
    auto* l = new QLabel(parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (key > 0) SetTextKey(l, key);
    if (!objectName.isEmpty()) l->setObjectName(objectName);
    return l;
}

PairGrid::PairGrid(QWidget* parent, int gapTwips) : grid_(new QGridLayout) {
    // The layout is not bound to a widget here; the caller installs Layout().
    Q_UNUSED(parent);
    // Rounds twips to the nearest pixel, with at least 2: 120 twips give (120+7)/15 = 8.
    grid_->setHorizontalSpacing(std::max(Pixels(gapTwips), 2));
}

void PairGrid::Add(int row, int column, QLabel* label, QWidget* control) {
    // Pair column c occupies grid columns 2c and 2c+1; column 1 puts the label in 2 and the
    // control in 3.
    if (label) grid_->addWidget(label, row, 2 * column);
    if (control) grid_->addWidget(control, row, 2 * column + 1);
}

void PairGrid::AddWide(int row, int column, QWidget* control, int pairColumns) {
    grid_->addWidget(control, row, 2 * column, 1, 2 * pairColumns);
}

// ---- Report rows ----

const ReportRow* FindRow(const ReportRows& rows, const QString& name) {
    // A linear search that returns the first row with a matching control name.
    for (const ReportRow& r : rows)
        if (r.control == name) return &r;
    return nullptr;
}

QString ShownText(const QWidget* control) {
    // Check boxes match none of these types and give an empty string; Rows() reports them through
    // `checked`.
    if (auto* c = qobject_cast<const QComboBox*>(control)) return c->currentText();
    if (auto* e = qobject_cast<const QLineEdit*>(control)) return e->text();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(control)) return p->toPlainText();
    if (auto* l = qobject_cast<const QLabel*>(control)) return l->text();
    return {};
}

// ---- KitDialog ----

KitDialog::KitDialog(const DialogEnv& env, QWidget* parent, const char* objectName, int captionKey)
    : QDialog(parent), env_(env) {
    setObjectName(QString::fromLatin1(objectName));
    if (captionKey > 0) SetTextKey(this, captionKey);
    setModal(true);
}

ReportRows KitDialog::Rows() const {
    ReportRows out;
    // Rows come out in the order AddRow registered them.
    for (auto [label, value] : rows_) {
        ReportRow r;
        r.control = value->objectName();
        r.label = CaptionOf(label);
        if (auto* check = qobject_cast<const QCheckBox*>(value)) r.checked = check->isChecked();
        else r.value = ShownText(value);
        out.push_back(std::move(r));
    }
    return out;
}

void KitDialog::AddRow(QWidget* label, QWidget* value) { rows_.emplace_back(label, value); }

QHBoxLayout* KitDialog::OkCancelRow() {
    CommandOK = MakeControl<QPushButton>(this, QStringLiteral("CommandOK"), txt::kOk);
    CommandCancel = MakeControl<QPushButton>(this, QStringLiteral("CommandCancel"), txt::kCancel);
    // OK goes through the virtual CommandOK_Click so a subclass can validate before accepting;
    // Cancel rejects directly.
    connect(CommandOK, &QPushButton::clicked, this, [this] { CommandOK_Click(); });
    connect(CommandCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(CommandOK);
    row->addWidget(CommandCancel);
    return row;
}

void KitDialog::ApplyTexts() { ApplyDialogTexts(*this, env_.texts); }

namespace {

// A control counts only if it can currently be reached with Tab.
bool TakesFocus(const QWidget* w) { return w->isEnabled() && w->isVisible() && (w->focusPolicy() & Qt::TabFocus); }

bool TakesInput(const QWidget* w) {
    while (w->focusProxy()) w = w->focusProxy();  // a tab widget hands the focus to its bar
    // A list with zero or one entries offers no choice. Buttons, check boxes and other widgets
    // count as taking input.
    if (auto* c = qobject_cast<const QComboBox*>(w)) return c->count() > 1;
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return !e->isReadOnly();
    if (auto* p = qobject_cast<const QPlainTextEdit*>(w)) return !p->isReadOnly();
    return !qobject_cast<const QTabBar*>(w);
}

}  // namespace

void KitDialog::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Runs only on the first show, so reopening the dialog keeps the user's focus.
    if (shownOnce_) return;
    shownOnce_ = true;
    QWidget* first = focusWidget();
    if (!first)
        for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
            if (isAncestorOf(w) && TakesFocus(w)) {
                first = w;
                break;
            }
    if (!first || TakesInput(first)) return;
    // Wraps around the chain once from `first`; if no control takes input, the focus stays where
    // it was.
    for (QWidget* w = first->nextInFocusChain(); w && w != first; w = w->nextInFocusChain())
        if (isAncestorOf(w) && TakesFocus(w) && TakesInput(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
}

void KitDialog::keyPressEvent(QKeyEvent* e) {
    if (IsEnter(e)) {
        // Enter never reaches QDialog, which would otherwise press the default button.
        focusNextPrevChild(true);
        return;
    }
    QDialog::keyPressEvent(e);
}

// ---- ConfigDialog ----

ConfigDialog::ConfigDialog(const DialogEnv& env, QWidget* parent, const char* objectName, int captionKey)
    : KitDialog(env, parent, objectName, captionKey), copy_(env.doc.Working()), captionKey_(captionKey) {}

void ConfigDialog::CommandOK_Click() {
    // On refusal the copy may already hold some stored values; the document is left unchanged.
    if (!StoreControls()) return;
    // The whole edited copy replaces the working configuration inside one Edit call, so a single
    // undo restores it.
    env_.doc.Edit(UndoStep(), Scope(), [this](Configuration& c) { c = copy_; });
    accept();
}

}  // namespace pq
