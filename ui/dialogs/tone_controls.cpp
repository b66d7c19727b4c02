#include "ui/dialogs/tone_controls.h"

#include <QApplication>
#include <QFocusEvent>

namespace pq {

namespace {

class LeaveFilter : public QObject {
public:
    LeaveFilter(QWidget* box, std::function<void(QWidget*)> action) : QObject(box), action_(std::move(action)) {}

    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::FocusOut) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return false;
        // By now the application's focus is on the control that takes it.
        QWidget* next = QApplication::focusWidget();
        auto* box = static_cast<QWidget*>(watched);
        if (next && next != box && next->window() == box->window()) action_(next);
        return false;
    }

private:
    std::function<void(QWidget*)> action_;
};

}  // namespace

void OnLeave(QWidget* box, std::function<void(QWidget* next)> action) {
    box->installEventFilter(new LeaveFilter(box, std::move(action)));
}

void PlaceOverCell(QTableWidget* table, int row, int column, QWidget* editor) {
    editor->setGeometry(table->visualRect(table->model()->index(row, column)));
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
}

QTableWidgetItem* GridItem(const QString& text, const QColor& color) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (color.isValid()) item->setForeground(color);
    return item;
}

QString CellText(const QTableWidget* table, int row, int column) {
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

void SetCellText(QTableWidget* table, int row, int column, const QString& text) {
    if (QTableWidgetItem* item = table->item(row, column)) item->setText(text);
    else table->setItem(row, column, GridItem(text));
}

}  // namespace pq
