#pragma once

#include <initializer_list>
#include <vector>

#include "core/EventCenter.h"

/// Collects the events of some keys that are sent while it lives.
class EventCapture : public Owner {
 public:
  EventCapture(std::initializer_list<EventId> keys) {
    for (const EventId key : keys) {
      EventCenter::AddListener(key, this, [this](const EventObj& event) { events_.push_back(event); });
    }
  }

  /// In the order sent.
  const std::vector<EventObj>& Events() const { return events_; }
  std::vector<EventId> Keys() const {
    std::vector<EventId> keys;
    for (const EventObj& event : events_) keys.push_back(event.Key);
    return keys;
  }
  /// The first parameter of each event of that key.
  template <class T>
  std::vector<T> Of(EventId key) const {
    std::vector<T> values;
    for (const EventObj& event : events_) {
      if (event.Key == key) values.push_back(event.Param1.As<T>());
    }
    return values;
  }

 private:
  std::vector<EventObj> events_;
};
