#include "Platform/Foundation/JSONStream.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>

#include "testing/TestEnvironment.h"

namespace quillet::Platform::JSON {
namespace {

using Tree = nlohmann::ordered_json;

// A streamed value walked to its end (every number, string and nesting read) as a tree; false when simdjson
// refuses any part of it.
bool streamedTree(detail::Value& value, Tree& out) {
    detail::json_type type;
    if (value.type().get(type)) return false;
    switch (type) {
        case detail::json_type::object: {
            simdjson::ondemand::object object;
            if (value.get_object().get(object)) return false;
            out = Tree::object();
            for (auto result : object) {
                simdjson::ondemand::field field;
                std::string_view key;
                if (std::move(result).get(field) || field.unescaped_key().get(key)) return false;
                Tree member;
                if (!streamedTree(field.value(), member)) return false;
                // A key given twice keeps its first place and its last value, as a whole parse into a tree does.
                out[std::string(key)] = std::move(member);
            }
            return true;
        }
        case detail::json_type::array: {
            simdjson::ondemand::array array;
            if (value.get_array().get(array)) return false;
            out = Tree::array();
            for (auto result : array) {
                detail::Value element;
                Tree item;
                if (result.get(element) || !streamedTree(element, item)) return false;
                out.push_back(std::move(item));
            }
            return true;
        }
        case detail::json_type::number: {
            simdjson::ondemand::number number;
            if (value.get_number().get(number)) return false;
            switch (number.get_number_type()) {
                case simdjson::ondemand::number_type::signed_integer:
                    out = number.get_int64();
                    return true;
                case simdjson::ondemand::number_type::unsigned_integer:
                    out = number.get_uint64();
                    return true;
                default:
                    out = number.get_double();
                    return true;
            }
        }
        case detail::json_type::string: {
            std::string_view text;
            if (value.get_string().get(text)) return false;
            out = std::string(text);
            return true;
        }
        case detail::json_type::boolean: {
            bool flag = false;
            if (value.get_bool().get(flag)) return false;
            out = flag;
            return true;
        }
        case detail::json_type::null: {
            bool isNull = false;
            if (value.is_null().get(isNull) || !isNull) return false;
            out = nullptr;
            return true;
        }
    }
    return false;
}

// The same tree from a whole-document parse.
Tree wholeTree(simdjson::dom::element element) {
    switch (element.type()) {
        case simdjson::dom::element_type::OBJECT: {
            Tree out = Tree::object();
            for (auto field : simdjson::dom::object(element)) out[std::string(field.key)] = wholeTree(field.value);
            return out;
        }
        case simdjson::dom::element_type::ARRAY: {
            Tree out = Tree::array();
            for (auto item : simdjson::dom::array(element)) out.push_back(wholeTree(item));
            return out;
        }
        case simdjson::dom::element_type::INT64:
            return int64_t(element);
        case simdjson::dom::element_type::UINT64:
            return uint64_t(element);
        case simdjson::dom::element_type::DOUBLE:
            return double(element);
        case simdjson::dom::element_type::STRING:
            return std::string(std::string_view(element));
        case simdjson::dom::element_type::BOOL:
            return bool(element);
        case simdjson::dom::element_type::NULL_VALUE:
            return nullptr;
    }
    return nullptr;
}

struct Outcome {
    Status status = Status::broken;
    Tree tree;  // the root object when the status is ok
};

// What a parse of the whole document gives: broken when simdjson refuses it, mismatch when its root is no object.
Outcome wholeDocument(std::string_view text) {
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (parser.parse(text.data(), text.size()).get(root)) return {};
    if (!root.is_object()) return {Status::mismatch, {}};
    return {Status::ok, wholeTree(root)};
}

// Rebuilds the document from what the stream hands over, and keeps every value handed with its span.
class TreeReader : public ObjectStreamReader {
public:
    TreeReader(std::string_view text, std::set<Path> streamed, std::set<Path> opened)
        : text_(text), streamed_(std::move(streamed)), opened_(std::move(opened)) {}
    TreeReader(const TreeReader&) = delete;
    TreeReader& operator=(const TreeReader&) = delete;

    const Tree& tree() const { return root_; }

