// The generic JSON mapping over a record with every kind of field the tables declare (integers, reals, Booleans,
// texts, optionals, a nullable field, a required one, lists, maps, nested records, a raw-value enumeration),
// decoded with both codings. A decoded record encodes to JSON that decodes to the same record.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Foundation/JSONMapping.h"
#include "QuilletCore/TaskRulesCore/RawValueCoding.h"
#include "QuilletCore/TaskRulesCore/RawValueEnum.h"
#include "fuzz/support/FuzzEnvironment.h"

namespace quillet::fuzzing {

enum class Shade { light, dark, tinted };

// The defaulted comparison covers each member, and EveryKind's own comparison relies on it for its
// nested records.
struct Inner {
    int64_t id = 0;
    std::optional<std::string> name;
    bool operator==(const Inner&) const = default;
};

// Several defaults differ from the type's zero, such as 7, -1 and 0.5, so a field left alone can
// be told from one decoded as zero.
struct EveryKind {
    bool flag = false;
    int64_t count = 7;
    int small = -1;
    double ratio = 0.5;
    std::string text = "default";
    std::optional<std::string> maybeText;
    std::optional<int64_t> maybeCount;
    std::optional<double> nullableRatio;
    std::optional<bool> maybeFlag;
    int64_t requiredId = 0;
    Shade shade = Shade::light;
    std::vector<int64_t> numbers;
    std::vector<std::string> texts;
    std::vector<std::vector<double>> grid;
    std::map<std::string, int64_t> counts;
    std::map<std::string, std::vector<std::string>> groups;
    Inner inner;
    std::optional<Inner> maybeInner;
    std::vector<Inner> inners;
    std::map<std::string, Inner> innerMap;
    bool operator==(const EveryKind&) const = default;
};

}  // namespace quillet::fuzzing

namespace quillet {
// One text for each enumerator, in the order Shade declares them; a new shade needs a longer array
// as well as a new text.
template <>
inline constexpr std::array<std::string_view, 3> rawValues<fuzzing::Shade> = {"light", "dark", "tinted"};
}  // namespace quillet

namespace quillet::Platform::JSON {

// Hands Shade to the raw-value codec, as an enumeration has no members for a field table to list.
template <>
struct Codec<fuzzing::Shade> : RawValueCodec<fuzzing::Shade> {};

// The language requires a specialisation to be declared before the first use that would
// instantiate it, so these tables stay above the fuzzer's decode calls.
template <>
inline constexpr auto fields<fuzzing::Inner> = table(field("id", &fuzzing::Inner::id),
                                                     field("name", &fuzzing::Inner::name));

// The lambda is called at once and only gives the alias R a scope. A member added to EveryKind
// needs an entry here too: without one it keeps its default on both sides, and the round-trip
// comparison cannot notice.
template <>
inline constexpr auto fields<fuzzing::EveryKind> = [] {
    using R = fuzzing::EveryKind;
    return table(field("flag", &R::flag), field("count", &R::count), field("small", &R::small),
                 field("ratio", &R::ratio), field("text", &R::text), field("maybeText", &R::maybeText),
                 field("maybeCount", &R::maybeCount), nullable("nullableRatio", &R::nullableRatio),
                 field("maybeFlag", &R::maybeFlag), required("requiredId", &R::requiredId), field("shade", &R::shade),
                 field("numbers", &R::numbers), field("texts", &R::texts), field("grid", &R::grid),
                 field("counts", &R::counts), field("groups", &R::groups), field("inner", &R::inner),
                 field("maybeInner", &R::maybeInner), field("inners", &R::inners), field("innerMap", &R::innerMap));
}();

}  // namespace quillet::Platform::JSON

using namespace quillet;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    namespace JSON = Platform::JSON;
    const std::string bytes = fuzzing::text(data, size);
    for (auto coding : {JSON::Coding::mapper, JSON::Coding::keyed}) {
        auto record = JSON::decode<fuzzing::EveryKind>(bytes, coding);
        // Input that does not decode is an ordinary outcome, and the other coding still gets its
        // turn.
        if (!record) continue;
        // encodeString is given no coding, so the same form of output has to be readable by
        // whichever coding produced the record.
        auto again = JSON::decode<fuzzing::EveryKind>(JSON::encodeString(*record), coding);
        if (!again || !(*again == *record)) fuzzing::fail("a decoded record does not decode from its own encoding");
    }
    // The record is also tried inside a top-level list and a top-level map; the results are
    // dropped, as only the decoding itself is exercised.
    JSON::decode<std::vector<fuzzing::EveryKind>>(bytes, JSON::Coding::mapper);
    JSON::decode<std::map<std::string, fuzzing::Inner>>(bytes, JSON::Coding::keyed);
    return 0;
}
