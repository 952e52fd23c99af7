/*
 * Compares the encoding of a table of texts with exact results, covering kept punctuation,
 * multi-byte UTF-8, control bytes and the empty text.
 */
#include "Platform/ShareKit/URLQueryEncoding.h"

#include <gtest/gtest.h>

namespace quillet::Platform::ShareKit {
namespace {

TEST(URLQueryEncoding, KeepsTheQueryCharactersAndEncodesEveryOtherByte) {
    // The explicit length of 5 keeps the zero byte and the "c" after it, which a plain literal
    // would lose.
    const std::pair<std::string, std::string> cases[] = {
        {"quillet://sharetask=a b&c", "quillet://sharetask=a%20b&c"},
        {"50% #1", "50%25%20%231"},
        {"é", "%C3%A9"},
        {"a=b/c?d:e@f!$'()*+,;-._~", "a=b/c?d:e@f!$'()*+,;-._~"},
        {"\"<>[]\\^`{|}", "%22%3C%3E%5B%5D%5C%5E%60%7B%7C%7D"},
        {std::string("a\nb\0c", 5), "a%0Ab%00c"},
        {"", ""},
    };
    for (const auto& [text, encoded] : cases) EXPECT_EQ(percentEncodingForURLQuery(text), encoded) << text;
}

}  // namespace
}  // namespace quillet::Platform::ShareKit
