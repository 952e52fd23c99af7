/*
 * Checks which texts survive as links and which become the bare app link.
 */
#include "QuilletCore/WidgetDataLayer/WidgetLinks.h"

#include <gtest/gtest.h>

namespace quillet {
namespace {

TEST(WidgetLinks, DetailLinksFallBackToTheAppWhenTheyAreNoURL) {
    const struct {
        const char* key;
        const char* widgetID;
        const char* url;
    } cases[] = {
        {"20260315", "22002", "quillet://godetail22002O20260315"},
        {"2024/05/01", "32001", "quillet://godetail32001O2024/05/01"},
        {"05/01/2024", "22001", "quillet://godetail22001O05/01/2024"},
        {"", "32001", "quillet://godetail32001O"},
        {"2024 05 01", "32001", "quillet://"},
        {"50%", "32001", "quillet://"},
        {"\xE4\xBB\x8A\xE5\xA4\xA9", "32001", "quillet://"},
    };
    for (const auto& c : cases) EXPECT_EQ(widgetDetailURL(c.key, c.widgetID), c.url) << c.key;
    EXPECT_EQ(widgetLinkURL("quillet://homeaddtask/33002"), "quillet://homeaddtask/33002");
    // Empty text is no URL either, so it falls back too.
    EXPECT_EQ(widgetLinkURL(""), "quillet://");
}

}  // namespace
}  // namespace quillet
