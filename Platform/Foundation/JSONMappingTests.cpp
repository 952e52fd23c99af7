/*
 * Exercises JSON decoding and encoding of plain records under two codings: mapper converts a value
 * of the wrong type or keeps the member's initial value, while keyed refuses the whole document.
 * The library finds a record's keys through its fields<T> specialization and the enum's conversion
 * through Codec<Mode>. Those specializations stand between the blocks of the anonymous namespace
 * because they must be declared in a namespace enclosing their template, and before the first
 * decode or encode that needs them. The tests share only constants, types and one helper, so they
 * can run in any order.
 */
#include "Platform/Foundation/JSONMapping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <limits>

#include "Platform/Foundation/ByteOrderMark.h"

namespace quillet::Platform::JSON {

namespace {

// The defaults are neither zero nor empty, so a member that kept its default can be told from one
// that was cleared: {"s":"y"} must read back with n equal to 7.
struct Inner {
    int64_t n = 7;
    std::string s = "x";
    bool operator==(const Inner&) const = default;
};

// Has a member for each kind of value the mapper coding handles. The defaults 5, 3, 1.5 and "def"
// show up in expected results wherever a conversion is refused, so changing one means changing the
// case table too.
struct Mapped {
    bool b = false;
    int64_t i = 5;
    int32_t small = 3;
    double d = 1.5;
    std::string s = "def";
    std::optional<std::string> o;
    std::vector<int64_t> list;
    std::map<std::string, int64_t> counts;
    Inner inner;
    std::vector<Inner> inners;
    std::optional<Inner> maybe;
    bool operator==(const Mapped&) const = default;
};

// opt and nul are both optionals but are registered differently: an empty opt is left out of the
// encoding, while an empty nul is written as null.
struct Keyed {
    int64_t id = 0;
    std::string name = "n";
    std::optional<int64_t> opt;
    std::optional<std::string> nul;
    double real = 0;
    bool flag = false;
    std::vector<int64_t> list;
    bool operator==(const Keyed&) const = default;
};

enum class Mode { on, off };

}  // namespace

// The order of the entries is also the order of the keys in encoded text, which the expected
// strings rely on, as in {"n":1,"s":"x"}.
template <>
constexpr auto fields<Inner> = table(field("n", &Inner::n), field("s", &Inner::s));

template <>
constexpr auto fields<Mapped> = table(field("b", &Mapped::b), field("i", &Mapped::i), field("small", &Mapped::small),
                                      field("d", &Mapped::d), field("s", &Mapped::s), field("o", &Mapped::o),
                                      field("list", &Mapped::list), field("counts", &Mapped::counts),
                                      field("inner", &Mapped::inner), field("inners", &Mapped::inners),
                                      field("maybe", &Mapped::maybe));

// required makes a document without "id" fail under the keyed coding, while the other keys may be
// missing and leave their defaults.
template <>
constexpr auto fields<Keyed> = table(required("id", &Keyed::id), field("name", &Keyed::name), field("opt", &Keyed::opt),
                                     nullable("nul", &Keyed::nul), field("real", &Keyed::real),
                                     field("flag", &Keyed::flag), field("list", &Keyed::list));

// Reads only the exact texts "on" and "off".
template <>
struct Codec<Mode> {
    // The coding goes unused because the codec reports a mismatch the same way in both, and the
    // caller decides what it means: mapper keeps the member's default, keyed fails the record.
    static Status decode(Input in, Mode& out, Coding) {
        std::string_view text;
        // The parser's error is translated rather than always reported as a mismatch, because a
        // value of another type may keep the default while malformed JSON has to fail the
        // document.
        if (auto e = in.value.get_string().get(text)) return detail::errorStatus(e);
        if (text != "on" && text != "off") return Status::mismatch;
        // Assigned only after both checks, so a refused text such as "sideways" leaves the default
        // in place.
        out = text == "on" ? Mode::on : Mode::off;
        return Status::ok;
    }
    static nlohmann::ordered_json encode(const Mode& m) { return m == Mode::on ? "on" : "off"; }
};

namespace {

// after follows mode in the documents, so its value shows whether decoding carried on properly
// past a mode that was refused.
struct WithMode {
    Mode mode = Mode::off;
    int64_t after = 0;
};

}  // namespace

template <>
constexpr auto fields<WithMode> = table(field("mode", &WithMode::mode), field("after", &WithMode::after));

namespace {

// These are the values that out-of-range integers are clamped to under the mapper coding, and also
// the extremes that must survive a round trip.
constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin = std::numeric_limits<int64_t>::min();

// What one field reads as after decoding {"<key>": <json>} with the mapper coding, as that field's JSON form;
// "absent" when the field is left out of the encoding (an optional that is none).
std::string mappedField(const std::string& key, const std::string& json) {
    // Both arguments are pasted in as they are, so json has to be raw JSON text, with its own
    // quotes when it is a string.
    auto record = decode<Mapped>("{\"" + key + "\":" + json + "}", Coding::mapper);
    // This marker is not valid JSON, so it can't equal any expected value, and a failed decode
    // always shows as a failed case.
    if (!record) return "<unreadable>";
    auto encoded = encode(*record);
    // contains comes first because operator[] on a non-const JSON object inserts a null for a
    // missing key, which would turn "absent" into "null".
    return encoded.contains(key) ? encoded[key].dump() : "absent";
}

// expected is compared as dumped JSON, so the type counts as well as the value: the number is 12,
// the text is "12" with its quotes.
struct MapperCase {
    std::string key;
    std::string json;
    std::string expected;
};

TEST(JSONMapping, MapperConvertsOrDefaultsEveryWrongType) {
    // Fractions are cut toward zero, so -12.9 gives -12, and integers clamp to the member's own
    // width: 4294967296 gives 2147483647 in small but would fit in i. A string must be a number as
    // a whole, so "12abc" keeps 5 rather than reading as 12. In s, 1e2 becomes "100", yet 1e400,
    // too large for a double, keeps its spelling.
    const std::vector<MapperCase> cases = {
        // integers
        {"i", "12", "12"},
        {"i", "\"12\"", "12"},
        {"i", "\" 12 \"", "12"},
        {"i", "\"+12\"", "12"},
        {"i", "\"12.5\"", "12"},
        {"i", "\"-12.5\"", "-12"},
        {"i", "12.9", "12"},
        {"i", "-12.9", "-12"},
        {"i", "true", "1"},
        {"i", "false", "0"},
        {"i", "\"abc\"", "5"},
        {"i", "\"\"", "5"},
        {"i", "\"12abc\"", "5"},
        {"i", "\"+-12\"", "5"},
        {"i", "\"inf\"", "5"},
        {"i", "null", "5"},
        {"i", "{\"a\":1}", "5"},
        {"i", "[1]", "5"},
        {"i", "9223372036854775807", std::to_string(kMax)},
        {"i", "\"9223372036854775807\"", std::to_string(kMax)},
        {"i", "18446744073709551615", std::to_string(kMax)},
        {"i", "99999999999999999999999", std::to_string(kMax)},
        {"i", "-99999999999999999999999", std::to_string(kMin)},
        {"i", "1e400", std::to_string(kMax)},
        {"i", "-1e400", std::to_string(kMin)},
        {"small", "4294967296", "2147483647"},
        {"small", "-4294967296", "-2147483648"},
        {"small", "\"42\"", "42"},
        // booleans
        {"b", "true", "true"},
        {"b", "1", "true"},
        {"b", "0", "false"},
        {"b", "0.5", "true"},
        {"b", "\"yes\"", "true"},
        {"b", "\"True\"", "true"},
        {"b", "\"1\"", "true"},
        {"b", "\"NO\"", "false"},
        {"b", "\"maybe\"", "false"},
        {"b", "null", "false"},
        {"b", "[true]", "false"},
        // reals
        {"d", "2.25", "2.25"},
        {"d", "\"2.25\"", "2.25"},
        {"d", "3", "3.0"},
        {"d", "true", "1.0"},
        {"d", "\"x\"", "1.5"},
        {"d", "1e400", nlohmann::json(DBL_MAX).dump()},
        // texts
        {"s", "\"hi\"", "\"hi\""},
        {"s", "\"a\\u00e9\\n\"", "\"aé\\n\""},
        {"s", "12", "\"12\""},
        {"s", "-3", "\"-3\""},
        {"s", "12.5", "\"12.5\""},
        {"s", "0.1", "\"0.1\""},
        {"s", "1e2", "\"100\""},
        {"s", "1e400", "\"1e400\""},
        {"s", "18446744073709551615", "\"18446744073709551615\""},
        {"s", "true", "\"1\""},
        {"s", "null", "\"def\""},
        {"s", "{}", "\"def\""},
        {"s", "[\"a\"]", "\"def\""},
        // optionals
        {"o", "\"x\"", "\"x\""},
        {"o", "null", "absent"},
        {"o", "5", "\"5\""},
        {"o", "{}", "absent"},
        // arrays, maps and nested records: unreadable elements are left out
        {"list", "[1,\"2\",true,\"x\",null,[3],3]", "[1,2,1,3]"},
        {"list", "{}", "[]"},
        {"list", "\"1\"", "[]"},
        {"counts", "{\"a\":1,\"b\":\"2\",\"c\":\"x\",\"d\":null}", "{\"a\":1,\"b\":2}"},
        {"counts", "[1]", "{}"},
        {"inner", "{\"n\":1}", "{\"n\":1,\"s\":\"x\"}"},
        {"inner", "{\"s\":2,\"zzz\":[{}]}", "{\"n\":7,\"s\":\"2\"}"},
        {"inner", "5", "{\"n\":7,\"s\":\"x\"}"},
        {"inners", "[{\"n\":1},2,{\"s\":\"y\"},null]", "[{\"n\":1,\"s\":\"x\"},{\"n\":7,\"s\":\"y\"}]"},
        {"maybe", "{}", "{\"n\":7,\"s\":\"x\"}"},
        {"maybe", "[]", "absent"},
    };
    for (const auto& c : cases) {
        // The key and JSON are printed on failure because every case fails at this same line.
        EXPECT_EQ(mappedField(c.key, c.json), c.expected) << c.key << ": " << c.json;
    }
}

TEST(JSONMapping, MapperKeepsEveryDefaultForMissingKeysAndSkipsUnknownOnes) {
    auto record = decode<Mapped>(R"({"unknown":{"deep":[1,{"x":null}]},"other":"y"})", Coding::mapper);
    ASSERT_TRUE(record);
    // Comparing with a fresh record covers all members at once, including ones added later.
    EXPECT_EQ(*record, Mapped{});
}

TEST(JSONMapping, EscapedKeysMatchTheirFields) {
    // The first key is an escaped "i". The second is "s" followed by a NUL character, so it must
    // not match "s" as a comparison stopping at the NUL would. The third is a lone quote.
    auto record = decode<Mapped>(R"({"\u0069":9,"s\u0000":"not s","\"":1})", Coding::mapper);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->i, 9);
    EXPECT_EQ(record->s, "def");
}

TEST(JSONMapping, EveryRowReadsItsOwnKeysWhateverTheOrderOfTheRowsBefore) {
    // The decoder learns the order of the keys from the rows before: rows that leave keys out, change their
    // order, spell a key with an escape, or carry keys of no field that look like a field's (a longer or shorter
    // key, one that differs in its last byte or after eight bytes) must each read as they do alone.
    const std::string rows[] = {
        R"({"b":true,"i":1,"s":"a","unknownKey":1,"small":2})",
        R"({"b":true,"i":1,"s":"a","unknownKey":1,"small":2})",
        R"({"b":true,"s":"b","unknownKey":1,"small":2})",
        R"({"i":3,"b":false,"unknownKey":1,"small":4,"s":"c"})",
        R"({"b":true,"is":9,"s":"d","unknownKez":1,"smal":5,"smalll":6})",
        R"({"b":true,"\u0069":7,"s":"e","unknownKey":1,"small":8})",
        R"({"b":true,"i":1,"s":"f","unknownKey":1,"small":9,"s":"g"})",
        R"({"b":true,"i":1,"s":"a","unknownKeyThatIsLongerThanThirtyTwoBytes":1,"small":10})",
        R"({"b":true,"i":1,"s":"a","unknownKeyThatIsLongerThanThirtyTwoByteS":1,"small":11})",
        R"({"b":true,"i":1,"s":"a","unknownKey":1,"small":12})",
    };
    std::string list = "[";
    // A size above 1 means a row already follows the bracket, so the comma goes before each row
    // but the first.
    for (const auto& row : rows) list += (list.size() > 1 ? "," : "") + row;
    list += "]";
    // The same rows are decoded twice, the second time with a trailing space, and must give equal
    // records: nothing remembered from earlier decoding may change a result.
    for (int pass = 0; pass < 2; ++pass) {
        auto all = decode<std::vector<Mapped>>(list + (pass ? " " : ""), Coding::mapper);
        ASSERT_TRUE(all);
        ASSERT_EQ(all->size(), std::size(rows));
        for (size_t i = 0; i < std::size(rows); ++i) {
            // Decoding the row by itself gives the reference, so no expected record has to be
            // spelled out for each row.
            auto alone = decode<Mapped>(rows[i], Coding::mapper);
            ASSERT_TRUE(alone);
            EXPECT_EQ((*all)[i], *alone) << rows[i];
        }
    }
    // Comparing rows with themselves would miss a mistake made both ways, so three are checked
    // against fixed values. Row 4 holds "is", "smal" and "smalll", which must leave i at 5 and
    // small at 3. Row 5 spells "i" with an escape, and row 6 has "s" twice, where "g" replaces
    // "f".
    auto tricky = decode<Mapped>(rows[4], Coding::mapper);
    ASSERT_TRUE(tricky);
    EXPECT_EQ(tricky->i, 5);
    EXPECT_EQ(tricky->small, 3);
    EXPECT_EQ(decode<Mapped>(rows[5], Coding::mapper)->i, 7);
    EXPECT_EQ(decode<Mapped>(rows[6], Coding::mapper)->s, "g");
}

TEST(JSONMapping, SpacesAroundValuesAndKeysAreJSON) {
    // Uses all four JSON white space characters: space, line feed, tab and carriage return. The
    // space inside "x y" belongs to the value and must stay.
    auto record = decode<Mapped>(" {\n \"s\" : \"x y\"  ,\t\"i\" :\r\n 4 , \"o\": \"\" } ", Coding::mapper);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->s, "x y");
    EXPECT_EQ(record->i, 4);
    // An empty string is a present value; an optional holding none would not compare equal.
    EXPECT_EQ(record->o, "");
}

