#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "ads/ivt/IVTPreventionServer.h"
#include "ads/ivt/IVTStatus.h"
#include "core/Singleton.h"
#include "services/analytics/Params.h"

class IAdInfo;

/// The player's invalid-traffic state: the worse of what the game's click rules and the risk server say. It chooses the
/// set of ad units, and each change is sent as EventOnIVTStateChange. Main thread only.
class IVTPreventionManager : public Singleton<IVTPreventionManager> {
 public:
  /// Starts from the saved statuses.
  IVTPreventionManager();

  /// At start-up: ends a client status that has run out, and asks the server.
  void Init();
  /// Asks again while the server has not answered in this run.
  void ReTryLoadServeIVTState();

  /// The remote switch. Off, it stops the click rules and hides the state from IVTState, and from nothing else.
  static bool PreventionSwitch();
  IVTStatus IVTState() const { return PreventionSwitch() ? state_ : IVTStatus::NoPrevention; }
  bool IsBad() const { return state_ == IVTStatus::ServerBad || state_ == IVTStatus::ClientBad; }
  bool IsWorst() const { return state_ == IVTStatus::ServerWorst || state_ == IVTStatus::ClientWorst; }
  /// Adds "ivt_status" to an event.
  void FillESData(Analysis::Params& event) const;

  /// `duration` is the milliseconds since the impression, or -1.
  void ADClick(const IAdInfo& adInfo, const std::string& adFormat, int64_t duration);
  /// `duration` is the milliseconds spent outside the game.
  void ADReturn(const IAdInfo& adInfo, int64_t duration);

  /// The play modes report each level won and the seconds it took. The rules take no account of it: it changes
  /// nothing.
  void OnLevelCompleteWithTime(int /*level*/, int64_t /*seconds*/) const {}
  /// A trace of the ad-unit choice; the prevention keeps no trace, so it writes nothing.
  static void IVTLog(std::string_view /*tag*/, std::string_view /*text*/) {}

  /// Only ever raises the state.
  void SetIVTByClient(IVTStatus status);
  /// May lower it, as far as the client status.
  void SetIVTByServer(IVTStatus status);

 private:
  void SetState(IVTStatus state);

  IVTPreventionServer server_;
  IVTStatus state_;
};
