#pragma once

#include <simdjson.h>

#include <cstdint>
#include <filesystem>

namespace quillet::bench {

// The floor of reading a JSON document: the file read and one On-Demand pass touching every value once, as little
// work as a reader can do. Aborts when the file cannot be read.
uint64_t barePass(simdjson::ondemand::parser& parser, const std::filesystem::path& path);

}  // namespace quillet::bench
