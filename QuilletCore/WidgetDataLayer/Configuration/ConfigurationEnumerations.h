#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Intents/Intent.h"
#include "Platform/Intents/ResolutionResult.h"

namespace quillet {

// The text size of a widget's rows; unspecified leaves the size to the widget.
enum class FontSize : int64_t { unspecified = 0, small = 1, medium = 2, large = 3 };

// Which tasks a list widget shows; unspecified leaves the stored choice.
enum class ListType : int64_t { unspecified = 0, today = 1, all = 2 };

// The style row's `fontSizeType` for a choice: small 0, medium 1, large 2; none for unspecified.
std::optional<int64_t> fontSizeType(FontSize size);
// The style row's `listType` for a choice: today "0", all "1"; none for unspecified.
std::optional<std::string> listType(ListType type);

class FontSizeResolutionResult : public Platform::Intents::EnumResolutionResult {
public:
    static FontSizeResolutionResult successWithResolvedFontSize(FontSize size) {
        return FontSizeResolutionResult(successWithResolvedValue(Platform::Intents::rawValue(size)));
    }
    static FontSizeResolutionResult confirmationRequiredWithFontSizeToConfirm(FontSize size) {
        return FontSizeResolutionResult(confirmationRequiredWithValueToConfirm(Platform::Intents::rawValue(size)));
    }

private:
    explicit FontSizeResolutionResult(EnumResolutionResult result) : EnumResolutionResult(std::move(result)) {}
};

class ListTypeResolutionResult : public Platform::Intents::EnumResolutionResult {
public:
    static ListTypeResolutionResult successWithResolvedListType(ListType type) {
        return ListTypeResolutionResult(successWithResolvedValue(Platform::Intents::rawValue(type)));
    }
    static ListTypeResolutionResult confirmationRequiredWithListTypeToConfirm(ListType type) {
        return ListTypeResolutionResult(confirmationRequiredWithValueToConfirm(Platform::Intents::rawValue(type)));
    }

private:
    explicit ListTypeResolutionResult(EnumResolutionResult result) : EnumResolutionResult(std::move(result)) {}
};

}  // namespace quillet

template <>
struct quillet::Platform::Intents::EnumerationTraits<quillet::FontSize> {
    static constexpr int64_t maxRawValue = 3;
};
template <>
struct quillet::Platform::Intents::EnumerationTraits<quillet::ListType> {
    static constexpr int64_t maxRawValue = 2;
};
