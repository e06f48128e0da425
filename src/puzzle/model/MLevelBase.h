#pragma once

#include <algorithm>
#include <optional>

#include "puzzle/model/CrossProblem.h"

/// One level of any mode: its number and its question.
class MLevelBase {
 public:
  MLevelBase(int level, CrossProblem question) : level_(std::max(1, level)), questionData_(std::move(question)) {}

  /// The level that a row of a level table describes. A missing or malformed row is logged and gives nothing.
  template <class Record>
  static std::optional<MLevelBase> FromRecord(int level, const Record& record) {
    return record ? FromGrid(level, record->grid, record->letters) : Refuse(level, "its bank has no such level");
  }

  int GetLevel() const { return level_; }
  const CrossProblem& GetQuestionData() const { return questionData_; }
  int GetKeyWordsNum() const { return questionData_.KeyWordsNum(); }
  const std::vector<std::string>& GetKeyWordStrList() const { return questionData_.KeyWords(); }
  /// The letters of the wheel.
  const std::vector<std::string>& GetLetterList() const { return questionData_.Letters(); }

 private:
  static std::optional<MLevelBase> FromGrid(int level, const CrossdataGrid& grid, std::vector<std::string> letters);
  static std::optional<MLevelBase> Refuse(int level, std::string_view reason);

  int level_;
  CrossProblem questionData_;
};
