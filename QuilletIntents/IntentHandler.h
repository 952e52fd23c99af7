#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Foundation/Error.h"
#include "Platform/Intents/Intent.h"
#include "Platform/Intents/Object.h"
#include "Platform/Intents/ObjectCollection.h"
#include "QuilletCore/WidgetDataLayer/Configuration/DynamicBackgroundType.h"
#include "QuilletCore/WidgetDataLayer/Configuration/DynamicCategory.h"
#include "QuilletCore/WidgetDataLayer/Configuration/ZVWidgetBackgroundModel.h"
#include "QuilletIntents/BackgroundOptionsRequest.h"

namespace quillet {

// The intents extension's principal class: it answers the option queries of the widgets' configuration intents
// (the categories and the background skins a widget may take) from the phone app's option documents, the
// settings suite and the skin images. Queries run synchronously on the calling thread and may run on several
// threads at once; the handler's state is fixed at construction.
class IntentHandler {
public:
    using CategoryCollection = Platform::Intents::ObjectCollection<DynamicCategory>;
    using BackgroundCollection = Platform::Intents::ObjectCollection<DynamicBackgroundType>;
    using CategoryCompletion = std::function<void(std::optional<CategoryCollection>, std::optional<Platform::Error>)>;
    using BackgroundCompletion =
        std::function<void(std::optional<BackgroundCollection>, std::optional<Platform::Error>)>;

    // One configuration intent the handler adopts the handling protocol of: whether it asks for categories,
    // and how its background query is made (which default list, preference key and theme type 4 rules).
    struct HandledIntent {
        std::string_view typeName;
        bool categoryOptions = false;
        const std::vector<std::string> IntentHandler::*defaultSkinIDs = nullptr;
        std::string_view settingsKey;
        ThemeType4Mode themeType4Mode;
        bool excludesGalaxy = false;
        bool excludesWhite = false;
    };
    // The 18 intents, in the order the handler adopts their protocols.
    static std::span<const HandledIntent> handledIntents();
    // The row of the intent class; none for a class the handler does not handle.
    static const HandledIntent* handledIntent(std::string_view typeName);

    IntentHandler();

    // The default skins of each widget, split from fixed literals at construction. `defaultSkinIDString` is
    // read by no query.
    const std::vector<std::string> defaultSkinIDString;
    const std::vector<std::string> defaultSkinIDString11001;
    const std::vector<std::string> defaultSkinIDString11002;
    const std::vector<std::string> defaultSkinIDString11003;
    const std::vector<std::string> defaultSkinIDString11004;
    const std::vector<std::string> defaultSkinIDString42003;
    const std::vector<std::string> defaultSkinIDString42004;
    const std::vector<std::string> defaultSkinIDString22002;
    const std::vector<std::string> defaultSkinIDString41001;
    const std::vector<std::string> defaultSkinIDString12001;
    const std::vector<std::string> defaultSkinIDString12002;
    const std::vector<std::string> defaultSkinIDString13001;
    const std::vector<std::string> defaultSkinIDString22001;
    const std::vector<std::string> defaultSkinIDString23001;
    const std::vector<std::string> defaultSkinIDString32001;
    const std::vector<std::string> defaultSkinIDString33001;
    const std::vector<std::string> defaultSkinIDString33002;

    // What the system asks before it sends an intent's queries: applies the language the phone app stored, then
    // returns this handler, for every intent.
    IntentHandler& handler(const Platform::Intents::Intent& intent);

    // The option queries of the handling protocols. Each calls its completion once, before it returns, with the
    // options and no error; the search term is ignored and the intent is read only for its class. An intent
    // whose protocol has no such query is refused with std::invalid_argument.
    void provideDynamicCategoryOptionsCollection(const Platform::Intents::Intent& intent,
                                                 const std::optional<std::string>& searchTerm,
                                                 const CategoryCompletion& completion) const;
    void provideDynamicBackgroundOptionsCollection(const Platform::Intents::Intent& intent,
                                                   const std::optional<std::string>& searchTerm,
                                                   const BackgroundCompletion& completion) const;

    // The request of the intent's background query.
    BackgroundOptionsRequest backgroundRequest(const HandledIntent& intent) const;

    // "All" (identifier "-1", `categoryname` "") followed by every category of the category document that has
    // both an id and a name, in document order; one section without a title.
    static CategoryCollection categoryOptions();

    // --- Background options ---

    // Two titled sections: up to four preferred skins in preference order, then every further skin in order of
    // arrival (the other preferred ones first, then the document's).
    static BackgroundCollection backgroundOptions(const BackgroundOptionsRequest& request);
    // The option of one skin: its colours and image names (Galaxy's colours fixed) and its preview.
    static DynamicBackgroundType makeBackgroundOption(const ZVWidgetBackgroundModel& record, const std::string& skinID,
                                                      const BackgroundOptionsRequest& request);

    // --- Option previews ---

    // The preview of the named image: the skin file's, else the asset's, else the name left for the system to
    // resolve; none for an empty name.
    static std::optional<Platform::Intents::Image> previewImage(const std::string& named, const std::string& skinID);
    // The PNG preview of the skin file (memory cache, disk cache, then decoded and drawn); none when there is no
    // such file or it does not decode.
    static std::optional<std::string> webpPreviewData(const std::string& named, const std::string& skinID);
    // The PNG preview of the extension's image asset (memory cache, disk cache, then drawn); none without it.
    static std::optional<std::string> assetPreviewData(const std::string& named);
    // The first existing skin file of the candidates; none when none exists.
    static std::optional<std::filesystem::path> skinImageFileURL(const std::string& named, const std::string& skinID);
    // The candidates in lookup order, each path once: the bundle's resource of that name and of the base name
    // with "webp"; on a pad "paidskin/<id>_ipad/" and "paidskin/<id>/"; then "skin/<id>/" under the container's
    // "Resource" directory. A skin id or base name that is not one path component gives no container path.
    static std::vector<std::filesystem::path> skinImageCandidatePaths(const std::string& named,
                                                                      const std::string& skinID);
    // The disk cache file of a key in "Resource/IntentBackgroundPreviewCache", whose directory it creates.
    static std::filesystem::path previewCacheFileURL(const std::string& key);
};

}  // namespace quillet