TEST(JSONMapping, LaterDuplicateKeyWins) {
    auto record = decode<Mapped>(R"({"i":1,"i":2})", Coding::mapper);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->i, 2);
}

struct KeyedCase {
    std::string json;
    bool readable;
};

TEST(JSONMapping, KeyedRejectsWrongTypesAndMissingRequiredKeys) {
    // An integer may be written 1.0 but not 1.5, and 18446744073709551615 is refused here where
    // mapper would clamp it. null suits the two optionals but not name, and one bad list element
    // fails the whole record instead of being dropped.
    const std::vector<KeyedCase> cases = {
        {R"({"id":1})", true},
        {R"({"id":1.0})", true},
        {R"({"id":1,"opt":null,"nul":null})", true},
        {R"({"id":1,"extra":{"a":[1,"b",null]}})", true},
        {R"({"id":1,"real":3})", true},
        {R"({})", false},
        {R"({"name":"x"})", false},
        {R"({"id":"1"})", false},
        {R"({"id":1.5})", false},
        {R"({"id":18446744073709551615})", false},
        {R"({"id":1e400})", false},
        {R"({"id":null})", false},
        {R"({"id":1,"name":null})", false},
        {R"({"id":1,"name":5})", false},
        {R"({"id":1,"opt":"5"})", false},
        {R"({"id":1,"flag":1})", false},
        {R"({"id":1,"real":"2"})", false},
        {R"({"id":1,"real":1e400})", false},
        {R"({"id":1,"list":[1,"2"]})", false},
        {R"({"id":1,"list":{}})", false},
        {R"([{"id":1}])", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decode<Keyed>(c.json, Coding::keyed).has_value(), c.readable) << c.json;
    }
}

