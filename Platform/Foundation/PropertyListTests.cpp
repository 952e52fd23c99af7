#include "Platform/Foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "Platform/Foundation/PropertyListTestSupport.h"

namespace quillet::Platform {
namespace {

using namespace std::string_literals;

// libplist keeps such a text whole in one format and not in the other; it is always read up to its first NUL.
TEST(PropertyList, TextsHoldingANulEndThereAndTheRestIsRead) {
    const std::string xml =
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>k</key><string>a\0b</string>"
        "<key>other</key><string>7</string></dict></plist>"s;
    const std::string binary = testing::binaryPropertyList({{u"k", u"a\0b"s}, {u"other", u"7"}});
    for (const auto& bytes : {xml, binary}) {
        auto dictionary = PropertyList::parseDictionary(bytes);
        ASSERT_TRUE(dictionary);
        EXPECT_EQ(*dictionary, (PropertyValue::Dictionary{{"k", PropertyValue("a")}, {"other", PropertyValue("7")}}));
    }
}

// A binary list spells such a key in UTF-16 or in ASCII; either is left out, never read cut at its NUL.
TEST(PropertyList, AKeyHoldingANulIsLeftOutAndTheRestIsRead) {
    for (bool ascii : {false, true}) {
        auto dictionary =
            PropertyList::parseDictionary(testing::binaryPropertyList({{u"a\0b"s, u"v"}, {u"k", u"w"}}, ascii));
        ASSERT_TRUE(dictionary) << ascii;
        EXPECT_EQ(*dictionary, (PropertyValue::Dictionary{{"k", PropertyValue("w")}})) << ascii;
    }
}

TEST(PropertyList, DocumentsThatDoNotParseGiveNone) {
    const std::string binary = testing::binaryPropertyList({{u"k", u"v"}});
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"truncated binary", binary.substr(0, binary.size() - 5)},
        {"binary without its trailer", binary.substr(0, 20)},
        {"truncated XML", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>k</key><str"},
        {"NUL character reference", "<plist version=\"1.0\"><dict><key>k</key><string>a&#0;b</string></dict></plist>"},
        {"root not a dictionary", "<plist version=\"1.0\"><array><string>a</string></array></plist>"},
        {"not a property list", "{\"k\": 1}"},
    };
    for (const auto& [name, bytes] : cases) {
        EXPECT_FALSE(PropertyList::parseDictionary(bytes)) << name;
    }
}

}  // namespace
}  // namespace quillet::Platform
