#pragma once

#include "config/tables/Columns.h"

/// A table class found by the name of its container entry: what the loader, the packer and the remote overrides need
/// of a table without knowing its record type.
class TableType {
 public:
  /// Null when no class has that name.
  static const TableType* Find(std::string_view configName);

  virtual ~TableType() = default;

  /// Takes in a packed table. Throws ConfigError at the first damaged row or duplicate key; earlier rows stay.
  virtual void SetData(const std::string& configName, std::string_view bytes) const = 0;
  /// For a table that is decoded or checked whole as it is taken in: does that now, on any thread, and gives what takes
  /// the rows in as `SetData` would, on the main thread. Null for any other table, and for damaged bytes, which
  /// `SetData` is then left to refuse.
  virtual std::function<void()> DecodeAhead(const std::string& configName, std::string_view bytes) const {
    return nullptr;
  }
  /// Appends a row, given as an object of fields, to a packed table and returns its key. Throws ConfigError for an
  /// unknown field or a wrong type.
  virtual std::string PackRow(const platform::Json& row, ByteWriter& table) const = 0;
  /// Lets go of a level bank taken in, bytes and records, as though it had never come. Other tables stay.
  virtual void LetGo(const std::string& configName) const {}

  /// The loaded row with that key, written as text. The level banks offer no rows this way.
  virtual std::optional<Columns> Get(const std::string& key) const { return std::nullopt; }
  virtual std::vector<Columns> GetList() const { return {}; }
};
