/*
 * Converts simdjson On-Demand values to C++ scalars under the two codings, and drives the decoding
 * of a whole document. decodeDocument picks a buffer and a parser, then hands the root to a
 * callback whose templates come back to the read functions here for scalars and to skip for values
 * nobody wants. Status keeps two failures apart: mismatch means a well-formed value of no use to
 * the field, broken means the document itself must be refused. On-Demand values are read once and
 * in order, so code here looks at a value's type or raw token before consuming it. The last
 * functions write JSON text for the encoders and must give the same bytes as nlohmann's own
 * output.
 */
#include "Platform/Foundation/JSONMapping.h"

#include "Platform/Foundation/ByteOrderMark.h"
#include "Platform/Foundation/RequestScope.h"

#include <charconv>
#include <cmath>

namespace quillet::Platform::JSON::detail {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Only the first argument is folded, and only its ASCII letters, so the second must be given in
// lower case: ("YES", "yes") matches, ("yes", "YES") does not.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? char(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The JSON number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool isJSONNumber(std::string_view t) {
    size_t i = 0;
    auto digits = [&] {
        size_t start = i;
        while (i < t.size() && isDigit(t[i])) ++i;
        return i > start;
    };
    if (i < t.size() && t[i] == '-') ++i;
    // A leading zero must stand alone: for "01" the scan stops after the 0, and the final length
    // check refuses the 1 left over.
    if (i < t.size() && t[i] == '0') {
        ++i;
    } else if (!digits()) {
        return false;
    }
    if (i < t.size() && t[i] == '.') {
        ++i;
        if (!digits()) return false;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (!digits()) return false;
    }
    return i == t.size();
}

// A JSON number of any size: integers that fit 64 bits exactly, everything else as a double (infinite when
// beyond a double's range).
struct Number {
    // Tells which one of the three values below was set; the other two keep their zeros.
    enum class Kind { integer, unsignedInteger, real } kind = Kind::integer;
    int64_t integer = 0;
    uint64_t unsignedInteger = 0;
    double real = 0;
};

// The number as written (the value stays unread).
std::string_view numberToken(Value& v) {
    // A raw token can run on over the white space up to the next token, which the grammar check
    // would refuse.
    return trimmed(v.raw_json_token());
}

// Reads through simdjson first and falls back to the token's text when that fails. A failed
// get_number does not consume the value, so the token can still be examined.
Status readNumber(Value& v, Number& out) {
    simdjson::ondemand::number number;
    auto e = v.get_number().get(number);
    if (!e) {
        switch (number.get_number_type()) {
            case simdjson::ondemand::number_type::signed_integer:
                out.kind = Number::Kind::integer;
                out.integer = number.get_int64();
                break;
            case simdjson::ondemand::number_type::unsigned_integer:
                out.kind = Number::Kind::unsignedInteger;
                out.unsignedInteger = number.get_uint64();
                break;
            default:
                out.kind = Number::Kind::real;
                out.real = number.get_double();
        }
        return Status::ok;
    }
    // simdjson refuses well-formed numbers beyond 64-bit integers or doubles just as it refuses bad syntax.
    std::string_view token = numberToken(v);
    if (e != simdjson::NUMBER_ERROR || !isJSONNumber(token)) return Status::broken;
    out.kind = Number::Kind::real;
    double d = 0;
    // The grammar was checked just above, so a failure here means the number is beyond a double's
    // range, and only its sign is left to find: -1e400 becomes minus infinity. The callers decide
    // what infinity means for their type.
    if (v.get_double().get(d)) d = token.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    out.real = d;
    return Status::ok;
}

Status typeOf(Value& v, json_type& type) {
    return v.type().get(type) ? Status::broken : Status::ok;
}

}  // namespace

