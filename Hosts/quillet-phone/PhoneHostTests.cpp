/*
 * Tests the parts of the phone host that need no socket: cutting a text into chunks, turning a
 * plan into ordered transfers, and writing dictionaries as JSON. Expected results are rebuilt
 * independently, by joining decoded chunks or by dumping an equal JSON value whole, so the
 * piecewise code is compared with a simple equivalent.
 */
#include "Hosts/quillet-phone/PhoneHost.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ZuvoWatch/WatchDataSync/Base64.h"
#include "testing/TestEnvironment.h"

namespace quillet::hosts {
namespace {

TEST(PhoneHost, ChunksCoverTheTextInOrder) {
    std::string text = "{\"widgetModelArr\":[\"é\"]}";  // a slice may cut a character in two
    // The text is 25 bytes long, so these sizes give 25, 9, 4 and 1 chunks. The "é" fills bytes 20
    // and 21, and the sizes 3 and 7 both cut at 21, right through it.
    for (size_t size : {1u, 3u, 7u, 100u}) {
        auto chunks = chunkTransfers(text, size);
        ASSERT_EQ(chunks.size(), (text.size() + size - 1) / size) << size;
        std::string joined;
        for (size_t i = 0; i < chunks.size(); ++i) {
            EXPECT_EQ(*chunks[i].at("is_chunked").get<bool>(), true);
            EXPECT_EQ(*chunks[i].at("chunk_index").get<int64_t>(), int64_t(i));
            EXPECT_EQ(*chunks[i].at("total_chunks").get<int64_t>(), int64_t(chunks.size()));
            // Each slice is decoded before joining, since every chunk is Base64 on its own with
            // its own padding.
            joined += *Base64::decode(*chunks[i].at("chunk_data").get<std::string>());
        }
        EXPECT_EQ(joined, text) << size;
    }
    EXPECT_THROW(chunkTransfers(text, 0), std::invalid_argument);
}

TEST(PhoneHost, PlanOrderAndWholeOrChunkedFullSync) {
    testing::TestEnvironment environment;
    auto write = [&](const char* name, const std::string& bytes) {
        auto path = environment.root() / name;
        std::ofstream(path) << bytes;
        return path;
    };
    const std::string full = R"({"widgetModelArr":[]})";
    // The chunk size equals the length of the full sync, the largest text that still goes whole.
    // No date format is set, so the expected keys have none.
    PhonePlan plan{.fullSync = write("full.json", full),
                   .update = write("update.json", R"({"addedTasks":[]})"),
                   .categories = write("categories.json", R"({"widgetModelArr":[]})"),
                   .chunkSize = full.size(),
                   .timeFormat = 1,
                   .sortType = 4};
    std::vector<std::string> keys;
    // These transfers hold one entry each, so the first key identifies them.
    for (const auto& transfer : phoneTransfers(plan)) keys.push_back(transfer.begin()->first);
    EXPECT_EQ(keys, (std::vector<std::string>{"currentTimeFormat", "CurrentSortType", "processed_data_category",
                                              "processed_data", "PHONE_UPDATETASK"}));
    // The full sync has 21 bytes, so the chunk size becomes 23 / 3 = 7 and three chunks result.
    // With two settings, the categories and the update, that makes 7 transfers.
    plan.chunkSize = (full.size() + 2) / 3;
    EXPECT_EQ(phoneTransfers(plan).size(), 2u + 1u + 3u + 1u) << "a longer full sync goes in chunks";
    plan.update = environment.root() / "missing.json";
    EXPECT_THROW(phoneTransfers(plan), std::invalid_argument);
}

TEST(PhoneHost, DictionariesPrintWithTheirTypes) {
    Platform::Connectivity::Dictionary d{{"b", true},
                                         {"i", int64_t{-3}},
                                         {"s", std::string("text")},
                                         {"t", Platform::Date{12.5}},
                                         {"d", Platform::PropertyValue::Data{1, 2}},
                                         {"a", Platform::PropertyValue::Array{int64_t{1}}}};
    std::ostringstream out;
    writeDictionaryJSON(out, d);
    EXPECT_EQ(out.str(), R"({"a":[1],"b":true,"d":{"data":"AQI="},"i":-3,"s":"text","t":{"date":12.5}})");
    // Long texts and data are written in pieces that join to what a whole dump gives, escapes and all.
    std::string text;
    // This makes 114285 bytes, more than one 64 KiB piece, mixing two-byte characters, quotes,
    // line feeds and the invalid byte 0xFF.
    for (int i = 0; i < 40000; ++i) text += i % 7 ? "é\"" : "\n\xff";
    // 200000 bytes need five Base64 pieces, and as the length is no multiple of 3, the last one
    // ends in padding.
    Platform::PropertyValue::Data data(200000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 31);
    Platform::Connectivity::Dictionary large{{"text", text}, {"data", data}, {"real", 0.1}};
    std::ostringstream written;
    writeDictionaryJSON(written, large);
    // An ordered_json keeps the order in which keys are given, so they are listed here in the
    // order the dictionary is written.
    nlohmann::ordered_json whole = {
        {"data", {{"data", Base64::encode(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()))}}},
        {"real", 0.1},
        {"text", text}};
    EXPECT_EQ(written.str(), whole.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

}  // namespace
}  // namespace quillet::hosts
