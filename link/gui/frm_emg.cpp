/*
 * Builds a dialog that only shows a radio's identity record: fifteen captions in the current
 * language, eleven one-line fields and a multi-line box, all read-only, and disabled model and
 * band combos. The constructor lays them out in a grid with a dealer group, then registers caption
 * and control pairs with AddRow in report order. Rows reads those pairs back and joins the
 * reason's two captions. ShowByData fills each control from an IdentityRecord, turning its ANSI
 * bytes into text through the dialog's environment.
 */
#include "link/gui/frm_emg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/band.h"
#include "lang/builtin_texts.h"
#include "ui/kit/window_text.h"

namespace pq {

namespace {

// Both language forms of a caption, passed together to Own.
struct Caption {
    const char* en;
    const char* zh;
};
// Label1(0) .. Label1(13).
constexpr Caption kLabels[14] = {
    {"Manufacture Code", "生产批号"}, {"Radio Type", "机型"},      {"Frequency", "频段"},
    {"Serial Number", "序列号"},      {"Producted Date", "出厂日期"}, {"Maintained Date", "维修日期"},
    {"Maintained", "维修原因"},       {"Description", ""},          {"Version", "固件版本"},
    {"User Code", "客户代码"},        {"Dealer Code", "经销商代码"}, {"Stock Date", "入库时间"},
    {"Sell Date", "销售时间"},        {"Seller", "经手人"},
};

}  // namespace

FrmEMG::FrmEMG(const DialogEnv& env, QWidget* parent) : KitDialog(env, parent, "FrmEMG", 0) {
    auto label = [this](const QString& text, const QString& name) {
        // Key 0 is passed, and the caption is then set straight from the given text.
        QLabel* l = RightLabel(this, 0, name);
        l->setText(text);
        return l;
    };
    // Shown only: the fields look like what they are, not like boxes to type in, with the
    // window's own background instead of a writing surface.
    auto readOnlyLook = [](QWidget* w) {
        QPalette p = w->palette();
        // Base is the brush behind editable text; the window brush makes the field look like part
        // of the dialog.
        p.setBrush(QPalette::Base, p.window());
        w->setPalette(p);
    };
    auto box = [this, readOnlyLook](int i) {
        auto* e = new QLineEdit(this);
        e->setObjectName(ArrayName("Text1", i));
        e->setReadOnly(true);
        e->setContextMenuPolicy(Qt::NoContextMenu);
        readOnlyLook(e);
        return e;
    };
    const WindowTexts& t = env.texts;
    Label2 = label(t.Own("Area Code", "销售区号"), QStringLiteral("Label2"));
    for (int i = 0; i < 14; ++i) Label1[i] = label(t.Own(kLabels[i].en, kLabels[i].zh), ArrayName("Label1", i));
    for (int i = 0; i < 12; ++i)
        if (i != 4) Text1[i] = box(i);
    Text1_4 = new QPlainTextEdit(this);
    Text1_4->setObjectName(ArrayName("Text1", 4));
    Text1_4->setReadOnly(true);
    Text1_4->setContextMenuPolicy(Qt::NoContextMenu);
    // A fixed height keeps the reason box the same size whatever the layout offers.
    Text1_4->setFixedHeight(80);
    readOnlyLook(Text1_4);
    for (int i = 0; i < 2; ++i) {
        Combo1[i] = new QComboBox(this);
        Combo1[i]->setObjectName(ArrayName("Combo1", i));
        Combo1[i]->setEnabled(false);
    }
    // Items follow kBandNames order, so in ShowByData an item index is a band code.
    for (const char* band : kBandNames) Combo1[1]->addItem(QString::fromLatin1(band));
    Frame1 = new QGroupBox(t.Own("Dealer Information", "经销商信息"), this);
    CommandClose = new QPushButton(this);
    CommandClose->setObjectName(QStringLiteral("CommandClose"));
    CommandHelp = new QPushButton(this);
    CommandHelp->setObjectName(QStringLiteral("CommandHelp"));

    auto* g = new QGridLayout;
    int r = 0;
    // Captions go in columns 0 and 2 and fields in 1 and 3; indices don't pair in order, e.g.
    // Label1[0] sits with Text1[6].
    g->addWidget(Label1[1], r, 0), g->addWidget(Combo1[0], r, 1), g->addWidget(Label1[2], r, 2), g->addWidget(Combo1[1], r, 3), ++r;
    g->addWidget(Label1[3], r, 0), g->addWidget(Text1[1], r, 1), g->addWidget(Label1[4], r, 2), g->addWidget(Text1[2], r, 3), ++r;
    g->addWidget(Label1[0], r, 0), g->addWidget(Text1[6], r, 1), g->addWidget(Label1[9], r, 2), g->addWidget(Text1[7], r, 3), ++r;
    g->addWidget(Label2, r, 0), g->addWidget(Text1[0], r, 1), g->addWidget(Label1[8], r, 2), g->addWidget(Text1[5], r, 3), ++r;
    g->addWidget(Label1[5], r, 0), g->addWidget(Text1[3], r, 1), ++r;
    auto* reasonLabels = new QVBoxLayout;
    reasonLabels->addWidget(Label1[6]);
    reasonLabels->addWidget(Label1[7]);
    reasonLabels->addStretch();
    // The two reason captions stack in one cell beside the box, which spans three columns.
    g->addLayout(reasonLabels, r, 0), g->addWidget(Text1_4, r, 1, 1, 3), ++r;

    auto* dealer = new QGridLayout(Frame1);
    dealer->addWidget(Label1[10], 0, 0), dealer->addWidget(Text1[8], 0, 1);
    dealer->addWidget(Label1[11], 0, 2), dealer->addWidget(Text1[9], 0, 3);
    dealer->addWidget(Label1[12], 1, 0), dealer->addWidget(Text1[10], 1, 1);
    dealer->addWidget(Label1[13], 1, 2), dealer->addWidget(Text1[11], 1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CommandClose);
    buttons->addWidget(CommandHelp);
    auto* top = new QVBoxLayout(this);
    top->addLayout(g);
    top->addWidget(Frame1);
    top->addLayout(buttons);
    setMinimumWidth(560);
    CommandClose->setDefault(true);
    connect(CommandClose, &QPushButton::clicked, this, &QDialog::accept);

    // The report's order.
    AddRow(Label2, Text1[0]);
    AddRow(Label1[0], Text1[6]);
    AddRow(Label1[9], Text1[7]);
    AddRow(Label1[1], Combo1[0]);
    AddRow(Label1[2], Combo1[1]);
    AddRow(Label1[3], Text1[1]);
    AddRow(Label1[4], Text1[2]);
    AddRow(Label1[5], Text1[3]);
    AddRow(Label1[8], Text1[5]);
    // Only Label1[6] is registered for the reason; Rows adds Label1[7] to its caption.
    AddRow(Label1[6], Text1_4);
    AddRow(Label1[10], Text1[8]);
    AddRow(Label1[11], Text1[9]);
    AddRow(Label1[12], Text1[10]);
    AddRow(Label1[13], Text1[11]);

    // The title and button texts are set after ApplyTexts, so these are the ones that stand.
    ApplyTexts();
    setWindowTitle(t.Own("Embedded Message", "嵌入信息"));
    // BuiltIn gives a string_view; copying it to std::string gives c_str a terminated string.
    CommandClose->setText(QString::fromUtf8(std::string(BuiltIn(BuiltInText::Close, env.settings.LanguageId)).c_str()));
    CommandHelp->setText(QString::fromUtf8(std::string(BuiltIn(BuiltInText::Help, env.settings.LanguageId)).c_str()));
}

ReportRows FrmEMG::Rows() const {
    ReportRows rows = KitDialog::Rows();
    // The reason's two labels make one caption.
    for (ReportRow& r : rows)
        if (r.control == Text1_4->objectName()) r.label = Label1[6]->text() + QLatin1Char(' ') + Label1[7]->text();
    return rows;
}

void FrmEMG::ShowByData(const IdentityRecord& r) {
    // Each text is trimmed and turned from the radio's ANSI bytes into a QString.
    auto show = [this](QLineEdit* e, const std::string& bytes) { e->setText(env_.FromAnsi(TrimFixed(bytes))); };
    show(Text1[0], r.AreaCode);
    show(Text1[6], TrimFixed(r.ManufactureCode));
    show(Text1[7], TrimFixed(r.UserCode));
    Combo1[0]->clear();
    // The model combo holds one item, the product name from settings rather than from the record.
    Combo1[0]->addItem(QString::fromStdString(env_.settings.ProductName));
    Combo1[0]->setCurrentIndex(0);
    // A band code outside the list shows item 0 instead of a blank combo; with 8 items, code 8 or
    // -1 shows item 0.
    Combo1[1]->setCurrentIndex(r.BandCode >= 0 && r.BandCode < Combo1[1]->count() ? r.BandCode : 0);
    show(Text1[1], TrimFixed(r.SerialNumber));
    show(Text1[2], TrimFixed(r.ProductionDate));
    show(Text1[3], TrimFixed(r.MaintenanceDate));
    show(Text1[5], r.IdentityVersion);
    // The maintenance reason goes to the multi-line box, with its line breaks kept.
    Text1_4->setPlainText(env_.FromAnsi(TrimFixed(r.MaintenanceReason)));
    show(Text1[8], TrimFixed(r.DealerCode));
    show(Text1[9], TrimFixed(r.StockDate));
    show(Text1[10], TrimFixed(r.SellDate));
    show(Text1[11], TrimFixed(r.Seller));
}

}  // namespace pq