TEST(JSONMapping, KeyedDecodesValuesAndKeepsDefaultsOfMissingKeys) {
    auto record = decode<Keyed>(R"({"list":[3,4],"id":42,"opt":7,"flag":true})", Coding::keyed);
    ASSERT_TRUE(record);
    // The extra parentheses keep the macro from splitting its arguments at the commas inside the
    // braces. Members not named in the initializer take their defaults, just as missing keys
    // should.
    EXPECT_EQ(*record, (Keyed{.id = 42, .opt = 7, .flag = true, .list = {3, 4}}));
}

TEST(JSONMapping, EncodingLeavesOutNoneExceptNullableFieldsAndRoundTrips) {
    Keyed keyed{.id = 1, .name = "név \"q\"", .real = 0.1, .list = {-1, kMax}};
    // opt is none and has no key, while nul is none and appears as null. kMax is written digit for
    // digit, which a detour through double could not do.
    EXPECT_EQ(encodeString(keyed), R"({"id":1,"name":"név \"q\"","nul":null,"real":0.1,"flag":false,"list":[-1,)" +
                                       std::to_string(kMax) + "]}");
    EXPECT_EQ(decode<Keyed>(encodeString(keyed), Coding::keyed), keyed);

    Mapped mapped;
    // A present but empty string must not come back as none.
    mapped.o = "";
    mapped.counts = {{"20260315", 4}};
    mapped.inners = {Inner{.n = 1, .s = "a"}, Inner{}};
    mapped.maybe = Inner{.n = kMin};
    EXPECT_EQ(decode<Mapped>(encodeString(mapped), Coding::mapper), mapped);
}

