/*
 * Helpers for the cells of the tone dialogs' code grids. They place an in-place editor over a
 * cell, make read-only centred cells, and read or write a cell's text whether or not the cell has
 * an item yet.
 */
#include "ui/dialogs/tone_controls.h"


namespace pq {

void PlaceOverCell(QTableWidget* table, int row, int column, QWidget* editor) {
    // visualRect is in viewport coordinates, so the editor lands on the cell only when it is a
    // child of the table's viewport.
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
    // A cell without an item gets a new GridItem, so text set here is also centred and read-only.
    if (QTableWidgetItem* item = table->item(row, column)) item->setText(text);
    else table->setItem(row, column, GridItem(text));
}

}  // namespace pq
