/*
 * Holds the texts of one main-window grid in a flat row-major vector and serves them to Qt views
 * with the shared look: centred text, a blue row-number column and tinted even rows. The window
 * writes cells in 1-based grid rows through Text and SetText. Those calls turn a grid row into
 * model row r - 1 and drop out-of-range cells. BeginRedraw and EndRedraw wrap a bulk refill in a
 * model reset, so the views re-read everything once instead of getting a change signal for each
 * cell.
 */
#include "ui/grid_model.h"

#include <QBrush>
#include <QColor>

namespace pq {

GridModel::GridModel(int dataRows, int columns, QObject* parent)
    : QAbstractTableModel(parent), rows_(dataRows), cols_(columns), cells_(dataRows * columns) {
    for (int c = 0; c < columns; ++c) header_ << QString();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int r = index.row(), c = index.column();
    switch (role) {
        case Qt::DisplayRole:
            return cells_[r * cols_ + c];
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        case Qt::ForegroundRole:
            // Column 0 holds the row numbers ("1", "2", …, "VFO"), which are drawn in blue.
            if (c == 0) return QBrush(QColor(0, 0, 255));
            return {};
        case Qt::BackgroundRole:
            // Even grid rows (2, 4, ...) are tinted, the row-number column excepted.
            if (c >= 1 && (r + 1) % 2 == 0) return QBrush(QColor(250, 250, 240));
            return {};
        default:
            return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= cols_) return {};
    if (role == Qt::DisplayRole) return header_[section];
    if (role == Qt::ForegroundRole) return QBrush(QColor(0, 0, 155));
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    // A cell can be edited only if its column was listed through SetEditableColumns; with the
    // default empty list no cell is editable.
    if (index.isValid() && editable_.contains(index.column())) f |= Qt::ItemIsEditable;
    return f;
}

QString GridModel::Text(int row, int col) const {
    if (row < 1 || row > rows_ || col < 0 || col >= cols_) return {};
    return cells_[(row - 1) * cols_ + col];
}

void GridModel::SetText(int row, int col, const QString& text) {
    if (row < 1 || row > rows_ || col < 0 || col >= cols_) return;
    // Grid row 1, column 3 of an 11-column grid is element (1 - 1) × 11 + 3 = 3.
    QString& cell = cells_[(row - 1) * cols_ + col];
    // Writing the same text again sends no signal, so redrawing an unchanged row costs the views
    // nothing.
    if (cell == text) return;
    cell = text;
    // During a redraw the signal is skipped, because EndRedraw's model reset makes every view
    // re-read all cells anyway.
    if (!redrawing_) {
        const QModelIndex i = index(row - 1, col);
        emit dataChanged(i, i, {Qt::DisplayRole});
    }
}

void GridModel::SetHeader(int col, const QString& text) {
    if (col < 0 || col >= cols_) return;
    header_[col] = text;
    if (!redrawing_) emit headerDataChanged(Qt::Horizontal, col, col);
}

void GridModel::ClearRow(int row, int firstCol) {
    for (int c = firstCol; c < cols_; ++c) SetText(row, c, QString());
}

void GridModel::BeginRedraw() {
    // beginResetModel comes before the flag is set and endResetModel after it is cleared, so the
    // views see the whole batch of SetText calls as one reset.
    beginResetModel();
    redrawing_ = true;
}

void GridModel::EndRedraw() {
    redrawing_ = false;
    endResetModel();
}

void GridModel::ClearAll() {
    // The headers are cleared as well, so a full clear must be followed by setting the headers
    // again.
    for (auto& c : cells_) c.clear();
    for (auto& h : header_) h.clear();
    if (!redrawing_) {
        emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
        emit headerDataChanged(Qt::Horizontal, 0, cols_ - 1);
    }
}

}  // namespace pq