// Recurses into containers with depth counted from the root's 0, so a value at depth 257 is
// refused before the recursion can grow further. Walking each child is what checks its syntax;
// On-Demand would otherwise pass over it unchecked.
Status skip(Value& v, int depth) {
    if (depth > kMaxDepth) return Status::broken;
    json_type type;
    if (typeOf(v, type) != Status::ok) return Status::broken;
    switch (type) {
        case json_type::object: {
            simdjson::ondemand::object object;
            if (v.get_object().get(object)) return Status::broken;
            for (auto entry : object) {
                simdjson::ondemand::field member;
                std::string_view key;
                // The unescaped key is not used: producing it is what finds a bad escape.
                if (std::move(entry).get(member) || member.unescaped_key().get(key)) return Status::broken;
                if (skip(member.value(), depth + 1) != Status::ok) return Status::broken;
            }
            return Status::ok;
        }
        case json_type::array: {
            simdjson::ondemand::array array;
            if (v.get_array().get(array)) return Status::broken;
            for (auto element : array) {
                Value item;
                if (element.get(item) || skip(item, depth + 1) != Status::ok) return Status::broken;
            }
            return Status::ok;
        }
        case json_type::string: {
            // A text without escapes is well formed as it stands (the first pass checked its UTF-8): it is
            // passed over without being copied out.
            std::string_view token = v.raw_json_token();
            if (!std::memchr(token.data(), '\\', token.size())) {
                simdjson::ondemand::raw_json_string raw;
                return v.get_raw_json_string().get(raw) ? Status::broken : Status::ok;
            }
            std::string_view text;
            return v.get_string().get(text) ? Status::broken : Status::ok;
        }
        case json_type::number:
            // Any well-formed number is read (see readNumber): its text is checked, its value is not needed. It is
            // left unread: the walk of the array or object holding it passes over it.
            return isJSONNumber(numberToken(v)) ? Status::ok : Status::broken;
        case json_type::boolean: {
            bool b = false;
            return v.get_bool().get(b) ? Status::broken : Status::ok;
        }
        case json_type::null: {
            bool isNull = false;
            // The type comes from the first letter alone, so a misspelt null also arrives here. It
            // shows up as an error or as false, and both mean broken.
            return v.is_null().get(isNull) || !isNull ? Status::broken : Status::ok;
        }
    }
    return Status::broken;
}

bool hasEscape(const char* rawKey) {
    // Eight bytes at a time (the document's padding makes reading past the key safe): the first quote or
    // backslash tells.
    constexpr uint64_t kOnes = 0x0101010101010101, kHighs = 0x8080808080808080;
    // Sets the high bit of each zero byte. A borrow can also flag a 0x01 byte above a real zero,
    // but the lowest flag is always exact, and that is the one the comparison below relies on.
    auto zeroBytes = [](uint64_t x) { return (x - kOnes) & ~x & kHighs; };
    for (const char* p = rawKey;; p += 8) {
        uint64_t word;
        std::memcpy(&word, p, sizeof word);
        // XOR with a word full of quotes turns each quote in the key into a zero byte.
        const uint64_t quote = zeroBytes(word ^ (kOnes * '"'));
        const uint64_t backslash = zeroBytes(word ^ (kOnes * '\\'));
        if (!(quote | backslash)) continue;
        if (!backslash) return false;
        // In a little-endian word the earlier byte has the lower bits. For ab":"\n" the quote is
        // byte 2 (bit 23) and the backslash byte 5 (bit 47), so the backslash belongs to the value
        // and the key has no escape.
        return !quote || std::countr_zero(backslash) < std::countr_zero(quote);
    }
}

// Packs the key and its closing quote the way keyWords does, so matches can compare the two. The
// bytes are OR-ed in, so out must arrive zeroed, and after false it may hold part of a key. The
// key id gives the word 0x226469, the mask 0xffffff and a wordCount of 1.
bool rawKeyWords(const char* rawKey, KeyWords& out) {
    // Four words hold 32 bytes: a key of up to 31 bytes and its quote. A longer key runs out of
    // the loop and gives false.
    for (size_t i = 0; i < 8 * out.words.size(); ++i) {
        const auto c = static_cast<uint8_t>(rawKey[i]);
        if (c == '\\') return false;
        out.words[i / 8] |= uint64_t{c} << (8 * (i % 8));
        out.masks[i / 8] |= uint64_t{0xff} << (8 * (i % 8));
        if (c == '"') {
            out.wordCount = i / 8 + 1;
            return true;
        }
    }
    return false;
}

