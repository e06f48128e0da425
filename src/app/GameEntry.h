#pragma once

#include "core/Singleton.h"
#include "engine/Procedure.h"

namespace Word {

/// The boot scene: the components that last as long as the process, and the start-up chain.
class GameEntry : public Singleton<GameEntry> {
 public:
  void Start();
  void Shutdown();

  /// True once start-up has reached its last procedure.
  bool IsRunning() const;

 private:
  ProcedureMachine procedures_;
};

}  // namespace Word
