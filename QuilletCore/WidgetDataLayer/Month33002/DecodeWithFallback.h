#pragma once

// Dual-key decoding of the month widget's render records (their tables are in FallbackFields.h). A field takes the
// value under its short key when that is present and of the field's type, else the value under its full-name key
// when present and of the type, else keeps its default. A null counts as absent and a value of the wrong type
// never fails the record; only broken JSON does.

#include <array>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "Platform/Foundation/JSONMapping.h"
#include "QuilletCore/WidgetDataLayer/Month33002/FallbackFields.h"

namespace quillet::Platform::JSON {

namespace detail {

template <typename T>
struct Unwrapped {
    using type = T;
};
template <typename T>
struct Unwrapped<std::optional<T>> {
    using type = T;
};

// A list is read as a whole: one element that does not decode makes the list a mismatch. The rest of the list
// is still checked for broken JSON.
template <typename T>
Status decodeWholeList(Value& v, std::vector<T>& out, int depth) {
    simdjson::ondemand::array array;
    if (auto e = v.get_array().get(array))
        return e == simdjson::INCORRECT_TYPE ? mismatchAfterSkip(v, depth) : Status::broken;
    std::vector<T> items;
    bool mismatch = false;
    for (auto element : array) {
        if (element.error()) return Status::broken;
        Value& item = element.value_unsafe();
        if (mismatch) {
            if (skip(item, depth + 1) != Status::ok) return Status::broken;
            continue;
        }
        Status s = decodeValue(item, items.emplace_back(), Coding::keyed, depth + 1);
        if (s == Status::broken) return s;
        mismatch = s == Status::mismatch;
    }
    if (mismatch) return Status::mismatch;
    out = std::move(items);
    return Status::ok;
}

// Reads one candidate value: a null or a value of another type leaves the slot as it is.
template <typename T>
Status readCandidate(Value& v, std::optional<T>& slot, int depth) {
    bool isNull = false;
    if (v.is_null().get(isNull)) return Status::broken;
    if (isNull) return Status::ok;
    T value{};
    Status s;
    if constexpr (IsVector<T>::value) {
        s = decodeWholeList(v, value, depth);
    } else {
        s = decodeValue(v, value, Coding::keyed, depth);
    }
    if (s == Status::ok) slot = std::move(value);
    return s == Status::broken ? Status::broken : Status::ok;
}

template <typename Member>
using Candidates = std::array<std::optional<typename Unwrapped<Member>::type>, 2>;

template <typename Record, size_t... I>
auto candidatesFor(std::index_sequence<I...>) {
    return std::tuple<Candidates<
        std::remove_cvref_t<decltype(std::declval<Record&>().*(std::get<I>(fallbackFields<Record>).member))>>...>{};
}

}  // namespace detail

// Decodes a record from a JSON object with its dual-key table in one pass. Not an object: mismatch.
template <typename Record>
Status decodeWithFallback(simdjson::ondemand::value& v, Record& out, int depth = 0) {
    using namespace detail;
    constexpr size_t count = std::tuple_size_v<std::remove_cvref_t<decltype(fallbackFields<Record>)>>;
    constexpr auto indices = std::make_index_sequence<count>{};
    simdjson::ondemand::object object;
    if (auto e = v.get_object().get(object))
        return e == simdjson::INCORRECT_TYPE ? mismatchAfterSkip(v, depth) : Status::broken;
    auto candidates = candidatesFor<Record>(indices);
    for (auto entry : object) {
        if (entry.error()) return Status::broken;
        simdjson::ondemand::field& member = entry.value_unsafe();
        std::string_view key;
        if (member.unescaped_key().get(key)) return Status::broken;
        Value& value = member.value();
        Status status = Status::ok;
        bool known = false;
        [&]<size_t... I>(std::index_sequence<I...>) {
            (([&] {
                 if (known) return;
                 const auto& f = std::get<I>(fallbackFields<Record>);
                 int slot = key == f.key ? 0 : key == f.fullKey ? 1 : -1;
                 if (slot < 0) return;
                 known = true;
                 status = readCandidate(value, std::get<I>(candidates)[slot], depth + 1);
             }()),
             ...);
        }
        (indices);
        if (!known) status = skip(value, depth + 1);
        if (status == Status::broken) return status;
    }
    [&]<size_t... I>(std::index_sequence<I...>) {
        (([&] {
             auto& found = std::get<I>(candidates);
             auto& target = out.*(std::get<I>(fallbackFields<Record>).member);
             if (found[0]) {
                 target = std::move(*found[0]);
             } else if (found[1]) {
                 target = std::move(*found[1]);
             }
         }()),
         ...);
    }
    (indices);
    return Status::ok;
}

}  // namespace quillet::Platform::JSON
