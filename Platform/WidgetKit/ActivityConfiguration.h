#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/ActivityKit/ActivityCoding.h"
#include "Platform/UI/Color.h"
#include "Platform/UI/View.h"

namespace quillet::Platform::WidgetKit {

// One region of the Dynamic Island's expanded presentation.
struct DynamicIslandExpandedRegion {
    enum class Position { leading, trailing, center, bottom };
    Position position = Position::leading;
    double priority = 0;
    UI::View content;
};

std::string_view name(DynamicIslandExpandedRegion::Position position);

// A live activity in the Dynamic Island: its expanded regions, the compact views beside the camera, the minimal
// view when several activities share the island, the tint of its outline and the link a tap opens.
struct DynamicIsland {
    std::vector<DynamicIslandExpandedRegion> expanded;
    UI::View compactLeading;
    UI::View compactTrailing;
    UI::View minimal;
    std::optional<UI::Color> keylineTint;
    std::optional<std::string> widgetURL;
};

// What an activity shows for one content state: its lock-screen view and its Dynamic Island.
struct ActivityPresentation {
    UI::View lockScreen;
    DynamicIsland dynamicIsland;
};

// A live activity's configuration seen by the system, whatever its attributes type: it decodes the attributes and
// the content state the app published and builds the presentations for them.
class ActivityConfiguration {
public:
    virtual ~ActivityConfiguration() = default;
    // The attributes type's name.
    virtual std::string attributesType() const = 0;
    // Throws ActivityKit::DecodingError when the attributes or the content state cannot be decoded. Without coded
    // attributes the attributes type's default value is used.
    virtual ActivityPresentation presentation(std::optional<std::string_view> codedAttributes,
                                              std::string_view codedContentState) const = 0;
};

// What an activity's views are given: the attributes and the current content state.
template <typename Attributes>
struct ActivityViewContext {
    Attributes attributes;
    typename Attributes::ContentState state;
};

// The configuration of an attributes type, which declares `static constexpr const char* kTypeName`,
// `static Attributes decode(const ActivityKit::KeyedDecodingContainer&)` and a nested `ContentState` with the
// same `decode`.
template <typename Attributes>
class TypedActivityConfiguration final : public ActivityConfiguration {
public:
    using Context = ActivityViewContext<Attributes>;

    TypedActivityConfiguration(std::function<UI::View(const Context&)> lockScreen,
                               std::function<DynamicIsland(const Context&)> dynamicIsland)
        : lockScreen_(std::move(lockScreen)), dynamicIsland_(std::move(dynamicIsland)) {}

    std::string attributesType() const override { return Attributes::kTypeName; }

    ActivityPresentation presentation(std::optional<std::string_view> codedAttributes,
                                      std::string_view codedContentState) const override {
        Attributes attributes{};
        if (codedAttributes) attributes = decoded<Attributes>("the attributes", *codedAttributes);
        auto state = decoded<typename Attributes::ContentState>("the content state", codedContentState);
        const Context context{std::move(attributes), std::move(state)};
        return {lockScreen_(context), dynamicIsland_(context)};
    }

private:
    // The value decoded, or a DecodingError that says which value failed.
    template <typename T>
    static T decoded(const char* what, std::string_view coded) {
        try {
            return T::decode(ActivityKit::KeyedDecodingContainer(coded));
        } catch (const ActivityKit::DecodingError& error) {
            throw ActivityKit::DecodingError(std::string(what) + " does not decode: " + error.what());
        }
    }

    std::function<UI::View(const Context&)> lockScreen_;
    std::function<DynamicIsland(const Context&)> dynamicIsland_;
};

}  // namespace quillet::Platform::WidgetKit
