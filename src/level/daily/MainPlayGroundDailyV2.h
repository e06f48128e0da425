#pragma once

#include "level/screen/ModePlayGround.h"

class MainPalyGroundGuide;
namespace engine {
class Label;
}

/// The screen of a daily level: the day's collectibles counted in the bar, a guide to them, and the calendar as the way
/// out, after a win or by the back button.
class MainPlayGroundDailyV2 : public ModePlayGround {
 public:
  /// Opens the settings instead of closing.
  bool AcceptNativeBackTrigger() override;
  static bool CanShowDailyGuide();

 private:
  void Build() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnAnimUIViewShowStart() override { ShowView(); }
  void OnAnimUIViewShowEnd() override;

  LetterContainerBase& AddWheel(Node& parent) override;
  UIGridContainerBase& AddGrid(Node& parent, Node& topNode, Node& bottomNode) override;
  void OnUIInitComplete() override { TryGuideAndPop(); }
  void ShowGameWin() override;
  GamePlayType ModeType() const override { return GamePlayType::DailyV2; }
  void OnClickBack() override { OnCliclBack(); }

  void RefreshCollectItems();
  void TryGuideAndPop();
  void TryPop();
  void OnAddPopListener();
  void ShowDailyGuide();
  /// Leaves for the calendar, open at the day being played.
  void OpenCalendar(bool isGameWinBack);

  void OnCliclBack();
  void OnBtnSetting();
  void ShowHome();

  Label* mTextCount = nullptr;
  MainPalyGroundGuide* mGuide = nullptr;
};
