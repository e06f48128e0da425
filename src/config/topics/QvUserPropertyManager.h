#pragma once

#include "config/topics/QvUserPropertyKey.h"
#include "core/EventCenter.h"

/// Hears EventTryChangeQvUserProperty, works out the value to report and hands it to the SDK. What must be remembered
/// between launches is stored; a value of the wrong type is ignored.
class QvUserPropertyManager : public Owner {
 public:
  /// The SDK's setters, by property name.
  struct Setters {
    std::function<void(const std::string&, int)> level;
    std::function<void(const std::string&, const std::string&)> text;
    std::function<void(const std::string&, double)> number;
  };

  explicit QvUserPropertyManager(Setters setters);

 private:
  void TryChangeUserProperty(const EventObj& event);

  Setters setters_;
};