std::optional<double> textAsDouble(std::string_view text) {
    text = trimmed(text);
    // from_chars takes no leading plus, so it is removed, but only before a digit or a point;
    // otherwise "+-5" would pass as -5.
    if (text.size() > 1 && text.front() == '+' && (isDigit(text[1]) || text[1] == '.')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The end check refuses "12abc". The finite check refuses "inf" and "nan", which from_chars
    // itself accepts. A text beyond a double's range, such as "1e400", gives none, while the same
    // JSON number saturates.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The double decides whether the text is a number at all; a second parse as an integer then keeps
// digits a double would lose. "9007199254740993" stays exact, where the double would give ...992.
// "12.9" stops the integer parse at the point and is cut to 12.
std::optional<int64_t> textAsInteger(std::string_view text) {
    auto v = textAsDouble(text);
    if (!v) return std::nullopt;
    std::string_view t = trimmed(text);
    // No check of what follows the plus is needed, nor of an empty text: textAsDouble has already
    // refused those cases.
    if (t.front() == '+') t.remove_prefix(1);
    int64_t exact = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), exact);
    if (ec == std::errc() && end == t.data() + t.size()) return exact;
    return saturatingInt64(*v);
}

int64_t saturatingInt64(double v) {
    if (std::isnan(v)) return 0;
    // The literal is 2^63 as a double, one more than the largest int64_t. Casting it or anything
    // beyond would be undefined behaviour, so both ends are settled before the cast.
    if (v >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
    if (v <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

std::string numberText(double v) {
    // Whole numbers below 1e15 are exact in both types, so 3.0 gives "3" and -0.0 gives "0". From
    // 1e15 on the shortest form is used, here "1e+15".
    if (std::floor(v) == v && std::fabs(v) < 1e15) return std::to_string(static_cast<int64_t>(v));
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

Status readBool(Value& v, bool& out, Coding coding, int depth) {
    json_type type;
    if (typeOf(v, type) != Status::ok) return Status::broken;
    if (type == json_type::boolean) return v.get_bool().get(out) ? Status::broken : Status::ok;
    // Keyed coding takes nothing but true and false. The value is still walked, so that bad syntax
    // inside it counts as broken and not as a mismatch.
    if (coding == Coding::keyed) return mismatchAfterSkip(v, depth);
    if (type == json_type::number) {
        Number number;
        if (readNumber(v, number) != Status::ok) return Status::broken;
        switch (number.kind) {
            case Number::Kind::integer:
                out = number.integer != 0;
                break;
            case Number::Kind::unsignedInteger:
                // simdjson uses the unsigned type only for integers above the int64_t range, so
                // the value cannot be zero.
                out = true;
                break;
            case Number::Kind::real:
                out = number.real != 0;
                break;
        }
        return Status::ok;
    }
    if (type == json_type::string) {
        std::string_view text;
        if (v.get_string().get(text)) return Status::broken;
        text = trimmed(text);
        if (equalsIgnoringCase(text, "true") || equalsIgnoringCase(text, "yes")) {
            out = true;
            return Status::ok;
        }
        if (equalsIgnoringCase(text, "false") || equalsIgnoringCase(text, "no")) {
            out = false;
            return Status::ok;
        }
        // Tried after the words, so "0.0" is false and "2" is true.
        if (auto d = textAsDouble(text)) {
            out = *d != 0;
            return Status::ok;
        }
        // get_string has already consumed and checked the value, so there is nothing to skip.
        return Status::mismatch;
    }
    return mismatchAfterSkip(v, depth);
}

// Sets out only when it returns ok, which the field walk relies on to keep a member's default
// after a mismatch.
Status readInteger(Value& v, int64_t& out, Coding coding, int depth) {
    json_type type;
    if (typeOf(v, type) != Status::ok) return Status::broken;
    if (type == json_type::number) {
        Number number;
        if (readNumber(v, number) != Status::ok) return Status::broken;
        switch (number.kind) {
            case Number::Kind::integer:
                out = number.integer;
                return Status::ok;
            case Number::Kind::unsignedInteger:
                if (coding == Coding::keyed) return Status::mismatch;
                out = std::numeric_limits<int64_t>::max();
                return Status::ok;
            case Number::Kind::real: {
                double d = number.real;
                // A whole number written as a real is still an integer: 3.0 is read as 3, while
                // 3.5 and 1e19 are mismatches. The upper bound is exclusive because 2^63 does not
                // fit; the lower one is inclusive because -2^63 does.
                if (coding == Coding::keyed &&
                    (std::floor(d) != d || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18))
                    return Status::mismatch;
                out = saturatingInt64(d);
                return Status::ok;
            }
        }
    }
    if (coding == Coding::keyed) return mismatchAfterSkip(v, depth);
    if (type == json_type::boolean) {
        bool b = false;
        if (v.get_bool().get(b)) return Status::broken;
        out = b ? 1 : 0;
        return Status::ok;
    }
    if (type == json_type::string) {
        std::string_view text;
        if (v.get_string().get(text)) return Status::broken;
        auto n = textAsInteger(text);
        if (!n) return Status::mismatch;
        out = *n;
        return Status::ok;
    }
    return mismatchAfterSkip(v, depth);
}

Status readDouble(Value& v, double& out, Coding coding, int depth) {
    json_type type;
    if (typeOf(v, type) != Status::ok) return Status::broken;
    if (type == json_type::number) {
        Number number;
        if (readNumber(v, number) != Status::ok) return Status::broken;
        // Integers beyond 2^53 are rounded to a nearby double here, in both codings.
        double d = number.kind == Number::Kind::integer           ? static_cast<double>(number.integer)
                   : number.kind == Number::Kind::unsignedInteger ? static_cast<double>(number.unsignedInteger)
                                                                  : number.real;
        // Only a number beyond a double's range gets here as infinite: 1e400 becomes the largest
        // finite double for the mapper and a mismatch for keyed coding.
        if (!std::isfinite(d)) {
            if (coding == Coding::keyed) return Status::mismatch;
            d = d > 0 ? std::numeric_limits<double>::max() : std::numeric_limits<double>::lowest();
        }
        out = d;
        return Status::ok;
    }
    if (coding == Coding::keyed) return mismatchAfterSkip(v, depth);
    if (type == json_type::boolean) {
        bool b = false;
        if (v.get_bool().get(b)) return Status::broken;
        out = b ? 1 : 0;
        return Status::ok;
    }
    if (type == json_type::string) {
        std::string_view text;
        if (v.get_string().get(text)) return Status::broken;
        auto d = textAsDouble(text);
        if (!d) return Status::mismatch;
        out = *d;
        return Status::ok;
    }
    return mismatchAfterSkip(v, depth);
}

Status readString(Value& v, std::string& out, Coding coding, int depth) {
    json_type type;
    if (typeOf(v, type) != Status::ok) return Status::broken;
    if (type == json_type::string) {
        std::string_view text;
        if (v.get_string().get(text)) return Status::broken;
        // The view points into the parser's string buffer, which the next document reuses, so the
        // text has to be copied.
        out.assign(text);
        return Status::ok;
    }
    if (coding == Coding::keyed) return mismatchAfterSkip(v, depth);
    if (type == json_type::number) {
        Number number;
        if (readNumber(v, number) != Status::ok) return Status::broken;
        switch (number.kind) {
            case Number::Kind::integer:
                out = std::to_string(number.integer);
                break;
            case Number::Kind::unsignedInteger:
                out = std::to_string(number.unsignedInteger);
                break;
            case Number::Kind::real:
                // When the number is infinite, readNumber's last read failed and left the value
                // unconsumed, so its token is still available: 1e400 is stored as the text
                // "1e400".
                out = std::isfinite(number.real) ? numberText(number.real) : std::string(numberToken(v));
                break;
        }
        return Status::ok;
    }
    if (type == json_type::boolean) {
        bool b = false;
        if (v.get_bool().get(b)) return Status::broken;
        out = b ? "1" : "0";
        return Status::ok;
    }
    return mismatchAfterSkip(v, depth);
}

namespace {

// Outside a request, buffers for documents above this size are given back after each decode, so that a large
// document does not keep several times its size resident for the rest of the process.
constexpr size_t kRetainedParserCapacity = 256 * 1024;

// The calling thread's parser outside a request, reused so its small buffers are allocated once per thread.
simdjson::ondemand::parser& threadParser() {
    // One decode must finish before another starts on the same thread, since iterate reuses the
    // buffers that the earlier document's values refer to.
    static thread_local simdjson::ondemand::parser parser;
    return parser;
}

// One parser per request: every document of the request is parsed with the same buffers, given back when the
// request ends.
struct RequestParser {
    simdjson::ondemand::parser parser;
};

struct ReleaseLargeBuffers {
    simdjson::ondemand::parser* parser;  // none: the request keeps its buffers
    ~ReleaseLargeBuffers() {
        // Assigning a new parser frees the old one's buffers. As a destructor this also runs on
        // the early returns for broken documents.
        if (parser && parser->capacity() > kRetainedParserCapacity) *parser = simdjson::ondemand::parser{};
    }
};

}  // namespace

// The callback and its untyped context let the templates in the header supply the record's type
// while this part is compiled once. A mismatch at the root is returned as it is, without looking
// at what follows.
Status decodeDocument(std::string_view bytes, size_t capacity, Status (*decodeRoot)(Value&, void*), void* context) {
    // Capacity is counted from the start of the buffer, so it shrinks by the mark cut off the
    // front. The clamp to zero stops the unsigned subtraction from wrapping.
    if (skipByteOrderMark(bytes)) capacity = capacity >= kByteOrderMark.size() ? capacity - kByteOrderMark.size() : 0;
    // Declared outside the branch because the view, and each value read through it, may point into
    // this copy until the function returns.
    simdjson::padded_string copy;
    simdjson::padded_string_view view;
    // simdjson reads past the end of the text, so the spare room must cover its whole padding.
    // With a padding of 64, a text of 1000 bytes is read in place from a capacity of 1064 and
    // copied at 1063.
    if (capacity >= bytes.size() + simdjson::SIMDJSON_PADDING) {
        view = simdjson::padded_string_view(bytes.data(), bytes.size(), capacity);
    } else {
        copy = simdjson::padded_string(bytes);
        view = copy;
    }
    auto* requestParser = RequestScope::value<RequestParser>();
    auto& parser = requestParser ? requestParser->parser : threadParser();
    // Declared before the document so that it is destroyed after it, when nothing refers to the
    // parser's buffers any more.
    ReleaseLargeBuffers release{requestParser ? nullptr : &parser};
    simdjson::ondemand::document document;
    if (parser.iterate(view).get(document)) return Status::broken;
    simdjson::ondemand::value root;
    // On-Demand gives no value for a document that is a bare scalar, so the root has to be an
    // object or an array.
    if (document.get_value().get(root)) return Status::broken;
    Status status = decodeRoot(root, context);
    if (status != Status::ok) return status;
    // Trailing content after the root value makes the document broken.
    const char* trailing = nullptr;
    // OUT_OF_BOUNDS is the expected result: no token is left. For {"a":1} 2 the location is found,
    // at the 2, and the document is refused.
    if (document.current_location().get(trailing) != simdjson::OUT_OF_BOUNDS) return Status::broken;
    return Status::ok;
}

std::string compactText(const nlohmann::ordered_json& json) {
    // An indent of -1 puts everything on one line, false leaves non-ASCII characters as UTF-8, and
    // replace substitutes invalid bytes where the default handler would throw.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void appendText(std::string& out, std::string_view text) {
    // Text that is not UTF-8 gets the tree's replacement characters, from the tree itself.
    if (!simdjson::validate_utf8(text.data(), text.size())) {
        out += compactText(nlohmann::ordered_json(std::string(text)));
        return;
    }
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    size_t plain = 0;  // start of the run copied as it is
    for (size_t i = 0; i < text.size(); ++i) {
        auto c = static_cast<unsigned char>(text[i]);
        // The byte is unsigned, so the bytes of multi-byte characters, 0x80 and up, stay in the
        // plain run; as a signed char they would compare below 0x20.
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        // Copies the run before the escaped byte and starts the next one after it. For a"b this
        // writes a, then the escaped quote, and the b is left to the append after the loop.
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xf];
        }
    }
    out.append(text.data() + plain, text.size() - plain);
    out += '"';
}

// Goes through nlohmann so that both encoders format a double alike: 3.0 is written as 3.0, and
// NaN or infinity as null.
void appendNumber(std::string& out, double value) {
    out += compactText(nlohmann::ordered_json(value));
}

}  // namespace quillet::Platform::JSON::detail
