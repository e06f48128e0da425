#pragma once

#include <algorithm>
#include <initializer_list>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform {

/// A map that iterates in the order its keys were first added, with the operations of std::map.
///
/// Look-ups are linear, which suits up to some hundred entries. As in a vector, adding or erasing invalidates
/// references and iterators.
template <class Key, class Value>
class OrderedMap {
 public:
  using key_type = Key;
  using mapped_type = Value;
  using value_type = std::pair<Key, Value>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const auto& [key, value] : entries) insert_or_assign(key, value);
  }

  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  void clear() { entries_.clear(); }

  template <class K = Key>
  iterator find(const K& key) {
    return std::find_if(begin(), end(), [&](const value_type& entry) { return entry.first == key; });
  }
  template <class K = Key>
  const_iterator find(const K& key) const {
    return std::find_if(begin(), end(), [&](const value_type& entry) { return entry.first == key; });
  }
  template <class K = Key>
  bool contains(const K& key) const {
    return find(key) != end();
  }

  /// The value of a key, or null.
  template <class K = Key>
  Value* Find(const K& key) {
    const auto it = find(key);
    return it == end() ? nullptr : &it->second;
  }
  template <class K = Key>
  const Value* Find(const K& key) const {
    const auto it = find(key);
    return it == end() ? nullptr : &it->second;
  }

  Value& at(const Key& key) { return const_cast<Value&>(std::as_const(*this).at(key)); }
  const Value& at(const Key& key) const {
    if (const Value* value = Find(key)) return *value;
    throw std::out_of_range("OrderedMap has no such key");
  }
  Value& operator[](const Key& key) { return try_emplace(key).first->second; }

  /// Adds the key unless it is there.
  template <class... Args>
  std::pair<iterator, bool> try_emplace(Key key, Args&&... arguments) {
    if (const auto it = find(key); it != end()) return {it, false};
    entries_.emplace_back(std::move(key), Value(std::forward<Args>(arguments)...));
    return {end() - 1, true};
  }
  std::pair<iterator, bool> emplace(Key key, Value value) { return try_emplace(std::move(key), std::move(value)); }

  /// A key that is already there keeps its place.
  void insert_or_assign(Key key, Value value) {
    if (Value* existing = Find(key)) {
      *existing = std::move(value);
    } else {
      entries_.emplace_back(std::move(key), std::move(value));
    }
  }

  iterator erase(const_iterator position) { return entries_.erase(position); }
  size_t erase(const Key& key) {
    return std::erase_if(entries_, [&](const value_type& entry) { return entry.first == key; });
  }

  std::vector<Key> Keys() const {
    std::vector<Key> keys;
    keys.reserve(size());
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
  }

  /// Equal entries in equal order.
  bool operator==(const OrderedMap&) const = default;

 private:
  std::vector<value_type> entries_;
};

}  // namespace platform
