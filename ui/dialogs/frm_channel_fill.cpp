/*
 * Fills the chosen empty list channels with receive frequencies that step from a start value,
 * taking every other field from a template. The constructor keeps only in-range channel numbers,
 * sorted, and lists every existing channel as a template. It preselects the channel just below the
 * fill and suggests a start one default step above that channel's frequency. StoreControls hands a
 * FillRequest to FillChannels. It keeps the dialog open when nothing is made; otherwise it applies
 * the fill and records the filled numbers, which name the undo step.
 */
#include "ui/dialogs/frm_channel_fill.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "convert/number_text.h"
#include "lang/text_keys.h"
#include "ui/text/channel_list_ops.h"

namespace pq {

namespace {
// Shown as the first step and added to the template's frequency to suggest the start.
constexpr const char* kDefaultStep = "0.025";
}  // namespace

FrmChannelFill::FrmChannelFill(const DialogEnv& env, QWidget* parent, std::vector<int> nos)
    : ConfigDialog(env, parent, "FrmChannelFill", txt::kFillCaption), nos_(std::move(nos)) {
    // Out-of-range numbers are dropped before sorting, so the channel list, the summary and the
    // request cover only fillable channels.
    std::erase_if(nos_, [](int no) { return no < kFirstListChannel || no > kLastListChannel; });
    std::sort(nos_.begin(), nos_.end());
    const ChannelTable& table = Copy().Channels;

    LabelChannels = RightLabel(this, txt::kFillChannels, QStringLiteral("LabelChannels"));
    TextChannels = MakeControl<QLabel>(this, QStringLiteral("TextChannels"));
    TextChannels->setText(QString::fromStdString(NumbersText(nos_)));
    LabelStart = RightLabel(this, txt::kFillStart, QStringLiteral("LabelStart"));
    TextStart = MakeControl<KitLineEdit>(this, QStringLiteral("TextStart"));
    TextStart->AcceptOnly(QStringLiteral("0123456789."));
    LabelStep = RightLabel(this, txt::kFillStep, QStringLiteral("LabelStep"));
    TextStep = MakeControl<KitLineEdit>(this, QStringLiteral("TextStep"));
    TextStep->AcceptOnly(QStringLiteral("0123456789.-"));
    LabelTemplate = RightLabel(this, txt::kFillTemplate, QStringLiteral("LabelTemplate"));
    ComboTemplate = MakeControl<KitComboBox>(this, QStringLiteral("ComboTemplate"));
    LabelSummary = MakeControl<QLabel>(this, QStringLiteral("LabelSummary"));
    LabelSummary->setWordWrap(true);

    // Templates: a new channel's values, then every channel there is, with its name.
    ComboTemplate->addItem(T(txt::kFillTemplateNone));
    templates_.push_back(0);
    int nearest = 0;  // the channel right above the fill, the usual template
    for (int no = kFirstListChannel; no <= kLastListChannel; ++no) {
        const int at = FindChannel(table, no);
        if (at < 0) continue;
        const QString name = env.FromAnsi(TrimFixed(table.Records[at].Name));
        ComboTemplate->addItem(name.isEmpty() ? QString::number(no) : QStringLiteral("%1  %2").arg(no).arg(name));
        templates_.push_back(no);
        // Example: filling 10 to 12 with channels 3, 7 and 15 in use gives the entries none, 3, 7
        // and 15, and nearest becomes 2 (channel 7). With no channels selected it stays 0, the
        // new-channel entry.
        if (!nos_.empty() && no < nos_.front()) nearest = static_cast<int>(templates_.size()) - 1;
    }
    ComboTemplate->setCurrentIndex(nearest);

    // The start follows the template channel by one step, else the band's lower edge.
    TextStep->setText(QLatin1String(kDefaultStep));
    double start = env.settings.BandLowMHz;
    if (const int at = FindChannel(table, templates_[nearest]); nearest > 0 && at >= 0) {
        const std::string rx = TrimFixed(table.Records[at].RxFreq);  // digits of 10 Hz
        // RxFreq holds digits of 10 Hz. Example: "14652000" / 100000 = 146.52, plus 0.025 gives
        // 146.545. A non-numeric or above-band result leaves the band's lower edge.
        const double next = ParseNumber(rx).value_or(0) / 100000.0 + *ParseNumber(kDefaultStep);
        if (IsNumeric(rx) && next <= env.settings.BandHighMHz) start = next;
    }
    TextStart->setText(QString::fromStdString(FormatNumber(start, "0.00000")));

    int empty = 0;
    // Counts the selected channels not yet in use, the only ones a fill changes.
    for (int no : nos_) empty += ChannelExists(table, no) ? 0 : 1;
    LabelSummary->setText(empty > 0 ? T(txt::kFillSummary).replace(QLatin1String("%1"), QString::number(empty))
                                    : T(txt::kFillNoEmpty));

    PairGrid grid(this, 100);
    grid.Add(0, 0, LabelChannels, TextChannels);
    grid.Add(1, 0, LabelStart, TextStart);
    grid.Add(2, 0, LabelStep, TextStep);
    grid.Add(3, 0, LabelTemplate, ComboTemplate);
    grid.Layout()->setColumnStretch(1, 1);
    auto* top = new QVBoxLayout(this);
    top->addLayout(grid.Layout());
    top->addWidget(LabelSummary);
    top->addLayout(OkCancelRow());

    AddRow(LabelChannels, TextChannels);
    AddRow(LabelStart, TextStart);
    AddRow(LabelStep, TextStep);
    AddRow(LabelTemplate, ComboTemplate);
    ApplyTexts();
    setMinimumWidth(420);
}

bool FrmChannelFill::StoreControls() {
    const ChannelEditEnv env{env_.settings, env_.flags, env_.prompt, env_.texts.other};
    // A combo with no selection uses the first entry, and an index past templates_ falls back to
    // the new-channel values.
    const int at = std::max(0, ComboTemplate->currentIndex());
    const FillRequest request{nos_, TextStart->text().toStdString(), TextStep->text().toStdString(),
                              at < static_cast<int>(templates_.size()) ? templates_[at] : 0};
    const FillResult fill = FillChannels(Copy(), request, env);
    const std::string message = FillMessage(fill, env_.texts.other);
    if (fill.channels.empty()) {
        // Nothing made: the dialog stays open to put it right.
        env_.prompt.Message(message, Icon::Warning);
        (fill.kind == FillResult::BadStep ? TextStep : TextStart)->setFocus();
        return false;
    }
    // A partial fill still shows its message before the channels are applied.
    if (!message.empty()) env_.prompt.Message(message, Icon::Warning);
    ApplyFill(Copy(), fill);
    filled_.clear();
    for (const ChannelRecord& ch : fill.channels) filled_.push_back(ch.ChannelNo);
    return true;
}

StepName FrmChannelFill::UndoStep() const { return {txt::kStepFillChannels, NumbersText(filled_)}; }

}  // namespace pq
