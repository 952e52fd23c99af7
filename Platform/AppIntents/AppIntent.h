#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quillet::Platform::AppIntents {

// The parameter values an app intent carries: 64-bit integers, booleans and texts.
using ParameterValue = std::variant<int64_t, bool, std::string>;
using Parameters = std::map<std::string, ParameterValue>;

// What a perform hands back to the system: nothing, or a web address to open.
struct IntentResult {
    std::optional<std::string> openURL;
    bool operator==(const IntentResult&) const = default;
};

// An intent type and its parameter values, as a button carries it in a view tree so that a tap can run it.
struct IntentInvocation {
    std::string typeName;
    Parameters parameters;
    bool operator==(const IntentInvocation&) const = default;
};

// The value type of a parameter.
enum class ParameterType { integer, boolean, string };

// The value a text gives for a parameter of the type: a whole 64-bit decimal number, "true" or "false", or the
// text itself; none when the text is not such a value.
std::optional<ParameterValue> parseParameterValue(std::string_view text, ParameterType type);

// A parameter as the system offers it: its name, the localisation key of its title, its value type and, for an
// app enum, the choices in the order offered (raw value, localisation key of the shown text).
struct ParameterDescription {
    struct Option {
        std::string rawValue;
        std::string displayText;
        bool operator==(const Option&) const = default;
    };
    std::string name;
    std::string title;
    std::vector<Option> options;
    ParameterType type = ParameterType::string;
};

// An app intent. perform returns a result or throws Platform::Error.
class AppIntent {
public:
    virtual ~AppIntent() = default;
    virtual std::string typeName() const = 0;
    // The localisation key of the intent's title (table "QuilletCustom").
    virtual std::string title() const = 0;
    virtual bool openAppWhenRun() const { return false; }
    // Declared to the system as one of its own intents as well.
    virtual bool isSystemIntent() const { return false; }
    virtual Parameters parameters() const { return {}; }
    virtual std::vector<ParameterDescription> parameterDescriptions() const { return {}; }
    virtual IntentResult perform() = 0;

    IntentInvocation invocation() const { return {typeName(), parameters()}; }
};

// The intent types the system can run, by name. Each registers a factory that makes an intent from
// parameter values; parameters missing or of another type keep the intent's defaults.
class IntentRegistry {
public:
    using Factory = std::function<std::unique_ptr<AppIntent>(const Parameters&)>;

    static IntentRegistry& shared();

    void add(const std::string& typeName, Factory factory);
    bool contains(const std::string& typeName) const;
    std::vector<std::string> typeNames() const;
    // The intent made from the invocation; none for an unknown type.
    std::unique_ptr<AppIntent> make(const IntentInvocation& invocation) const;

private:
    std::map<std::string, Factory> factories_;
};

// Reads a typed parameter value; none when missing or of another type.
template <typename T>
std::optional<T> parameter(const Parameters& parameters, const std::string& name) {
    auto it = parameters.find(name);
    if (it == parameters.end()) return std::nullopt;
    if (auto* value = std::get_if<T>(&it->second)) return *value;
    return std::nullopt;
}

}  // namespace quillet::Platform::AppIntents
