#pragma once
// The 5-Tone editor: own ID and its timings, the eight info (decode) codes, the PTT-ID begin
// and end codes and the 100-entry code list, edited in place in the grid. Works on the
// dialog's copy of the whole configuration; the special-call dialog writes into it too.
#include <QStringList>
#include <array>
#include <vector>

#include "model/five_tone.h"
#include "ui/dialogs/tone_controls.h"

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace pq {

class Frm5Tone : public ConfigDialog {
    Q_OBJECT
public:
    explicit Frm5Tone(const DialogEnv& env, QWidget* parent = nullptr);

    // Grid rows count as the original grid's: row 0 is the header, row r is list entry r - 1.
    static constexpr int kRows = 101;
    QString Cell(int row, int column) const { return CellText(MSHFlexGrid1, row - 1, column); }
    QString HeaderText(int column) const;

    // Stores the info-code controls into info code rId (1..8) of the copy.
    void SaveInfoCode(int rId);
    // Shows the info code chosen in Combo6.
    void ShowInfoCode();
    // Whether the kill, stun and wake-up info codes fit together; says why not.
    bool IsInfoKillStunWakenOK();

    // For the special-call dialog: the copy's 5-Tone settings, the own ID as typed, the
    // grid's current row (0: none), and a list entry's special code shown at once.
    FiveToneSettings& WorkingFiveTone() { return Copy().Record.FiveTone; }
    QString OwnIdText() const;
    int CurrentGridRow() const;
    void ShowSpecialInRow(int row, const QString& kind, const QString& code);

    // For the report: per info code 1..8 its number, function, response, code and name; per
    // list entry with a code its number, code, standard, tone length and name.
    std::vector<QStringList> InfoCodeRows() const;
    std::vector<QStringList> CodeListRows() const;

    std::array<QLabel*, 11> Label1{};
    KitLineEdit* Text2;
    std::array<KitComboBox*, 11> Combo1{};  // Combo1(1) .. Combo1(10)
    KitCheckBox* Check1;
    std::array<QGroupBox*, 2> Frame1{};
    std::array<KitComboBox*, 2> Combo4{};
    std::array<KitComboBox*, 2> Combo5{};
    std::array<QLabel*, 2> Label2{};
    std::array<KitLineEdit*, 2> Text4{};
    QPushButton* Command2;
    QPushButton* Command3;
    QGroupBox* Frame3;
    QLabel* Label3;
    KitComboBox* Combo6;
    std::array<QLabel*, 4> Label4{};
    std::array<KitComboBox*, 2> Combo7{};
    KitLineEdit* Text5;
    KitLineEdit* Text7;
    QTableWidget* MSHFlexGrid1;
    KitLineEdit* Text3;   // code editor of the grid
    KitComboBox* Combo2;  // standard editor
    KitComboBox* Combo3;  // tone length editor
    KitLineEdit* Text6;   // name editor
    QPlainTextEdit* Text1;
    QPushButton* Command1;

    int CurTone5Row = 0;
    int CurTone5Col = 0;
    int CurInfoCodeID = 0;

protected:
    bool StoreControls() override;
    StepName UndoStep() const override;

private:
    void FillFiveToneLists();
    void InitFiveToneGrid();
    void FitToTexts();
    void ShowFiveToneData();
    void ShowListRow(int row);
    void SaveFiveToneData();
    void SaveGridCell(int row, int column);
    void CloseEditor();
    void HideEditors();
    // Esc in a cell editor: the row shows again what it showed, nothing is stored.
    void CancelCell();
    void EnterCell(int row, int column);
    void MoveTo(int row, int column);
    void ResetSpecial(int row);
    void Text2_LostFocus(QWidget* next);
    void InfoCodeChosen(int index);
    void FunctionChosen();
    void ShowToneTable(const QString& name);
    void ApplyPauseEnabling();
    void OpenSpecial(int target);
    void Message(const QString& text);

    bool loaded_ = false;
    bool moving_ = false;
    QStringList rowShown_;  // the open editor's row as it showed when the editor opened
};

}  // namespace pq
