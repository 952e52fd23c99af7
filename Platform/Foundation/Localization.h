#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quillet::Platform::Localization {

// The language texts are shown in ("en", "zh-Hans", ...). Starts as the device locale's language.
std::string currentLanguage();
void setCurrentLanguage(const std::string& code);

// The text for key in the table of the current language; the key itself when the table has none.
std::string localizedString(const std::string& key, const std::string& table = "Localizable");

// An argument of a localised format: a text or a whole number.
using FormatArgument = std::variant<std::string, int64_t>;

// A localised format filled as the platform fills the conversions our texts use: "%@" takes the next argument
// as it is, "%lld", "%ld" and "%d" the next one (a number in decimal digits), "%%" is a percent sign. A
// conversion without an argument left gives nothing; any other "%" stays as written.
std::string format(std::string_view pattern, const std::vector<FormatArgument>& arguments);

// Languages that have tables: "en" and "zh-Hans".
bool isAvailableLanguage(const std::string& code);

// Throws std::runtime_error naming the environment's resource directory when it is missing or lacks the default
// table of a language that has tables: every text would otherwise show as its key.
void requireTables();

}  // namespace quillet::Platform::Localization
