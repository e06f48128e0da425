#pragma once

#include <functional>
#include <string>
#include <vector>

namespace remoteconfig {

/// One column of a model table, with the way to and from its field of the record.
template <class D>
struct Column {
  const char* name;
  const char* sqlType;
  std::function<std::string(const D&)> write;
  std::function<void(const std::string&, D&)> read;
};

/// The columns of the tables that hold such records, the key first. Defined for each record that a model stores.
template <class D>
const std::vector<Column<D>>& ColumnsOf();

/// The record whose columns have the texts that `textOf(name)` gives. Throws on a text that cannot be read.
template <class D>
D ReadRecord(auto&& textOf) {
  D record;
  for (const Column<D>& column : ColumnsOf<D>()) column.read(textOf(column.name), record);
  return record;
}

}  // namespace remoteconfig
