/*
 * Turns exceptions into log text and holds the debug switch that `Setup` sets and `Debug` reads on
 * each call. An exception with an empty message gets a fixed text.
 */
#include "core/Logging.h"

#include <atomic>

#include "core/TypeName.h"

namespace {

std::atomic<bool> isDebugBuild = false;

std::string_view MessageOf(const std::exception& failure) {
  // The view points into the exception, so use it only while that lives.
  const std::string_view message = failure.what();
  return message.empty() ? "Missing exception message" : message;
}

}  // namespace

void Logging::Setup() {
  Log::SetLevel(LogLevel::Error);
#ifndef NDEBUG
  isDebugBuild = true;
#endif
}

bool Logging::IsDebugBuild() { return isDebugBuild; }

void Logging::Error(const std::exception& failure) { Log::Write(LogLevel::Error, MessageOf(failure)); }

void Logging::Exception(const std::exception& failure) {
  // `typeid` on a reference to a polymorphic class gives the thrown type, not `std::exception`.
  Log::Error("{}: {}", TypeName(typeid(failure)), MessageOf(failure));
}

std::string Logging::WithFailure(const std::string& message, const std::exception& failure) {
  return fmt::format("{0}/n<color=#ff0000ff>{1}</color>", message, MessageOf(failure));
}
