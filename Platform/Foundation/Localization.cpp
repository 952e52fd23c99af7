/*
 * Looks up texts by key in JSON tables below the resource directory and fills their placeholders.
 * A lookup takes the language that was set, or else the device locale's, maps it to a table
 * folder, and loads that table on first use into state shared by the whole process. One mutex
 * guards both the chosen language and the loaded tables. The startup-style check of the tables and
 * the pattern filling use none of that state.
 */
#include "Platform/Foundation/Localization.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Files.h"

namespace quillet::Platform::Localization {

namespace {

constexpr const char* kLanguages[] = {"en", "zh-Hans"};
constexpr const char* kDefaultTable = "Localizable";

// A table's file below the resource directory.
std::filesystem::path tableFile(const std::string& folder, const std::string& name) {
    return std::filesystem::path("Localization") / folder / (name + ".json");
}

struct State {
    std::mutex mutex;
    std::optional<std::string> language;
    std::map<std::string, std::map<std::string, std::string>> tables;  // "<folder>/<table>" -> texts
};

State& state() {
    static State s;
    return s;
}

// The table folder for a language code: itself when present, Chinese codes to "zh-Hans", else "en".
std::string folderFor(const std::string& code) {
    if (isAvailableLanguage(code)) return code;
    if (code.rfind("zh", 0) == 0) return "zh-Hans";
    return "en";
}

std::string deviceLanguage() {
    const auto& locale = Environment::current().locale;
    // With no separator, find_first_of gives npos and the whole locale is kept; "fr_FR" gives
    // "fr", and "zh_TW" gives "zh-Hans".
    return locale.rfind("zh", 0) == 0 ? "zh-Hans" : locale.substr(0, locale.find_first_of("_-"));
}

// The caller must hold s.mutex, as this may insert into s.tables. The returned reference stays
// valid because map nodes do not move and no entry is erased. A file that can't be read or parsed
// is cached as an empty table, so it is not tried again.
const std::map<std::string, std::string>& table(State& s, const std::string& folder, const std::string& name) {
    auto id = folder + "/" + name;
    auto it = s.tables.find(id);
    if (it != s.tables.end()) return it->second;
    std::map<std::string, std::string> texts;
    if (auto bytes = Files::read(Environment::current().resourceDirectory / tableFile(folder, name))) {
        // With exceptions off, malformed text gives a discarded value, which fails the is_object
        // test below.
        auto json = nlohmann::json::parse(*bytes, nullptr, false);
        if (json.is_object()) {
            for (const auto& [key, value] : json.items()) {
                if (value.is_string()) texts[key] = value.get<std::string>();
            }
        }
    }
    return s.tables.emplace(id, std::move(texts)).first->second;
}

}  // namespace

bool isAvailableLanguage(const std::string& code) {
    return std::any_of(std::begin(kLanguages), std::end(kLanguages),
                       [&](const char* language) { return code == language; });
}

void requireTables() {
    const auto& directory = Environment::current().resourceDirectory;
    const auto refuse = [&](const std::string& what) {
        throw std::runtime_error("the resource directory " + (directory.empty() ? "(none)" : directory.string()) + " " +
                                 what + " (QUILLET_RESOURCES may name the resource directory)");
    };
    // The error_code overloads turn a failed file query into false, so it ends in the refusal
    // below and not in a filesystem_error.
    std::error_code ec;
    if (directory.empty() || !std::filesystem::is_directory(directory, ec)) refuse("is missing");
    for (const char* language : kLanguages) {
        auto file = tableFile(language, kDefaultTable);
        if (!std::filesystem::is_regular_file(directory / file, ec))
            refuse("lacks the localisation table " + file.string());
    }
}

std::string currentLanguage() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.language.value_or(deviceLanguage());
}

void setCurrentLanguage(const std::string& code) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Stored unchecked: after "fr", currentLanguage returns "fr" while lookups fall back to the
    // "en" folder.
    s.language = code;
}

std::string localizedString(const std::string& key, const std::string& tableName) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    const auto& texts = table(s, folderFor(s.language.value_or(deviceLanguage())), tableName);
    auto it = texts.find(key);
    return it == texts.end() ? key : it->second;
}

std::string format(std::string_view pattern, const std::vector<FormatArgument>& arguments) {
    std::string out;
    auto next = arguments.begin();
    // The type the argument holds decides how it is written, not the conversion: a text given to
    // "%d" is appended as it is.
    auto take = [&] {
        if (next == arguments.end()) return;
        if (const auto* text = std::get_if<std::string>(&*next)) {
            out += *text;
        } else {
            out += std::to_string(std::get<int64_t>(*next));
        }
        ++next;
    };
    for (size_t i = 0; i < pattern.size();) {
        auto rest = pattern.substr(i);
        // Tested before the conversions so that "%%d" gives "%d" and takes no argument.
        if (rest.starts_with("%%")) {
            out += '%';
            i += 2;
            continue;
        }
        bool matched = false;
        for (std::string_view conversion : {"%@", "%lld", "%ld", "%d"}) {
            if (rest.starts_with(conversion)) {
                take();
                i += conversion.size();
                matched = true;
                break;
            }
        }
        if (!matched) out += pattern[i++];
    }
    return out;
}

}  // namespace quillet::Platform::Localization
