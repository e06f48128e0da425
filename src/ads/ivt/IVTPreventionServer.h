#pragma once

#include "ads/ivt/IVTStatus.h"
#include "core/Prelude.h"

/// The game's dealings with the risk server, which keeps an invalid-traffic status for each player. Main thread only.
class IVTPreventionServer : public Owner {
 public:
  /// A good reply is saved, goes into the combined state, and is reported to analytics once a day.
  void RequestServerState();
  /// Whether a good reply has come in this run.
  bool IsKnown() const { return isKnown_; }
  /// What the latest reply of any run said.
  static IVTStatus GetLastServeIVTState();
  /// Tells the server that the click rules have banned the player. It is not repeated, whatever comes of it.
  static void BanUser();

 private:
  void SetServerPreventionState(const std::string& reply);

  bool isKnown_ = false;
};
