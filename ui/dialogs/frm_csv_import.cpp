#include "ui/dialogs/frm_csv_import.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/atomic_file.h"
#include "convert/text_helpers.h"
#include "lang/text_keys.h"
#include "storage/save_dialog.h"

namespace pq {

namespace {

std::string CsvFilter(const DialogEnv& env) { return env.texts.other(txt::kCsvFileType) + " (*.csv)|*.csv"; }

// The channel rules' surroundings, as the channel dialog and the grid have them.
ChannelEditEnv EditEnv(const DialogEnv& env) { return {env.settings, env.flags, env.prompt, env.texts.other}; }

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += (out.empty() ? "" : "\n") + l;
    return out;
}

}  // namespace

FrmCsvImport::FrmCsvImport(const DialogEnv& env, QWidget* parent, std::string fileName, CsvImport import)
    : KitDialog(env, parent, "FrmCsvImport", txt::kCsvImportCaption), fileName_(std::move(fileName)),
      import_(std::move(import)) {
    const TextLookup& text = env.texts.other;
    LabelSummary = new QLabel(this);
    LabelSummary->setObjectName(QStringLiteral("LabelSummary"));
    LabelSummary->setWordWrap(true);
    LabelList = new QLabel(this);
    LabelList->setObjectName(QStringLiteral("LabelList"));
    LabelList->setWordWrap(true);
    TextList = new QPlainTextEdit(this);
    TextList->setObjectName(QStringLiteral("TextList"));
    TextList->setReadOnly(true);
    TextList->setLineWrapMode(QPlainTextEdit::NoWrap);

    const bool refused = !import_.problems.empty();
    int heading = txt::kCsvImportReady;
    std::string list;
    if (refused) {
        heading = txt::kCsvImportProblems;
        list = JoinLines(CsvProblemLines(import_.problems, text));
    } else if (!import_.notes.empty()) {
        heading = txt::kCsvImportNotes;
        list = JoinLines(CsvNoteLines(import_.notes, text));
    }
    TextList->setPlainText(QString::fromStdString(list));
    TextList->setVisible(!list.empty());

    auto* top = new QVBoxLayout(this);
    top->addWidget(LabelSummary);
    top->addWidget(LabelList);
    top->addWidget(TextList, 1);
    top->addLayout(OkCancelRow());
    CommandOK->setEnabled(!refused);
    ApplyTexts();
    // After the keyed texts: these are made up of several.
    LabelSummary->setText(QString::fromStdString(
        FillIn(text(txt::kCsvImportSummary), {FileNameOfPath(fileName_), std::to_string(import_.rows),
                                              std::to_string(import_.added), std::to_string(import_.replaced),
                                              std::to_string(import_.deleted)})));
    LabelList->setText(QString::fromStdString(text(heading)));
    const int lines = list.empty() ? 0 : static_cast<int>(std::count(list.begin(), list.end(), '\n')) + 1;
    resize(Pixels(9000), Pixels(lines > 0 ? 3000 + 240 * std::min(lines, 20) : 2000));
}

void FrmCsvImport::CommandOK_Click() {
    if (!import_.problems.empty()) return;
    env_.doc.Edit({txt::kStepImportChannels, FileNameOfPath(fileName_)}, ChangeScope::AllChannels(),
                  [&](Configuration& c) { ApplyChannelStores(c, import_.stores); });
    accept();
}

void ImportChannels(const DialogEnv& env, QWidget* parent) {
    const std::optional<std::string> chosen = env.prompt.OpenFileName(CsvFilter(env), {});
    if (!chosen) return;
    std::string why;
    const std::optional<Bytes> bytes = ReadWholeFile(*chosen, kLargestInputFile + 1, &why);
    if (!bytes) {
        env.prompt.Message(FillIn(env.texts.other(txt::kCsvCannotRead), {*chosen, why}), Icon::Warning);
        return;
    }
    const std::string_view file(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    FrmCsvImport preview(env, parent, *chosen, ReadChannelCsv(file, env.doc.Working(), EditEnv(env)));
    preview.exec();
}

void ExportChannels(const DialogEnv& env) {
    const std::optional<std::string> chosen = AskSaveFileName(env.prompt, env.settings.LanguageId, CsvFilter(env), {}, ".csv");
    if (!chosen) return;
    const std::string& path = *chosen;
    const std::string csv = ChannelsToCsv(env.doc.Working().Channels, env.settings);
    const OutputFile out{path, Bytes(csv.begin(), csv.end())};
    std::string failure;
    if (!WriteFilesAtomically({&out, 1}, &failure))
        env.prompt.Message(FillIn(env.texts.other(txt::kCsvCannotWrite), {path, failure}), Icon::Warning);
}

}  // namespace pq
