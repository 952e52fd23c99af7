/*
 * Carries an invocation as the properties of a button node, with the label as its one child, and
 * prints it with its parameters nested by name.
 */
#include "Platform/UI/IntentButton.h"

#include <type_traits>

#include "Platform/UI/PropertyWriter.h"

namespace quillet::Platform::UI {

View Button(const AppIntents::IntentInvocation& intent, const View& label) {
    return makeView(ViewKind::Button, intent, {label});
}

void writeProperties(PropertyWriter& out, const AppIntents::IntentInvocation& intent) {
    out.text("intent", intent.typeName);
    out.object("parameters", [&](PropertyWriter& parameters) {
        for (const auto& [key, value] : intent.parameters) {
            std::visit(
                [&, &key = key](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    // A bool needs its own branch, or it would fall through and print as an
                    // integer.
                    if constexpr (std::is_same_v<V, bool>) {
                        parameters.boolean(key, v);
                    } else if constexpr (std::is_same_v<V, std::string>) {
                        parameters.text(key, v);
                    } else {
                        // Takes every remaining alternative, so a new parameter type that is not
                        // an integer needs a branch above.
                        parameters.integer(key, v);
                    }
                },
                value);
        }
    });
}

}  // namespace quillet::Platform::UI
