#pragma once

#include <string_view>
#include <vector>

#include "services/analytics/Params.h"

/// What a stand-in was given, kept as standins/SERVICE.jsonl in the data folder: one object a line, whose "call" names
/// the operation. A full file becomes SERVICE.old.jsonl, so the two stay bounded. Keys are never recorded. Any thread.
class StandInLog {
 public:
  static constexpr size_t kFullSize = 512 << 10;

  static void Record(std::string_view service, std::string_view call, const Analysis::Params& arguments = {});
  /// Oldest first: the entries of one call, or all.
  static std::vector<platform::Json> Read(std::string_view service, std::string_view call = {});
};
