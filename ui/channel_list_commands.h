#pragma once
// The channel grid as a list, in the main window: sort (the header's context menu and
// Edit > Sort Channels), insert an empty channel, delete and close the gap, move the
// selection up or down, drop dragged rows, fill empty channels, the find bar (find, filter,
// go to a channel) and the optional columns (View > Columns, kept in the user settings).
// The operations themselves are ui/text/channel_list_ops.h; each is one undo step.
#include <QList>
#include <QObject>
#include <array>
#include <vector>

#include "storage/document.h"
#include "ui/text/channel_columns.h"
#include "ui/text/channel_list_ops.h"

class QLineEdit;
class QMenu;
class QPoint;

namespace pq {

class ChannelFindBar;
class ChannelGridView;
class FrmMain;
struct UiContext;

class ChannelListCommands : public QObject {
    Q_OBJECT
public:
    ChannelListCommands(FrmMain& window, ChannelGridView& view, ChannelFindBar& bar);

    // The selected channels when two or more rows are selected, else all of them.
    void Sort(SortKey key, bool descending);
    // An empty channel above the first selected row.
    void InsertChannel();
    // The selected channels deleted, the ones after them moved up.
    void RemoveSelected();
    // The selected rows one place up (-1) or down (+1).
    void MoveSelected(int delta);
    // Rows dragged to start at `to`.
    void Drop(const QList<int>& nos, int to);
    // The fill dialog on the selected channels.
    void OpenFill();

    void OpenFind();
    void FindNext(bool forward);
    void OpenGoTo();
    void CloseFind();

    bool ColumnShown(OptionalColumn column) const { return shown_[static_cast<int>(column)]; }
    // Shows or hides an optional column and keeps the choice in the user settings.
    void ShowColumn(OptionalColumn column, bool on);

    // After every change of the document: the find bar's matches and the filter follow.
    void AfterChange();
    // After a language change: the optional columns' widths, the find box's hint.
    void ApplyTexts();
    // The list commands in the grid's context menu.
    void AddToContextMenu(QMenu& menu);

private:
    bool GridShown() const;
    std::vector<int> Selection() const;
    bool Renumber(const StepName& name, const ChannelRenumbering& r);
    void Refuse(const ListRefusal& r);
    void SelectRows(const std::vector<int>& nos);
    void GoTo(int no);
    // The find bar shown, `box` ready for typing.
    void OpenBar(QLineEdit* box);
    void SearchChanged();
    void UpdateMatches();
    void ApplyFilter();
    // The sort actions for one column: all channels, and the selection when there is one.
    void AddSortActions(QMenu& menu, SortKey key);
    void FillSortMenu(QMenu& menu);
    void FillColumnsMenu(QMenu& menu);
    void ShowHeaderMenu(const QPoint& pos);
    void SizeColumn(OptionalColumn column);
    QString ColumnCaption(SortKey key) const;

    FrmMain& w_;
    UiContext& ctx_;
    ChannelGridView& view_;
    ChannelFindBar& bar_;
    std::vector<int> matches_;
    std::array<bool, kOptionalColumnCount> shown_{};
};

}  // namespace pq
