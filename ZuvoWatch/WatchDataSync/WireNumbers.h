#pragma once

// Numbers of the phone's records that their fields cannot hold. The JSON mapper saturates such a number at the
// nearer end of the field's 64-bit range ("createTime": 1e300 reads as 9223372036854775807), which would store a
// task that is no task. So a decoded record with an integer at either end of the range is looked at again in its
// JSON, and refused unless the value there is an integer written within the range.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

#include "Platform/Foundation/JSONFields.h"

namespace quillet {

// Where a value lies below a record: keys, and positions in lists of records.
using WirePath = std::vector<std::variant<std::string_view, size_t>>;

// The value at the path as the mapper reads the JSON (the last of repeated keys; a list position counts only the
// list's objects, as records are decoded from objects alone), or none.
const nlohmann::json* wireValueAt(const nlohmann::json& json, const WirePath& path);

// The first of the paths whose value in the record's JSON (none: unknown) is not an integer written within the
// 64-bit range, named by its keys ("repeatCondition.endDate"); none when every one is.
std::optional<std::string> firstBeyondRange(const nlohmann::json* record, const std::vector<WirePath>& paths);

// A payload's JSON, parsed only when a record is to be looked at again.
class PayloadJSON {
public:
    explicit PayloadJSON(std::string_view text);
    ~PayloadJSON();
    PayloadJSON(const PayloadJSON&) = delete;
    PayloadJSON& operator=(const PayloadJSON&) = delete;

    // The value at the path (see wireValueAt); none when the text is not JSON.
    const nlohmann::json* at(const WirePath& path);

private:
    std::string_view text_;
    std::unique_ptr<nlohmann::json> json_;
};

// The console line of a refused record: what it is ("任务", "分类"), the field, and who it is when that is known.
void logRecordBeyondRange(std::string_view kind, const std::string& field, const std::optional<std::string>& who);

namespace wire_numbers {

template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

// The paths of the integers of a value, from `at`, that stand at either end of the range.
template <typename T>
void collectExtremes(const T& value, WirePath& at, std::vector<WirePath>& out) {
    if constexpr (std::is_same_v<T, int64_t>) {
        if (value == std::numeric_limits<int64_t>::max() || value == std::numeric_limits<int64_t>::min()) {
            out.push_back(at);
        }
    } else if constexpr (Platform::JSON::IsOptional<T>::value) {
        if (value) collectExtremes(*value, at, out);
    } else if constexpr (IsVector<T>::value) {
        for (size_t i = 0; i < value.size(); ++i) {
            at.emplace_back(i);
            collectExtremes(value[i], at, out);
            at.pop_back();
        }
    } else if constexpr (Platform::JSON::hasFields<T>) {
        std::apply(
            [&](const auto&... f) {
                ((at.emplace_back(f.key), collectExtremes(value.*(f.member), at, out), at.pop_back()), ...);
            },
            Platform::JSON::fields<T>);
    }
}

}  // namespace wire_numbers

// The field of a decoded record that holds a number it cannot (see above), named as firstBeyondRange names it;
// none for a sound record. recordJSON gives the record's JSON (none when it cannot); it is asked only when an
// integer stands at an end of the range.
template <typename Record>
std::optional<std::string> fieldBeyondRange(const Record& record,
                                            const std::function<const nlohmann::json*()>& recordJSON) {
    std::vector<WirePath> extremes;
    WirePath at;
    wire_numbers::collectExtremes(record, at, extremes);
    if (extremes.empty()) return std::nullopt;
    return firstBeyondRange(recordJSON(), extremes);
}

}  // namespace quillet
