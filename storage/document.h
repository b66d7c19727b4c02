#pragma once
// The configuration being edited, as one object: working and saved copies, the file they
// belong to, and the undo history. Every change of the configuration goes through it, so
// that each user action is one undo step and every view hears about it.
#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/app_settings.h"
#include "storage/config.h"

namespace pq {

// Which part of the working copy a change touched, so views redraw no more than needed.
struct ChangeScope {
    enum Kind { Everything, ChannelRow, AllChannelRows, FmRow, FileState };
    Kind kind = Everything;
    int row = 0;  // channel number or FM entry number

    static ChangeScope All() { return {}; }
    static ChangeScope Channel(int no) { return {ChannelRow, no}; }
    // Any number of channels (and the channel references); nothing else.
    static ChangeScope AllChannels() { return {AllChannelRows, 0}; }
    static ChangeScope Fm(int no) { return {FmRow, no}; }
    // The file name or the saved copy changed, the working copy did not.
    static ChangeScope File() { return {FileState, 0}; }
};

// A step's name as language text: the text of `key` with "%1" replaced by `argument` and
// "%2" by `argument2`, or by the texts of `argument2Keys` joined by a space (a column's
// caption), so that the menu follows a language change.
struct StepName {
    int key = 0;
    std::string argument;
    std::string argument2;
    std::vector<int> argument2Keys;

    StepName() = default;
    StepName(int k, std::string a = {}, std::string a2 = {}, std::vector<int> a2Keys = {})
        : key(k), argument(std::move(a)), argument2(std::move(a2)), argument2Keys(std::move(a2Keys)) {}
    bool operator==(const StepName&) const = default;
};
// The step's name in the language of `text`.
std::string StepNameText(const StepName& name, const std::function<std::string(int key)>& text);

class Document {
public:
    static constexpr std::size_t kHistoryLimit = 200;

    explicit Document(AppSettings& settings) : settings_(settings) {}
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const Configuration& Working() const { return data_.Working; }
    const Configuration& Saved() const { return data_.Saved; }
    const std::string& FileName() const { return data_.FileName; }
    bool Untitled() const { return data_.Untitled; }
    bool IsModified() const { return pq::IsModified(data_, settings_); }

    // One user action on the working copy, recorded as one undo step named `name`. A change
    // that leaves the working copy as it was records nothing. The redo steps are dropped.
    // Returns whether anything changed.
    bool Edit(const StepName& name, ChangeScope scope, const std::function<void(Configuration&)>& change);

    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    // Name of the step Undo (Redo) would take back (do again); empty key when none.
    StepName UndoName() const { return undo_.empty() ? StepName{} : undo_.back().name; }
    StepName RedoName() const { return redo_.empty() ? StepName{} : redo_.back().name; }
    void Undo();
    void Redo();

    // The whole configuration replaced (New, Open, a radio read, a band change): `replace`
    // works on the copies and file state; when it returns true the history starts afresh,
    // as with another document. Returns what `replace` returned.
    bool Replace(const std::function<bool(ConfigDocument&)>& replace);
    // The whole document replaced as one undo step named `name` (a band change): Undo brings
    // back both copies, the file they belong to and the band, Redo the replacement. When
    // `replace` returns false nothing is recorded. Returns what `replace` returned.
    bool ReplaceAsStep(const StepName& name, const std::function<bool(ConfigDocument&)>& replace);
    // A completed radio read: the decoded working copy becomes an untitled "new.dat" that
    // counts as unmodified, with a fresh history.
    void FinishRadioRead();
    // A save or another change of the file state that leaves the working copy alone; the
    // history stays (the saved point moves).
    bool UpdateFile(const std::function<bool(ConfigDocument&)>& update);

    // The decoders of a radio read fill the working copy directly; FinishRadioRead follows.
    Configuration& WorkingForRead() { return data_.Working; }

    // Runs after every change with its scope (undo, redo and replacements: Everything).
    using Listener = std::function<void(ChangeScope)>;
    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }

    // For the file commands and tests: the copies as plain data.
    const ConfigDocument& Data() const { return data_; }

private:
    // What a replacement step keeps beside the working copy.
    struct Surroundings {
        Configuration saved;
        std::string fileName;
        std::string bookFileName;
        bool untitled = true;
        std::int16_t bandIndex = 0;
        std::string bandName;
        double bandLowMHz = 0, bandHighMHz = 0;
    };
    struct Step {
        StepName name;
        ChangeScope scope;
        Configuration before;
        std::optional<Surroundings> around;  // a replacement step only
    };
    Surroundings CurrentSurroundings() const;
    // Exchanges the document's surroundings with the step's (undo and redo alike).
    void SwapSurroundings(Surroundings& s);
    void Notify(ChangeScope scope);
    void ClearHistory();

    AppSettings& settings_;
    ConfigDocument data_;
    std::deque<Step> undo_;
    std::deque<Step> redo_;
    std::vector<Listener> listeners_;
};

// Whether two copies hold the same bytes (records, channels, test bytes).
bool SameConfiguration(const Configuration& a, const Configuration& b);

}  // namespace pq
