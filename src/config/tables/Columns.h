#pragma once

#include <variant>

#include "config/tables/Bytes.h"
#include "config/tables/ItemTables.h"
#include "config/tables/LevelTables.h"
#include "platform/JsonFwd.h"

/// One record seen as its named columns, whatever its type: this is where field lists meet bytes and JSON.
/// The record must outlive the view. Failures throw ConfigError, naming the column.
class Columns {
 public:
  template <platform::HasFields Record>
  explicit Columns(Record& record) {
    platform::ForEachField(record, [this](std::string_view name, auto& value) { columns_.push_back({name, &value}); });
  }

  bool Has(std::string_view name) const { return Find(name) != nullptr; }
  /// Sets one column, converting between numbers and texts as needed. After a failure it keeps its old value.
  void Set(std::string_view name, const platform::Json& value) const;
  /// Sets the columns that an object names. It must name the key, and every member must be a column of exactly its
  /// type.
  void SetAll(const platform::Json& row) const;

  /// Reads all columns from a packed record; bytes after the last are ignored.
  void Decode(std::string_view record) const;
  /// Appends the record to a packed table, behind its key and length.
  void EncodeRow(ByteWriter& table) const;

 private:
  using Value = std::variant<int*, float*, std::string*, SplitList*, std::vector<int>*, std::vector<float>*,
                             std::vector<std::string>*, ActivityGroups*, CrossdataGrid*, std::map<int, CrossdataGrid>*>;
  struct Column {
    std::string_view name;
    Value value;
  };

  const Column* Find(std::string_view name) const;
  const Column& At(std::string_view name) const;

  std::vector<Column> columns_;
};

/// Decodes one packed record.
template <class Record>
Record LoadItem(std::string_view bytes) {
  Record record;
  Columns(record).Decode(bytes);
  return record;
}

/// The integers of a text such as "3;4;5". Throws ConfigError for a piece that is none, an empty one included.
std::vector<int> SplitNumbers(std::string_view text, char separator);
