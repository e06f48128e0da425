#pragma once

#include <set>

#include "pack/Sources.h"

namespace pack {

/// Finds the rows that point at an item, a text, a picture or another row that does not exist. Which columns point
/// where is the list kLinks in References.cpp.
class References {
 public:
  /// The tables must have been packed, so that their types are known to be right. Pictures are looked for in
  /// `assetDir`.
  References(const SourceTables& tables, Path assetDir);

  void CheckTables();
  void CheckItem(const std::string& origin, int itemId);

  /// One line for each, with the file and the row.
  const std::vector<std::string>& Faults() const { return faults_; }

 private:
  void Check(const std::string& origin, std::string_view target, const std::string& name);

  const SourceTables& tables_;
  Path assetDir_;
  std::map<std::string, std::set<std::string>, std::less<>> keys_;
  std::vector<std::string> faults_;
};

}  // namespace pack
