// The document: one step per edit, undo and redo back and forth, the saved point, and the
// fresh history of a replaced configuration.
#include <gtest/gtest.h>

#include <vector>

#include "storage/config_file.h"
#include "storage/document.h"
#include "storage/new_config.h"
#include "support/test_paths.h"

namespace pq {
namespace {

// Each test starts from a new configuration put in with Replace. SetUp adds the listener only
// after that Replace, so heard stays empty until the test edits. The listener records the kind of
// each change notice.
class DocumentTest : public ::testing::Test {
protected:
    AppSettings settings;
    Document doc{settings};
    std::vector<ChangeScope::Kind> heard;

    void SetUp() override {
        doc.Replace([this](ConfigDocument& d) {
            NewConfiguration(d, settings, test::TempDir("doc-no-init") / "Init", NewConfigSource::Startup);
            return true;
        });
        doc.AddListener([this](ChangeScope s) { heard.push_back(s.kind); });
    }
    // One edit per call, named {7, no} and scoped to FM row no. Entries are numbered from 1, so no
    // - 1 is the index. Returns false when the edit changes nothing.
    bool SetFm(int no, const char* stored) {
        return doc.Edit({7, std::to_string(no)}, ChangeScope::Fm(no), [&](Configuration& c) {
            c.Record.Fm.Entries[no - 1].InUse = 1;
            c.Record.Fm.Entries[no - 1].Freq.Assign(stored);
        });
    }
    // The FM entry's frequency after TrimFixed, for comparing with the stored digits.
    std::string Fm(int no) const { return TrimFixed(doc.Working().Record.Fm.Entries[no - 1].Freq); }
};

TEST_F(DocumentTest, EachEditIsOneStepThatUndoesAndRedoes) {
    ASSERT_FALSE(doc.IsModified());
    ASSERT_TRUE(SetFm(1, "00950000"));
    ASSERT_TRUE(SetFm(2, "00960000"));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.UndoName(), (StepName{7, "2"}));
    // One notice per edit, each for a single FM row.
    EXPECT_EQ(heard, (std::vector<ChangeScope::Kind>{ChangeScope::FmRow, ChangeScope::FmRow}));

    doc.Undo();
    EXPECT_EQ(doc.Working().Record.Fm.Entries[1].InUse, 0);
    EXPECT_EQ(Fm(1), "00950000");
    EXPECT_EQ(doc.RedoName(), (StepName{7, "2"}));
    doc.Undo();
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.IsModified());  // back at the saved point
    doc.Redo();
    doc.Redo();
    EXPECT_EQ(Fm(2), "00960000");
    EXPECT_FALSE(doc.CanRedo());
    // After undo and redo the notice covers everything, not one row.
    EXPECT_EQ(heard.back(), ChangeScope::Everything);

    // A new edit after an undo drops what could have been redone.
    doc.Undo();
    ASSERT_TRUE(SetFm(3, "00970000"));
    EXPECT_FALSE(doc.CanRedo());
}

TEST_F(DocumentTest, AnEditThatChangesNothingIsNoStep) {
    ASSERT_TRUE(SetFm(1, "00950000"));
    heard.clear();
    // Storing the same frequency again returns false, sends no notice and adds no step, so one
    // Undo empties the history.
    EXPECT_FALSE(SetFm(1, "00950000"));
    EXPECT_TRUE(heard.empty());
    doc.Undo();
    EXPECT_FALSE(doc.CanUndo());
}

TEST_F(DocumentTest, HistoryIsCapped) {
    // Alternating two frequencies makes every edit a real change, so all kHistoryLimit + 5 would
    // become steps if there were no cap.
    for (std::size_t i = 0; i < Document::kHistoryLimit + 5; ++i)
        ASSERT_TRUE(SetFm(1, i % 2 ? "00950000" : "00960000"));
    std::size_t undone = 0;
    while (doc.CanUndo()) {
        doc.Undo();
        ++undone;
    }
    EXPECT_EQ(undone, Document::kHistoryLimit);
}

TEST_F(DocumentTest, ModifiedFollowsUndoBackToTheSavedPointAfterASave) {
    const auto dir = test::TempDir("doc-save");
    ASSERT_TRUE(SetFm(1, "00950000"));
    ASSERT_TRUE(doc.UpdateFile([&](ConfigDocument& d) {
        d.FileName = (dir / "a.dat").string();
        return SaveConfig(d, settings);
    }));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(doc.CanUndo());  // a save keeps the history
    // Undoing past the saved point makes the document modified again; Redo returns to it.
    doc.Undo();
    EXPECT_TRUE(doc.IsModified());
    doc.Redo();
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(DocumentTest, ReplacingStartsAFreshHistoryUnlessItDeclined) {
    ASSERT_TRUE(SetFm(1, "00950000"));
    // Replace returns the callback's false and keeps the history; FinishRadioRead then drops it.
    EXPECT_FALSE(doc.Replace([](ConfigDocument&) { return false; }));
    EXPECT_TRUE(doc.CanUndo());
    doc.FinishRadioRead();
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.IsModified());
    // After a radio read the document has no file: it is untitled and named "new.dat".
    EXPECT_TRUE(doc.Untitled());
    EXPECT_EQ(doc.FileName(), "new.dat");
    EXPECT_EQ(Fm(1), "00950000");  // what was decoded stays
}

}  // namespace
}  // namespace pq
