#include "ui/channel_grid_view.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace pq {

namespace {
constexpr int kLastDraggableRow = 199;  // the VFO row below has no height
}  // namespace

ChannelGridView::ChannelGridView(QWidget* parent) : QTableView(parent) {}

QList<int> ChannelGridView::SelectedRows() const {
    QList<int> rows;
    if (!selectionModel()) return rows;
    for (const QModelIndex& i : selectionModel()->selectedIndexes())
        if (i.row() + 1 <= kLastDraggableRow) rows << i.row() + 1;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void ChannelGridView::mousePressEvent(QMouseEvent* e) {
    // A selected row is grabbed by its number, the row's handle; the other cells keep the
    // grid's own selecting by dragging.
    const QModelIndex index = indexAt(e->position().toPoint());
    pressed_ = false;
    if (e->button() == Qt::LeftButton && e->modifiers() == Qt::NoModifier && index.isValid() && index.column() == 0 &&
        index.row() + 1 <= kLastDraggableRow) {
        const QList<int> rows = SelectedRows();
        if (rows.contains(index.row() + 1)) {
            pressed_ = true;
            pressPos_ = e->position().toPoint();
            rows_ = rows;
            grabbed_ = static_cast<int>(rows.indexOf(index.row() + 1));
            setFocus(Qt::MouseFocusReason);
            e->accept();
            return;
        }
    }
    QTableView::mousePressEvent(e);
}

void ChannelGridView::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    if (pressed_ && !dragging_ && (e->buttons() & Qt::LeftButton) &&
        (pos - pressPos_).manhattanLength() >= QApplication::startDragDistance()) {
        dragging_ = true;
        viewport()->setCursor(Qt::DragMoveCursor);
    }
    if (dragging_) Track(pos);
    if (pressed_) return;
    QTableView::mouseMoveEvent(e);
}

void ChannelGridView::mouseReleaseEvent(QMouseEvent* e) {
    if (dragging_) {
        Track(e->position().toPoint());
        const QList<int> rows = rows_;
        const int to = target_;
        EndDrag();
        // Rows with gaps close up even where they start; a drop that changes nothing makes no step.
        if (!rows.isEmpty()) emit rowsDropped(rows, to);
        return;
    }
    if (pressed_) {
        // A click on the number of a selected row without moving: that cell alone, as any click.
        pressed_ = false;
        const QModelIndex index = indexAt(e->position().toPoint());
        if (index.isValid()) selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        return;
    }
    QTableView::mouseReleaseEvent(e);
}

void ChannelGridView::keyPressEvent(QKeyEvent* e) {
    if (dragging_ && e->key() == Qt::Key_Escape) {
        EndDrag();
        return;
    }
    QTableView::keyPressEvent(e);
}

int ChannelGridView::RowAt(int y) const {
    int row = rowAt(y);
    if (row < 0) row = y < 0 ? rowAt(0) : rowAt(viewport()->height() - 1);
    if (row < 0) row = model() ? model()->rowCount() - 1 : 0;
    return std::min(row + 1, kLastDraggableRow);
}

void ChannelGridView::Track(const QPoint& pos) {
    // Near the top or bottom edge the grid scrolls, so that a drop can reach any row.
    const int edge = std::max(8, verticalHeader()->defaultSectionSize());
    if (pos.y() < edge) verticalScrollBar()->setValue(verticalScrollBar()->value() - 1);
    else if (pos.y() > viewport()->height() - edge) verticalScrollBar()->setValue(verticalScrollBar()->value() + 1);
    const int n = static_cast<int>(rows_.size());
    target_ = std::clamp(RowAt(pos.y()) - grabbed_, 1, std::max(1, kLastDraggableRow - n + 1));
    viewport()->update();
}

void ChannelGridView::EndDrag() {
    dragging_ = pressed_ = false;
    rows_.clear();
    target_ = 0;
    viewport()->unsetCursor();
    viewport()->update();
}

void ChannelGridView::paintEvent(QPaintEvent* e) {
    QTableView::paintEvent(e);
    if (!dragging_ || target_ < 1) return;
    // A frame round the rows the dragged channels will take.
    int top = -1, bottom = -1;
    for (int row = target_ - 1; row < target_ - 1 + rows_.size(); ++row) {
        if (isRowHidden(row)) continue;
        const int y = rowViewportPosition(row);
        if (top < 0) top = y;
        bottom = y + rowHeight(row);
    }
    if (top < 0) return;
    QPainter p(viewport());
    p.setPen(QPen(palette().color(QPalette::Highlight), 2));
    p.drawRect(QRect(1, top + 1, viewport()->width() - 2, bottom - top - 2));
}

}  // namespace pq