// The text written without a tree is byte for byte the tree's compact text: escapes, control characters, bytes
// that are not UTF-8, numbers at their limits, nested records, lists, maps and codecs.
TEST(JSONMapping, StreamedEncodingIsTheTreesText) {
    // The explicit length 6 keeps the text from ending at its embedded NUL. The last entry is a
    // three-byte UTF-8 sequence cut off after two bytes.
    const std::vector<std::string> texts = {"",
                                            "plain",
                                            "q\"b\\s/",
                                            "\b\f\n\r\t\x01\x1f\x7f",
                                            "ü 日本 😀",
                                            std::string("nul\0in", 6),
                                            "bad \xff\xfe utf8",
                                            "\xe6\x97"};
    const std::vector<double> numbers = {0,       -0.0, 0.1,  1.5, -2.25, 1e300, 5e-324, 123456789012345678.0,
                                         1.0 / 3, 1e21, 1e-7, 100, -1e16};
    // The loop runs to the longer list, 13 numbers against 8 texts, and the remainders wrap the
    // shorter one: at i = 8 the first text meets the ninth number.
    for (size_t i = 0; i < std::max(texts.size(), numbers.size()); ++i) {
        Mapped mapped;
        mapped.s = texts[i % texts.size()];
        mapped.d = numbers[i % numbers.size()];
        mapped.i = i % 2 ? kMax : kMin;
        mapped.small = -int32_t(i);
        // o is none at multiples of 3 and maybe is none at even i, so different mixes of written
        // and omitted fields occur, which is where comma placement could go wrong.
        if (i % 3) mapped.o = texts[(i + 1) % texts.size()];
        mapped.list = {kMin, 0, kMax};
        // The text serves as a map key here, so keys go through the same escaping as values.
        mapped.counts = {{texts[i % texts.size()], int64_t(i)}, {"z", -1}};
        mapped.inners = {Inner{.n = int64_t(i), .s = texts[(i + 2) % texts.size()]}};
        if (i % 2) mapped.maybe = Inner{};
        SCOPED_TRACE(i);
        EXPECT_EQ(encodeString(mapped), detail::compactText(encode(mapped)));
        Keyed keyed{.id = int64_t(i), .name = texts[i % texts.size()], .real = numbers[i % numbers.size()]};
        EXPECT_EQ(encodeString(keyed), detail::compactText(encode(keyed)));
    }
    const std::vector<WithMode> modes = {{Mode::on, 1}, {Mode::off, -1}};
    EXPECT_EQ(encodeString(modes), detail::compactText(encode(modes)));
    // Empty containers have no element to trigger a separator, and their brackets must still be
    // written.
    EXPECT_EQ(encodeString(std::vector<std::string>{}), "[]");
    EXPECT_EQ(encodeString(std::map<std::string, Inner>{}), "{}");
}

