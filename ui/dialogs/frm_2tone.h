#pragma once
// 2-Tone settings: the decode sequence from the reference tones A..D, the timings, the side
// tone and the table of 32 codes, edited in place in the grid.
#include <QStringList>
#include <array>
#include <vector>

#include "ui/dialogs/tone_controls.h"

class QCheckBox;
class QLabel;
class QTabWidget;

namespace pq {

class Frm2Tone : public ConfigDialog {
    Q_OBJECT
public:
    explicit Frm2Tone(const DialogEnv& env, QWidget* parent = nullptr);

    // Grid rows count as the original grid's: row 0 is the header, row r shows entry r - 1.
    static constexpr int kRows = 33;
    QString Cell(int row, int column) const { return CellText(MSHFlexGrid1, row - 1, column); }
    // The code table as the report prints it: for every row whose first tone is shown, the
    // entry number and the texts of columns 1..3.
    std::vector<QStringList> CodeTableRows() const;

    // Commits the cell being edited into the copy (nothing when no editor is open). False
    // when the typed tone was refused (the user was told the range); the copy keeps its value.
    bool CommitCell();
    // Whether entry `entry`'s tones can be typed: those of entries 0..19 are fixed.
    static bool TonesFixed(int entry);

    QTabWidget* SSTab1;
    QTableWidget* MSHFlexGrid1;
    KitLineEdit* Text1;  // frequency editor of the grid
    KitLineEdit* Text3;  // name editor of the grid
    std::array<QLabel*, 5> Label1{};
    std::array<KitComboBox*, 5> Combo1{};
    KitCheckBox* Check1;
    std::array<QLabel*, 2> Label2{};
    std::array<KitComboBox*, 2> Combo2{};
    std::array<QLabel*, 4> Label3{};
    std::array<KitLineEdit*, 4> Text2{};

protected:
    bool StoreControls() override;
    StepName UndoStep() const override;

private:
    void ShowData();
    void ShowEntry(int entry);
    void ApplySequenceEnabling();
    void Text2_LostFocus(int j);
    void EnterCell(int row, int column);
    void OpenEditor(int row, int column, const QString& text);
    // Back to the cell whose typed text was refused, the text still in its editor.
    void BackToRefusedCell();
    void CancelCell();
    // Whether the frequency editor holds what a tone cell takes: nothing, or a tone in range.
    bool ToneTextAcceptable() const;
    void MoveTo(int row, int column);

    int curRow_ = 0;  // grid row of the open editor, 0 = none
    int curCol_ = 0;
    bool moving_ = false;
};

}  // namespace pq
