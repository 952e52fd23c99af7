/*
 * Checks the all-or-none replacement of several files against a real directory in which every test
 * starts with a.json holding "a0" and b.json holding "b0". Some tests drive a transaction through
 * staging, journal and renames; others lay out by hand the journal and temporaries of a writer
 * that died, then call recover. Results are judged by file contents and mostly by the whole
 * directory listing too, so a leftover temporary or journal fails a test. Refused renames come
 * from a process-wide hook that has to be cleared again before other code renames files.
 */
#include "Platform/Foundation/FileTransaction.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <set>

#include "Platform/Foundation/Files.h"
#include "testing/TestEnvironment.h"

namespace quillet::Platform {
namespace {

// Hidden names are included, so temporaries count. The set makes comparisons independent of the
// order in which the directory is listed.
std::set<std::string> entriesOf(const std::filesystem::path& directory) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// The files live one level below the environment's root, so a test can also name a sibling
// directory that does not exist.
class FileTransaction : public ::testing::Test {
protected:
    void SetUp() override {
        directory = environment.root() / "documents";
        std::filesystem::create_directory(directory);
        ASSERT_TRUE(Files::writeAtomically(directory / "a.json", "a0"));
        ASSERT_TRUE(Files::writeAtomically(directory / "b.json", "b0"));
    }
    // An unreadable or missing file reads as "-", which no test writes, so it shows up as a failed
    // comparison.
    std::string content(const std::string& name) const { return Files::read(directory / name).value_or("-"); }
    // The file must exist. Replacing a file by rename gives its name another file number, which is
    // how a journal line can tell whether its target has been replaced since.
    uint64_t fileNumber(const std::string& name) const { return Files::attributes(directory / name)->fileNumber; }
    // Puts the format line in front, without which recover drops a journal. Each line after it
    // holds the temporary, the target and the target's file number, separated by tabs, with 0 for
    // a target that did not exist.
    void writeJournal(const std::string& lines) const {
        ASSERT_TRUE(Files::writeAtomically(directory / "docs.journal", "quillet file transaction 1\n" + lines));
    }