// Every way the bytes can fail to be JSON fails the whole value, in both codings.
TEST(JSONMapping, BrokenJSONFailsTheWholeDocument) {
    // Several faults sit inside unknown keys or values of the wrong type, so skipped content has
    // to be checked as well. The bytes ed a0 80 encode a surrogate, which UTF-8 forbids, and a raw
    // control character such as 01 may not stand unescaped in a string.
    const std::vector<std::string> broken = {
        "",
        "   ",
        R"({"i":1}})",
        R"({"i":1} x)",
        R"({"i":1}{})",
        R"({"i":1,})",
        R"({"i":1 "s":"x"})",
        R"({"s":"x":1})",
        R"({"s":"x" "i":1})",
        R"({"i":12a})",
        R"({"i":-})",
        R"({"i":01})",
        R"({"i":"1)",
        R"({"s":"\x"})",
        R"({"s":"a)"
        "\x01"
        R"("})",
        "{\"s\":\"\xff\"}",
        "{\"unknown\":\"\xc3\"}",
        "{\"s\":\"\xed\xa0\x80\"}",
        R"({"unknown":tru})",
        R"({"unknown":[1,2}})",
        R"({"unknown":{"a":1]})",
        R"({"unknown":nul})",
        R"({"unknown":"\u12"})",
        R"({"i":{"a":tru}})",
        R"({"i":[1,}]})",
        R"({"list":[1,2}})",
        R"({"b":fals})",
    };
    for (const auto& text : broken) {
        EXPECT_FALSE(decode<Mapped>(text, Coding::mapper)) << text;
        EXPECT_FALSE(decode<Keyed>(text, Coding::keyed)) << text;
    }
}

