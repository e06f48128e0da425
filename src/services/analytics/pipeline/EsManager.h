#pragma once

#include <memory>

#include "core/Singleton.h"
#include "services/analytics/Params.h"

class EsUploadThread;

/// The event pipeline: completes each event with the player's state and hands it to the upload worker. The game
/// reports through Analysis::Logger, not here. Main thread only.
class EsManager : public Singleton<EsManager> {
 public:
  EsManager();
  ~EsManager();

  /// Starts uploading; events logged before are stored until then.
  void Init();
  /// Takes the shipped list of key events, and from now on wakes the worker every few seconds.
  void InitCfgKeys(std::string_view json);
  /// Stores the events still in memory, and uploads no more.
  void OnApplicationQuit();

  /// Adds the per-event fields to `params` and queues the event.
  void LogEvent(const std::string& name, Analysis::Params& params);
  /// Queues an event as it stands.
  void SendEvent(const Analysis::Params& event);

  /// What every stored row says about the app, the device, the user and the channel: a snapshot taken on first use.
  const Analysis::Params& CommonParams();
  /// Takes that snapshot anew.
  void OnLogInfoChanged();

 private:
  void AppendEventCount(Analysis::Params& params);

  /// The number that the next event gets.
  int64_t totleCount_;
  std::shared_ptr<const Analysis::Params> commonParams_;
  std::unique_ptr<EsUploadThread> esUploadThread_;
  Owner uploadTimer_;
};
