#include "Platform/Foundation/UserDefaults.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "Platform/Foundation/Console.h"
#include "Platform/Foundation/FileLock.h"
#include "Platform/Foundation/RequestScope.h"

namespace quillet::Platform {

namespace {

// A temporary of a write whose writer died is removed once it is this old.
constexpr std::chrono::seconds kStaleTemporaryAge{60};

// The leading integer of a text, as the platform's text-to-integer conversion reads it.
int64_t leadingInteger(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        int digit = text[i] - '0';
        if (value > (std::numeric_limits<int64_t>::max() - digit) / 10) {
            return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
        }
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

int64_t truncatedInteger(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
    if (v <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

double leadingDouble(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    return end == begin ? 0.0 : v;
}

bool textBoolean(const std::string& text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && text[i] == '0') ++i;
    if (i >= text.size()) return false;
    char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

// The settings files a request has looked at: for each file, the handles whose values are its newest as far as
// this request knows. A request (one render, one intent) reads each file's state once; a write through any handle
// in the process leaves only the writer's values current, so every other handle looks at the file again.
struct RequestCheckedFiles {
    std::map<std::filesystem::path, std::set<uint64_t>> current;
};

// The changes a request defers, per settings file, and the values its reads see of each file: the file as the
// reading handle found it with the changes applied, made again when either moves.
struct DeferredChanges {
    struct Suite {
        std::vector<std::pair<std::string, std::function<bool(PropertyValue::Dictionary&)>>> changes;
        PropertyValue::Dictionary view;
        std::optional<std::pair<uint64_t, uint64_t>> viewSource;  // the handle and the generation of its values
    };
    std::map<std::filesystem::path, Suite> suites;
    bool writeScheduled = false;
};

// The request's deferred changes of the file; none outside a request or when it has none.
DeferredChanges::Suite* requestDeferredChanges(const std::filesystem::path& path) {
    auto* deferred = RequestScope::value<DeferredChanges>();
    if (!deferred) return nullptr;
    auto it = deferred->suites.find(path);
    return it == deferred->suites.end() || it->second.changes.empty() ? nullptr : &it->second;
}

// Writes each suite's deferred changes of the request in one read-modify-write.
void writeDeferredChanges() {
    auto* deferred = RequestScope::value<DeferredChanges>();
    if (!deferred) return;
    auto suites = std::exchange(deferred->suites, {});
    deferred->writeScheduled = false;
    for (auto& entry : suites) {
        const auto& path = entry.first;
        auto& changes = entry.second.changes;
        if (changes.empty()) continue;
        bool written = UserDefaults::forPath(path)->update([&changes](PropertyValue::Dictionary& values) {
            bool changed = false;
            for (auto& [name, change] : changes) changed = change(values) || changed;
            return changed;
        });
        if (!written) Console::log("settings of the request not written: " + path.string());
    }
}

// Stores the value under the key; false when it is stored there already (the file then needs no write).
bool storeValue(PropertyValue::Dictionary& values, const std::string& key, PropertyValue value) {
    auto it = values.find(key);
    if (it != values.end() && it->second == value) return false;
    values[key] = std::move(value);
    return true;
}

uint64_t nextHandleIdentity() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

UserDefaults::UserDefaults(std::filesystem::path plistPath)
    : path_(std::move(plistPath)), lockPath_(path_.string() + ".lock"), identity_(nextHandleIdentity()) {}

std::shared_ptr<UserDefaults> UserDefaults::suite(const std::string& name, const std::filesystem::path& directory) {
    return forPath(directory / "Library" / "Preferences" / (name + ".plist"));
}

std::shared_ptr<UserDefaults> UserDefaults::forPath(const std::filesystem::path& path) {
    static std::mutex registryMutex;
    static std::map<std::filesystem::path, std::shared_ptr<UserDefaults>> registry;
    std::lock_guard lock(registryMutex);
    auto& entry = registry[path];
    if (!entry) entry = std::make_shared<UserDefaults>(path);
    return entry;
}

const UserDefaults::Dictionary& UserDefaults::load(Freshness freshness) const {
    auto* checked = RequestScope::value<RequestCheckedFiles>();
    if (checked && freshness == Freshness::request) {
        auto& current = checked->current[path_];
        if (current.contains(identity_)) return cached_;
        current.insert(identity_);
    } else if (checked) {
        checked->current[path_].insert(identity_);
    }
    fileState_ = FileState::usable;
    auto signature = Files::attributes(path_);
    if (signature && cachedSignature_ && *cachedSignature_ == *signature) return cached_;
    cachedSignature_.reset();
    cached_.clear();
    ++cachedGeneration_;
    if (!signature) return cached_;
    auto contents = Files::readWithAttributes(path_, kMaxFileBytes);
    if (!contents) {
        // What the file is (not a regular file, too large, not ours to read) will not change by itself; a failing
        // read (no descriptors, an I/O error) might.
        int error = errno;
        bool unusable = error == EINVAL || error == EISDIR || error == EFBIG || error == EACCES;
        fileState_ = unusable ? FileState::unusable : FileState::unread;
        return cached_;
    }
    auto values = PropertyList::parseDictionary(contents->bytes);
    if (!values) {
        fileState_ = FileState::unusable;
        return cached_;
    }
    cached_ = std::move(*values);
    cachedSignature_ = contents->attributes;
    return cached_;
}

const UserDefaults::Dictionary& UserDefaults::requestValues() const {
    const auto& stored = load(Freshness::request);
    auto* suite = requestDeferredChanges(path_);
    if (!suite) return stored;
    const std::pair source{identity_, cachedGeneration_};
    if (suite->viewSource != source) {
        suite->view = stored;
        for (const auto& [name, change] : suite->changes) change(suite->view);
        suite->viewSource = source;
    }
    return suite->view;
}

std::optional<PropertyValue> UserDefaults::object(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const auto& values = requestValues();
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> UserDefaults::string(const std::string& key) const {
    auto value = object(key);
    if (!value || !value->is<std::string>()) return std::nullopt;
    return *value->get<std::string>();
}

int64_t UserDefaults::integer(const std::string& key) const {
    return integerValue(object(key));
}

int64_t UserDefaults::integerValue(const std::optional<PropertyValue>& value) {
    if (!value) return 0;
    if (auto v = value->get<int64_t>()) return *v;
    if (auto v = value->get<double>()) return truncatedInteger(*v);
    if (auto v = value->get<bool>()) return *v ? 1 : 0;
    if (auto v = value->get<std::string>()) return leadingInteger(*v);
    return 0;
}

double UserDefaults::doubleValue(const std::string& key) const {
    auto value = object(key);
    if (!value) return 0;
    if (auto v = value->get<double>()) return *v;
    if (auto v = value->get<int64_t>()) return static_cast<double>(*v);
    if (auto v = value->get<bool>()) return *v ? 1 : 0;
    if (auto v = value->get<std::string>()) return leadingDouble(*v);
    return 0;
}

bool UserDefaults::boolean(const std::string& key) const {
    auto value = object(key);
    if (!value) return false;
    if (auto v = value->get<bool>()) return *v;
    if (auto v = value->get<int64_t>()) return *v != 0;
    if (auto v = value->get<double>()) return *v != 0;
    if (auto v = value->get<std::string>()) return textBoolean(*v);
    return false;
}

std::optional<PropertyValue::Data> UserDefaults::data(const std::string& key) const {
    auto value = object(key);
    if (!value || !value->is<PropertyValue::Data>()) return std::nullopt;
    return *value->get<PropertyValue::Data>();
}

std::optional<PropertyValue::Array> UserDefaults::array(const std::string& key) const {
    auto value = object(key);
    if (!value || !value->is<PropertyValue::Array>()) return std::nullopt;
    return *value->get<PropertyValue::Array>();
}

std::optional<UserDefaults::Dictionary> UserDefaults::dictionary(const std::string& key) const {
    auto value = object(key);
    if (!value || !value->is<Dictionary>()) return std::nullopt;
    return *value->get<Dictionary>();
}

UserDefaults::Dictionary UserDefaults::dictionaryRepresentation() const {
    std::lock_guard lock(mutex_);
    return requestValues();
}

bool UserDefaults::update(const std::function<bool(Dictionary&)>& change, const std::function<void()>& beforeReplace) {
    std::lock_guard lock(mutex_);
    if (Files::createDirectories(path_.parent_path())) return false;
    auto fileLock = FileLock::acquire(lockPath_);
    if (!fileLock) return false;
    const auto fileName = path_.filename().string();
    Files::removeStaleTemporaries(
        path_.parent_path(), [&fileName](std::string_view target) { return target == fileName; }, kStaleTemporaryAge);
    Dictionary values = load(Freshness::newest);
    if (fileState_ == FileState::unread) return false;  // its values are unknown: writing now would drop them
    if (!change(values)) return true;
    auto replacing = [&] {
        if (beforeReplace) beforeReplace();
        // A file that cannot be read is kept for a person to look at, never replaced by what little this write knows.
        if (fileState_ != FileState::unusable) return true;
        auto aside = Files::moveAside(path_);
        if (aside) Console::log("unreadable settings file moved aside: " + aside->string());
        return aside.has_value();
    };
    if (!Files::writeAtomically(path_, PropertyList::serialize(values), replacing)) return false;
    cached_ = std::move(values);
    ++cachedGeneration_;
    cachedSignature_ = Files::attributes(path_);
    if (auto* checked = RequestScope::value<RequestCheckedFiles>()) checked->current[path_] = {identity_};
    return true;
}

bool UserDefaults::update(const std::string& key,
                          const std::function<PropertyValue(const std::optional<PropertyValue>&)>& change) {
    return update([&](Dictionary& values) {
        auto it = values.find(key);
        auto stored = it == values.end() ? std::nullopt : std::optional<PropertyValue>(it->second);
        return storeValue(values, key, change(stored));
    });
}

bool UserDefaults::set(const std::string& key, PropertyValue value) {
    return update([&](Dictionary& values) { return storeValue(values, key, std::move(value)); });
}

bool UserDefaults::remove(const std::string& key) {
    return update([&](Dictionary& values) { return values.erase(key) > 0; });
}

void UserDefaults::deferUpdate(const std::string& name, std::function<bool(Dictionary&)> change) {
    auto* deferred = RequestScope::value<DeferredChanges>();
    if (!deferred) {
        update(change);
        return;
    }
    auto& suite = deferred->suites[path_];
    auto same = std::find_if(suite.changes.begin(), suite.changes.end(),
                             [&](const auto& deferredChange) { return deferredChange.first == name; });
    if (same != suite.changes.end()) {
        same->second = std::move(change);
        suite.viewSource.reset();
    } else {
        // A new change goes on top of what the request reads already.
        if (suite.viewSource) change(suite.view);
        suite.changes.emplace_back(name, std::move(change));
    }
    if (!deferred->writeScheduled) {
        deferred->writeScheduled = true;
        RequestScope::atEnd(writeDeferredChanges);
    }
}

void UserDefaults::deferSet(const std::string& key, PropertyValue value) {
    deferUpdate(key, [key, value = std::move(value)](Dictionary& values) { return storeValue(values, key, value); });
}

void UserDefaults::cancelDeferredUpdate(const std::string& name) {
    auto* suite = requestDeferredChanges(path_);
    if (!suite) return;
    auto erased =
        std::erase_if(suite->changes, [&](const auto& deferredChange) { return deferredChange.first == name; });
    if (erased) suite->viewSource.reset();
}

bool UserDefaults::synchronize() {
    std::lock_guard lock(mutex_);
    load(Freshness::newest);
    return true;
}

}  // namespace quillet::Platform