TEST(JSONMapping, EveryTruncationOfADocumentFails) {
    const std::string text = R"({"b":true,"i":"12","d":2.5,"s":"h\u00e9","list":[1,2],"counts":{"a":1},)"
                             R"("inners":[{"n":1,"s":"y"},{"n":2}],"unknown":{"x":[null,false]}})";
    // The full text has to decode first; otherwise the failures below would not prove that the cut
    // caused them.
    ASSERT_TRUE(decode<Mapped>(text, Coding::mapper));
    // Stops one short of the full size. The root's closing brace is the last byte, so every
    // shorter prefix is incomplete.
    for (size_t length = 0; length < text.size(); ++length) {
        EXPECT_FALSE(decode<Mapped>(text.substr(0, length), Coding::mapper)) << length;
    }
    EXPECT_TRUE(decode<Mapped>(" \n" + text + " \t\n", Coding::mapper));
}

// One byte-order mark before the document is passed over, whether the bytes are read in place or copied; a second
// one, or one after white space, is not JSON.
TEST(JSONMapping, OneByteOrderMarkBeforeTheDocumentIsPassedOver) {
    const std::string text = R"({"i":3,"s":"x","inners":[{"n":1}]})";
    const std::string mark(kByteOrderMark);
    std::string tight = mark + text;
    std::string roomy = mark + text;
    // Reserving comes after the text is built, since it is the spare capacity behind the final
    // bytes that counts.
    roomy.reserve(roomy.size() + 64);  // room for the padding: read in place
    for (std::string* marked : {&tight, &roomy}) {
        auto record = decode<Mapped>(*marked, Coding::mapper);
        ASSERT_TRUE(record);
        // Both sides are optionals, so the marked text must give the same record as the unmarked
        // one.
        EXPECT_EQ(record, decode<Mapped>(text, Coding::mapper));
    }
    EXPECT_EQ(decode<Keyed>(mark + R"({"id":1,"list":[2]})", Coding::keyed)->list, std::vector<int64_t>{2});
    EXPECT_TRUE(decode<Mapped>(mark + " \n" + text, Coding::mapper));
    // Besides the doubled and the displaced mark, this covers a mark with no document after it and
    // a mark missing its end.
    for (const auto& broken : {mark + mark + text, " " + mark + text, mark, mark.substr(0, 2) + text}) {
        EXPECT_FALSE(decode<Mapped>(broken, Coding::mapper)) << broken;
    }
}

