#pragma once
// The communication book: 128 entries of call ID and name in a grid, edited in place, with
// import and export of book files (".cb"). The dialog's copy of the configuration is its
// working copy of the book, so an import reaches the configuration only through OK.
#include <string>

#include "ui/kit/dialog_kit.h"

class QPushButton;
class QTableWidget;

namespace pq {

class FrmCommuBook : public ConfigDialog {
    Q_OBJECT
public:
    explicit FrmCommuBook(const DialogEnv& env, QWidget* parent = nullptr);

    // The cell being edited: row 1..128 is entry row-1, column 1 the call ID, 2 the name;
    // 0 before the first cell is entered.
    int CurBookEditRow = 0;
    int CurBookEditCol = 0;

    QTableWidget* MSFlexGrid1;
    KitLineEdit* Text1;  // the in-place editor
    QPushButton* CommandInput;
    QPushButton* CommandOutput;

    // Fills the grid from the working copy.
    void ShowBookData();
    // The working copy from / to a book file; false (after "file error.") on failure, the
    // working copy and any earlier file then unchanged.
    bool FreLoadBookFile(const std::string& fileName);
    bool FreSaveBookFile(const std::string& fileName);

    // One row per cell: label the column heading, value the cell's text.
    ReportRows Rows() const override;

protected:
    bool StoreControls() override;

private:
    void EnterCell(int row, int column);
    void OpenEditor();
    void CommitCell();
    // Esc in the editor: the cell keeps its entry, nothing is stored.
    void CancelCell();
    void CommandInput_Click();
    void CommandOutput_Click();
    std::string FileFilter() const;
    // "file error." and, on a line of its own, the file and why.
    void FileError(const std::string& why);

    QString editorStart_;  // the editor's text when the cell was entered
};

}  // namespace pq
