/*
 * Drops lines below the level, then passes the rest one at a time to the sink or, without one, to
 * standard error.
 */
#include "platform/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace platform {
namespace {

struct LogState {
  std::atomic<LogLevel> level = LogLevel::Info;
  // Recursive, so that a sink which logs can re-enter on its own thread.
  std::recursive_mutex mutex;
  Log::Sink sink;
};

LogState& State() {
  static auto& state = *new LogState;  // Worker threads may still log while statics are destroyed.
  return state;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  auto& state = State();
  if (level < state.level) return;
  std::lock_guard lock(state.mutex);
  if (state.sink) return state.sink(level, text);
  constexpr const char* kNames[] = {"info", "warning", "error"};
  // The view may lack a closing zero, so its length bounds the print.
  std::fprintf(stderr, "[%s] %.*s\n", kNames[static_cast<int>(level)], static_cast<int>(text.size()), text.data());
}

void Log::SetLevel(LogLevel level) { State().level = level; }

void Log::SetSink(Sink sink) {
  std::lock_guard lock(State().mutex);
  State().sink = std::move(sink);
}

}  // namespace platform
