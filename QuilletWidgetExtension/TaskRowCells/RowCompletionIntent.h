#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/AppIntents/AppIntent.h"

namespace quillet {

// The row intents: one app intent per row type (the system may run them by name; no view builds one). Each
// finishes (targetIsFinish true) or reopens a task identified by its creation time, recording the finish click
// first. The type name and the title (a key of the default localisation table) are each member's own.
class RowCompletionIntent : public Platform::AppIntents::AppIntent {
public:
    std::optional<int64_t> taskCreateTime;  // no default
    bool targetIsFinish = false;

    Platform::AppIntents::Parameters parameters() const override;
    std::vector<Platform::AppIntents::ParameterDescription> parameterDescriptions() const override;
    // toggle with the two values.
    Platform::AppIntents::IntentResult perform() override;

    // Takes the values the invocation carries; missing ones or ones of another type keep the defaults.
    void assign(const Platform::AppIntents::Parameters& parameters);

protected:
    // The member's perform body: performRowTaskToggle, unless the member runs another. An intent run without
    // taskCreateTime names no task: it fails with an error of the member's type name, code 1.
    virtual Platform::AppIntents::IntentResult toggle(std::optional<int64_t> taskCreateTime, bool targetIsFinish);
};

// The shared perform: when finishing, appends one "task_finish_click" event to the event log (under its lock),
// then hands the change to the completion routine. Fails with the completion's error (the event stays).
Platform::AppIntents::IntentResult performRowTaskToggle(int64_t taskCreateTime, bool targetIsFinish);

// Registers a row intent type under its name.
template <typename Intent>
void registerRowIntent(Platform::AppIntents::IntentRegistry& registry) {
    registry.add(Intent::kTypeName, [](const Platform::AppIntents::Parameters& parameters) {
        auto intent = std::make_unique<Intent>();
        intent->assign(parameters);
        return intent;
    });
}

}  // namespace quillet
