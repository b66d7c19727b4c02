#pragma once
// What the tone dialogs share beyond the toolkit: the cells of the code grids.
#include <QTableWidget>
#include <functional>

#include "ui/kit/dialog_kit.h"

namespace pq {

// Puts an in-place editor exactly over a cell of `table` (a child of its viewport), shows
// and focuses it.
void PlaceOverCell(QTableWidget* table, int row, int column, QWidget* editor);

// A read-only table cell, centred, in `color` when given.
QTableWidgetItem* GridItem(const QString& text = {}, const QColor& color = {});

// Header and number colours of the code grids.
inline const QColor kGridHeaderColor(0, 0, 155);
inline const QColor kGridNumberColor(0, 0, 255);

// Text of a cell; empty when the cell has no item.
QString CellText(const QTableWidget* table, int row, int column);
void SetCellText(QTableWidget* table, int row, int column, const QString& text);

}  // namespace pq
