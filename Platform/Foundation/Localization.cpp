#include "Platform/Foundation/Localization.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Files.h"

namespace quillet::Platform::Localization {

namespace {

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
    return locale.rfind("zh", 0) == 0 ? "zh-Hans" : locale.substr(0, locale.find_first_of("_-"));
}

const std::map<std::string, std::string>& table(State& s, const std::string& folder, const std::string& name) {
    auto id = folder + "/" + name;
    auto it = s.tables.find(id);
    if (it != s.tables.end()) return it->second;
    std::map<std::string, std::string> texts;
    auto path = Environment::current().resourceDirectory / "Localization" / folder / (name + ".json");
    if (auto bytes = Files::read(path)) {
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
    return code == "en" || code == "zh-Hans";
}

std::string currentLanguage() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return s.language.value_or(deviceLanguage());
}

void setCurrentLanguage(const std::string& code) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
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
