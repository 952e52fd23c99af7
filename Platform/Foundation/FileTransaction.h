#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Files.h"

namespace quillet::Platform::Files {

// Replaces several files of one directory together, all or none. Each new content is staged in a temporary file
// beside its target and flushed to disk; commit then writes the transaction's journal and renames them all into
// place. A failure while staging, or before the journal is on disk, leaves every target as it was (the destructor
// removes what was staged).
//
// The journal is the point from which the change happens, and it stays until the whole change has landed. A writer
// that dies before it leaves only temporaries, which the next writer's recover removes. One that dies after it, or
// whose rename fails, leaves the journal and its temporaries, and the next writer's recover rolls it forward,
// renaming the rest into place: between the two, readers may see some files new and others old, and that window is
// the only one. The journal carries an opaque note, the writer's own part of the change (settings to store with
// it), which recover hands back when it rolls forward. A journal that cannot be finished yet is never written over:
// writers of the same files must be serialised by the caller (a file lock), and each calls recover under that lock
// before it stages anything, and goes no further while recover leaves something unfinished.
//
// The journal is "<name>.journal" in the directory; temporaries are named ".<target>.<name>-<number>.tmp".
class Transaction {
public:
    Transaction(std::filesystem::path directory, std::string name);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // What the writer's part of a journal needs to land: none once it has, else what kept it from landing.
    using NoteFinisher = std::function<std::optional<std::string>(std::string_view note)>;

    // Finishes what earlier writers left. The journal of one that died after writing it (or whose rename failed) is
    // rolled forward: the rest of its files are renamed into place (a target that another writer replaced since
    // keeps the newer file) and its note goes to finishNote. Only when every rename and the note have landed is the
    // journal removed; otherwise it stays with the temporaries it names, for the next writer, and the result says
    // what failed. The temporaries of writers that died before their journal are removed. Files other than the
    // transaction's own are never touched. None when nothing is left unfinished.
    static std::optional<std::string> recover(const std::filesystem::path& directory, const std::string& name,
                                              const NoteFinisher& finishNote = {});

    // Stages the new content of a file of the directory (fileName is a plain name). False when it cannot be
    // written; nothing is staged then, and the transaction should be abandoned.
    bool stage(const std::string& fileName, std::string_view bytes);

    // Bytes of a file replaced by others.
    struct Replacement {
        ByteRange range;
        std::string bytes;
    };
    // Stages the original's bytes with the replacements (in order, not overlapping, inside the file) made, copied
    // in parts: the original is never held whole. False as stage gives it.
    bool stageEdited(const std::string& fileName, const ReadableFile& original,
                     const std::vector<Replacement>& replacements);

    bool empty() const { return staged_.empty(); }

    // Writes the journal with the note and flushes it: from here on the change happens. False when it cannot be
    // written, or when a journal is there already (an unfinished change is never written over); nothing changed
    // then, and the transaction should be abandoned.
    bool writeJournal(std::string_view note = {});
    // Renames every staged file into place, after writeJournal. False when a rename failed: the files renamed so
    // far are new, the journal stays, and recover renames the rest.
    bool renameStaged();
    // Removes the journal once the change, with the writer's part, is whole.
    void removeJournal();
    // The three steps above, with no note: false when the journal could not be written (nothing changed) or a
    // rename failed (the next recover finishes it).
    bool commit();

private:
    struct Staged {
        std::string temporary;
        std::string target;
    };

    // Writes a new temporary of the named file with write (given the descriptor; false when it failed) and
    // flushes it; its name, none when that failed.
    std::optional<std::string> writeTemporary(const std::string& fileName, const std::function<bool(int)>& write) const;
    bool stageWith(const std::string& fileName, const std::function<bool(int)>& write);

    std::filesystem::path directory_;
    std::string name_;
    std::vector<Staged> staged_;
    std::unique_ptr<char[]> copyBuffer_;  // stageEdited's, made at its first use
};

}  // namespace quillet::Platform::Files
