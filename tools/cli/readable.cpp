/*
 * Builds the readable Field tree of a configuration by constructing each window dialog hidden over
 * an OfflineDialogs environment and copying its rows of label and shown value. Channels are loaded
 * one at a time into a single channel dialog. The FM list and the book are read straight from the
 * records. The tables of the two- and five-tone dialogs become lists whose entries are named by
 * their first cell. Needs a QApplication, because real widgets are created.
 */
#include "readable.h"

#include <QTableWidget>
#include <algorithm>
#include <map>

#include "convert/freq.h"
#include "convert/text_helpers.h"
#include "ui/text/channel_grid_text.h"
#include "lang/codepage.h"
#include "lang/text_keys.h"
#include "link/gui/frm_emg.h"
#include "report_pdf.h"
#include "ui/dialogs/frm_2tone.h"
#include "ui/dialogs/frm_5tone.h"
#include "ui/dialogs/frm_alert.h"
#include "ui/dialogs/frm_ch_edit.h"
#include "ui/dialogs/frm_dtmf.h"
#include "ui/dialogs/frm_option.h"
#include "ui/dialogs/frm_scan.h"
#include "ui/text/channel_rows.h"

namespace pq::cli {

namespace {

Field Leaf(const std::string& name, const std::string& text) {
    Field f;
    f.kind = Field::Kind::Text;
    f.name = name;
    f.text = text;
    return f;
}

Field Group(const std::string& name, Field::Kind kind = Field::Kind::Object) {
    Field f;
    f.kind = kind;
    f.name = name;
    return f;
}

// An entry of a list, named and numbered: JSON keeps a list entry's number only inside it.
Field& Entry(Field& list, const std::string& number) {
    Field& entry = list.Add(Group(number));
    entry.Add(Leaf("Number", number));
    return entry;
}

// A label without its accelerator and closing colon; unique within its record.
std::string Name(const QString& label, std::map<std::string, int>& seen) {
    // For example, "&Squelch Level:" becomes "Squelch Level", and the next label in the same
    // record that cleans to the same text becomes "Squelch Level (2)". Any number of trailing
    // ASCII or full-width colons are removed, and an empty label becomes "?".
    QString l = label;
    l.remove(QLatin1Char('&'));
    l = l.trimmed();
    while (l.endsWith(QLatin1Char(':')) || l.endsWith(QChar(0xFF1A))) l.chop(1);
    std::string name = l.trimmed().toStdString();
    if (name.empty()) name = "?";
    // The counts live in the caller's map, so names are unique only within one map: one record, or
    // one table row.
    const int n = ++seen[name];
    return n == 1 ? name : name + " (" + std::to_string(n) + ")";
}

// Every row of a dialog: a check box as true or false, anything else as it shows.
void AddRows(Field& to, const ReportRows& rows) {
    std::map<std::string, int> seen;
    for (const ReportRow& r : rows) {
        const std::string name = Name(r.label, seen);
        // Only check boxes carry a value in checked; it is stored in number as 1 or 0.
        if (r.checked) {
            Field f;
            f.kind = Field::Kind::Bool;
            f.name = name;
            f.number = *r.checked;
            to.Add(f);
        } else {
            to.Add(Leaf(name, r.value.trimmed().toStdString()));
        }
    }
}

// A table of the report: one entry per row, named by its first cell, its cells by `columns`.
Field Table(const std::string& name, const std::vector<QStringList>& rows, const std::vector<QString>& columns) {
    Field list = Group(name, Field::Kind::List);
    for (const QStringList& row : rows) {
        Field& entry = Entry(list, row.value(0).toStdString());
        // Seeding "Number" makes a column whose header cleans to "Number" come out as "Number
        // (2)", so it does not clash with the leaf Entry added. The cells start at 1 because cell
        // 0 already names the entry, and a short row yields empty texts for its missing cells.
        std::map<std::string, int> seen{{"Number", 1}};
        for (std::size_t c = 1; c < columns.size(); ++c)
            entry.Add(Leaf(Name(columns[c], seen), row.value(static_cast<int>(c)).trimmed().toStdString()));
    }
    return list;
}

// A record's name: stable, or its dialog's caption.
std::string RecordName(const std::string& stable, const QDialog& d, RecordNames names) {
    // In caption mode the dialog's title is used minus its '&' accelerators, so the name follows
    // the language of the texts.
    return names == RecordNames::Stable ? stable : d.windowTitle().remove(QLatin1Char('&')).toStdString();
}

template <class D>
Field Record(const std::string& name, const DialogEnv& env, RecordNames names) {
    // The dialog is built without a parent and destroyed on return; only the copied rows outlive
    // it.
    D d(env, nullptr);
    Field f = Group(RecordName(name, d, names));
    AddRows(f, d.Rows());
    return f;
}

QString Header(const QTableWidget* grid, int column) {
    const QTableWidgetItem* item = grid->horizontalHeaderItem(column);
    return item ? item->text() : QString();
}

}  // namespace

Field ReadableFields(const ConfigDocument& data, AppSettings& settings, const LanguageTexts& texts, IUserPrompt& prompt,
                     RecordNames names) {
    OfflineDialogs dialogs(data, settings, texts, prompt);
    const DialogEnv& env = dialogs.Env();
    const auto T = [&env](int key) { return env.texts.T(key); };
    const auto Option = [&env](std::string_view key) { return env.texts.Option(key); };
    const Configuration& c = data.Working;

    Field root;
    Field version;
    version.kind = Field::Kind::Number;
    version.name = "FormatVersion";
    version.number = kReadableFormatVersion;
    root.Add(version);
    root.Add(Leaf("Band", BandNameOf(c.Record.BandIndex)));

    // Channels by number, as their dialog shows each.
    std::vector<int> numbers;
    // Sorting and removing duplicates orders the channels by number rather than by place, and a
    // number stored in two places gives a single entry.
    for (int i = 0; i < UsedPlaces(c.Channels); ++i) numbers.push_back(c.Channels.Records[i].ChannelNo);
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    Field& channels = root.Add(Group("Channels", Field::Kind::List));
    if (!numbers.empty()) {
        // A single dialog is reused for every channel: it is built on the lowest number and then
        // reloaded for each one.
        FrmCHEdit dialog(env, nullptr, numbers.front());
        const TextLookup text = [&texts](int key) { return texts.LanguageText(key); };
        for (int no : numbers) {
            dialog.LoadChannel(no);
            Field& ch = Entry(channels, ChannelNoText(no));
            // For scripts, the frequencies and tones also bare, as the channel grid shows them.
            const int place = FindChannel(c.Channels, no);
            // A number not found by FindChannel gets only the dialog rows, without the bare
            // frequency and tone leaves.
            if (place >= 0) {
                const ChannelRecord* r = &c.Channels.Records[place];
                const auto cells = ChannelGridTexts(*r, settings, prompt, text);
                // Used for the tone texts in place of the language lookup used for the grid cells
                // above; it returns empty text for every key.
                const auto none = [](int) { return std::string(); };
                ch.Add(Leaf("RxMHz", cells[0]));
                ch.Add(Leaf("TxMHz", cells[1]));
                ch.Add(Leaf("DecodeTone", GridToneText(r->ToneAType, r->ToneACtcss, r->ToneADcs, r->ToneAInvert, none)));
                ch.Add(Leaf("EncodeTone", GridToneText(r->ToneBType, r->ToneBCtcss, r->ToneBDcs, r->ToneBInvert, none)));
            }
            AddRows(ch, dialog.Rows());
        }
    }

    // The FM list: the entries in use.
    Field& fm = root.Add(Group("Fm", Field::Kind::List));
    // The frequency leaf is named by the translated receive-frequency label, so unlike the stable
    // names it follows the language of the texts.
    const std::string mhz = T(txt::kRxFrequency).toStdString();
    for (int n = 0; n < kFmChannelCount; ++n) {
        const FmChannelRecord& e = c.Record.Fm.Entries[n];
        // Only entries whose InUse is exactly 1 are listed; any other value is skipped.
        if (e.InUse != 1) continue;
        // Entry n is numbered n + 1, except the one whose number equals kFmVfoNo, which is named
        // "VFO".
        Field& entry = Entry(fm, n + 1 == kFmVfoNo ? "VFO" : std::to_string(n + 1));
        entry.Add(Leaf(mhz, FmDisplayText(TrimFixed(e.Freq), settings, prompt)));
    }

    root.Add(Record<FrmOption>("Options", env, names));
    root.Add(Record<FrmDTMF>("Dtmf", env, names));
    {
        Frm2Tone d(env, nullptr);
        Field f = Group(RecordName("TwoTone", d, names));
        AddRows(f, d.Rows());
        std::vector<QString> columns;
        // Table never names a field from column 0, because that cell names the entry, so only
        // headers 1 to 3 become field names.
        for (int col = 0; col < 4; ++col) columns.push_back(Header(d.MSHFlexGrid1, col));
        f.Add(Table("Codes", d.CodeTableRows(), columns));
        root.Add(f);
    }
    {
        Frm5Tone d(env, nullptr);
        Field f = Group(RecordName("FiveTone", d, names));
        AddRows(f, d.Rows());
        // The first heading of each list here only keeps the headings aligned with the cells,
        // because Table starts naming fields at column 1.
        f.Add(Table("InfoCodes", d.InfoCodeRows(),
                    {Option(txt::option::kInfoCodeNumber), Option(txt::option::kInfoCodeFunction),
                     Option(txt::option::kFiveToneDecodeResponse), Option(txt::option::kInfoCode),
                     Option(txt::option::kInfoCodeName)}));
        f.Add(Table("CodeList", d.CodeListRows(),
                    {Option(txt::option::kCode), Option(txt::option::kCode), T(txt::kFiveToneStandard),
                     Option(txt::option::kToneLengthColumn), Option(txt::option::kFiveToneNameColumn)}));
        root.Add(f);
    }
    root.Add(Record<FrmAlert>("Alert", env, names));
    root.Add(Record<FrmScan>("Scan", env, names));

    // The book: the entries that hold something.
    Field& book = root.Add(Group(names == RecordNames::Stable ? "CommBook" : T(txt::kCommBookCaption).toStdString(),
                                 Field::Kind::List));
    for (int n = 0; n < CommBook::kEntryCount; ++n) {
        const CommBookEntry& e = c.Record.Book.Entries[n];
        const std::string id = AnsiToUtf8(TrimFixed(e.CallId), settings.AnsiCodePage);
        const std::string name = AnsiToUtf8(TrimFixed(e.Name), settings.AnsiCodePage);
        // Skipped entries keep their slot numbers, so entry 5 is still named "5" even when entries
        // 1 to 4 are empty.
        if (id.empty() && name.empty()) continue;
        Field& entry = Entry(book, std::to_string(n + 1));
        // As the book's grid heads its columns.
        entry.Add(Leaf("Call ID", id));
        entry.Add(Leaf(T(txt::kCommBookNameColumn).toStdString(), name));
    }
    return root;
}

}  // namespace pq::cli
