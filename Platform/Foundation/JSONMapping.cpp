#include "Platform/Foundation/JSONMapping.h"

#include <charconv>
#include <cstdio>

namespace quillet::Platform::JSON::detail {

namespace {

std::string_view trimmed(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// A number read as a double, whatever its JSON form.
Status numberAsDouble(Value& v, double& out) {
    simdjson::ondemand::number number;
    if (auto e = v.get_number().get(number)) return errorStatus(e);
    switch (number.get_number_type()) {
        case simdjson::ondemand::number_type::signed_integer:
            out = static_cast<double>(number.get_int64());
            break;
        case simdjson::ondemand::number_type::unsigned_integer:
            out = static_cast<double>(number.get_uint64());
            break;
        default:
            out = number.get_double();
    }
    return Status::ok;
}

Status typeOf(Value& v, json_type& type) { return v.type().get(type) ? Status::broken : Status::ok; }

}  // namespace

std::optional<double> textAsDouble(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) return std::nullopt;
    if (text.front() == '+') text.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<int64_t> textAsInteger(std::string_view text) {
    auto v = textAsDouble(text);
    if (!v) return std::nullopt;
    std::string_view t = trimmed(text);
    if (t.front() == '+') t.remove_prefix(1);
    int64_t exact = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), exact);
    if (ec == std::errc() && end == t.data() + t.size()) return exact;
    return clampToInt64(*v);
}

int64_t clampToInt64(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
    if (v <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

std::string numberText(double v) {
    if (std::floor(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<int64_t>(v));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

Status readBool(Value& v, bool& out, Coding coding) {
    json_type type;
    if (typeOf(v, type) != Status::ok) return Status::broken;
    if (type == json_type::boolean) {
        if (auto e = v.get_bool().get(out)) return errorStatus(e);
        return Status::ok;
    }
    if (coding == Coding::keyed) return Status::mismatch;
    if (type == json_type::number) {
        double d = 0;
        Status s = numberAsDouble(v, d);
        if (s == Status::ok) out = d != 0;
        return s;
    }
    if (type == json_type::string) {
        std::string_view text;
        if (auto e = v.get_string().get(text)) return errorStatus(e);
        text = trimmed(text);
        if (text == "true" || text == "TRUE" || text == "yes" || text == "YES") {
            out = true;
            return Status::ok;
        }
        if (text == "false" || text == "FALSE" || text == "no" || text == "NO") {
            out = false;
            return Status::ok;
        }
        if (auto d = textAsDouble(text)) {
            out = *d != 0;
            return Status::ok;
        }
    }
    return Status::mismatch;
}

Status readInteger(Value& v, int64_t& out, Coding coding) {
    json_type type;
    if (typeOf(v, type) != Status::ok) return Status::broken;
    if (type == json_type::number) {
        simdjson::ondemand::number number;
        if (auto e = v.get_number().get(number)) return errorStatus(e);
        switch (number.get_number_type()) {
            case simdjson::ondemand::number_type::signed_integer:
                out = number.get_int64();
                return Status::ok;
            case simdjson::ondemand::number_type::unsigned_integer:
                if (coding == Coding::keyed) return Status::mismatch;
                out = std::numeric_limits<int64_t>::max();
                return Status::ok;
            default: {
                double d = number.get_double();
                if (coding == Coding::keyed &&
                    (std::floor(d) != d || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18))
                    return Status::mismatch;
                out = clampToInt64(d);
                return Status::ok;
            }
        }
    }
    if (coding == Coding::keyed) return Status::mismatch;
    if (type == json_type::boolean) {
        bool b = false;
        if (auto e = v.get_bool().get(b)) return errorStatus(e);
        out = b ? 1 : 0;
        return Status::ok;
    }
    if (type == json_type::string) {
        std::string_view text;
        if (auto e = v.get_string().get(text)) return errorStatus(e);
        if (auto n = textAsInteger(text)) {
            out = *n;
            return Status::ok;
        }
    }
    return Status::mismatch;
}

Status readDouble(Value& v, double& out, Coding coding) {
    json_type type;
    if (typeOf(v, type) != Status::ok) return Status::broken;
    if (type == json_type::number) return numberAsDouble(v, out);
    if (coding == Coding::keyed) return Status::mismatch;
    if (type == json_type::boolean) {
        bool b = false;
        if (auto e = v.get_bool().get(b)) return errorStatus(e);
        out = b ? 1 : 0;
        return Status::ok;
    }
    if (type == json_type::string) {
        std::string_view text;
        if (auto e = v.get_string().get(text)) return errorStatus(e);
        if (auto d = textAsDouble(text)) {
            out = *d;
            return Status::ok;
        }
    }
    return Status::mismatch;
}

Status readString(Value& v, std::string& out, Coding coding) {
    json_type type;
    if (typeOf(v, type) != Status::ok) return Status::broken;
    if (type == json_type::string) {
        std::string_view text;
        if (auto e = v.get_string().get(text)) return errorStatus(e);
        out.assign(text);
        return Status::ok;
    }
    if (coding == Coding::keyed) return Status::mismatch;
    if (type == json_type::number) {
        simdjson::ondemand::number number;
        if (auto e = v.get_number().get(number)) return errorStatus(e);
        switch (number.get_number_type()) {
            case simdjson::ondemand::number_type::signed_integer:
                out = std::to_string(number.get_int64());
                break;
            case simdjson::ondemand::number_type::unsigned_integer:
                out = std::to_string(number.get_uint64());
                break;
            default:
                out = numberText(number.get_double());
        }
        return Status::ok;
    }
    if (type == json_type::boolean) {
        bool b = false;
        if (auto e = v.get_bool().get(b)) return errorStatus(e);
        out = b ? "1" : "0";
        return Status::ok;
    }
    return Status::mismatch;
}

}  // namespace quillet::Platform::JSON::detail
