/*
 * Passes the engine's pause, focus and quit notices on to ads, analytics, the event centre, the
 * public signals and reminders, in a fixed order. Parts that need an initialised game are skipped
 * while start-up is still running.
 */
#include "app/MonoLifeCycle.h"

#include "ads/GamePlay.h"
#include "app/ProcedureBase.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "engine/Engine.h"
#include "services/analytics/Logger.h"
#include "services/analytics/events/ActionUploadHelpers.h"
#include "services/notifications/NotificationManager.h"

using Word::ProcedureBase;

void MonoLifeCycle::Connect() {
  // The handlers are static, so there is no object to own the subscriptions.
  Engine::OnPause().Add(nullptr, OnApplicationPause);
  Engine::OnFocus().Add(nullptr, OnApplicationFocus);
  Engine::OnQuit().Add(nullptr, OnApplicationQuit);
}

void MonoLifeCycle::OnApplicationPause(bool paused) {
  if (paused) {
    Logging::Debug("AD---->Enter BackGround---");
    GamePlay::Instance().OnEnterBackGround();
  } else {
    Logging::Debug("AD---->Enter ForeGround---");
    GamePlay::Instance().TryPlayToForeGroundInterstitialAd(ProcedureBase::GameInited());
  }
  const bool inited = ProcedureBase::GameInited();
  // During start-up nothing is logged here; ProcedureAd reports the foreground itself, with the
  // phase "loading".
  if (inited) Analysis::Logger::Log(paused ? "MoveToBackground" : "MoveToForeground", {{"phase", "not_loading"}});
  EventCenter::Send(ApplicationEvent::OnPause, paused);
  OnPause(paused);
  // Reminders are made from the tables and the player's level.
  if (inited) NotificationManager::Instance().OnApplicationPause(paused);
}

void MonoLifeCycle::OnApplicationFocus(bool focused) {
  EventCenter::Send(ApplicationEvent::OnFocus, focused);
  OnFocus(focused);
}

void MonoLifeCycle::OnApplicationQuit() {
  // A run that ends during start-up never opened a session.
  if (ProcedureBase::GameInited()) AppActionUploadHelper::Upload_Close();
  // Follows the closing upload, so that the session's end is logged before the logger is told of
  // the quit.
  Analysis::Logger::OnApplicationQuit();
  EventCenter::Send(ApplicationEvent::OnQuit);
  OnQuit();
}
