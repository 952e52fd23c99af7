/*
 * Drives the share host from its arguments to the JSON document it returns, without starting a
 * process. Most tests go through share, which parses and runs a fresh command line; those that
 * need the parse status or the error output handle a ShareCommandLine themselves. Items files are
 * written into a temporary environment's root.
 */
#include "Hosts/quillet-share/ShareCommandLine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <stdexcept>

#include "Hosts/common/CommandLineTestSupport.h"
#include "testing/TestEnvironment.h"

namespace quillet::hosts {
namespace {

using Json = nlohmann::ordered_json;

std::optional<int> parse(ShareCommandLine& commandLine, const std::vector<std::string>& arguments) {
    return parseQuietly(commandLine, "quillet-share", arguments);
}

// Runs a command line as the host does; its document.
Json share(const std::vector<std::string>& arguments) {
    // A new object for each call keeps the options of one run from reaching the next.
    ShareCommandLine commandLine;
    // A status means that parsing ended the run, so there would be no command to execute.
    if (parse(commandLine, arguments)) throw std::invalid_argument("the command line does not parse");
    return commandLine.run();
}

std::string itemsFile(const testing::TestEnvironment& environment, const Json& items) {
    // The name is fixed, so a second call in the same environment overwrites the first file.
    auto path = (environment.root() / "items.json").string();
    std::ofstream(path) << items.dump();
    return path;
}

// A null link stands for nothing opened. The error is null here, so the cancelled case is compared
// separately.
Json result(const char* opened, bool completed) {
    return {{"opened", opened ? Json(opened) : Json()}, {"completed", completed}, {"error", nullptr}};
}

TEST(ShareHost, OpensThePhoneAppWithTheEncodedLinksOrCancels) {
    testing::TestEnvironment environment;
    // The space becomes %20 while "&" stays as it is; in the next lines "%" and "#" are escaped,
    // and "é" becomes its two UTF-8 bytes. The third line also puts the option before the command.
    EXPECT_EQ(share({"post", "--text", "a b&c"}), result("quillet://sharetask=a%20b&c", true));
    EXPECT_EQ(share({"note", "--text", "50% #1"}), result("quillet://sharenotes=50%25%20%231", true));
    EXPECT_EQ(share({"--text", "é", "post"}), result("quillet://sharetask=%C3%A9", true));
    // Comparing the dumped text checks the order of the fields as well as their values.
    EXPECT_EQ(share({"cancel", "--text", "a b&c"}).dump(),
              R"({"opened":null,"completed":false,"error":{"domain":"CustomShareError","code":3072}})");

    // Two input items: only the first one's attachments are read (its image is not text).
    auto twoItems = itemsFile(
        environment,
        Json::array({
            {{"attachments",
              {{{"type", "public.png"}, {"data", "png"}}, {{"type", "public.plain-text"}, {"text", "first"}}}}},
            {{"attachments", {{{"type", "public.text"}, {"text", "second"}}}}},
        }));
    EXPECT_EQ(share({"note", "--items", twoItems}), result("quillet://sharenotes=first", true));
}

TEST(ShareHost, EndsWithAClearResultForLargeEmptyMissingAndStalledTexts) {
    testing::TestEnvironment environment;
    std::string large(1 << 20, 'a');
    // One space in a text of 1048576 bytes shows that escaping works inside it and that nothing is
    // cut off: the link must hold 10 letters, %20 and the other 1048565 letters.
    large[10] = ' ';
    auto largeFile =
        itemsFile(environment, Json::array({{{"attachments", {{{"type", "public.text"}, {"text", large}}}}}}));
    auto posted = share({"post", "--items", largeFile});
    std::string link = "quillet://sharetask=" + large.substr(0, 10) + "%20" + large.substr(11);
    EXPECT_EQ(posted["opened"], link);
    EXPECT_EQ(posted["completed"], true);
    auto shown = share({"show", "--items", largeFile});
    EXPECT_EQ(shown["view"]["kind"], "UIView");

    // An empty text and no input at all both still open a link, with nothing after the "=".
    EXPECT_EQ(share({"post", "--text", ""}), result("quillet://sharetask=", true));
    EXPECT_EQ(share({"note"}), result("quillet://sharenotes=", true));
    // Both kinds of failed load must end like an empty text and not as an error.
    for (const char* load : {"fails", "neverLoads"}) {
        auto file = itemsFile(environment, Json::array({{{"attachments", {{{"type", "public.text"}, {load, true}}}}}}));
        ShareCommandLine commandLine;
        // A load that never ends is waited for no longer than the timeout.
        bool stalls = std::string(load) == "neverLoads";
        // The stalled load gets a short timeout to keep the test quick. The failing one gets 10 s,
        // so that a warning there would mean the failure was taken for a load still running.
        ASSERT_EQ(parse(commandLine, {"post", "--items", file, "--load-timeout", stalls ? "0.05" : "10"}),
                  std::nullopt);
        ::testing::internal::CaptureStderr();
        auto document = commandLine.run();
        auto stderrText = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(document, result("quillet://sharetask=", true)) << load;
        // The warning must appear for the stalled load and be absent for the failed one, so the
        // search result is compared with stalls itself.
        EXPECT_EQ(stderrText.find("1 item load(s) still running after 0.05 s") != std::string::npos, stalls) << load;
    }
}

TEST(ShareHost, ShowPrintsTheScreenInTheAppearance) {
    testing::TestEnvironment environment;
    auto dark = share({"show", "--text", "hi", "--appearance", "dark"});
    // This reference points into dark, which therefore has to stay alive for the checks below.
    const auto& content = dark["view"]["children"][0];
    EXPECT_EQ(content["properties"]["identifier"], "contentView");
    EXPECT_EQ(content["properties"]["frame"]["height"], 515);
    EXPECT_EQ(content["properties"]["backgroundColor"]["red"], 26 / 255.0);
    EXPECT_EQ(content["properties"]["tapActions"], Json::array({"tapPost"}));
    // The indexes follow the nesting of the views, so adding or reordering views on the screen
    // changes this path.
    EXPECT_EQ(content["children"][1]["children"][0]["children"][1]["properties"]["text"], "hi");
}

TEST(ShareHost, RefusesBadCommandLinesAndItemFiles) {
    testing::TestEnvironment environment;
    // In order: no command, two commands, both sources of items, an unknown appearance, a timeout
    // below the range, and an option without its value.
    for (const std::vector<std::string>& line : std::initializer_list<std::vector<std::string>>{
             {},
             {"post", "note"},
             {"post", "--text", "a", "--items", "f.json"},
             {"show", "--appearance", "sepia"},
             {"show", "--load-timeout", "-1"},
             {"post", "--text"},
         }) {
        ShareCommandLine commandLine;
        EXPECT_EQ(parse(commandLine, line), kErrorExitStatus) << ::testing::PrintToString(line);
    }
    auto path = (environment.root() / "bad.json").string();
    // The texts go from broken JSON to a wrong root, wrong attachments and wrong fields. An
    // attachment may not carry both a text and a URL, and "fails" is refused when it is false.
    for (const char* bytes :
         {"", "{", "{}", "[1]", R"([{"attachments": {}}])", R"([{"attachments": [{}]}])",
          R"([{"attachments": [{"type": 1}]}])", R"([{"attachments": [{"type": "public.text", "text": 1}]}])",
          R"([{"attachments": [{"type": "public.text", "text": "a", "url": "b"}]}])",
          R"([{"attachments": [{"type": "public.text", "fails": false}]}])"}) {
        // Opening the stream empties the file, and the temporary closes it at the end of the
        // statement, before share reads it.
        std::ofstream(path) << bytes;
        EXPECT_THROW(share({"post", "--items", path}), std::invalid_argument) << bytes;
    }
    EXPECT_THROW(share({"post", "--items", (environment.root() / "missing.json").string()}), std::invalid_argument);
}

}  // namespace
}  // namespace quillet::hosts
