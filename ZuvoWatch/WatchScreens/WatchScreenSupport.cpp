/*
 * These helpers turn keys, asset names and raw text into values a screen can use. The text
 * functions fetch a format through localized and then fill in its placeholder. assetImage asks
 * hasAsset first, and that function's mutex-guarded map is the one state kept between calls.
 */
#include "ZuvoWatch/WatchScreens/WatchScreenSupport.h"

#include <charconv>
#include <map>
#include <mutex>

#include "Platform/Foundation/Localization.h"
#include "Platform/UI/Assets.h"

namespace quillet {

std::string localized(const std::string& key) {
    return Platform::Localization::localizedString(key);
}

std::string localizedFormat(const std::string& key, const std::string& argument) {
    std::string format = localized(key);
    auto at = format.find("%@");
    // Replaces the first placeholder alone; a format without one comes back unchanged and the
    // argument is dropped.
    if (at != std::string::npos) format.replace(at, 2, argument);
    return format;
}

std::string localizedCount(int64_t count) {
    std::string format = localized("%lld");
    auto at = format.find("%lld");
    if (at == std::string::npos) return format;
    return format.replace(at, 4, std::to_string(count));
}

bool hasAsset(const std::string& name) {
    // Asked for every row that is drawn: each name is looked up once.
    static std::mutex mutex;
    static std::map<std::string, bool> known;
    std::lock_guard lock(mutex);
    auto found = known.find(name);
    if (found != known.end()) return found->second;
    bool present = !name.empty() && Platform::UI::Assets::image(name).has_value();
    // Misses are remembered too, so a name once found absent stays absent until the process ends.
    known.emplace(name, present);
    return present;
}

Platform::UI::Image assetImage(const std::string& name) {
    return hasAsset(name) ? Platform::UI::Image::named(name) : Platform::UI::Image();
}

std::vector<std::string> splitAtCommas(std::string_view text) {
    std::vector<std::string> pieces;
    for (;;) {
        auto comma = text.find(',');
        // Without a comma, npos as the length takes the whole rest. "a,,b" gives "a", "" and "b";
        // a trailing comma adds a last empty piece.
        pieces.emplace_back(text.substr(0, comma));
        if (comma == std::string_view::npos) return pieces;
        text.remove_prefix(comma + 1);
    }
}

std::optional<int64_t> parseWholeNumber(std::string_view text) {
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
    }
    // The magnitude of INT64_MIN does not fit a positive int64_t: parse unsigned, then check the range.
    uint64_t magnitude = 0;
    // Just digits remain here, so the parse fails only when they exceed uint64_t.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (negative) {
        if (magnitude > uint64_t(INT64_MAX) + 1) return std::nullopt;
        // Magnitude 9223372036854775808 returns INT64_MIN directly, since negating it as int64_t
        // would overflow; "-5" takes the other branch.
        return magnitude == uint64_t(INT64_MAX) + 1 ? INT64_MIN : -int64_t(magnitude);
    }
    if (magnitude > uint64_t(INT64_MAX)) return std::nullopt;
    return int64_t(magnitude);
}

Platform::UI::Color hexColor(std::string_view text) {
    return Platform::UI::Color::fromHexString(text);
}

}  // namespace quillet
