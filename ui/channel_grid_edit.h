#pragma once
// Editing channels straight in the main window's channel grid: in-place editors for the
// shown columns, several rows at once, and copy and paste with the system clipboard as
// tab-separated text. Every change is one channel edit through ui/text/channel_edit.h and
// ui/text/channel_rows.h, exactly as the channel dialog would store it, and one undo step.
#include <QObject>
#include <QString>
#include <QStyledItemDelegate>
#include <functional>
#include <optional>
#include <vector>

#include "model/channel.h"
#include "storage/document.h"
#include "ui/text/channel_rows.h"

class QKeyEvent;
class QMenu;
class QPoint;

namespace pq {

class FrmMain;
struct UiContext;

// The in-place editors: a text box with the field's character rules for typed columns, a
// list of the field's entries for the others. What the user confirms goes to `edited`.
class ChannelCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    ChannelCellDelegate(UiContext& ctx, QObject* parent);
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // The text an open editor holds as the answer; nullopt for a list with nothing chosen.
    static std::optional<QString> EditorText(QWidget* editor);

signals:
    // Grid row (1..200) and column of the confirmed cell, and its text.
    void edited(int row, int column, const QString& text) const;

private:
    UiContext& ctx_;
};

class ChannelGridEdit : public QObject {
    Q_OBJECT
public:
    explicit ChannelGridEdit(FrmMain& window);

    // The channel grid's keys: the clipboard keys and Delete. True when handled.
    bool Key(QKeyEvent* e);

    // Channel numbers of the selected rows, or the current row when none is selected.
    std::vector<int> SelectedChannels() const;

    // A confirmed in-place edit of cell (row, column). When several rows are selected and
    // the row is one of them, the text goes to that column of every selected row. False when
    // the text was refused (the user was told why).
    bool CellEdited(int row, int column, const QString& text);
    // The edit still open in a cell editor, and any confirmed edit not yet stored, stored
    // now; false when refused.
    bool TakeOpenEdit();
    // One field set from text on every selected channel.
    void SetForSelected(ChannelField field, const QString& text);
    // The selected channels deleted.
    void DeleteSelected();
    // The selected rows to the system clipboard (with the channel clipboard's own copy of the
    // current channel); cut deletes them.
    void Copy(bool cut);
    // The system clipboard's text onto the grid from the current cell; this program's own
    // copy pastes the channels themselves.
    void Paste();
    // The grid's context menu at `pos` (viewport coordinates).
    void ShowMenu(const QPoint& pos);
    // Adds the window's other channel commands to that menu.
    std::function<void(QMenu&)> extendMenu;

private:
    ChannelEditEnv Env(IUserPrompt& prompt) const;
    int CurrentRow() const;
    // Resolves the edits, reports refused cells, stores the rest as one undo step named
    // by `step`. Messages of several rows come together afterwards.
    bool Apply(const std::vector<ChannelRowEdit>& rows, const StepName& single, int manyKey, bool* refused = nullptr);
    void ShowProblems(const std::vector<RowsProblem>& problems);
    void PasteOwnCopy(int firstNo);

    FrmMain& w_;
    UiContext& ctx_;
    ChannelCellDelegate* delegate_;
    QString copiedText_;                 // what this window last put on the system clipboard
    std::vector<ChannelRecord> copied_;  // the channels of that copy (InUse 0: an empty row)
};

}  // namespace pq
