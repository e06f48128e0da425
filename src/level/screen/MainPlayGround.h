#pragma once

#include "level/screen/BasePlayGround.h"
#include "ui/fly/CoinFlyLayer.h"

class ComboEffect;
class HintGuide;
enum class HINT_BTN_TYPE;
class MainPalyGroundGuide;
namespace engine {
class Label;
}

/// The screen of normal levels: adds the level's title, the ways out, and the pop-ups that greet a level. The timed
/// features add their own views and pop-ups through their declarations' `LevelScreen` and `LevelPops`.
class MainPlayGround : public BasePlayGround {
 public:
  /// Opens the settings instead of closing.
  bool AcceptNativeBackTrigger() override;
  /// Inspiration lands on the level's caption.
  Node& GetTransByIconType(IconItem::IconType type) const override;

  static bool CanShowShowBoxRewardGuide();
  /// Explains the offer of a letter for an ad, showing `images` through the veil.
  void TryShowBoxRewardGuide(std::vector<Node*> images);

  /// The badge beside the spelt word that counts a run of answers.
  ComboEffect& Combo() const { return *comboEffect_; }
  /// Where in the world the paper plane's button is.
  Vec2 PlanePosition() const;

 private:
  void Build() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnAnimUIViewShowStart() override { ShowView(); }
  void OnAnimUIViewShowEnd() override;

  LetterContainerBase& AddWheel(Node& parent) override;
  UIGridContainerBase& AddGrid(Node& parent, Node& topNode, Node& bottomNode) override;
  void StartGame() override;
  void OnUIInitComplete() override { TryGuideAndPop(); }
  void ShowAnimEnd() override;
  void ShowGameWin() override;

  /// Writes the level's number and place.
  void InitFlow();
  /// Widens the place's tag for a long name.
  void FitPlaceTag();
  void TryGuideAndPop();
  void TryPop();
  void OnAddPopListener();
  bool IsHintGuideDue() const;
  void CheckHintButtonGuideShow();
  void GuideHint(HINT_BTN_TYPE type);

  void BuildBar(Node& bar);
  void OnBtnSetting();
  void OnBtnLevel();
  void OnBtnCollect();
  void OnGameSettingGoHome();
  void ShowHome();

  Label *textLevel_ = nullptr, *textTitle_ = nullptr;
  MainPalyGroundGuide* guide_ = nullptr;
  Node *toPostcard_ = nullptr, *placeTag_ = nullptr;
  HintGuide* hintGuide_ = nullptr;
  ComboEffect* comboEffect_ = nullptr;
  /// The first levels are left to the tutorial.
  bool isNoviceGuiding_ = false;
};
