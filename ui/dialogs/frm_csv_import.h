#pragma once
// File > Import Channels and Export Channels: the channel list as a CSV file
// (ui/text/channel_csv.h). An import shows what it would do first: every row of the file,
// imported, imported with values changed to fit the radio, or refused with the reason; the
// rows that can be imported go in as one undo step. A file that numbers its rows from 0 can
// be placed from a chosen channel, or its row 0 taken as the VFO channel, in the preview.
#include <string>

#include "ui/kit/dialog_kit.h"
#include "ui/text/channel_csv.h"

class QLabel;
class QTreeWidget;

namespace pq {

// The preview of an import. OK ("Import n Rows", enabled while any row can be imported)
// imports the rows that can be.
class FrmCsvImport : public KitDialog {
    Q_OBJECT
public:
    // `file` is the file's contents, read again when the numbering choices change.
    FrmCsvImport(const DialogEnv& env, QWidget* parent, std::string fileName, std::string file,
                 CsvImportOptions options = {});

    const CsvImport& Import() const { return import_; }

    QLabel* LabelSummary = nullptr;
    KitCheckBox* CheckRenumber = nullptr;
    KitLineEdit* TextFirst = nullptr;   // the first channel of the renumbered rows
    KitCheckBox* CheckVfo = nullptr;
    QLabel* LabelList = nullptr;
    QTreeWidget* TreeRows = nullptr;    // one line per channel row of the file

protected:
    void CommandOK_Click() override;

private:
    CsvImportOptions Options() const;
    void ReadFile();  // reads the file with the choices shown and shows the result
    void ShowImport();

    std::string fileName_, file_;
    CsvImport import_;
};

// Whether the export writes the VFO channel too; OK goes on to the file dialog.
class FrmCsvExport : public KitDialog {
    Q_OBJECT
public:
    FrmCsvExport(const DialogEnv& env, QWidget* parent);

    QLabel* LabelExplain = nullptr;
    KitCheckBox* CheckVfo = nullptr;
};

// Asks for a file, reads it and shows the preview.
void ImportChannels(const DialogEnv& env, QWidget* parent);
// Asks whether to include the VFO and for a file name, and writes the channels to it.
void ExportChannels(const DialogEnv& env, QWidget* parent);

}  // namespace pq
