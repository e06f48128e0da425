#pragma once

#include <memory>
#include <string>
#include <vector>

#include "devserver/Service.h"

namespace devserver {

/// Stands in for every web service, on 127.0.0.1, from its construction to its destruction.
class DevServer {
 public:
  /// Throws std::runtime_error with one line for the user when it cannot start.
  explicit DevServer(Options options);
  ~DevServer();

  static std::vector<std::string> ServiceNames();

  /// "http://127.0.0.1:PORT".
  std::string Url() const;
  /// Makes a service answer every request with a status ("500"), never ("hang"), with nonsense ("garbage") or with
  /// half its answer ("cut"), or in one of the hostile modes of devserver/Hostile.h; an empty mode mends it. Throws
  /// std::runtime_error for an unknown service or mode.
  void Fail(const std::string& service, const std::string& mode);
  /// Sets the server's clock this far from the device's wall clock, as `Options::clockShiftMs` does at the start.
  void SetClockShift(int64_t ms);
  /// The entries of a service's log.
  std::vector<platform::Json> Records(const std::string& service) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace devserver
