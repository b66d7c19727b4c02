#pragma once
// The channel grid's view: a table whose selected rows can be dragged to another place with
// the mouse. Pressing on the number of a selected row (column 0, the row's handle) and moving
// starts the drag; a frame shows the rows the dragged channels will take; releasing drops
// them there, Escape cancels. The view only says where; the window moves the channels
// (ui/text/channel_list_ops.h).
#include <QList>
#include <QTableView>

namespace pq {

class ChannelGridView : public QTableView {
    Q_OBJECT
public:
    explicit ChannelGridView(QWidget* parent = nullptr);

    // Grid rows (channel numbers) that can be dragged: the selected rows but the VFO's.
    QList<int> SelectedRows() const;
    bool Dragging() const { return dragging_; }
    // Where a drop now would put the first dragged row.
    int DropTarget() const { return target_; }

signals:
    // The rows `nos` were dropped so that they start at row `to`.
    void rowsDropped(const QList<int>& nos, int to);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    // The shown row at this height of the viewport; the first or last shown row beyond them.
    int RowAt(int y) const;
    void Track(const QPoint& pos);
    void EndDrag();

    bool pressed_ = false;   // a press on a selected row's number that may become a drag
    bool dragging_ = false;
    QPoint pressPos_;
    int grabbed_ = 0;        // the pressed row's place among the dragged rows
    QList<int> rows_;
    int target_ = 0;
};

}  // namespace pq
