#include "bench/support/BareJSONPass.h"

#include <cstdlib>

#include "Platform/Foundation/Files.h"

namespace quillet::bench {

namespace {

uint64_t touch(simdjson::ondemand::value value) {
    uint64_t sum = 0;
    switch (value.type().value_unsafe()) {
        case simdjson::ondemand::json_type::object:
            for (auto field : value.get_object().value_unsafe()) {
                sum += field.key().value_unsafe().raw()[0];
                sum += touch(field.value().value_unsafe());
            }
            break;
        case simdjson::ondemand::json_type::array:
            for (auto element : value.get_array().value_unsafe()) sum += touch(element.value_unsafe());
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

}  // namespace

uint64_t barePass(simdjson::ondemand::parser& parser, const std::filesystem::path& path) {
    auto bytes = Platform::Files::read(path);
    if (!bytes) std::abort();
    simdjson::padded_string_view view(bytes->data(), bytes->size(), bytes->capacity());
    auto document = parser.iterate(view);
    return touch(document.get_value().value_unsafe());
}

}  // namespace quillet::bench