    bool streamsElements(const Path& array) const override { return streamed_.contains(array); }
    bool opensElements(const Path& array) const override { return opened_.contains(array); }

    Status member(const Path& path, detail::Value& value, Span span) override {
        Tree tree;
        if (!streamedTree(value, tree)) return Status::broken;
        recordHanded(span, tree);
        (*open_.back())[path.back()] = std::move(tree);
        return Status::ok;
    }

    void arrayBegins(const Path& array) override { (*open_.back())[array.back()] = Tree::array(); }

    Status element(const Path& array, detail::Value& value, Span span) override {
        Tree tree;
        if (!streamedTree(value, tree)) return Status::broken;
        recordHanded(span, tree);
        (*open_.back())[array.back()].push_back(std::move(tree));
        return Status::ok;
    }

    void elementBegins(const Path& array) override {
        auto& elements = (*open_.back())[array.back()];
        elements.push_back(Tree::object());
        open_.push_back(&elements.back());
    }

    Status elementEnds(const Path&, Span span) override {
        const Tree* element = open_.back();
        open_.pop_back();
        recordHanded(span, *element);
        return Status::ok;
    }

    // Each value handed holds the text of its span (parsed alone, in an array so that a scalar is a value of its
    // own); an element handed before its end was known (end 0) ends where valueEnd says. Only a document read whole
    // is looked at: one that is not JSON ends in a value not handed whole.
    void expectSpansHoldTheirValues() const {
        for (auto [span, tree] : handed_) {
            if (span.end == 0) {
                const auto end = valueEnd(text_, span.begin);
                ASSERT_TRUE(end);
                span.end = *end;
            }
            ASSERT_LT(span.begin, span.end);
            ASSERT_LE(span.end, text_.size());
            simdjson::dom::parser parser;
            simdjson::dom::array alone;
            const auto text = "[" + std::string(text_.substr(span.begin, span.end - span.begin)) + "]";
            ASSERT_FALSE(parser.parse(text).get(alone)) << text;
            ASSERT_EQ(alone.size(), 1u);
            EXPECT_EQ(wholeTree(alone.at(0).value()), tree);
        }
    }

private:
    void recordHanded(Span span, const Tree& tree) { handed_.emplace_back(span, tree); }

