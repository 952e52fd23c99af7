#include "Platform/Foundation/FileTransaction.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <set>
#include <sstream>

#include "Platform/Foundation/Files.h"

namespace quillet::Platform::Files {

namespace {

constexpr uint64_t kJournalByteLimit = 64 * 1024;
constexpr std::string_view kJournalHeader = "quillet file transaction 1";
constexpr size_t kCopyChunkBytes = 256 * 1024;
// Ends the journal's entries; the note follows it to the end of the journal.
constexpr std::string_view kNoteSeparator = "\n--note--\n";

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

std::string journalText(const std::vector<JournalEntry>& entries, std::string_view note) {
    std::string text(kJournalHeader);
    text += '\n';
    for (const auto& entry : entries) {
        text += entry.temporary + '\t' + entry.target + '\t' + std::to_string(entry.targetFileNumber) + '\n';
    }
    text += kNoteSeparator;
    text += note;
    return text;
}

// The note after the entries; empty for a journal without one.
std::string_view journalNote(std::string_view text) {
    auto at = text.find(kNoteSeparator);
    return at == std::string_view::npos ? std::string_view() : text.substr(at + kNoteSeparator.size());
}

// The journal's entries that name this transaction's own temporaries; anything else in it is ignored.
std::vector<JournalEntry> journalEntries(const std::string& text, const std::string& name) {
    std::vector<JournalEntry> entries;
    std::istringstream lines(text);
    std::string line;
    if (!std::getline(lines, line) || line != kJournalHeader) return entries;
    while (std::getline(lines, line) && !line.empty()) {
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

std::optional<std::string> Transaction::recover(const std::filesystem::path& directory, const std::string& name,
                                                const NoteFinisher& finishNote) {
    auto journal = directory / journalName(name);
    std::optional<std::string> unfinished;
    std::set<std::string> journaled;  // temporaries that the unfinished journal still needs
    if (auto text = readCapped(journal, kJournalByteLimit)) {
        for (const auto& entry : journalEntries(*text, name)) {
            auto temporary = directory / entry.temporary;
            if (fileNumber(temporary) == 0) continue;  // renamed before the writer died
            // A target that another writer replaced since is newer than this change: it stays.
            if (fileNumber(directory / entry.target) != entry.targetFileNumber) continue;
            if (!renameFile(temporary, directory / entry.target)) {
                if (!unfinished) unfinished = entry.target + " cannot be replaced: " + std::strerror(errno);
                journaled.insert(entry.temporary);
            }
        }
        syncDirectory(directory);
        if (text->starts_with(kJournalHeader) && finishNote) {
            if (auto failure = finishNote(journalNote(*text)); failure && !unfinished) unfinished = std::move(failure);
        }
    } else if (errno != ENOENT && errno != EFBIG) {
        // One too large for a journal is not one of ours; any other that cannot be read now may be later.
        unfinished = journalName(name) + " cannot be read: " + std::strerror(errno);
    }
    if (!unfinished) removeFile(journal);
    for (const auto& fileName : directoryEntries(directory).value_or(std::vector<std::string>{})) {
        if (isTemporaryOf(fileName, name) && !journaled.contains(fileName)) removeFile(directory / fileName);
    }
    return unfinished;
}

std::optional<std::string> Transaction::writeTemporary(const std::string& fileName,
                                                       const std::function<bool(int)>& write) const {
    if (!isSafePathComponent(fileName)) return std::nullopt;
    auto created = createTemporaryFile(directory_, "." + fileName + temporaryInfix(name_));
    if (!created) return std::nullopt;
    bool written = write(created->fd) && ::fsync(created->fd) == 0;
    written = ::close(created->fd) == 0 && written;
    if (!written) {
        removeFile(directory_ / created->fileName);
        return std::nullopt;
    }
    return std::move(created->fileName);
}

bool Transaction::stageWith(const std::string& fileName, const std::function<bool(int)>& write) {
    auto temporary = writeTemporary(fileName, write);
    if (!temporary) return false;
    std::erase_if(staged_, [&](const Staged& earlier) {
        if (earlier.target != fileName) return false;
        removeFile(directory_ / earlier.temporary);
        return true;
    });
    staged_.push_back({std::move(*temporary), fileName});
    return true;
}

bool Transaction::stage(const std::string& fileName, std::string_view bytes) {
    return stageWith(fileName, [&](int fd) { return writeFully(fd, bytes); });
}

bool Transaction::stageEdited(const std::string& fileName, const ReadableFile& original,
                              const std::vector<Replacement>& replacements) {
    // One buffer for every file the transaction copies, left uninitialised: each part is read into it before it
    // is written out.
    if (!copyBuffer_) copyBuffer_ = std::make_unique_for_overwrite<char[]>(kCopyChunkBytes);
    char* const buffer = copyBuffer_.get();
    return stageWith(fileName, [&](int fd) {
        auto copy = [&](uint64_t from, uint64_t to) {
            while (from < to) {
                size_t want = static_cast<size_t>(std::min<uint64_t>(to - from, kCopyChunkBytes));
                int64_t n = readAt(original, from, buffer, want);
                if (n <= 0 || !writeFully(fd, std::string_view(buffer, static_cast<size_t>(n)))) return false;
                from += static_cast<uint64_t>(n);
            }
            return true;
        };
        uint64_t at = 0;
        for (const auto& replacement : replacements) {
            const auto& range = replacement.range;
            if (range.begin < at || range.end < range.begin) return false;
            if (!copy(at, range.begin) || !writeFully(fd, replacement.bytes)) return false;
            at = range.end;
        }
        return copy(at, original.attributes.size);
    });
}

bool Transaction::writeJournal(std::string_view note) {
    if (fileNumber(directory_ / journalName(name_)) != 0) return false;
    std::vector<JournalEntry> entries;
    for (const auto& staged : staged_) {
        entries.push_back({staged.temporary, staged.target, fileNumber(directory_ / staged.target)});
    }
    // Written like the files (a temporary of this transaction renamed into place), so that a writer dying while
    // writing it leaves only a temporary for recover to remove, and on disk before the first rename.
    auto text = journalText(entries, note);
    if (text.size() > kJournalByteLimit) return false;
    auto temporary = writeTemporary(journalName(name_), [&](int fd) { return writeFully(fd, text); });
    if (!temporary) return false;
    if (!renameFile(directory_ / *temporary, directory_ / journalName(name_))) {
        removeFile(directory_ / *temporary);
        return false;
    }
    syncDirectory(directory_);
    return true;
}

bool Transaction::renameStaged() {
    bool renamed = true;
    for (const auto& staged : staged_) {
        if (!renameFile(directory_ / staged.temporary, directory_ / staged.target)) {
            renamed = false;
        }
    }
    syncDirectory(directory_);
    // What is left belongs to the journal now; the destructor must not remove it.
    staged_.clear();
    return renamed;
}

void Transaction::removeJournal() {
    removeFile(directory_ / journalName(name_));
}

bool Transaction::commit() {
    if (staged_.empty()) return true;
    if (!writeJournal()) return false;
    if (!renameStaged()) return false;
    removeJournal();
    return true;
}

}  // namespace quillet::Platform::Files
