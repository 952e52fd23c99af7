#pragma once

#include <simdjson.h>

#include <cstdint>

namespace quillet::bench {

// One On-Demand walk touching every value of a JSON value once, as little work as a reader can do; a checksum of
// what it saw so the walk is not optimised away.
inline uint64_t touchEveryValue(simdjson::ondemand::value value) {
    uint64_t sum = 0;
    switch (value.type().value_unsafe()) {
        case simdjson::ondemand::json_type::object:
            for (auto field : value.get_object().value_unsafe()) {
                sum += field.key().value_unsafe().raw()[0];
                sum += touchEveryValue(field.value().value_unsafe());
            }
            break;
        case simdjson::ondemand::json_type::array:
            for (auto element : value.get_array().value_unsafe()) sum += touchEveryValue(element.value_unsafe());
            break;
        case simdjson::ondemand::json_type::string:
            sum += value.get_string().value_unsafe().size();
            break;
        case simdjson::ondemand::json_type::number:
            sum += static_cast<uint64_t>(value.get_double().value_unsafe());
            break;
        case simdjson::ondemand::json_type::boolean:
            sum += value.get_bool().value_unsafe();
            break;
        case simdjson::ondemand::json_type::null:
            break;
    }
    return sum;
}

}  // namespace quillet::bench
