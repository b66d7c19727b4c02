/*
 * A dialog that edits the 16 factory tuning bytes as two-digit hex boxes, laid out in two columns
 * of eight, with captions for bytes 2 to 13. The constructor fills buffer_ from the test data of
 * Copy() and shows it. ReadBoxes parses every box back into buffer_, and StoreControls then puts
 * buffer_ into Copy(). The Load and Save buttons move buffer_ to and from a ".ted" file through
 * test_data_file. LastFile is shared by every instance, so the file dialogs reopen at the last
 * file used in the run.
 */
#include "factory/gui/frm_test_data.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "convert/text_helpers.h"
#include "factory/test_data_file.h"
#include "storage/save_dialog.h"

namespace pq {

namespace {

struct Caption {
    const char* english;
    const char* chinese;
};
// Bytes 2..13; the others have no caption of their own.
constexpr Caption kCaptions[12] = {
    {"Frequency Adjust", "频率调整"},   {"Higher Power", "大高功率"},     {"High Power", "小高功率"},
    {"Middle Power", "中功率"},         {"Low Power", "低功率"},          {"Offset frequency1", "频偏1"},
    {"Offset frequency2", "频偏2"},     {"Offset frequency3", "频偏3"},   {"Offset frequency4", "频偏4"},
    {"Offset frequency5", "频偏5"},     {"Microphone Sensitivity", "麦克风灵敏度"}, {"CTCSS of 25K", "25K CTCSS"},
};
// kCaptions[0] belongs to byte 2, so byte i uses kCaptions[i - 2].
constexpr int kFirstCaptioned = 2;

}  // namespace

// A function-local static is created on the first call and kept until the program ends, so every
// dialog reads and updates the same path.
std::string& FrmTestData::LastFile() {
    static std::string last;
    return last;
}

FrmTestData::FrmTestData(const DialogEnv& env, QWidget* parent) : ConfigDialog(env, parent, "FrmTestData", 0) {
    const WindowTexts& t = env.texts;
    PairGrid grid(this, 50);  // each label ends 50 twips left of its box
    // Eight rows per column: bytes 0..7 go to column 0 and bytes 8..15 to column 1, so byte 11
    // sits at row 3 of column 1.
    constexpr int kPerColumn = kBytes / 2;
    for (int i = 0; i < kBytes; ++i) {
        Label1[i] = RightLabel(this, 0, ArrayName("Label1", i));
        // For i = 5, c = 3 gives "Middle Power". Bytes 0, 1, 14 and 15 give a c outside 0..11 and
        // fall back to the numbered text.
        const int c = i - kFirstCaptioned;
        Label1[i]->setText(c >= 0 && c < 12 ? t.Own(kCaptions[c].english, kCaptions[c].chinese)
                                            : T(txt::kTestDataByte).arg(i));
        Text1[i] = MakeControl<KitLineEdit>(this, ArrayName("Text1", i));
        // Upper case, hex digits only and at most two characters keep every box within 00..FF.
        Text1[i]->SetUpperCase(true);
        Text1[i]->AcceptOnly(QStringLiteral("0123456789ABCDEF"));
        Text1[i]->setMaxLength(2);
        Text1[i]->setFixedWidth(Pixels(600));
        grid.Add(i % kPerColumn, i / kPerColumn, Label1[i], Text1[i]);
        AddRow(Label1[i], Text1[i]);
    }
    grid.Layout()->setColumnMinimumWidth(2, Pixels(1800));

    Command1[0] = new QPushButton(t.Own("&Load", "加载(&L)"), this);
    Command1[0]->setObjectName(ArrayName("Command1", 0));
    Command1[1] = new QPushButton(t.Own("&Save", "保存(&S)"), this);
    Command1[1]->setObjectName(ArrayName("Command1", 1));
    connect(Command1[0], &QPushButton::clicked, this, [this] { Load_Click(); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { Save_Click(); });

    auto* buttons = OkCancelRow();
    buttons->insertWidget(0, Command1[0]);
    buttons->insertWidget(1, Command1[1]);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid.Layout());
    top->addSpacing(Pixels(120));
    top->addLayout(buttons);

    ApplyTexts();
    setWindowTitle(t.Own("Test Data", "测试数据"));
    // The dialog edits its own buffer; Copy() changes only when StoreControls succeeds.
    buffer_ = Copy().TestData;
    ShowBuffer();
}

std::string FrmTestData::FileFilter() const {
    return (env_.texts.Own("Test Data File", "测试数据文件") + QStringLiteral(" (*.ted)|*.ted")).toStdString();
}

void FrmTestData::ShowBuffer() {
    // Each byte is shown as two hex digits, so 10 appears as "0A".
    for (int i = 0; i < kBytes; ++i) Text1[i]->setText(QString::fromStdString(ByteToHex2(buffer_[i])));
}

bool FrmTestData::ReadBoxes() {
    // The boxes are parsed into a local array so that a bad box leaves buffer_ as it was.
    std::array<std::uint8_t, kBytes> read{};
    for (int i = 0; i < kBytes; ++i) {
        bool ok = false;
        // toUInt fails on an empty box, so ok is false there.
        const uint value = Text1[i]->text().toUInt(&ok, 16);
        if (!ok || value > 0xFF) {
            // An emptied box has no value; storing 0 in its place would be a silent guess.
            env_.prompt.Message(T(txt::kTestDataBoxEmpty).arg(Label1[i]->text()).toStdString(), Icon::Warning);
            Text1[i]->setFocus();
            return false;
        }
        read[i] = static_cast<std::uint8_t>(value);
    }
    buffer_ = read;
    return true;
}

bool FrmTestData::StoreControls() {
    if (!ReadBoxes()) return false;
    Copy().TestData = buffer_;
    return true;
}

void FrmTestData::Load_Click() {
    // A cancelled dialog returns no value, and nothing changes.
    const auto chosen = env_.prompt.OpenFileName(FileFilter(), LastFile());
    if (!chosen) return;
    // A loaded file fills only buffer_ and the boxes; Copy() is untouched until StoreControls
    // runs. Missing is passed over without a message.
    switch (LoadTestDataFile(*chosen, buffer_)) {
        case TestDataLoad::Loaded:
            LastFile() = *chosen;
            ShowBuffer();
            break;
        case TestDataLoad::Missing: break;
        case TestDataLoad::Failed:
            env_.prompt.Message(T(txt::kTestDataLoadFailed).arg(QString::fromStdString(*chosen)).toStdString(),
                                Icon::Warning);
            break;
    }
}

void FrmTestData::Save_Click() {
    // The boxes are read first so the file gets what is on screen, and an invalid box stops before
    // any file dialog opens.
    if (!ReadBoxes()) return;
    const auto chosen = AskSaveFileName(env_.prompt, env_.settings.LanguageId, FileFilter(), LastFile(), ".ted");
    if (!chosen) return;
    const std::string& path = *chosen;
    if (!SaveTestDataFile(path, buffer_)) {
        env_.prompt.Message(T(txt::kTestDataSaveFailed).arg(QString::fromStdString(path)).toStdString(), Icon::Warning);
        return;
    }
    // LastFile moves only after a successful write.
    LastFile() = path;
}

}  // namespace pq
