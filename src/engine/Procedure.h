#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "platform/Clock.h"
#include "platform/Owner.h"

namespace engine {

class ProcedureMachine;

/// One state of a `ProcedureMachine`.
class Procedure : public platform::Owner {
 public:
  virtual ~Procedure() = default;

 protected:
  /// Runs for every procedure before any is entered.
  virtual void OnInit() {}
  virtual void OnEnter() {}
  /// Once a frame, from the frame after it was entered.
  virtual void OnUpdate() {}
  virtual void OnLeave(bool isShutdown) {}

  /// Leaves this procedure and enters a T, both inside the call.
  template <class T>
  void NextProcedure() {
    ChangeTo(typeid(T));
  }

 private:
  friend class ProcedureMachine;
  void ChangeTo(std::type_index type);

  ProcedureMachine* machine_ = nullptr;
};

/// The stages of an application's life, of which one at a time is current and gets the frames.
class ProcedureMachine : public platform::Owner {
 public:
  /// Creates and initialises the procedures, and enters the first at the end of the frame.
  template <class Entrance, class... Others>
  void Start() {
    procedures_.push_back(std::make_unique<Entrance>());
    (procedures_.push_back(std::make_unique<Others>()), ...);
    Launch();
  }
  /// Leaves the current procedure for good.
  void Shutdown();

  template <class T>
  bool IsIn() const {
    return dynamic_cast<const T*>(current_) != nullptr;
  }

 private:
  friend class Procedure;
  void Launch();
  void ChangeTo(std::type_index type);

  std::vector<std::unique_ptr<Procedure>> procedures_;
  Procedure* current_ = nullptr;
};

}  // namespace engine
