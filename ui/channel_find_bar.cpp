/*
 * Builds the search bar of the channel window: a find box with previous and next buttons, a filter
 * check box, a status label, a go-to box and a close button, all in one row. The bar only turns
 * user actions into the signals findRequested (with a direction), goToRequested and
 * closeRequested, and leaves the searching to whatever connects to them. An event filter on the
 * two text boxes and the check box gives Return, Escape and the editing keys their meaning inside
 * the bar.
 */
#include "ui/channel_find_bar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

#include "lang/text_keys.h"
#include "ui/kit/dialog_kit.h"
#include "ui/kit/form_texts.h"

namespace pq {

namespace {

QToolButton* Button(QWidget* parent, const char* name, Qt::ArrowType arrow, int toolTipKey) {
    auto* b = MakeControl<QToolButton>(parent, QString::fromLatin1(name));
    if (arrow != Qt::NoArrow) b->setArrowType(arrow);
    // The tool tip is stored as a text key in a property rather than as text; Qt::NoArrow leaves
    // the button free for a text glyph, as with the close button.
    b->setProperty(kToolTipKeyProperty, toolTipKey);
    b->setAutoRaise(true);
    return b;
}

}  // namespace

ChannelFindBar::ChannelFindBar(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ChannelFindBar"));
    auto* findLabel = MakeControl<QLabel>(this, QStringLiteral("FindLabel"), txt::kFindLabel);
    FindText = MakeControl<QLineEdit>(this, QStringLiteral("FindText"));
    FindText->setClearButtonEnabled(true);
    FindText->setMinimumWidth(160);
    findLabel->setBuddy(FindText);
    FindPrevious = Button(this, "FindPrevious", Qt::UpArrow, txt::kMenuFindPrevious);
    FindNext = Button(this, "FindNext", Qt::DownArrow, txt::kMenuFindNext);
    FindFilter = MakeControl<QCheckBox>(this, QStringLiteral("FindFilter"), txt::kFindFilter);
    FindStatus = MakeControl<QLabel>(this, QStringLiteral("FindStatus"));
    auto* goToLabel = MakeControl<QLabel>(this, QStringLiteral("GoToLabel"), txt::kGoToLabel);
    GoToText = MakeControl<QLineEdit>(this, QStringLiteral("GoToText"));
    GoToText->setMaxLength(3);
    // At most three characters are accepted, and the width fits four zero digits plus 16 pixels of
    // frame.
    GoToText->setFixedWidth(GoToText->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
    goToLabel->setBuddy(GoToText);
    FindClose = Button(this, "FindClose", Qt::NoArrow, txt::kFindClose);
    FindClose->setText(QStringLiteral("\u2715"));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(findLabel);
    row->addWidget(FindText, 1);
    row->addWidget(FindPrevious);
    row->addWidget(FindNext);
    row->addWidget(FindFilter);
    row->addWidget(FindStatus, 1);
    row->addSpacing(12);
    row->addWidget(goToLabel);
    row->addWidget(GoToText);
    row->addWidget(FindClose);

    // The argument gives the direction: true searches forward, false searches backward.
    connect(FindPrevious, &QToolButton::clicked, this, [this] { emit findRequested(false); });
    connect(FindNext, &QToolButton::clicked, this, [this] { emit findRequested(true); });
    connect(FindClose, &QToolButton::clicked, this, [this] { emit closeRequested(); });
    for (QWidget* w : {static_cast<QWidget*>(FindText), static_cast<QWidget*>(GoToText), static_cast<QWidget*>(FindFilter)})
        w->installEventFilter(this);
    // Tab from the find box goes to the filter check box and then to the go-to box.
    setTabOrder(FindText, FindFilter);
    setTabOrder(FindFilter, GoToText);
}

void ChannelFindBar::SetStatus(const QString& text, bool problem) {
    FindStatus->setText(text);
    // A problem shows the text in dark red; otherwise the style is cleared back to the default.
    FindStatus->setStyleSheet(problem ? QStringLiteral("color: #b00000;") : QString());
}

bool ChannelFindBar::eventFilter(QObject* watched, QEvent* e) {
    // Accepting the ShortcutOverride delivers the key to the box as an ordinary key press instead
    // of firing the window's shortcut. The check box is left out, so the window's list commands
    // still work while it has focus.
    if (e->type() == QEvent::ShortcutOverride && watched != FindFilter) {
        // The window's list commands (Insert, Ctrl+Delete, Alt+Up/Down) act on the grid's
        // selection; typed in a search box these keys belong to the box.
        auto* k = static_cast<QKeyEvent*>(e);
        const bool altArrow = (k->modifiers() & Qt::AltModifier) && (k->key() == Qt::Key_Up || k->key() == Qt::Key_Down);
        if (k->key() == Qt::Key_Insert || k->key() == Qt::Key_Delete || k->key() == Qt::Key_Backspace || altArrow) {
            e->accept();
            return true;
        }
    }
    if (e->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    // Escape closes the bar from any of the three watched widgets, the check box included.
    if (k->key() == Qt::Key_Escape) {
        emit closeRequested();
        return true;
    }
    // Returning false passes every other key on to the widget as usual.
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return false;
    // Return in the go-to box asks to jump, Return in the find box searches forward and
    // Shift+Return backward, and in the check box Return is not taken.
    if (watched == GoToText) emit goToRequested();
    else if (watched == FindText) emit findRequested(!(k->modifiers() & Qt::ShiftModifier));
    else return false;
    return true;
}

}  // namespace pq
