#pragma once

#include <cstdint>

// The watch rounds clock values, halves away from zero: whole seconds for trigger, finish and update times and
// event ids, whole milliseconds for a new task's createTime.
namespace quillet {

int64_t roundedNowSeconds();
int64_t roundedNowMilliseconds();

}  // namespace quillet
