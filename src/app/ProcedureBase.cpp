/*
 * Times each start-up step from entry to exit and reports both, guarded so that a failed report
 * cannot stop the chain.
 */
#include "app/ProcedureBase.h"

#include "core/TypeName.h"
#include "services/analytics/Logger.h"

namespace Word {

void ProcedureBase::OnEnter() {
  enteredAt_ = Clock::Monotonic();
  ReportES("procedure_enter", {{"name", Name()}});
}

void ProcedureBase::OnLeave(bool) {
  const int64_t duration = (Clock::Monotonic() - enteredAt_) / 1ms;
  ReportES("procedure_leave", {{"name", Name()}, {"duration", duration}});
}

void ProcedureBase::ReportES(std::string_view event, Analysis::Params params) {
  Guarded(event, [&] { Analysis::Logger::Log(event, std::move(params)); });
}

// The dynamic type gives the name of the derived step, so subclasses need not supply one.
std::string ProcedureBase::Name() const { return TypeName(typeid(*this)); }

}  // namespace Word
