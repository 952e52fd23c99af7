/*
 * Builds the two-section skin list for a widget's background query from its preferred ids and the
 * skin document. Preferred ids are tried first, then the document's records in order, through one
 * shared filter that drops unwanted theme types and repeated ids. An accepted record becomes an
 * option at once, and the first section is sorted back into preference order at the end.
 */
#include <algorithm>
#include <map>
#include <set>

#include "Platform/Foundation/Localization.h"
#include "QuilletCore/WidgetDataLayer/Configuration/WidgetManagerOptionDocuments.h"
#include "QuilletIntents/BackgroundRecords.h"
#include "QuilletIntents/IntentHandler.h"
#include "QuilletIntents/OptionColorSwatch.h"
#include "QuilletIntents/OptionPreviewNames.h"

namespace quillet {

namespace {

constexpr size_t kPreferredSectionLimit = 4;

// Whether the request offers the record at all (before the check for an id already offered).
bool isOffered(const ZVWidgetBackgroundModel& record, const BackgroundOptionsRequest& request) {
    // The id is dereferenced unchecked, so the caller must first have rejected records without
    // one.
    const std::string& id = *record.skinID;
    if (record.themeType == 2) return false;
    if (request.excludesWhite && id == "white") return false;
    if (record.themeType == 4) {
        switch (request.themeType4Mode.kind) {
            case ThemeType4Mode::Kind::excluded:
                return false;
            case ThemeType4Mode::Kind::galaxyOnly:
                return id == "Galaxy";
            case ThemeType4Mode::Kind::bgImageCode:
                // excludesGalaxy counts only here: a Galaxy of theme type 3 never reaches the
                // switch and is still offered.
                return !(request.excludesGalaxy && id == "Galaxy");
        }
    }
    return true;
}

}  // namespace

IntentHandler::BackgroundCollection IntentHandler::backgroundOptions(const BackgroundOptionsRequest& request) {
    auto preferred = preferredSkinIDs(request.settingsKey, request.defaultSkinIDs);
    auto records = WidgetManager::loadWidgetBackgroundModels();
    // The last record of each id describes a preferred skin.
    std::map<std::string, const ZVWidgetBackgroundModel*, std::less<>> index;
    // The index points into records, which must therefore stay unchanged until the preferred pass
    // is done.
    for (const auto& record : records) {
        if (record.skinID && !record.skinID->empty()) index.insert_or_assign(*record.skinID, &record);
    }

    std::set<std::string, std::less<>> offered;
    std::vector<DynamicBackgroundType> first, second;
    auto candidate = [&](const ZVWidgetBackgroundModel& record) {
        if (!record.skinID || record.skinID->empty() || !isOffered(record, request)) return;
        const std::string& id = *record.skinID;
        // An id is entered only after its record passes isOffered, so a rejected record does not
        // block a later one with the same id.
        if (!offered.insert(id).second) return;
        auto option = makeBackgroundOption(record, id, request);
        bool isPreferred = std::find(preferred.begin(), preferred.end(), id) != preferred.end();
        (isPreferred && first.size() < kPreferredSectionLimit ? first : second).push_back(std::move(option));
    };
    for (const auto& id : preferred) {
        // The built-in record stands in only for an id the document lacks. If the id's last record
        // is rejected, an earlier one can still be accepted in the pass over the document below.
        auto found = index.find(id);
        if (found != index.end()) {
            candidate(*found->second);
        } else {
            candidate(builtInBackgroundRecord(id));
        }
    }
    for (const auto& record : records) candidate(record);

    auto rank = [&preferred](const DynamicBackgroundType& option) {
        return std::find(preferred.begin(), preferred.end(), option.skinId().value_or("")) - preferred.begin();
    };
    // A preferred skin accepted only in the second pass is appended late: blue, dark, sunflower,
    // white becomes white, blue, dark, sunflower.
    std::stable_sort(first.begin(), first.end(), [&rank](const auto& a, const auto& b) { return rank(a) < rank(b); });

    using Section = Platform::Intents::ObjectSection<DynamicBackgroundType>;
    return BackgroundCollection(std::vector<Section>{
        {Platform::Localization::localizedString("IntentsHeader_Title1"), std::move(first)},
        {Platform::Localization::localizedString("IntentsHeader_Title2"), std::move(second)},
    });
}

DynamicBackgroundType IntentHandler::makeBackgroundOption(const ZVWidgetBackgroundModel& record,
                                                          const std::string& skinID,
                                                          const BackgroundOptionsRequest& request) {
    std::optional<Platform::Intents::Image> image;
    if (auto name = previewImageName(record, skinID, request)) image = previewImage(*name, skinID);
    // previewImage gives an image for any non-empty name, so the swatch is used only when there is
    // no name or an empty one.
    if (!image) image = colorSwatchImage(record, skinID);

    DynamicBackgroundType option(skinID, record.showName.value_or(""), std::nullopt, std::move(image));
    option.setSkinId(record.skinID);
    if (skinID == "Galaxy") {
        option.setChPrimary("#FFF0A4");
        option.setChText("#FFFFFF");
        option.setWidgetBgColor("#000000");
        option.setIsLight(Platform::Intents::Number(0));
    } else {
        option.setChPrimary(record.chPrimary);
        option.setChText(record.chText);
        option.setWidgetBgColor(record.widgetBgColor);
        // A record that does not say counts as light.
        option.setIsLight(Platform::Intents::Number(record.isLight.value_or(true) ? 1 : 0));
    }
    option.setWidgetBgSmall(record.widgetBgSmall);
    option.setWidgetBgLagre(record.widgetBgLagre);
    option.setWidgetBgMedium(record.widgetBgMedium);
    option.setWidgetCustomBgImage(record.widgetThemeBgImage);
    return option;
}

}  // namespace quillet
