/*
 * Builds a level from its grid, turning the exception for a malformed crossword into a logged
 * refusal and an empty optional, so callers need not catch it.
 */
#include "puzzle/model/MLevelBase.h"

#include <stdexcept>

#include "core/Logging.h"

std::optional<MLevelBase> MLevelBase::FromGrid(int level, const CrossdataGrid& grid, std::vector<std::string> letters) {
  try {
    return MLevelBase(level, CrossProblem(grid, std::move(letters)));
  } catch (const std::invalid_argument& fault) {
    return Refuse(level, fault.what());
  }
}

std::optional<MLevelBase> MLevelBase::Refuse(int level, std::string_view reason) {
  Logging::Error("Level {} cannot be played: {}", level, reason);
  return std::nullopt;
}
