#pragma once

#include <string>

namespace quillet::Platform::Localization {

// The language texts are shown in ("en", "zh-Hans", ...). Starts as the device locale's language.
std::string currentLanguage();
void setCurrentLanguage(const std::string& code);

// The text for key in the table of the current language; the key itself when the table has none.
std::string localizedString(const std::string& key, const std::string& table = "Localizable");

// Languages that have tables: "en" and "zh-Hans".
bool isAvailableLanguage(const std::string& code);

}  // namespace quillet::Platform::Localization
