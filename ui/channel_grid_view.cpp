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
        if (i.row() + 1 <= kLastDraggableRow && !rows.contains(i.row() + 1)) rows << i.row() + 1;
    std::sort(rows.begin(), rows.end());
    return rows;
}

void ChannelGridView::mousePressEvent(QMouseEvent* e) {
    // The press goes on as usual: on a selected cell it keeps the selection, and a double
    // click still opens the channel.
    const QModelIndex index = indexAt(e->position().toPoint());
    pressed_ = e->button() == Qt::LeftButton && e->modifiers() == Qt::NoModifier && index.isValid() &&
               selectionModel()->isSelected(index) && index.row() + 1 <= kLastDraggableRow;
    if (pressed_) {
        pressPos_ = e->position().toPoint();
        rows_ = SelectedRows();
        grabbed_ = std::max<int>(0, rows_.indexOf(index.row() + 1));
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
    if (dragging_) {
        Track(pos);
        return;
    }
    QTableView::mouseMoveEvent(e);
}

void ChannelGridView::mouseReleaseEvent(QMouseEvent* e) {
    if (dragging_) {
        Track(e->position().toPoint());
        const QList<int> rows = rows_;
        const int to = target_;
        EndDrag();
        if (!rows.isEmpty() && to != rows.first()) emit rowsDropped(rows, to);
        return;
    }
    pressed_ = false;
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
