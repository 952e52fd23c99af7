#pragma once

// The names of the task-document records, for headers that only declare functions taking or returning them: their
// includers that read fields include ZVWidgetModel.h themselves, and the rest are not rebuilt when it changes.
namespace quillet {

struct ZVWidgetModel;
struct ZVWidgetArrModel;

}  // namespace quillet
