/*
 * Builds the input of a summary widget test and reads back what the widget would show. A test
 * makes tasks and a style, puts the tasks in a projection that it shares directly or writes to the
 * environment's container, resolves a view at a size, and passes the resulting tree to the
 * readers. The readers hand back copies, so their results stay valid after the tree is gone. The
 * functions are inline, so several test sources can include them.
 */
#pragma once

// Test helpers of the summary widgets: projections, tasks and style rows, and readers of resolved trees.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Platform/AppIntents/AppIntent.h"
#include "Platform/Foundation/JSONFields.h"
#include "Platform/UI/Resolve.h"
#include "Platform/UI/ViewQuery.h"
#include "QuilletCore/WidgetDataLayer/SkinsAndStyles/ZVWidgetStyleModel.h"
#include "QuilletCore/WidgetDataLayer/TaskDocuments/ZVWidgetV394Projection.h"
#include "testing/TestEnvironment.h"

namespace quillet::testing {

// One occurrence value fills both trigger times, so a test that needs them to differ has to set
// the fields itself. Fields not named here keep the defaults of the struct.
inline ZVWidgetV394Task v394Task(const std::string& title, int64_t createTime, bool isFinished = false,
                                 const std::string& category = "", int64_t occurrence = 0) {
    return {.title = title,
            .triggerTime = occurrence,
            .occurrenceTriggerTime = occurrence,
            .createTime = createTime,
            .isFinished = isFinished,
            .categoryName = category};
}

// The two colour texts stay unset unless given, which keeps a missing value apart from an empty
// one. The skin id is set even when it is empty. The pointer is not const, so a test can still
// change other fields before using the style.
inline std::shared_ptr<ZVWidgetStyleModel> v394Style(const std::string& skinId, bool isLight = true,
                                                     std::optional<std::string> chText = std::nullopt,
                                                     std::optional<std::string> chPrimary = std::nullopt) {
    auto style = std::make_shared<ZVWidgetStyleModel>();
    style->skinId = skinId;
    style->isLight = isLight;
    style->chText = std::move(chText);
    style->chPrimary = std::move(chPrimary);
    return style;
}

// Takes the projection by value and moves it into the shared object, so later changes to the
// caller's copy do not reach the view under test.
inline std::shared_ptr<const ZVWidgetV394Projection> shared(ZVWidgetV394Projection projection) {
    return std::make_shared<const ZVWidgetV394Projection>(std::move(projection));
}

// Stores the summary projection document in the container.
inline void writeV394Projection(const TestEnvironment& test, const ZVWidgetV394Projection& projection) {
    // Encoded from the struct, so tests give fields and not JSON text. It has to be written before
    // the code under test reads the document.
    test.writeFile(kWidgetV394ProjectionFileName, Platform::JSON::encodeString(projection));
}

// The default environment is evaluated at each call, so it reflects settings the test changed
// before calling.
inline Platform::UI::View resolved(
    const Platform::UI::View& view, Platform::UI::Size size,
    Platform::UI::EnvironmentValues environment = Platform::UI::EnvironmentValues::fromEnvironment()) {
    return Platform::UI::resolve(view, size, environment);
}

// The plain strings of the tree's texts, in tree order.
inline std::vector<std::string> textsOf(const Platform::UI::View& tree) {
    std::vector<std::string> texts;
    for (const auto& view : Platform::UI::findAll(tree, Platform::UI::byKind(Platform::UI::ViewKind::Text))) {
        // A text view without a plain string is skipped, so the positions in the result can differ
        // from the positions of the text views in the tree.
        if (auto text = Platform::UI::textOf(view)) texts.push_back(*text);
    }
    return texts;
}

inline bool hasText(const Platform::UI::View& tree, const std::string& text) {
    return Platform::UI::findFirst(tree, Platform::UI::byText(text)).has_value();
}

// The destinations of the tree's links, in tree order.
inline std::vector<std::string> linksOf(const Platform::UI::View& tree) {
    std::vector<std::string> links;
    for (const auto& view : Platform::UI::findAll(tree, Platform::UI::byKind(Platform::UI::ViewKind::Link))) {
        // The search has already narrowed the views to links, so the link options are read without
        // a check.
        links.push_back(view.as<Platform::UI::LinkOptions>()->destination);
    }
    return links;
}

// The intents of the tree's buttons, in tree order.
inline std::vector<Platform::AppIntents::IntentInvocation> buttonsOf(const Platform::UI::View& tree) {
    std::vector<Platform::AppIntents::IntentInvocation> buttons;
    for (const auto& view : Platform::UI::findAll(tree, Platform::UI::byKind(Platform::UI::ViewKind::Button))) {
        // A button's payload is the whole invocation, type name and parameters, so a test can
        // compare it with what an intent's invocation() returns.
        buttons.push_back(*view.as<Platform::AppIntents::IntentInvocation>());
    }
    return buttons;
}

// The widget link of the tree (the first widgetURL modifier found).
inline std::optional<std::string> widgetURLOf(const Platform::UI::View& tree) {
    // Searches by modifier and not by kind, because the widget link can be attached to any view.
    auto found = Platform::UI::findFirst(
        tree, [](const Platform::UI::View& v) { return v.modifier<Platform::UI::Modifiers::WidgetURL>().has_value(); });
    // None means that no view sets a link, which differs from a link with an empty URL.
    if (!found) return std::nullopt;
    return found->modifier<Platform::UI::Modifiers::WidgetURL>()->url;
}

}  // namespace quillet::testing
