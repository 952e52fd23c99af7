#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillet::Platform::Files {

// Replaces several files of one directory together, all or none. Each new content is staged in a temporary file
// beside its target and flushed to disk; commit then renames them all into place. A failure while staging leaves
// every target as it was (the destructor removes what was staged).
//
// A writer that dies before commit leaves only temporaries, which the next writer's recover removes. One that dies
// while renaming leaves the transaction's journal (written before the first rename), which the next writer's
// recover rolls forward, renaming the rest into place: between the two, readers may see some files new and others
// old, and that window is the only one. Writers of the same files must be serialised by the caller (a file lock),
// and each calls recover under that lock before it stages anything.
//
// The journal is "<name>.journal" in the directory; temporaries are named ".<target>.<name>-<number>.tmp".
class Transaction {
public:
    Transaction(std::filesystem::path directory, std::string name);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Rolls forward the journal of a writer that died while committing, then removes the temporaries of writers
    // that died before. Files other than the transaction's own are never touched.
    static void recover(const std::filesystem::path& directory, const std::string& name);

    // Stages the new content of a file of the directory (fileName is a plain name). False when it cannot be
    // written; nothing is staged then, and the transaction should be abandoned.
    bool stage(const std::string& fileName, std::string_view bytes);

    bool empty() const { return staged_.empty(); }

    // Renames every staged file into place, the journal first. False when a rename failed: the files renamed so
    // far are new, the journal stays, and the next recover renames the rest.
    bool commit();

private:
    struct Staged {
        std::string temporary;
        std::string target;
    };

    // Writes the bytes to a new temporary of the named file and flushes them; its name, none when that failed.
    std::optional<std::string> writeTemporary(const std::string& fileName, std::string_view bytes) const;

    std::filesystem::path directory_;
    std::string name_;
    std::vector<Staged> staged_;
};

}  // namespace quillet::Platform::Files