TEST(JSONMapping, NestingDeeperThanTheLimitIsBroken) {
    // The root object adds a level of its own, so nested(depth) is depth + 1 levels deep:
    // kMaxDepth - 2 stays under the limit, and kMaxDepth + 1 goes past it.
    auto nested = [](int depth) { return R"({"unknown":)" + std::string(depth, '[') + std::string(depth, ']') + "}"; };
    EXPECT_TRUE(decode<Mapped>(nested(kMaxDepth - 2), Coding::mapper));
    EXPECT_FALSE(decode<Mapped>(nested(kMaxDepth + 1), Coding::mapper));
    // Extreme depth must come back as an ordinary failure rather than exhaust the stack.
    EXPECT_FALSE(decode<Mapped>(nested(100000), Coding::mapper));
}

TEST(JSONMapping, CodecMismatchKeepsTheDefaultButBrokenValuesStillFail) {
    auto record = decode<WithMode>(R"({"mode":"on","after":1})", Coding::mapper);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->mode, Mode::on);

    record = decode<WithMode>(R"({"mode":"sideways","after":2})", Coding::mapper);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->mode, Mode::off);
    EXPECT_EQ(record->after, 2);

    // The codec asks for a string and meets an object, which must be skipped whole for "after" to
    // be found and read as 3.
    record = decode<WithMode>(R"({"mode":{"a":[1]},"after":3})", Coding::mapper);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->after, 3);

    // The same refused object, now with a mismatched bracket inside: being skipped does not excuse
    // broken JSON.
    EXPECT_FALSE(decode<WithMode>(R"({"mode":{"a":[1}},"after":3})", Coding::mapper));
    EXPECT_FALSE(decode<WithMode>(R"({"mode":"sideways"})", Coding::keyed));
}

TEST(JSONMapping, DecodesInPlaceOrFromACopyAlike) {
    std::string spacious = R"({"i":3,"s":"abc"})";
    // simdjson may read up to SIMDJSON_PADDING bytes past the end of its input, so the string
    // needs that much spare capacity to be parsed where it lies.
    spacious.reserve(spacious.size() + simdjson::SIMDJSON_PADDING + 1);
    const std::string tight = R"({"i":3,"s":"abc"})";
    auto a = decode<Mapped>(spacious, Coding::mapper);
    // Passing the size as the capacity says there is no room behind the text, which calls for a
    // padded copy.
    auto b = decode<Mapped>(std::string_view(tight), Coding::mapper, tight.size());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(*a, *b);
    EXPECT_EQ(a->i, 3);
}

TEST(JSONMapping, RootArraysAndMapsDecode) {
    auto list = decode<std::vector<Inner>>(R"([{"n":1},{"s":"z"}])", Coding::mapper);
    ASSERT_TRUE(list);
    // Each element fills its missing key from the defaults: {"n":1} gets "x", and {"s":"z"} gets
    // 7.
    EXPECT_EQ(*list, (std::vector<Inner>{{1, "x"}, {7, "z"}}));
    auto map = decode<std::map<std::string, int64_t>>(R"({"a":1})", Coding::keyed);
    ASSERT_TRUE(map);
    EXPECT_EQ(map->at("a"), 1);
    // A nested record of the wrong type keeps its default under mapper, but at the root a wrong
    // type fails the decode.
    EXPECT_FALSE(decode<Mapped>("[]", Coding::mapper));
}

}  // namespace

}  // namespace quillet::Platform::JSON
