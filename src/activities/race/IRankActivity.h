#pragma once

#include <string_view>

/// What the rank conditions ask of a race's manager (types 601 and 701), which implements it beside AActivityBase.
class IRankActivity {
 public:
  virtual ~IRankActivity() = default;

  /// The place of a racer in the current race.
  virtual int GetRoleRank(std::string_view roleId) const = 0;
  virtual bool IsRankFinish() const = 0;
};
