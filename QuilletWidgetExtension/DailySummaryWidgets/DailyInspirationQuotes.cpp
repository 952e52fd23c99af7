/*
 * Turns a language text and a day key into one saying with its author. The language is reduced to
 * a table code, the text and author tables for it are paired by position, and the day key's
 * character sum picks one pair. Tables come from resource files through a process-wide cache
 * guarded by a mutex. A file that can't be used becomes an empty list, which ends as an empty
 * quote rather than an error.
 */
#include "QuilletWidgetExtension/DailySummaryWidgets/DailyInspirationQuotes.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <climits>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>

#include "Platform/Foundation/Environment.h"
#include "Platform/Foundation/Files.h"

namespace quillet {

namespace {

// A table is 49 short sayings; anything larger is not one of ours.
constexpr uint64_t kMaxTableBytes = 256 * 1024;

// "en" and "zh-Hans" are absent because dailyInspirationQuotes handles them itself. A language
// added here needs a text table as long as its author list, or it yields no quotes.
constexpr std::array<std::string_view, 16> kDictionaryLanguages = {"ar", "de", "es", "fr", "hi", "id", "it", "ja",
                                                                   "ko", "nl", "pt", "ru", "th", "tr", "vi", "zh-Hant"};

// The texts of a resource file holding a JSON array of texts; empty when it is missing, too large, not such an
// array, or holds anything but texts.
std::vector<std::string> readTable(const std::filesystem::path& path) {
    auto bytes = Platform::Files::readCapped(path, kMaxTableBytes);
    if (!bytes) return {};
    // With exceptions turned off, malformed JSON gives a discarded value, which fails the array
    // check below.
    auto json = nlohmann::json::parse(*bytes, nullptr, false);
    if (!json.is_array()) return {};
    std::vector<std::string> texts;
    for (const auto& item : json) {
        // One wrong item rejects the whole table: skipping it would shift the later texts onto
        // other authors.
        if (!item.is_string()) return {};
        texts.push_back(item.get<std::string>());
    }
    return texts;
}

// Each table file is read once per process, when first asked for.
const std::vector<std::string>& cachedTable(const std::string& folder, const std::string& name) {
    static std::mutex mutex;
    static std::map<std::filesystem::path, std::vector<std::string>> tables;
    // The full path is the key, so a changed resource directory gets entries of its own.
    auto path = Platform::Environment::current().resourceDirectory / "Quotes" / folder / (name + ".json");
    // Held during the file read as well, so two threads asking for the same table don't both load
    // it.
    std::lock_guard lock(mutex);
    auto it = tables.find(path);
    // An empty result is cached too, so a file that failed to load is not tried again in this
    // process.
    if (it == tables.end()) it = tables.emplace(path, readTable(path)).first;
    // The reference stays valid after the lock is released, because std::map does not move its
    // elements and nothing is erased.
    return it->second;
}

const std::vector<std::string>& texts(const std::string& code) {
    return cachedTable("Texts", code);
}

const std::vector<std::string>& authors(const std::string& list) {
    return cachedTable("Authors", list);
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

std::string normalizedQuoteLanguage(std::string_view language) {
    std::string normalized(language);
    for (char& c : normalized) {
        if (c == '_') c = '-';
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    // These have to be tested before the plain "zh" prefix, which would match them as well.
    for (std::string_view traditional : {"zh-hant", "zh-tw", "zh-hk", "zh-mo"}) {
        if (startsWith(normalized, traditional)) return "zh-Hant";
    }
    if (startsWith(normalized, "zh")) return "zh-Hans";
    if (startsWith(normalized, "pt")) return "pt";
    size_t start = normalized.find_first_not_of('-');
    if (start == std::string::npos) return "en";
    // For "-de-at" the piece starts at 1 and the next dash is at 3, giving "de". With no further
    // dash, substr stops at the end of the text.
    return normalized.substr(start, normalized.find('-', start) - start);
}

// The pointer refers to the cached table, so the caller must not free it.
const std::vector<std::string>* dailyInspirationQuoteTexts(const std::string& code) {
    if (std::find(kDictionaryLanguages.begin(), kDictionaryLanguages.end(), code) == kDictionaryLanguages.end()) {
        return nullptr;
    }
    return &texts(code);
}

std::vector<ZVWidgetV394DailyInspirationQuote> makeDailyInspirationQuotes(const std::vector<std::string>& texts,
                                                                          const std::vector<std::string>& authors) {
    std::vector<ZVWidgetV394DailyInspirationQuote> quotes;
    for (size_t i = 0; i < std::min(texts.size(), authors.size()); ++i) quotes.push_back({texts[i], authors[i]});
    return quotes;
}

std::vector<ZVWidgetV394DailyInspirationQuote> dailyInspirationQuotes(const std::string& forLanguage) {
    const auto code = normalizedQuoteLanguage(forLanguage);
    if (code == "zh-Hans") return makeDailyInspirationQuotes(texts("zh-Hans"), authors("zh-Hans"));
    if (const auto* dictionary = dailyInspirationQuoteTexts(code)) {
        const auto& paired = authors(code == "zh-Hant" ? "zh-Hant" : "en");
        // Different lengths mean the positions no longer correspond, so pairing would credit
        // sayings to the wrong authors.
        if (dictionary->size() != paired.size()) return {};
        return makeDailyInspirationQuotes(*dictionary, paired);
    }
    return makeDailyInspirationQuotes(texts("en"), authors("en"));
}

int64_t unicodeScalarSum(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    // ICU's UTF-8 steps index with int32_t; a day key is far shorter.
    const auto length = static_cast<int32_t>(std::min<size_t>(text.size(), INT32_MAX));
    int64_t sum = 0;
    for (int32_t i = 0; i < length;) {
        UChar32 c = 0;
        U8_NEXT(bytes, i, length, c);
        // ICU reports a malformed sequence as a negative value. Replacing it keeps the sum from
        // going negative, so it can serve as an index after the modulo.
        sum += c < 0 ? 0xFFFD : c;
    }
    return sum;
}

ZVWidgetV394DailyInspirationQuote quoteOfTheDay(const std::vector<ZVWidgetV394DailyInspirationQuote>& quotes,
                                                std::string_view dayKey) {
    if (quotes.empty()) return {};
    const auto count = static_cast<int64_t>(quotes.size());
    // "20250109" sums to 403 and picks 403 % 49 = 11 from 49 quotes; "20250110" sums to 395 and
    // picks 3.
    return quotes[static_cast<size_t>(unicodeScalarSum(dayKey) % count)];
}

}  // namespace quillet
