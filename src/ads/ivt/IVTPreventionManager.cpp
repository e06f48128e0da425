/*
 * Merges two verdicts on the player's traffic into state_, relying on the rising order of
 * IVTStatus so that std::max picks the worse. Client and server results come in through the two
 * SetIVTBy setters and end in SetState, which logs and announces a change. Ad clicks and returns
 * go the other way, to the client rules, and only while the switch is on.
 */
#include "ads/ivt/IVTPreventionManager.h"

#include "ads/ivt/IVTPreventionClient.h"
#include "config/topics/QvConfigManager.h"
#include "core/EventCenter.h"
#include "services/analytics/Logger.h"

namespace {

std::string_view GetEsIVTStatusName(IVTStatus status) {
  const std::string_view name = NameOf(status);
  return name.empty() ? NameOf(IVTStatus::NoPrevention) : name;
}

}  // namespace

IVTPreventionManager::IVTPreventionManager()
    : state_(std::max(IVTPreventionClient::GetClientIVTState(), IVTPreventionServer::GetLastServeIVTState())) {}

void IVTPreventionManager::Init() {
  IVTPreventionClient::Init();
  server_.RequestServerState();
}

void IVTPreventionManager::ReTryLoadServeIVTState() {
  if (!server_.IsKnown()) server_.RequestServerState();
}

bool IVTPreventionManager::PreventionSwitch() { return QvConfigManager::Instance().GetPreventionSwitch(); }

void IVTPreventionManager::FillESData(Analysis::Params& event) const {
  event["ivt_status"] = GetEsIVTStatusName(state_);
}

void IVTPreventionManager::ADClick(const IAdInfo& adInfo, const std::string& adFormat, int64_t duration) {
  if (PreventionSwitch()) IVTPreventionClient::ADClick(adInfo, adFormat, duration);
}

void IVTPreventionManager::ADReturn(const IAdInfo& adInfo, int64_t duration) {
  if (PreventionSwitch()) IVTPreventionClient::ADReturn(adInfo, duration);
}

void IVTPreventionManager::SetIVTByClient(IVTStatus status) { SetState(std::max(IVTState(), status)); }

void IVTPreventionManager::SetIVTByServer(IVTStatus status) {
  // The client status is the floor: with ClientBad saved, a server answer of NoPrevention leaves
  // ClientBad, while ServerWorst raises it.
  SetState(std::max(IVTPreventionClient::GetClientIVTState(), status));
}

void IVTPreventionManager::SetState(IVTStatus state) {
  if (state == state_) return;
  Analysis::Logger::Log("ivt_status_change",
                        {{"before", GetEsIVTStatusName(state_)}, {"after", GetEsIVTStatusName(state)}});
  // Set before the event goes out, so that a listener which asks for the state gets the new one.
  state_ = state;
  EventCenter::Send(EventKeys::EventOnIVTStateChange);
}
