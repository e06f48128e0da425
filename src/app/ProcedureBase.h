#pragma once

#include "core/Prelude.h"
#include "engine/Procedure.h"
#include "services/analytics/Params.h"

namespace Word {

/// A step of start-up. Reports its entry, its exit and the time between them.
class ProcedureBase : public Procedure {
 public:
  /// True once every manager is initialised.
  static bool GameInited() { return gameInited_; }

 protected:
  void OnEnter() override;
  void OnLeave(bool isShutdown) override;

  /// Start-up goes on whatever becomes of the report.
  static void ReportES(std::string_view event, Analysis::Params params = {});

  static inline bool gameInited_ = false;

 private:
  std::string Name() const;

  std::chrono::microseconds enteredAt_{};
};

}  // namespace Word
