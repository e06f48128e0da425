/*
 * Runs one procedure at a time, found by its exact dynamic type, and passes it the frames through
 * Engine::OnUpdate.
 */
#include "engine/Procedure.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Timer.h"

namespace engine {

void Procedure::ChangeTo(std::type_index type) { machine_->ChangeTo(type); }

void ProcedureMachine::Launch() {
  for (const auto& procedure : procedures_) {
    procedure->machine_ = this;
    procedure->OnInit();
  }
  Timer::EndOfFrame(this, [this] {
    const Procedure& entrance = *procedures_.front();
    ChangeTo(typeid(entrance));
  });
  Engine::OnUpdate().Add(this, [this] {
    if (current_) current_->OnUpdate();
  });
}

void ProcedureMachine::ChangeTo(std::type_index type) {
  const auto next = std::ranges::find_if(procedures_, [&](const auto& held) {
    const Procedure& procedure = *held;
    return type == typeid(procedure);
  });
  // Thrown before OnLeave, so a change to an unknown type leaves the current procedure in place.
  if (next == procedures_.end()) throw std::logic_error(fmt::format("there is no procedure {}", type.name()));
  if (current_) current_->OnLeave(false);
  // Set before OnEnter, so a procedure that moves on from inside OnEnter is itself the one that is
  // left.
  current_ = next->get();
  current_->OnEnter();
}

void ProcedureMachine::Shutdown() {
  Renew();
  if (Procedure* last = std::exchange(current_, nullptr)) last->OnLeave(true);
}

}  // namespace engine