    testing::TestEnvironment environment;
    std::filesystem::path directory;
};

TEST_F(FileTransaction, NothingChangesUntilCommitThenEverythingDoes) {
    Files::Transaction transaction(directory, "docs");
    ASSERT_TRUE(transaction.stage("a.json", "a1"));
    ASSERT_TRUE(transaction.stage("b.json", "b-first"));
    ASSERT_TRUE(transaction.stage("b.json", "b1"));  // a second stage of a file replaces the first
    ASSERT_TRUE(transaction.stage("c.json", "c1"));  // a file that did not exist yet
    EXPECT_EQ(content("a.json"), "a0");
    EXPECT_EQ(content("b.json"), "b0");
    // Four stages leave three temporaries, because the second stage of b.json has already removed
    // the first one's: 2 files + 3 temporaries = 5.
    EXPECT_EQ(entriesOf(directory).size(), 5u) << "three temporaries beside the two files";
    ASSERT_TRUE(transaction.commit());
    EXPECT_EQ(content("a.json"), "a1");
    EXPECT_EQ(content("b.json"), "b1");
    EXPECT_EQ(content("c.json"), "c1");
    EXPECT_EQ(entriesOf(directory), (std::set<std::string>{"a.json", "b.json", "c.json"}));
}

TEST_F(FileTransaction, AnAbandonedOrFailedTransactionLeavesNothingBehind) {
    {
        // The scope ends without a commit, so the destructor has to remove a.json's temporary. The
        // refused stage in between must not disturb what was staged before it.
        Files::Transaction transaction(directory, "docs");
        ASSERT_TRUE(transaction.stage("a.json", "a1"));
        EXPECT_FALSE(transaction.stage("../a.json", "outside")) << "only plain names of the directory";
        EXPECT_FALSE(transaction.empty());
    }
    EXPECT_EQ(content("a.json"), "a0");
    EXPECT_EQ(entriesOf(directory), (std::set<std::string>{"a.json", "b.json"}));

    Files::Transaction intoNowhere(environment.root() / "missing", "docs");
    EXPECT_FALSE(intoNowhere.stage("a.json", "a1"));
    EXPECT_TRUE(intoNowhere.empty());
    // With nothing staged, commit succeeds even though the directory is missing, so it cannot
    // depend on writing a journal.
    EXPECT_TRUE(intoNowhere.commit());
}

TEST_F(FileTransaction, RecoverRemovesOnlyTheTemporariesOfItsOwnWriters) {
    const std::set<std::string> stale = {".a.json.docs-123.tmp", ".b.json.docs-9.tmp"};
    // Each name misses the pattern ".<target>.<name>-<number>.tmp" in its own way: another
    // transaction name, no transaction name, no leading dot, a number with a letter in it, and an
    // ordinary file.
    const std::set<std::string> foreign = {".a.json.other-1.tmp", ".a.json.123.tmp", "a.json.docs-1.tmp",
                                           ".a.json.docs-x1.tmp", "notes.txt"};
    for (const auto& name : stale) ASSERT_TRUE(Files::writeAtomically(directory / name, "left"));
    for (const auto& name : foreign) ASSERT_TRUE(Files::writeAtomically(directory / name, "keep"));
    Files::Transaction::recover(directory, "docs");
    auto expected = foreign;
    expected.insert({"a.json", "b.json"});
    EXPECT_EQ(entriesOf(directory), expected);
    EXPECT_EQ(content("a.json"), "a0");
}

TEST_F(FileTransaction, RecoverRollsForwardTheRenamesAWriterDidNotFinish) {
    // The writer died after renaming a.json's new content into place, before b.json's and c.json's.
    ASSERT_TRUE(Files::writeAtomically(directory / ".b.json.docs-2.tmp", "b1"));
    ASSERT_TRUE(Files::writeAtomically(directory / ".c.json.docs-3.tmp", "c1"));
    // a.json's line names a temporary that is absent, as it is after a finished rename. recover
    // has to take that as done and not as a failure, or the journal would stay.
    writeJournal(".a.json.docs-1.tmp\ta.json\t" + std::to_string(fileNumber("a.json")) + "\n" +
                 ".b.json.docs-2.tmp\tb.json\t" + std::to_string(fileNumber("b.json")) + "\n" +
                 ".c.json.docs-3.tmp\tc.json\t0\n");
    Files::Transaction::recover(directory, "docs");
    EXPECT_EQ(content("a.json"), "a0");
    EXPECT_EQ(content("b.json"), "b1");
    EXPECT_EQ(content("c.json"), "c1");
    EXPECT_EQ(entriesOf(directory), (std::set<std::string>{"a.json", "b.json", "c.json"}));
}

TEST_F(FileTransaction, RecoverKeepsFilesReplacedSinceAndIgnoresForeignJournalLines) {
    ASSERT_TRUE(Files::writeAtomically(directory / ".b.json.docs-2.tmp", "b1"));
    ASSERT_TRUE(Files::writeAtomically(directory / "victim", "v0"));
    ASSERT_TRUE(Files::writeAtomically(directory / ".victim.other-1.tmp", "v1"));
    // Taken before b.json is replaced, so the journal written below carries an outdated number.
    const auto journaledNumber = fileNumber("b.json");
    ASSERT_TRUE(Files::writeAtomically(directory / "b.json", "b-newer"));  // another writer came in between
    // Guards the premise of the test: the new file is created while the old one still exists, so
    // the two cannot share a number.
    ASSERT_NE(fileNumber("b.json"), journaledNumber);
    // Only the first line belongs to this transaction, and its number is outdated. The others name
    // another transaction's temporary, a path outside the directory, and no fields at all.
    writeJournal(".b.json.docs-2.tmp\tb.json\t" + std::to_string(journaledNumber) + "\n" +
                 ".victim.other-1.tmp\tvictim\t" + std::to_string(fileNumber("victim")) + "\n" +
                 "../escape.tmp\tb.json\t0\nnot a journal line\n");
    Files::Transaction::recover(directory, "docs");
    EXPECT_EQ(content("b.json"), "b-newer");
    EXPECT_EQ(content("victim"), "v0");
    // The outdated temporary of b.json is removed, while the one of the other transaction stays.
    EXPECT_EQ(entriesOf(directory), (std::set<std::string>{"a.json", "b.json", "victim", ".victim.other-1.tmp"}));

    // A journal of another format is dropped without renaming anything.
    ASSERT_TRUE(Files::writeAtomically(directory / ".a.json.docs-4.tmp", "a1"));
    // The line itself is well formed and its number is current; only the format line is missing.
    ASSERT_TRUE(Files::writeAtomically(directory / "docs.journal",
                                       ".a.json.docs-4.tmp\ta.json\t" + std::to_string(fileNumber("a.json")) + "\n"));
    Files::Transaction::recover(directory, "docs");
    EXPECT_EQ(content("a.json"), "a0");
    EXPECT_FALSE(std::filesystem::exists(directory / "docs.journal"));
}

// Renames into the named targets fail with the error while it is set.
struct RefusedRenames {
    // There is one hook for the process, so a second object would replace the first one's, and the
    // end of either clears it.
    RefusedRenames(std::set<std::string> targets, int error) {
        Files::setRenameFaultForTesting([targets = std::move(targets), error](const auto&, const auto& to) {
            return targets.contains(to.filename().string()) ? error : 0;
        });
    }
    ~RefusedRenames() { Files::setRenameFaultForTesting({}); }
};

// A rename refused after the journal keeps the journal and the temporaries it still needs, for as long as it takes:
// recover says what failed, no new journal is written over it, and once the rename goes through the change is whole.
TEST_F(FileTransaction, ARefusedRenameKeepsTheJournalUntilItLands) {
    std::string journal;
    // Both files are written anew in each round, since the round before ended with the new
    // contents in place.
    for (int error : {EBUSY, EIO}) {
        SCOPED_TRACE(std::strerror(error));
        ASSERT_TRUE(Files::writeAtomically(directory / "a.json", "a0"));
        ASSERT_TRUE(Files::writeAtomically(directory / "b.json", "b0"));
        {
            // Declared before the transactions, so it outlives them: their destructors run while
            // the renames are still refused.
            RefusedRenames refused({"b.json"}, error);
            Files::Transaction transaction(directory, "docs");
            ASSERT_TRUE(transaction.stage("a.json", "a1"));
            ASSERT_TRUE(transaction.stage("b.json", "b1"));
            ASSERT_TRUE(transaction.writeJournal("note"));
            // This is the mixed state the journal exists for: a.json is already new and b.json
            // still old.
            EXPECT_FALSE(transaction.renameStaged());
            journal = content("docs.journal");
            EXPECT_EQ(content("a.json"), "a1");
            EXPECT_EQ(content("b.json"), "b0");

            // This temporary is in no journal, so recover must remove it even while the unfinished
            // journal stays.
            ASSERT_TRUE(Files::writeAtomically(directory / ".a.json.docs-77.tmp", "of a writer that died"));
            int notes = 0;
            auto unfinished = Files::Transaction::recover(directory, "docs", [&](std::string_view note) {
                EXPECT_EQ(note, "note");
                ++notes;
                return std::optional<std::string>();
            });
            EXPECT_EQ(unfinished, "b.json cannot be replaced: " + std::string(std::strerror(error)));
            // The note is handed over although a rename failed, so a finisher can be called again
            // by a later recover and must bear repetition.
            EXPECT_EQ(notes, 1);
            EXPECT_EQ(content("docs.journal"), journal);
            // The four are a.json, b.json, docs.journal and b.json's temporary.
            EXPECT_EQ(entriesOf(directory).size(), 4u) << "the journal and b.json's temporary stay, no other";

            Files::Transaction next(directory, "docs");
            ASSERT_TRUE(next.stage("a.json", "a2"));
            EXPECT_FALSE(next.writeJournal("other")) << "an unfinished journal is never written over";
            EXPECT_EQ(content("docs.journal"), journal);
        }
        // Succeeds only if the first transaction's destructor left b.json's journaled temporary in
        // place. a.json ends as "a1" because the second transaction's "a2" never got a journal.
        EXPECT_EQ(Files::Transaction::recover(directory, "docs"), std::nullopt);
        EXPECT_EQ(content("a.json"), "a1");
        EXPECT_EQ(content("b.json"), "b1");
        EXPECT_EQ(entriesOf(directory), (std::set<std::string>{"a.json", "b.json"}));
    }
}

// The writer's part of the change (its note) counts like a rename: while it cannot land, the journal stays.
TEST_F(FileTransaction, ANoteThatCannotLandYetKeepsTheJournal) {
    Files::Transaction transaction(directory, "docs");
    ASSERT_TRUE(transaction.stage("a.json", "a1"));
    ASSERT_TRUE(transaction.writeJournal("settings"));
    // removeJournal is left out on purpose: all files are in place and only the note is
    // outstanding.
    ASSERT_TRUE(transaction.renameStaged());
    std::optional<std::string> refusal = "the settings cannot be stored";
    // Captures by reference, so resetting refusal below lets the same finisher succeed.
    auto finishNote = [&](std::string_view) { return refusal; };
    EXPECT_EQ(Files::Transaction::recover(directory, "docs", finishNote), refusal);
    EXPECT_EQ(entriesOf(directory), (std::set<std::string>{"a.json", "b.json", "docs.journal"}));
    refusal.reset();
    EXPECT_EQ(Files::Transaction::recover(directory, "docs", finishNote), std::nullopt);
    EXPECT_EQ(entriesOf(directory), (std::set<std::string>{"a.json", "b.json"}));
    EXPECT_EQ(content("a.json"), "a1");
}

}  // namespace
}  // namespace quillet::Platform
