#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Intents/Object.h"
#include "Platform/Intents/ResolutionResult.h"

namespace quillet {

// The option of a configuration's category parameter: the task category whose tasks a widget shows. An
// empty `categoryname` stands for all categories; an absent one is no category choice.
class DynamicCategory : public Platform::Intents::Object {
public:
    using Object::Object;
    explicit DynamicCategory(Object object) : Object(std::move(object)) {}

    static std::optional<DynamicCategory> initWithCoder(const nlohmann::ordered_json& archive) {
        return Platform::Intents::objectFromArchive<DynamicCategory>(archive);
    }

    std::optional<std::string> categoryname() const { return textProperty("categoryname"); }
    void setCategoryname(std::optional<std::string> value) { setTextProperty("categoryname", std::move(value)); }
};

class DynamicCategoryResolutionResult : public Platform::Intents::ObjectResolutionResult {
public:
    static DynamicCategoryResolutionResult successWithResolvedDynamicCategory(DynamicCategory option);
    static DynamicCategoryResolutionResult disambiguationWithDynamicCategorysToDisambiguate(
        std::vector<DynamicCategory> options);
    static DynamicCategoryResolutionResult confirmationRequiredWithDynamicCategoryToConfirm(
        std::optional<DynamicCategory> option);

private:
    // Callers use the typed forms above.
    using ObjectResolutionResult::confirmationRequiredWithObjectToConfirm;
    using ObjectResolutionResult::disambiguationWithObjectsToDisambiguate;
    using ObjectResolutionResult::successWithResolvedObject;

    explicit DynamicCategoryResolutionResult(ObjectResolutionResult result)
        : ObjectResolutionResult(std::move(result)) {}
};

}  // namespace quillet
