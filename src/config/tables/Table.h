#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/Fields.h"

/// A column of integers that is packed as "3;4;5" rather than as JSON.
struct SplitList : std::vector<int> {
  using std::vector<int>::vector;
};

/// Base of a table's record type: the process-wide rows of that table, keyed by their first field. Records are never
/// moved or removed, but remote overrides may rewrite their fields. Main thread only.
///
/// A record type names its container entry in `kConfigName`, lists its columns with FIELDS and is entered in
/// TableType.cpp, which does the decoding and packing.
template <class Record, class Key = int>
class Table {
 public:
  using KeyType = Key;

  /// Null when there is no such row.
  static const Record* Get(const Key& key) { return Edit(key); }
  /// All rows, in table order.
  static const std::vector<const Record*>& GetList() { return Rows().list; }

  /// Like Get, for the few that complete or rewrite rows.
  static Record* Edit(const Key& key) {
    const auto row = Rows().map.find(key);
    return row == Rows().map.end() ? nullptr : &row->second;
  }
  /// Appends a row; false when its key is taken.
  static bool Add(Record record) {
    const auto [row, added] = Rows().map.try_emplace(KeyOf(record), std::move(record));
    if (added) Rows().list.push_back(&row->second);
    return added;
  }
  static Key KeyOf(const Record& record) { return record.*std::get<0>(Record::Fields()).member; }

 private:
  struct Storage {
    std::unordered_map<Key, Record> map;
    std::vector<const Record*> list;
  };
  static Storage& Rows() {
    static Storage& rows = *new Storage;
    return rows;
  }
};
