#pragma once
// Cells of one grid of the main window: texts, with the colours and alignment the grids
// share. Grid row r (1-based, row 0 is the header) is model row r - 1. The grid holds
// texts only; what they show is decided by the window from the configuration.
#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

namespace pq {

// An editor open in a grid cell stands out from the cells around it.
inline constexpr const char* kOpenCellEditorStyle = "QLineEdit { background: #fff8c8; }";

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    GridModel(int dataRows, int columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : cols_; }
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Columns whose cells open an editor (the view's delegate stores what is typed).
    void SetEditableColumns(QList<int> columns) { editable_ = std::move(columns); }

    // Grid coordinates (row 1..dataRows); out-of-range cells are ignored.
    QString Text(int row, int col) const;
    void SetText(int row, int col, const QString& text);
    void SetHeader(int col, const QString& text);
    void ClearRow(int row, int firstCol);

    // A full redraw: Begin, any number of SetText without change signals, End.
    void BeginRedraw();
    void EndRedraw();
    void ClearAll();

private:
    int rows_, cols_;
    QVector<QString> cells_;
    QStringList header_;
    bool redrawing_ = false;
    QList<int> editable_;
};

}  // namespace pq
