#pragma once

// Start-up, in order. Each procedure does its work on entry and hands over at its first update, so the chain advances
// by one procedure a frame.

#include "app/ProcedureBase.h"

/// The player's identity, the log and the device's services. Hands over at once.
class ProcedureLaunch : public Word::ProcedureBase {
  void OnInit() override;
  void OnEnter() override;
};

/// The loading screen, and the home page for when it closes.
class ProcedureBasic : public Word::ProcedureBase {
  void OnEnter() override;
  void OnUpdate() override;
};

/// Upgrades of the saves.
class ProcedureCheckVersion : public Word::ProcedureBase {
  void OnEnter() override;
  void OnUpdate() override;
};

/// Remote config, the system modules and the native bridge.
class ProcedureQvhelm : public Word::ProcedureBase {
  void OnEnter() override;
  void OnUpdate() override;
};

/// Language, sound and crash reports.
class ProcedureMultiLanguage : public Word::ProcedureBase {
  void OnEnter() override;
  void OnUpdate() override;
};

/// Ads, the event pipeline and the timers.
class ProcedureAd : public Word::ProcedureBase {
  void OnEnter() override;
  void OnUpdate() override;
};

/// The tables. The program ends when they cannot be loaded.
class ProcedureLoadConfig : public Word::ProcedureBase {
  void OnEnter() override;
  void OnUpdate() override;
  void OnLoadConfigComplete();

  bool loadConfigComplete_ = false;
};

/// Every manager.
class ProcedureInitData : public Word::ProcedureBase {
  void OnEnter() override;
  void OnUpdate() override;
};

/// The reports of a start and of a login.
class ProcedureReport : public Word::ProcedureBase {
  void OnEnter() override;
  void OnUpdate() override;
  static void ReportLogin();
};

/// Lets the loading screen finish, and is the game's main tick from then on.
class ProcedureGame : public Word::ProcedureBase {
  void OnEnter() override;
  void OnUpdate() override;
};
