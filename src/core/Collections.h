#pragma once

#include <map>
#include <stdexcept>

/// The `count` indexes that start at `from`.
struct IndexRange {
  int from = 0;
  int count = 0;

  int Last() const {
    if (count == 0) throw std::logic_error("Empty range has no to()");
    return from + count - 1;
  }
  bool Contains(int index) const { return index >= from && index < from + count; }
};

/// A map by two keys: `dictionary[key1][key2]`.
template <class Key1, class Key2, class Value>
class MultiKeyDictionary : public std::map<Key1, std::map<Key2, Value>> {
 public:
  /// Unlike indexing, this adds nothing.
  bool ContainsKey(const Key1& key1, const Key2& key2) const {
    const auto inner = this->find(key1);
    return inner != this->end() && inner->second.contains(key2);
  }
};
