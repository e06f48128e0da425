#pragma once

#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Shape.h"

#include <optional>
#include <vector>

#include "ui/panel/TiledBgUI.h"
#include "ui/panel/UIPanel.h"

class StoryItem;
class UserHeader;
class DecorationFixListUI;
namespace kit {
class Bar;
class TextButton;
}  // namespace kit

struct DecorationFixListUIArgs {
  /// None: the scene's items that can be shown now.
  std::optional<std::vector<StoryItem*>> fixItems;
  bool showGuide = false;
  UserHeader* userHeader = nullptr;
};

/// One row of the fix list: the item's icon, name and price, and its button.
class DecorationItemFixVisual : public Node {
 public:
  static constexpr float kHeight = 132;

  void Setup(StoryItem* item, DecorationFixListUI* ui);
  StoryItem* Item() const { return item_; }
  kit::TextButton& GetBtn() const { return *btn_; }
  Node& Bg() const { return *bg_; }
  /// A crown has reached the button.
  void PlayArriveBtnAnim(Action then = {});
  void PlayFirstShowAnim(Action then, bool finishRightNow);
  void PlayFixedHideAnim(Action then);
  /// Folds the row away.
  void AnimationRemove(Action onComplete);

 protected:
  void Build() override;
  void OnEnable() override;

 private:
  StoryItem* item_ = nullptr;
  DecorationFixListUI* ui_ = nullptr;
  Node *bg_ = nullptr, *tick_ = nullptr;
  Image* icon_ = nullptr;
  Label* text_ = nullptr;
  kit::TextButton* btn_ = nullptr;
  bool playShowAnim_ = false, playHideAnim_ = false;
};

/// The items of the scene that can be fixed now, with their prices, and the scene's progress. It flies the crowns of a
/// fix, replays what the last fixes changed, and pays the scene's rewards once it is complete.
class DecorationFixListUI : public UIPanel {
 public:
  void OnFixItemBtn(StoryItem* item, DecorationItemFixVisual* row);
  void ShowFixGuide(DecorationItemFixVisual* row);
  void SetTouch(bool open);
  void CloseUI(bool hideEffect);
  bool IsOnCloseBtn() const { return isOnCloseBtn_; }

  /// The back key closes it, except during a change animation or a crown flight, when it does nothing.
  void OnInvokeNativeBackTrigger() override {
    if (nativeBack_) Close();
  }
  float GetBottomHeight() const override { return 0; }

  /// When it has gone; true when its close button closed it.
  Signal<bool> OnHidden;

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnClose(const PanelData& data) override;
  void OnEffectPanelShow(EffectPanel& effectPanel) override;

 private:
  void InitAdapter(const std::vector<StoryItem*>& items);
  void PlayChangeAnim(const std::vector<StoryItem*>& fixed, const std::vector<StoryItem*>& opened, Action end);
  void SceneComplete();
  void GrantRewards();
  void PlayCrownFly(DecorationItemFixVisual* row, int count, Action end);
  void HideFixGuide();
  void RaiseUserHeader(bool raise);
  void OnCloseBtn();

  Node *list_ = nullptr, *content_ = nullptr, *box_ = nullptr, *guideBg_ = nullptr, *flyLayer_ = nullptr;
  kit::Bar* areaProgressBar_ = nullptr;
  Label* areaProgressText_ = nullptr;
  std::vector<DecorationItemFixVisual*> rows_;

  std::vector<StoryItem*> fixItems_;
  bool showGuide_ = false;
  Weak<UserHeader> userHeader_;
  bool nativeBack_ = true;
  int fixedValue_ = 0, totalValue_ = 0;
  Weak<EffectPanel> effectPanel_;
  bool isOnCloseBtn_ = false;
  Weak<DecorationItemFixVisual> guideVisual_;
  Weak<Node> guideOriginalParent_;
  bool isGuide_ = false;
  std::optional<ShapeStyle> cacheUserHeaderBg_;
};

enum class DecorationFixTipUIType { Tip = 0, Fix = 1 };

/// Says how crowns are earned: by playing levels, to which its button leads.
class DecorationFixTipUI : public TiledBgUI {
 public:
  /// The back key does not close it, nor does it reach the screens below.
  void OnInvokeNativeBackTrigger() override {}
  float GetBottomHeight() const override { return 0; }

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;

 private:
  void OnContinue();

  Label* titleText_ = nullptr;
  DecorationFixTipUIType type_ = DecorationFixTipUIType::Tip;
};
