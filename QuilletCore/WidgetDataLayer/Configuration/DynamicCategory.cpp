/*
 * Turns typed category options into the base resolution results, which hold plain objects, and
 * wraps those results back into the typed class.
 */
#include "QuilletCore/WidgetDataLayer/Configuration/DynamicCategory.h"

namespace quillet {

DynamicCategoryResolutionResult DynamicCategoryResolutionResult::successWithResolvedDynamicCategory(
    DynamicCategory option) {
    return DynamicCategoryResolutionResult(successWithResolvedObject(std::move(option)));
}

DynamicCategoryResolutionResult DynamicCategoryResolutionResult::disambiguationWithDynamicCategorysToDisambiguate(
    std::vector<DynamicCategory> options) {
    // The range constructor converts each option to its base object in the given order; an empty
    // list stays empty.
    return DynamicCategoryResolutionResult(disambiguationWithObjectsToDisambiguate(
        std::vector<Platform::Intents::Object>(options.begin(), options.end())));
}

DynamicCategoryResolutionResult DynamicCategoryResolutionResult::confirmationRequiredWithDynamicCategoryToConfirm(
    std::optional<DynamicCategory> option) {
    // The option is dereferenced only when present.
    return DynamicCategoryResolutionResult(confirmationRequiredWithObjectToConfirm(
        option ? std::optional<Platform::Intents::Object>(std::move(*option)) : std::nullopt));
}

}  // namespace quillet