    std::string_view text_;
    std::set<Path> streamed_;
    std::set<Path> opened_;
    Tree root_ = Tree::object();
    std::vector<Tree*> open_{&root_};
    std::vector<std::pair<Span, Tree>> handed_;
};

// The paths a reader streams: "a" element by element, and the member "b" of an element of "a" too when "a" is
// opened; or "a" opened and its elements' "b" streamed in turn.
struct ReaderShape {
    std::set<Path> streamed;
    std::set<Path> opened;
};
const ReaderShape kReaderShapes[] = {
    {{}, {}},
    {{{"a"}}, {}},
    {{{"a"}, {"a", "b"}}, {{"a"}}},
};

// Reads the text from memory and from a file with every reader shape, and expects each to give what a parse of the
// whole document gives: the same status, and when it is ok the same root object.
void expectStreamedAsWhole(const std::string& text, const testing::TestEnvironment* files = nullptr) {
    const auto whole = wholeDocument(text);
    const auto shown = text.substr(0, 300);
    for (const auto& shape : kReaderShapes) {
        TreeReader fromText(text, shape.streamed, shape.opened);
        const Status status = streamObject(text, fromText);
        ASSERT_EQ(status, whole.status) << shown;
        if (status == Status::ok) {
            EXPECT_EQ(fromText.tree(), whole.tree) << shown;
            fromText.expectSpansHoldTheirValues();
        }
        if (!files) continue;
        const auto path = files->root() / "document.json";
        ASSERT_TRUE(Files::writeAtomically(path, text));
        auto file = Files::openForReading(path);
        ASSERT_TRUE(file);
        TreeReader fromFile(text, shape.streamed, shape.opened);
        ASSERT_EQ(streamObject(*file, fromFile), whole.status) << shown;
        if (status == Status::ok) {
            EXPECT_EQ(fromFile.tree(), whole.tree) << shown;
            fromFile.expectSpansHoldTheirValues();
        }
    }
}

struct TrickyDocument {
    std::string text;
    Status whole;  // what a parse of the whole document gives, so that each case means what it says
};

// Documents whose values hold what a scan for their ends could take for an end: separators and brackets in
// strings, escapes, nesting, white space, elements of every type, members given twice; then documents that are not
// whole, not JSON, or have no object at their root.
const TrickyDocument kTrickyDocuments[] = {
    {R"({})", Status::ok},
    {R"({"a":[]})", Status::ok},
    {R"( { "a" : [ ] , "b" : { } } )", Status::ok},
    {"{\n\t\"a\"\r\n:\t[ {\"x\" : 1 } ,\n {\"x\":2}\t]\n}\n", Status::ok},
    {R"({"a":[{"s":"},"},{"s":"}]"},{"s":"{["},{"s":"]}],{"}]})", Status::ok},
    {R"({"a":[{"s":"\"},{\""},{"s":"\\"},{"s":"\\\"}"},{"s":"\u007d,\u005d"}]})", Status::ok},
    {R"({"a":[{"s":"tab\tquote\"slash\/back\\nl\n\u00e9\ud83d\ude00"}]})", Status::ok},
    {R"({"a":[{"n":{"m":{"o":[1,[2,[3,{"p":"}"}]]]}}},[[[]]],{"b":[{"c":[]},{}]}]})", Status::ok},
    {R"({"a":[1,-2,3.5,-0,1e3,2E-2,18446744073709551615,-9223372036854775808,true,false,null,"x",[],{}]})",
     Status::ok},
    {R"({"a":[{"b":[1,2]},{"b":{"c":1}},{"b":null},{"b":[{"d":"],"}]}],"b":[3]})", Status::ok},
    {R"({"a":[{"x":1}],"a":[{"y":2}],"a":null,"c":{"a":[5]}})", Status::ok},
    {R"({"a":[{"x":1,"x":2,"b":[1],"b":[2]}],"z":"end"})", Status::ok},
    {R"({"k\"ey":1,"a\u0062":[2],"":{"":""}})", Status::ok},
    {R"({"a":[{"学":"日本語","emoji":"😀"}]})", Status::ok},
    {R"({"a":[{"x":1},]})", Status::broken},
    {R"({"a":[{"x":1}],})", Status::broken},
    {R"({"a":[{"x":1} {"x":2}]})", Status::broken},
    {R"({"a":[{"x":1}})", Status::broken},
    {R"({"a":[{"x":1]]})", Status::broken},
    {R"({"a":[{"x":1}]} x)", Status::broken},
    {R"({"a":[{"x":1}]}})", Status::broken},
    {R"({"a" [1]})", Status::broken},
    {R"({a:[1]})", Status::broken},
    {R"({"a":[tru]})", Status::broken},
    {R"({"a":[01]})", Status::broken},
    {R"({"a":[1e999]})", Status::broken},
    {R"({"a":[-]})", Status::broken},
    {R"({"a":[2[]]})", Status::broken},
    {R"({"a":["\x"]})", Status::broken},
    {R"({"a":["\u12"]})", Status::broken},
    {"{\"a\":[\"a\x01\"]}", Status::broken},
    {"{\"a\":[\"\xff\xfe\"]}", Status::broken},
    {"{\"a\":[\"\xc3\"]}", Status::broken},
    {R"({"a":[{"x":1}],"b":"unterminated})", Status::broken},
    {R"({"a":[{"x":1}],"b":)", Status::broken},
    {R"({"a")", Status::broken},
    {R"({)", Status::broken},
    {R"(})", Status::broken},
    {"", Status::broken},
    {"  \n ", Status::broken},
    {R"([{"a":1}])", Status::mismatch},
    {R"("text")", Status::mismatch},
    {R"(5)", Status::mismatch},
    {R"(null)", Status::mismatch},
};

TEST(JSONStream, HandsWhatAWholeDocumentParseReadsAndRefusesWhatItRefuses) {
    testing::TestEnvironment environment;
    for (const auto& [text, whole] : kTrickyDocuments) {
        ASSERT_EQ(wholeDocument(text).status, whole) << text;
        expectStreamedAsWhole(text, &environment);
    }
}

