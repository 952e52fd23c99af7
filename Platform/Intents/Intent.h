#pragma once

#include <string>

namespace quillet::Platform::Intents {

// A configuration intent: the object through which the system hands a widget its user-chosen options.
class Intent {
public:
    virtual ~Intent() = default;
    virtual std::string typeName() const = 0;
};

}  // namespace quillet::Platform::Intents
