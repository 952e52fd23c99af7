/*
 * Looks up integers in a record's JSON and finds the first that does not fit a signed 64-bit
 * field. firstBeyondRange follows each path through wireValueAt and builds a readable name for a
 * failing one; PayloadJSON supplies the JSON from text it parses once. The returned pointers lead
 * into the parsed document and last no longer than it does.
 */
#include "ZuvoWatch/WatchDataSync/WireNumbers.h"

#include <nlohmann/json.hpp>

#include "Platform/Foundation/Console.h"

namespace quillet {

const nlohmann::json* wireValueAt(const nlohmann::json& json, const WirePath& path) {
    const nlohmann::json* value = &json;
    for (const auto& step : path) {
        if (const auto* key = std::get_if<std::string_view>(&step)) {
            if (!value->is_object()) return nullptr;
            auto found = value->find(std::string(*key));
            if (found == value->end()) return nullptr;
            value = &*found;
            continue;
        }
        if (!value->is_array()) return nullptr;
        size_t objects = 0;
        const nlohmann::json* element = nullptr;
        for (const auto& item : *value) {
            // The counter moves on objects alone: in [7, {a}, {b}] position 1 passes the 7 and {a}
            // and stops at {b}.
            if (item.is_object() && objects++ == std::get<size_t>(step)) {
                element = &item;
                break;
            }
        }
        if (!element) return nullptr;
        value = element;
    }
    return value;
}

std::optional<std::string> firstBeyondRange(const nlohmann::json* record, const std::vector<WirePath>& paths) {
    for (const auto& path : paths) {
        // A missing record or path counts as not fitting, so what cannot be confirmed is refused.
        const nlohmann::json* value = record ? wireValueAt(*record, path) : nullptr;
        // An unsigned integer is one that does not fit a signed one only above its range.
        bool fits =
            value && value->is_number_integer() &&
            !(value->is_number_unsigned() && value->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()));
        if (fits) continue;
        std::string name;
        // List positions are left out: subTaskList, 1, index becomes "subTaskList.index".
        for (const auto& step : path) {
            if (const auto* key = std::get_if<std::string_view>(&step)) {
                if (!name.empty()) name += '.';
                name += *key;
            }
        }
        return name;
    }
    return std::nullopt;
}

// Just the view is kept, so the text must live until the first call of at has parsed it.
PayloadJSON::PayloadJSON(std::string_view text) : text_(text) {}

PayloadJSON::~PayloadJSON() = default;

const nlohmann::json* PayloadJSON::at(const WirePath& path) {
    // The false makes a parse error yield a discarded value instead of an exception; it is kept,
    // so broken text is parsed only once.
    if (!json_) json_ = std::make_unique<nlohmann::json>(nlohmann::json::parse(text_, nullptr, false));
    return json_->is_discarded() ? nullptr : wireValueAt(*json_, path);
}

void logRecordBeyondRange(std::string_view kind, const std::string& field, const std::optional<std::string>& who) {
    Platform::Console::log("❌ " + std::string(kind) + "数值超出字段范围，已拒收: " + field +
                           (who ? "（" + *who + "）" : ""));
}

}  // namespace quillet
