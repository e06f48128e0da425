#pragma once

#include <functional>
#include <string_view>

#include "core/Prelude.h"

class UIPanel;

/// How a feature brings up a panel that shows nothing when merely opened: the game put where the panel's caller
/// opens it (a level in play, a won level, a story item, a running purchase bonus), and the panel opened as that
/// caller opens it. Each feature declares its stages beside its own tests, with `PANEL_STAGE`; the back key's test
/// opens every registered panel through its stage, where it has one.
struct PanelStage {
  /// Before the game starts up: the clock, and what the tables must hold.
  Action BeforeStart;
  /// Once the home page shows: opens the panel, and returns it (null when it did not open).
  std::function<UIPanel*()> Open;
  /// How long it takes to come in whole, past its entrance and its first moments, when its way out can be tapped.
  Seconds ComingIn = 1.5s;
  /// What the key leaves, where the usual check does not fit: for a panel that passes it on, what lies below answering
  /// it (by default the home page asks whether to leave the game); for one that refuses it but goes on by itself,
  /// what may open meanwhile (by default nothing may).
  Action ExpectAfterKey;

  static bool Add(std::string_view panel, PanelStage stage);
  /// Null for a panel without one.
  static const PanelStage* Find(std::string_view panel);
};

/// Declares the stage of a panel class, written in a test file of its feature:
///
///     PANEL_STAGE(PayRewardUI, {.Open = [] { ... return UI().ShowPanel<PayRewardUI>(); }});
#define PANEL_STAGE(Type, ...) static const bool kStage##Type = PanelStage::Add(#Type, PanelStage __VA_ARGS__)
