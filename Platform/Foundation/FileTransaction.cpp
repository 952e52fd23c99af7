#include "Platform/Foundation/FileTransaction.h"

#include <unistd.h>

#include <optional>
#include <sstream>

#include "Platform/Foundation/Files.h"

namespace quillet::Platform::Files {

namespace {

constexpr uint64_t kJournalByteLimit = 64 * 1024;
constexpr std::string_view kJournalHeader = "quillet file transaction 1";

std::string journalName(const std::string& name) {
    return name + ".journal";
}

// The part of a temporary's name after its target: ".<name>-"; the name ends in digits and ".tmp".
std::string temporaryInfix(const std::string& name) {
    return "." + name + "-";
}

// Whether a directory entry is a temporary of the named transaction (for any target).
bool isTemporaryOf(std::string_view entry, const std::string& name) {
    constexpr std::string_view suffix = ".tmp";
    if (entry.size() < 2 || entry.front() != '.' || !entry.ends_with(suffix)) return false;
    entry.remove_suffix(suffix.size());
    auto infix = temporaryInfix(name);
    auto at = entry.rfind(infix);
    if (at == std::string_view::npos || at < 2) return false;
    auto number = entry.substr(at + infix.size());
    return !number.empty() && number.find_first_not_of("0123456789") == std::string_view::npos;
}

// Whether the temporary belongs to that target in the named transaction.
bool isTemporaryFor(const std::string& temporary, const std::string& target, const std::string& name) {
    return isTemporaryOf(temporary, name) && temporary.starts_with("." + target + temporaryInfix(name));
}

// The file number of the entry, 0 when it does not exist (or cannot be looked at).
uint64_t fileNumber(const std::filesystem::path& path) {
    auto found = attributes(path);
    return found ? found->fileNumber : 0;
}

struct JournalEntry {
    std::string temporary;
    std::string target;
    uint64_t targetFileNumber = 0;  // the target replaced; 0 when there was none
};

std::string journalText(const std::vector<JournalEntry>& entries) {
    std::string text(kJournalHeader);
    text += '\n';
    for (const auto& entry : entries) {
        text += entry.temporary + '\t' + entry.target + '\t' + std::to_string(entry.targetFileNumber) + '\n';
    }
    return text;
}

// The journal's entries that name this transaction's own temporaries; anything else in it is ignored.
std::vector<JournalEntry> journalEntries(const std::string& text, const std::string& name) {
    std::vector<JournalEntry> entries;
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kJournalHeader) return entries;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        JournalEntry entry;
        std::string number;
        if (!std::getline(fields, entry.temporary, '\t') || !std::getline(fields, entry.target, '\t') ||
            !std::getline(fields, number)) {
            continue;
        }
        if (!isSafePathComponent(entry.target) || !isSafePathComponent(entry.temporary) ||
            !isTemporaryFor(entry.temporary, entry.target, name) || number.empty() ||
            number.find_first_not_of("0123456789") != std::string::npos || number.size() > 19) {
            continue;
        }
        entry.targetFileNumber = std::stoull(number);
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace

Transaction::Transaction(std::filesystem::path directory, std::string name)
    : directory_(std::move(directory)), name_(std::move(name)) {}

Transaction::~Transaction() {
    for (const auto& staged : staged_) removeFile(directory_ / staged.temporary);
}

void Transaction::recover(const std::filesystem::path& directory, const std::string& name) {
    auto journal = directory / journalName(name);
    if (auto text = readCapped(journal, kJournalByteLimit)) {
        for (const auto& entry : journalEntries(*text, name)) {
            auto temporary = directory / entry.temporary;
            if (fileNumber(temporary) == 0) continue;  // renamed before the writer died
            // A target that another writer replaced since is newer than this change: it stays.
            if (fileNumber(directory / entry.target) == entry.targetFileNumber) {
                renameFile(temporary, directory / entry.target);
            }
        }
        syncDirectory(directory);
    }
    removeFile(journal);
    for (const auto& fileName : directoryEntries(directory).value_or(std::vector<std::string>{})) {
        if (isTemporaryOf(fileName, name)) removeFile(directory / fileName);
    }
}

std::optional<std::string> Transaction::writeTemporary(const std::string& fileName, std::string_view bytes) const {
    if (!isSafePathComponent(fileName)) return std::nullopt;
    auto created = createTemporaryFile(directory_, "." + fileName + temporaryInfix(name_));
    if (!created) return std::nullopt;
    bool written = writeFully(created->fd, bytes) && ::fsync(created->fd) == 0;
    written = ::close(created->fd) == 0 && written;
    if (!written) {
        removeFile(directory_ / created->fileName);
        return std::nullopt;
    }
    return std::move(created->fileName);
}

bool Transaction::stage(const std::string& fileName, std::string_view bytes) {
    auto temporary = writeTemporary(fileName, bytes);
    if (!temporary) return false;
    std::erase_if(staged_, [&](const Staged& earlier) {
        if (earlier.target != fileName) return false;
        removeFile(directory_ / earlier.temporary);
        return true;
    });
    staged_.push_back({std::move(*temporary), fileName});
    return true;
}

bool Transaction::commit() {
    if (staged_.empty()) return true;
    std::vector<JournalEntry> entries;
    for (const auto& staged : staged_) {
        entries.push_back({staged.temporary, staged.target, fileNumber(directory_ / staged.target)});
    }
    // The journal only guards against dying half-way; without it the renames are still made. It is written like
    // the files (a temporary of this transaction renamed into place), so that a writer dying while writing it
    // leaves only a temporary for recover to remove, and it is on disk before the first rename.
    auto journal = directory_ / journalName(name_);
    auto journalTemporary = writeTemporary(journalName(name_), journalText(entries));
    bool journaled = journalTemporary && renameFile(directory_ / *journalTemporary, journal);
    if (journalTemporary && !journaled) removeFile(directory_ / *journalTemporary);
    if (journaled) syncDirectory(directory_);

    bool renamed = true;
    std::vector<Staged> left;
    for (const auto& staged : staged_) {
        if (!renameFile(directory_ / staged.temporary, directory_ / staged.target)) {
            renamed = false;
            left.push_back(staged);
        }
    }
    syncDirectory(directory_);
    staged_.clear();
    if (!renamed) {
        // The journal keeps what is left for the next recover; without a journal it cannot be finished later and
        // is removed.
        if (!journaled) staged_ = std::move(left);
        return false;
    }
    removeFile(journal);
    return true;
}

}  // namespace quillet::Platform::Files
