/*
 * Holds the configuration being edited, along with two deques of undo and redo steps. Each step
 * keeps a whole working copy from before the change; Undo and Redo swap it with the current one,
 * so the same step serves in both directions. Replacement steps also carry the saved copy, the
 * file names and the band, which are swapped in the same way. Every change ends in Notify, which
 * calls the listeners in the order they were added.
 */
#include "storage/document.h"

#include <utility>

#include "lang/fill_in.h"

namespace pq {

std::string StepNameText(const StepName& name, const std::function<std::string(int key)>& text) {
    // Without a text source the name is empty.
    if (!text) return {};
    std::string second = name.argument2;
    // Key texts are joined by single spaces after any literal text: no literal and keys giving
    // "Rx" and "Freq" produce "Rx Freq".
    for (int key : name.argument2Keys) second += (second.empty() ? "" : " ") + text(key);
    return FillIn(text(name.key), {name.argument, second});
}

bool SameConfiguration(const Configuration& a, const Configuration& b) {
    // Equality of stored bytes, so only what the files hold counts.
    return a.TestData == b.TestData && StoreConfigRecord(a) == StoreConfigRecord(b) &&
           StoreChannelFile(a.Channels) == StoreChannelFile(b.Channels);
}

bool Document::Edit(const StepName& name, ChangeScope scope, const std::function<void(Configuration&)>& change) {
    // Snapshot of the working copy taken before `change` runs.
    Step step{name, scope, data_.Working, std::nullopt};
    change(data_.Working);
    // A change with no effect records nothing and keeps the redo steps.
    if (SameConfiguration(step.before, data_.Working)) return false;
    undo_.push_back(std::move(step));
    // Beyond 200 steps the oldest is dropped.
    if (undo_.size() > kHistoryLimit) undo_.pop_front();
    redo_.clear();
    Notify(scope);
    return true;
}

void Document::Undo() {
    if (undo_.empty()) return;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    // After the swap the step holds the state to return to on Redo.
    std::swap(step.before, data_.Working);  // the step now holds the state to redo
    if (step.around) SwapSurroundings(*step.around);
    redo_.push_back(std::move(step));
    // Listeners hear Everything whatever scope the step had.
    Notify(ChangeScope::All());
}

void Document::Redo() {
    if (redo_.empty()) return;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    std::swap(step.before, data_.Working);
    if (step.around) SwapSurroundings(*step.around);
    undo_.push_back(std::move(step));
    Notify(ChangeScope::All());
}

Document::Surroundings Document::CurrentSurroundings() const {
    return {data_.Saved,         data_.FileName,      data_.BookFileName,    data_.Untitled,
            settings_.BandIndex, settings_.BandName, settings_.BandLowMHz, settings_.BandHighMHz};
}

void Document::SwapSurroundings(Surroundings& s) {
    std::swap(s.saved, data_.Saved);
    std::swap(s.fileName, data_.FileName);
    std::swap(s.bookFileName, data_.BookFileName);
    std::swap(s.untitled, data_.Untitled);
    std::swap(s.bandIndex, settings_.BandIndex);
    std::swap(s.bandName, settings_.BandName);
    std::swap(s.bandLowMHz, settings_.BandLowMHz);
    std::swap(s.bandHighMHz, settings_.BandHighMHz);
}

bool Document::ReplaceAsStep(const StepName& name, const std::function<bool(ConfigDocument&)>& replace) {
    // The surroundings are captured before `replace` can alter them.
    Step step{name, ChangeScope::All(), data_.Working, CurrentSurroundings()};
    if (!replace(data_)) {
        // Even a declined replacement may have changed the file state, so views hear File.
        Notify(ChangeScope::File());
        return false;
    }
    undo_.push_back(std::move(step));
    if (undo_.size() > kHistoryLimit) undo_.pop_front();
    redo_.clear();
    Notify(ChangeScope::All());
    return true;
}

bool Document::Replace(const std::function<bool(ConfigDocument&)>& replace) {
    const bool result = replace(data_);
    // The history starts afresh only when the replacement happened.
    if (result) ClearHistory();
    // Also when it declined: a save the user asked for on the way may have changed the file.
    Notify(result ? ChangeScope::All() : ChangeScope::File());
    return result;
}

void Document::FinishRadioRead() {
    Replace([this](ConfigDocument& d) {
        // The commit inside AfterRadioRead makes the read data count as unmodified.
        AfterRadioRead(d, settings_);
        return true;
    });
}

bool Document::UpdateFile(const std::function<bool(ConfigDocument&)>& update) {
    const bool result = update(data_);
    // File scope even on failure, since `update` may have changed the file state before failing.
    Notify(ChangeScope::File());
    return result;
}

void Document::Notify(ChangeScope scope) {
    for (const auto& l : listeners_) l(scope);
}

void Document::ClearHistory() {
    undo_.clear();
    redo_.clear();
}

}  // namespace pq
