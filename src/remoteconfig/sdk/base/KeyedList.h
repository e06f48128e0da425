#pragma once

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <vector>

namespace remoteconfig {

/// A short list of records that carry their own name, in the order in which the names were first put.
template <class T, auto Name>
class KeyedList {
 public:
  KeyedList() = default;
  KeyedList(std::initializer_list<T> items) {
    for (const T& item : items) Put(item);
  }

  const T* Find(std::string_view name) const {
    const auto found = std::ranges::find(items_, name, Name);
    return found == items_.end() ? nullptr : &*found;
  }

  /// Takes the place of the record of the same name, or goes to the end.
  void Put(T item) {
    const auto found = std::ranges::find(items_, item.*Name, Name);
    if (found == items_.end()) {
      items_.push_back(std::move(item));
    } else {
      *found = std::move(item);
    }
  }

  const std::vector<T>& Items() const { return items_; }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  bool empty() const { return items_.empty(); }
  bool operator==(const KeyedList&) const = default;

 private:
  std::vector<T> items_;
};

}  // namespace remoteconfig
