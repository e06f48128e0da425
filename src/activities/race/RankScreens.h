#pragma once

#include <functional>
#include <vector>

#include "config/tables/Hint.h"
#include "core/Prelude.h"
#include "ui/panel/UIPanel.h"

class AActivityBase;
class ARankActivityManager;
class OpenGiftBoxUI;
struct OpenGiftBoxUIArgs;
enum class OpenGiftBoxItemType;

/// What the race screens share.
namespace RankScreens {

/// Switches the home screen to its main page and starts the next level there.
void GoToPlay();
/// The text key of a race screen's button, as what a tap does: start a race, play on in it, claim its place's box or
/// go on from a race that paid nothing. `running` is the key while the race runs.
std::string_view ButtonCaption(const ARankActivityManager* race, std::string_view running = "weekend_match_play");
/// The counters that the rewards of a box fly to, and the events of their arrival.
void FillGiftBoxTargets(OpenGiftBoxUIArgs& args);
/// How the box screen of a race opens: on the pop-up layer, without tweens or backdrop. The box holds the place's
/// rewards, which wait for it in the race's list (`AActivityBase::WaitForOwnScreen`) until it opens; one that does
/// not open leaves them to the race's pop-up at home.
void ShowGiftBox(AActivityBase* race, const OpenGiftBoxUIArgs& args, Action complete);

}  // namespace RankScreens

/// What the start screens of both races do with their button: a race that runs is played on; a new one is joined,
/// once the network answers where the race goes by the server's time, and its screen opens.
class RankStartPanel : public UIPanel {
 public:
  bool AcceptNativeBackTrigger() override { return true; }
  /// As the cross: the pop-ups waiting behind it come next.
  void OnInvokeNativeBackTrigger() override;
  float GetBottomHeight() const override { return 0; }

 protected:
  /// The race, when it is registered.
  virtual ARankActivityManager* Race() const = 0;
  /// Opens the race's own screen.
  virtual void ShowRace() const = 0;
  void OnStartButton();
  void CloseSelf();
  /// While a race runs the screen only explains it: its button goes on playing rather than starting one, and once the
  /// race is over it opens the race's screen, to claim or go on. It follows the race while the screen is open.
  void RefreshStartButton();
  void Update() override;

 private:
  void Join();

  std::string_view shownCaption_;
};
