/*
 * Answers the configuration intents of the widgets with category and background options. A fixed
 * table maps each intent type name to its settings key, its default skins, its treatment of theme
 * type 4 skins and whether it offers categories. A request is looked up there first; an unknown
 * type throws before the completion is called. Background queries turn the table row into a
 * request value, while category queries read the stored category records. The language is synced
 * when the handler is handed out, ahead of the localised texts used in the options.
 */
#include "QuilletIntents/IntentHandler.h"

#include <array>
#include <stdexcept>

#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/AppGroup.h"
#include "QuilletCore/WidgetDataLayer/Configuration/WidgetManagerOptionDocuments.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ZVWidgetCategoryModel.h"

namespace quillet {

namespace {

// The ids of a literal, split at every "," (the literals hold no blanks).
std::vector<std::string> skinIDs(std::string_view literal) {
    // For "white,blue" the comma is at 5, so "white" is taken and the start moves to 6. No further
    // comma is found, and the oversized length then makes substr take the rest, "blue", before
    // returning.
    std::vector<std::string> ids;
    for (size_t start = 0;;) {
        auto comma = literal.find(',', start);
        ids.emplace_back(literal.substr(start, comma - start));
        if (comma == std::string_view::npos) return ids;
        start = comma + 1;
    }
}

using Mode = ThemeType4Mode;
using H = IntentHandler;

// Rows are filled by position: type name, category support, default skins, settings key, theme
// type 4 mode, then the two exclusions. The skins are a pointer to a member, since the lists
// belong to a handler object and the table is shared. The code in a mode need not be the widget's
// own: 12001 and 13001 use 11001, and 12002 uses 11002. The array size must follow the number of
// rows, as a larger size would leave blank entries at the end.
const std::array<IntentHandler::HandledIntent, 18>& handledIntentTable() {
    // clang-format off
    static const std::array<IntentHandler::HandledIntent, 18> table{{
        {"Custom11001ConfigurationIntent", true,  &H::defaultSkinIDString11001, "11001_App", Mode::bgImageCode("11001")},
        {"Custom11002ConfigurationIntent", true,  &H::defaultSkinIDString11002, "11002_App", Mode::bgImageCode("11002"),
         /*excludesGalaxy*/ true},
        {"Custom11003ConfigurationIntent", true,  &H::defaultSkinIDString11003, "11003_App", Mode::excluded(),
         false, /*excludesWhite*/ true},
        {"Custom11004ConfigurationIntent", true,  &H::defaultSkinIDString11004, "11004_App", Mode::excluded()},
        {"Custom42003ConfigurationIntent", false, &H::defaultSkinIDString42003, "42003_App", Mode::excluded()},
        {"Custom42004ConfigurationIntent", false, &H::defaultSkinIDString42004, "42004_App", Mode::excluded()},
        {"Custom22002ConfigurationIntent", false, &H::defaultSkinIDString22002, "22002_App", Mode::excluded()},
        {"Custom41001ConfigurationIntent", false, &H::defaultSkinIDString41001, "41001_App", Mode::excluded()},
        {"Custom12001ConfigurationIntent", true,  &H::defaultSkinIDString12001, "12001_App", Mode::bgImageCode("11001")},
        {"Custom12002ConfigurationIntent", true,  &H::defaultSkinIDString12002, "12002_App", Mode::bgImageCode("11002"),
         /*excludesGalaxy*/ true},
        {"Custom13001ConfigurationIntent", true,  &H::defaultSkinIDString13001, "13001_App", Mode::bgImageCode("11001")},
        {"Custom22001ConfigurationIntent", true,  &H::defaultSkinIDString22001, "22001_App", Mode::galaxyOnly()},
        {"Custom23001ConfigurationIntent", true,  &H::defaultSkinIDString23001, "23001_App", Mode::galaxyOnly()},
        {"Custom32001ConfigurationIntent", true,  &H::defaultSkinIDString32001, "32001_App", Mode::galaxyOnly()},
        {"Custom33001ConfigurationIntent", true,  &H::defaultSkinIDString33001, "33001_App", Mode::galaxyOnly()},
        {"Custom33002ConfigurationIntent", true,  &H::defaultSkinIDString33002, "33002_App", Mode::galaxyOnly()},
        // These two ask what 11001 and 23001 ask.
        {"CustomConfigurationIntent",      true,  &H::defaultSkinIDString11001, "11001_App", Mode::bgImageCode("11001")},
        {"CustomNOConfigurationIntent",    true,  &H::defaultSkinIDString23001, "23001_App", Mode::galaxyOnly()},
    }};
    // clang-format on
    return table;
}

// Turns a failed lookup into an exception, so callers get a reference and need no null check.
const IntentHandler::HandledIntent& requireHandled(const Platform::Intents::Intent& intent) {
    const auto* handled = IntentHandler::handledIntent(intent.typeName());
    if (!handled) throw std::invalid_argument("the intents extension does not handle " + intent.typeName());
    return *handled;
}

}  // namespace

// The span views the static table, so it stays valid for the rest of the program and copies
// nothing.
std::span<const IntentHandler::HandledIntent> IntentHandler::handledIntents() {
    return handledIntentTable();
}

// Names must match exactly. The pointer refers to the static table, so callers may keep it but do
// not own it; an unknown name gives null.
const IntentHandler::HandledIntent* IntentHandler::handledIntent(std::string_view typeName) {
    for (const auto& intent : handledIntentTable()) {
        if (intent.typeName == typeName) return &intent;
    }
    return nullptr;
}

// Each list fills the member that the table's pointers select, in the order written. A table row
// picks its list by member and not by number, so two intents can share one:
// CustomConfigurationIntent uses the list of 11001.
IntentHandler::IntentHandler()
    : defaultSkinIDString(skinIDs("Blossom,night_travel,FloralWhisper,celebrate")),
      defaultSkinIDString11001(skinIDs("RainyGlow,Blush,FluffyList,ChillTime,TextureGrid")),
      defaultSkinIDString11002(skinIDs("RainyGlow,Blush,FluffyList,ChillTime,TextureGrid")),
      defaultSkinIDString11003(skinIDs("goldengate,red,sunflower,yellowflower,night_travel")),
      defaultSkinIDString11004(skinIDs("white,blue,dark,sunflower")),
      defaultSkinIDString42003(skinIDs("white,blue,dark,sunflower")),
      defaultSkinIDString42004(skinIDs("white,blue,dark,sunflower")),
      defaultSkinIDString22002(skinIDs("white,blue,dark,sunflower")),
      defaultSkinIDString41001(skinIDs("dark,blue,pink,night_travel")),
      defaultSkinIDString12001(skinIDs("RainyGlow,Blush,FluffyList,ChillTime,TextureGrid")),
      defaultSkinIDString12002(skinIDs("RainyGlow,Blush,FluffyList,ChillTime,TextureGrid")),
      defaultSkinIDString13001(skinIDs("RainyGlow,Blush,FluffyList,ChillTime,TextureGrid")),
      defaultSkinIDString22001(skinIDs("goldengate,yellow,pinkScene1,Galaxy,blue")),
      defaultSkinIDString23001(skinIDs("yellow,yellowflower,Galaxy,night_travel")),
      defaultSkinIDString32001(skinIDs("yellow,pinkScene1,Galaxy,climbmountain")),
      defaultSkinIDString33001(skinIDs("springouting,yellowflower,Galaxy,night_planet")),
      defaultSkinIDString33002(skinIDs("white,sunflower,blue,Galaxy")) {}

// One object serves every intent, so the argument is ignored here and the type is looked up again
// in each query. The sync comes before returning because the option labels are localised later.
IntentHandler& IntentHandler::handler(const Platform::Intents::Intent&) {
    syncAppLanguageFromAppGroup();
    return *this;
}

void IntentHandler::provideDynamicCategoryOptionsCollection(const Platform::Intents::Intent& intent,
                                                            const std::optional<std::string>&,
                                                            const CategoryCompletion& completion) const {
    // A known intent may still have no categories, as with 42003, 42004, 22002 and 41001. Asking
    // for them throws, and the completion is not called.
    if (!requireHandled(intent).categoryOptions) {
        throw std::invalid_argument(intent.typeName() + " has no category options");
    }
    // The completion runs before this method returns, with the whole collection at once; the
    // search text is not used to narrow it.
    completion(categoryOptions(), std::nullopt);
}

void IntentHandler::provideDynamicBackgroundOptionsCollection(const Platform::Intents::Intent& intent,
                                                              const std::optional<std::string>&,
                                                              const BackgroundCompletion& completion) const {
    // The lookup, the request and the options are evaluated in that order before the completion
    // runs, so a throw in any of them means it is not called.
    completion(backgroundOptions(backgroundRequest(requireHandled(intent))), std::nullopt);
}

// The member pointer is resolved against this object and the list is copied, so the request does
// not depend on the handler afterwards.
BackgroundOptionsRequest IntentHandler::backgroundRequest(const HandledIntent& intent) const {
    return {.settingsKey = std::string(intent.settingsKey),
            .defaultSkinIDs = this->*intent.defaultSkinIDs,
            .themeType4Mode = intent.themeType4Mode,
            .excludesGalaxy = intent.excludesGalaxy,
            .excludesWhite = intent.excludesWhite};
}

// The entry for all categories comes first, followed by the stored records in their own order.
// With no stored records the collection still holds that one entry.
IntentHandler::CategoryCollection IntentHandler::categoryOptions() {
    std::vector<DynamicCategory> items;
    // This entry has the fixed id -1 and a localised label. Its category name is set separately,
    // so the translated label is not passed on as a name.
    DynamicCategory all("-1", Platform::Localization::localizedString("HomeCategory_All1"));
    all.setCategoryname("");
    items.push_back(std::move(all));
    for (const auto& record : WidgetManager::loadWidgetCategoryModels()) {
        // Both parts are needed to build an option, so a record lacking either is left out. A
        // record with id 7 and name "Work" becomes the option "7" labelled "Work".
        if (!record.categoryId || !record.categoryName) continue;
        DynamicCategory category(std::to_string(*record.categoryId), *record.categoryName);
        category.setCategoryname(*record.categoryName);
        items.push_back(std::move(category));
    }
    return CategoryCollection(std::move(items));
}

}  // namespace quillet
