/*
 * Holds the streamed task-document reader to parseTaskDocument, which serves as the oracle: both
 * must accept the same texts and give equal rows and counts. Streamed collects what the stream
 * hands over, streamed() turns that into the whole-document model, and expectSameAsWholeDocument
 * compares the two before reading again with StreamedChosen. Hand-written edge cases and cut or
 * altered copies of generated documents go through that comparison, with fixed random seeds. Other
 * tests compare the rows with the document they were encoded from, check that each span covers its
 * row's text, and check the status given for files of the container.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "Platform/Foundation/ByteOrderMark.h"
#include "Platform/Foundation/JSONMapping.h"
#include "Platform/Foundation/JSONStream.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskDocumentStream.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/TaskDocumentTestSupport.h"

namespace quillet {
namespace {

// What a streamed read gives, in the form of the whole-document reader's answer.
struct Streamed : TaskRowReader {
    std::vector<ZVWidgetModel> rows;
    // Parallel to rows: spans[i] belongs to rows[i], so both are filled and cleared together. An
    // end of 0 is stored as it comes, and the tests look up the real end themselves.
    std::vector<Platform::Files::ByteRange> spans;
    void restart() override {
        rows.clear();
        spans.clear();
    }
    void row(ZVWidgetModel&& row, const Platform::Files::ByteRange& span) override {
        rows.push_back(std::move(row));
        spans.push_back(span);
    }
};

// A reader that looks at each row's times first, keeps them, and takes only the rows of even createTime.
struct StreamedChosen : Streamed {
    std::vector<TaskRowTimes> times;
    // The times have to go with the rows: the whole-document reader gives only the final row list,
    // so times kept from a replaced list would make the comparison fail.
    void restart() override {
        Streamed::restart();
        times.clear();
    }
    bool choosesRows() const override { return true; }
    // Records the times before deciding, so that times also covers the rows turned down here. With
    // createTime 1000, 1001, 1002 the reader keeps three times but takes only the first and third
    // rows whole.
    bool wants(const TaskRowTimes& row) override {
        times.push_back(row);
        return row.createTime % 2 == 0;
    }
};

// Any status but ok becomes nullopt, since parseTaskDocument likewise gives no reason for a
// refusal. A caller that needs the spans or times passes its own reader, which may be a
// StreamedChosen: the calls are virtual, so its choice of rows still applies. The rows are copied
// into the result and stay in the reader.
std::optional<ZVWidgetArrModel> streamed(std::string_view text, Streamed* rows = nullptr) {
    Streamed own;
    auto& reader = rows ? *rows : own;
    TaskDocumentHead head;
    if (streamTaskDocument(text, reader, head) != TaskDocumentStatus::ok) return std::nullopt;
    return ZVWidgetArrModel{head.schemaVersion, reader.rows, head.dayTotalCounts, head.dayCompletedCounts};
}

// The streamed reader accepts exactly the documents the whole-document reader accepts, with the same rows and
// counts, whether it reads every row or chooses rows by their times.
void expectSameAsWholeDocument(const std::string& text) {
    // Both sides get the same text, and agreeing to refuse it counts as a pass. A test that means
    // its document to be accepted has to assert that separately.
    auto whole = parseTaskDocument(text);
    auto stream = streamed(text);
    // A failed ASSERT leaves only this helper, so the caller's loop goes on to its next text. The
    // message is cut to 400 bytes because some documents run to hundreds of thousands.
    ASSERT_EQ(whole.has_value(), stream.has_value()) << text.substr(0, 400);
    if (!whole) return;
    EXPECT_EQ(*whole, *stream) << text.substr(0, 400);
    StreamedChosen chosen;
    ASSERT_TRUE(streamed(text, &chosen)) << text.substr(0, 400);
    // The expected answer of the choosing read is worked out from the whole document: the even
    // rows taken whole, and the times of every row, in document order.
    std::vector<ZVWidgetModel> even;
    std::vector<TaskRowTimes> times;
    for (const auto& row : whole->widgetModelArr) {
        if (row.createTime % 2 == 0) even.push_back(row);
        times.push_back(rowTimes(row));
    }
    EXPECT_EQ(chosen.rows, even) << text.substr(0, 400);
    // Every row's times, read before the rest of it, are those of the whole row.
    EXPECT_EQ(chosen.times, times) << text.substr(0, 400);
}

// The same seed is meant to give repeatable documents. createTime runs up from 1000, so even and
// odd rows alternate and a choosing reader both takes and drops rows.
ZVWidgetArrModel generated(int count, uint64_t seed) {
    std::mt19937_64 random(seed);
    std::vector<ZVWidgetModel> rows;
    for (int i = 0; i < count; ++i) {
        // The trigger times spread over about 2.3 days from kToday (200000 seconds). Each title
        // ends in a quote, a backslash, a two-byte letter and a newline, so escapes and non-ASCII
        // text occur in every row, even when the repeated letter occurs zero times.
        auto row = testing::taskRow(1000 + i, testing::kToday + int64_t(random() % 200000),
                                    std::string(random() % 40, char('a' + i % 26)) + "\"\\é\n");
        row.isFinish = random() % 3 == 0;
        // Leaves out optional fields in some rows and sets them in others, so rows differ in which
        // members they carry.
        if (random() % 4 == 0) row.categoryName.reset();
        if (random() % 5 == 0) row.repeatType = int64_t(random() % 6);
        rows.push_back(std::move(row));
    }
    return testing::taskDocument(std::move(rows), {{"20260315", count}}, {{"20260315", count / 2}});
}

TEST(TaskDocumentStream, GivesTheWholeDocumentReadersRowsAndCountsAtEverySize) {
    // A negative count marks the variant with oversized rows: -300 gives 300 rows through
    // std::abs, while the cast to uint64_t wraps it to a seed different from that of the plain
    // 300.
    for (int count : {0, 1, 7, 300, 2500, -300}) {
        auto document = generated(std::abs(count), uint64_t(count));
        // Rows larger than a chunk of rows among small ones (each read alone).
        if (count < 0) {
            // The rows are edited in a copy and then put back. For 300 rows the step of 40
            // enlarges rows 0, 40 and so on to 280: eight titles of 50000 bytes each, with small
            // rows between them.
            auto rows = document.widgetModelArr.copy();
            for (size_t i = 0; i < rows.size(); i += 40) rows[i].title = std::string(50000, 'x');
            document.widgetModelArr = std::move(rows);
        }
        auto text = Platform::JSON::encodeString(document);
        Streamed rows;
        auto stream = streamed(text, &rows);
        ASSERT_TRUE(stream) << count;
        EXPECT_EQ(*stream, document) << count;
        // Each span is the row's own text.
        for (size_t i = 0; i < rows.rows.size(); ++i) {
            auto span = rows.spans[i];
            // The reader may hand over a row before its end is known, so the end is found from the
            // text, starting at the row's first byte.
            if (span.end == 0) span.end = Platform::JSON::valueEnd(text, span.begin).value_or(0);
            // Decoding just the spanned bytes shows that the span holds one complete row, and
            // comparing the result shows that it is the right one.
            auto alone = Platform::JSON::decode<ZVWidgetModel>(text.substr(span.begin, span.end - span.begin),
                                                               Platform::JSON::Coding::mapper);
            ASSERT_TRUE(alone);
            EXPECT_EQ(*alone, rows.rows[i]);
        }
    }
}

TEST(TaskDocumentStream, AcceptsAndRefusesWhatTheWholeDocumentReaderDoes) {
    // Has a number given as a string and a flag given as a number, so the lenient conversions are
    // compared too. Its createTime is odd, so the choosing read drops the row but still has to
    // report its times.
    const std::string row = R"({"title":"A","createTime":5,"triggerTime":"17","isFinish":1})";
    const std::string mark(Platform::kByteOrderMark);
    const std::string cases[] = {
        R"({"schemaVersion":3,"widgetModelArr":[)" + row + "]}",
        R"(  {"widgetModelArr":[)" + row + R"(],"schemaVersion":3 }  )",
        R"({"schemaVersion":3,"widgetModelArr":[)" + row + R"(],"widgetModelArr":[{"createTime":9}]})",
        R"({"schemaVersion":3,"widgetModelArr":[)" + row + R"(],"widgetModelArr":null})",
        R"({"schemaVersion":3,"widgetModelArr":[)" + row + R"(],"widgetModelArr":5,"x":[1,{"y":[]}]})",
        R"({"schemaVersion":3,"widgetModel\u0041rr":[)" + row + "]}",
        R"({"schemaVersion":3,"widgetModelArr":[5,"x",null,[],)" + row + R"(,true]})",
        // Titles, categories and calendar fields of every type, spelt with escapes or given twice.
        R"({"schemaVersion":3,"widgetModelArr":[{"title":""},{"title":"A"},{"title":""""},{"title":12},)"
        R"({"title":0},{"title":true},{"title":null},{"title":{}},{"title":[1]},{"title":" "},)"
        R"({"title":"a","title":null},{"title":"a","title":{"x":1}},{"title":"","title":7.5},{"title":"a"},)"
        R"({"categoryName":7,"eventID":"","isLocalCalendarEvent":"yes"},{"categoryName":"Work","eventID":3},)"
        R"({"categoryName":null,"categoryName":"学"},{"eventID":{"a":1},"categoryName":[]},)"
        R"({"isFinish":"true","finishTime":"17","createTime":2.5,"tmptriggerTime":true}]})",
        R"({"schemaVersion":3,"schemaVersion":null,"widgetModelArr":[]})",
        R"({"schemaVersion":"3","widgetModelArr":[],"dayTotalCounts":{"20260315":"4","x":[]}})",
        R"({"schemaVersion":3,"dayTotalCounts":{"a":1},"dayTotalCounts":7,"dayCompletedCounts":null})",
        R"({"schemaVersion":3.7,"widgetModelArr":[]})",
        R"({"schemaVersion":2,"widgetModelArr":[]})",
        R"({"schemaVersion":3,"widgetModelArr":[)" + row + "]} x",
        R"({"schemaVersion":3,"widgetModelArr":[)" + row + "],}",
        R"({"schemaVersion":3,"widgetModelArr":[)" + row + ",]}",
        R"({"schemaVersion":3,"widgetModelArr":[)" + row + "]",
        R"({"schemaVersion":3 "widgetModelArr":[]})",
        R"({"schemaVersion":3,"widgetModelArr":[{"title":"a)" + std::string(1, '\x01') + R"("}]})",
        R"({"schemaVersion":3,"widgetModelArr":[{"title":")" + std::string("\xff\xfe") + R"("}]})",
        R"({"schemaVersion":3,"widgetModelArr":[{"title":"a"}}]})",
        R"({"schemaVersion":3,"widgetModelArr":[tru]})",
        R"({"schemaVersion":03,"widgetModelArr":[]})",
        R"({"schemaVersion":3,"widgetModelArr":[],"big":1e999,"n":-0.5e-3})",
        "\xef\xbb\xbf{\"schemaVersion\":3,\"widgetModelArr\":[]}",
        mark + R"(  {"schemaVersion":3,"widgetModelArr":[)" + row + "]}",
        mark + mark + R"({"schemaVersion":3,"widgetModelArr":[)" + row + "]}",
        " " + mark + R"({"schemaVersion":3,"widgetModelArr":[)" + row + "]}",
        mark.substr(0, 2) + R"({"schemaVersion":3,"widgetModelArr":[)" + row + "]}",
        R"([{"schemaVersion":3}])",
        R"("text")",
        "",
        "   ",
        "{}",
        R"({"schemaVersion":3,"widgetModelArr":[)" + std::string(300, '[') + std::string(300, ']') + "]}",
        R"({"schemaVersion":3,"widgetModelArr":[{"title":")" + std::string(200000, 'x') + R"(\"\\"}]})",
    };
    for (const auto& text : cases) expectSameAsWholeDocument(text);
}

// A byte-order mark before the document is passed over, and the rows' spans still count from the file's first
// byte, so that a writer copying the document around them keeps the mark.
TEST(TaskDocumentStream, PassesOverAByteOrderMarkAndCountsItInTheSpans) {
    auto document = generated(300, 5);
    // The mark goes before an otherwise ordinary document, so every row lies further on by the
    // mark's length.
    const std::string text = std::string(Platform::kByteOrderMark) + Platform::JSON::encodeString(document);
    Streamed rows;
    auto stream = streamed(text, &rows);
    ASSERT_TRUE(stream);
    EXPECT_EQ(*stream, document);
    ASSERT_EQ(rows.spans.size(), rows.rows.size());
    for (size_t i = 0; i < rows.rows.size(); ++i) {
        auto span = rows.spans[i];
        // The search runs over the text with the mark, because span.begin counts from its first
        // byte.
        if (span.end == 0) span.end = Platform::JSON::valueEnd(text, span.begin).value_or(0);
        // Comparing bytes is stricter than decoding: the document came from the same encoder, so
        // each row encodes to exactly its own slice. A span that left out the mark would be
        // shifted and fail here.
        EXPECT_EQ(text.substr(span.begin, span.end - span.begin), Platform::JSON::encodeString(rows.rows[i]));
    }
}

TEST(TaskDocumentStream, EveryCutAndEveryChangedByteOfADocumentReadsAsTheWholeDocumentReaderReadsIt) {
    // Three rows keep the text short enough to try every cut, as each one parses the whole prefix
    // again.
    auto text = Platform::JSON::encodeString(generated(3, 11));
    // Runs from the empty text to the text without its last byte, so cuts fall inside keys,
    // escapes, numbers and multi-byte letters.
    for (size_t cut = 0; cut < text.size(); ++cut) expectSameAsWholeDocument(text.substr(0, cut));
    std::mt19937_64 random(29);
    // Mostly bytes with a meaning in JSON, which change the structure more often than random
    // letters would; '\x80' alone is not valid UTF-8.
    const char bytes[] = {'"', '\\', '{', '}', '[', ']', ',', ':', ' ', '0', 'n', '\x80', 'e', '-'};
    for (int i = 0; i < 4000; ++i) {
        auto changed = text;
        changed[random() % changed.size()] = bytes[random() % sizeof bytes];
        // About half of the changed texts also grow by one byte, which moves everything after it.
        // The 14 is the number of entries in bytes.
        if (random() % 2) changed.insert(changed.begin() + long(random() % changed.size()), bytes[random() % 14]);
        expectSameAsWholeDocument(changed);
    }
    // A document of many chunks, cut and changed anywhere.
    auto large = Platform::JSON::encodeString(generated(900, 5));
    // Guards the premise of the rounds below: if the generated rows became much smaller, the text
    // might no longer span many chunks.
    ASSERT_GT(large.size(), 100000u);
    for (int i = 0; i < 60; ++i) expectSameAsWholeDocument(large.substr(0, random() % large.size()));
    for (int i = 0; i < 300; ++i) {
        auto changed = large;
        changed[random() % changed.size()] = bytes[random() % sizeof bytes];
        expectSameAsWholeDocument(changed);
    }
}

TEST(TaskDocumentStream, RowsWithNestedMembersReadAsTheWholeDocumentReaderReadsThem) {
    // Members the rows do not know, with objects and arrays of objects inside, so that the end of a chunk of rows
    // is often guessed inside a row; then elements that are no rows, and a later member that is an object.
    std::string text = R"({"schemaVersion":3,"widgetModelArr":[)";
    for (int i = 0; i < 2000; ++i) {
        if (i > 0) text += ',';
        // The string "},{" inside a row looks like the border between two rows, so a search for
        // row ends that ignored strings would split the row there.
        text += R"({"createTime":)" + std::to_string(1000 + i) + R"(,"extra":{"a":{"b":)" + std::to_string(i) +
                R"(},"c":[{"d":2},{"e":[{},{"f":"},{"}]}]},"title":"T)" + std::to_string(i) + R"(","more":[{"g":1}]})";
        // Comes after rows 499, 999, 1499 and 1999, so the odd elements lie between rows as well
        // as at the end of the list.
        if (i % 500 == 499) text += R"(,7,[{"x":1},{"y":2}],{"z":{}})";
    }
    text += R"(],"dayTotalCounts":{"20260315":4},"other":{"k":{"l":1},"m":2}})";
    ASSERT_GT(text.size(), 200000u);
    // The comparison also passes when both readers refuse, so this makes sure that the nested
    // document is really read.
    ASSERT_TRUE(parseTaskDocument(text));
    expectSameAsWholeDocument(text);
    // The same document ending early, or with a row made unreadable, anywhere.
    std::mt19937_64 random(41);
    // Few rounds, since each one parses up to 200000 bytes and more, several times over.
    for (int i = 0; i < 10; ++i) expectSameAsWholeDocument(text.substr(0, random() % text.size()));
    const char bytes[] = {'"', '\\', '{', '}', '[', ']', ','};
    for (int i = 0; i < 30; ++i) {
        auto changed = text;
        changed[random() % changed.size()] = bytes[random() % sizeof bytes];
        expectSameAsWholeDocument(changed);
    }
}

TEST(TaskDocumentStream, ReadsAFileOfTheContainerAndTellsWhyOneCannotBeRead) {
    testing::TestEnvironment environment;
    auto document = generated(40, 3);
    testing::writeTaskDocument(environment, "doc.json", document);
    // Each file fails in its own way: v2.json is well formed but of another version, broken.json
    // ends inside its row list, and directory.json exists without being a regular file.
    environment.writeFile("v2.json", R"({"schemaVersion":2,"widgetModelArr":[]})");
    environment.writeFile("broken.json", R"({"schemaVersion":3,"widgetModelArr":[)");
    std::filesystem::create_directory(environment.container() / "directory.json");

    auto status = TaskDocumentStatus::ok;
    auto file = openTaskDocument("doc.json", status);
    ASSERT_TRUE(file);
    Streamed rows;
    TaskDocumentHead head;
    ASSERT_EQ(streamTaskDocument(*file, rows, head), TaskDocumentStatus::ok);
    EXPECT_EQ(rows.rows, document.widgetModelArr.copy());
    EXPECT_EQ(head.dayTotalCounts, document.dayTotalCounts);

    // Gives the reason from whichever step fails: openTaskDocument's when the file does not open,
    // otherwise the result of the read. Since s starts as ok, a failed open that set no reason
    // would show up as a mismatch.
    auto statusOf = [&](const std::string& name) {
        auto s = TaskDocumentStatus::ok;
        auto opened = openTaskDocument(name, s);
        if (!opened) return s;
        Streamed ignored;
        TaskDocumentHead h;
        return streamTaskDocument(*opened, ignored, h);
    };
    EXPECT_EQ(statusOf("missing.json"), TaskDocumentStatus::missing);
    EXPECT_EQ(statusOf("directory.json"), TaskDocumentStatus::unreadable);
    EXPECT_EQ(statusOf("broken.json"), TaskDocumentStatus::unreadable);
    EXPECT_EQ(statusOf("v2.json"), TaskDocumentStatus::otherSchema);
}

}  // namespace
}  // namespace quillet
