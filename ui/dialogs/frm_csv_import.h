#pragma once
// File > Import channels and Export channels: the channel list as a CSV file
// (ui/text/channel_csv.h). An import shows what it would do first: the problems that keep
// the file out, by row and column, or, when there are none, the values the channel rules
// will change; only a file without problems can be imported, as one undo step.
#include <string>

#include "ui/kit/dialog_kit.h"
#include "ui/text/channel_csv.h"

class QLabel;
class QPlainTextEdit;

namespace pq {

// The preview of an import. OK (enabled only when nothing is refused) imports.
class FrmCsvImport : public KitDialog {
    Q_OBJECT
public:
    FrmCsvImport(const DialogEnv& env, QWidget* parent, std::string fileName, CsvImport import);

    QLabel* LabelSummary = nullptr;
    QLabel* LabelList = nullptr;
    QPlainTextEdit* TextList = nullptr;

protected:
    void CommandOK_Click() override;

private:
    std::string fileName_;
    CsvImport import_;
};

// Asks for a file, reads it and shows the preview.
void ImportChannels(const DialogEnv& env, QWidget* parent);
// Asks for a file name and writes every channel to it.
void ExportChannels(const DialogEnv& env);

}  // namespace pq