TEST(JSONStream, EveryCutAndChangedByteReadsAsAWholeDocumentParseReadsIt) {
    std::mt19937_64 random(7);
    const char bytes[] = {'"', '\\', '{', '}', '[', ']', ',', ':', ' ', '0', 'n', '\x80', 'e', '-'};
    for (const auto& [text, whole] : kTrickyDocuments) {
        for (size_t cut = 0; cut < text.size(); ++cut) expectStreamedAsWhole(text.substr(0, cut));
        if (text.empty()) continue;
        for (int i = 0; i < 60; ++i) {
            auto changed = text;
            changed[random() % changed.size()] = bytes[random() % sizeof bytes];
            if (random() % 2) {
                changed.insert(changed.begin() + long(random() % changed.size()), bytes[random() % sizeof bytes]);
            }
            expectStreamedAsWhole(changed);
        }
    }
}

// An element of about `size` bytes and more whose strings hold separators, brackets and escapes.
std::string trickyElement(size_t size, int index) {
    std::string filler;
    const std::string pieces[] = {"},", "],", "\\\"}", "\\\\", "{[", "x", " "};
    while (filler.size() < size) filler += pieces[(filler.size() + size_t(index)) % std::size(pieces)];
    return R"({"i":)" + std::to_string(index) + R"(,"s":")" + filler + R"(","b":[{"c":"}"},[1,{}]]})";
}

TEST(JSONStream, ElementsAcrossTheReadBuffersEdgeAndLargerThanItReadAsWhole) {
    testing::TestEnvironment environment;
    // After a row of nearly 64 KiB, small rows of many sizes, shifted so that every byte of one (its end, a
    // separator, a string's quote or escape) falls on the edge of the first bytes read at once (64 KiB).
    for (size_t shift = 0; shift < 120; ++shift) {
        std::string text = R"({"pad":")" + std::string(shift, ' ') + R"(","a":[{"s":")" + std::string(64000, 'x') +
                           R"("})";
        for (int i = 1; i < 40; ++i) text += (i % 3 ? "," : " ,\n ") + trickyElement(size_t(i * 7 % 40), i);
        text += "]}";
        ASSERT_EQ(wholeDocument(text).status, Status::ok);
        expectStreamedAsWhole(text, shift % 16 == 0 ? &environment : nullptr);
    }
    // Elements and members far larger than the read buffer, among small ones, and a document cut inside one.
    std::string large = R"({"before":")" + std::string(150 * 1024, 'm') + R"(","a":[{"x":1},)" +
                        trickyElement(200 * 1024, 1) + R"(,{"x":2},)" + std::string(500, '[') +
                        std::string(500, ']') + "," + trickyElement(70 * 1024, 2) + R"(],"after":[)" +
                        trickyElement(100 * 1024, 3) + "]}";
    ASSERT_EQ(wholeDocument(large).status, Status::ok);
    expectStreamedAsWhole(large, &environment);
    std::mt19937_64 random(3);
    for (int i = 0; i < 12; ++i) expectStreamedAsWhole(large.substr(0, random() % large.size()));
}

TEST(JSONStream, ReadsAFileToItsEndAlsoWhenItGrewAfterItWasOpened) {
    testing::TestEnvironment environment;
    const auto path = environment.root() / "growing.json";
    const std::string start = R"({"a":[{"x":1})";
    ASSERT_TRUE(Files::writeAtomically(path, start));
    auto file = Files::openForReading(path);
    ASSERT_TRUE(file);
    std::string rest;
    for (int i = 0; rest.size() < 100 * 1024; ++i) rest += "," + trickyElement(size_t(i % 300), i);
    rest += R"(],"z":true})";
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        out << rest;
    }
    const std::string grown = start + rest;
    const auto whole = wholeDocument(grown);
    ASSERT_EQ(whole.status, Status::ok);
    TreeReader reader(grown, {{"a"}}, {});
    ASSERT_EQ(streamObject(*file, reader), Status::ok);
    EXPECT_EQ(reader.tree(), whole.tree);
}

}  // namespace
}  // namespace quillet::Platform::JSON
