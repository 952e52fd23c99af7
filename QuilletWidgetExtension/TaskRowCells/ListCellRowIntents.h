#pragma once

#include "QuilletWidgetExtension/TaskRowCells/RowCompletionIntent.h"

namespace quillet {

// The row intents of the small in-app list row (QuilletSmallInAppCell) and the large decorated list row
// (QuilletLargeCaiSeHuaXian2001Cell): the shared row perform under their own names.
class MyIntent : public RowCompletionIntent {
public:
    static constexpr const char* kTypeName = "MyIntent";
    std::string typeName() const override { return kTypeName; }
    std::string title() const override { return "MyIntent"; }
};

class LargeCaiSeHuaXianIntent : public RowCompletionIntent {
public:
    static constexpr const char* kTypeName = "LargeCaiSeHuaXianIntent";
    std::string typeName() const override { return kTypeName; }
    std::string title() const override { return "LargeCaiSeHuaXianIntent"; }
};

}  // namespace quillet
