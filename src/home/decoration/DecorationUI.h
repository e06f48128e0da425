#pragma once

#include "engine/Timer.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "ui/panel/UIPanel.h"

class DecorationBtns;
struct OutsideHooks;
class ShopBtnGroup;
class StoryItem;
class StoryItemVisual;
class StorySceneVisual;
class UICloud;
class UserHeader;
namespace kit {
class TextButton;
}
namespace engine {
class VideoPlayer;
}

/// Opens the decoration screen on a complete scene to replay its restoration.
struct DecorationUIArgs {
  bool reFix = false;
};

/// The current scene of the decoration story, full screen: it opens the fix list, plays each restored item into place
/// and feeds the progress box, and plays the scene's completion, which leads to the next scene.
class DecorationUI : public UIPanel {
 public:
  enum class State : int32_t {
    Video = 0,
    ItemAppear = 1,
    Busy = 2,
    Idle = 3,
    Game = 4,
    ItemComplete = 5,
    SceneComplete = 6
  };

  DecorationUI();
  ~DecorationUI() override;

  /// Starts decoding the current scene's backdrop on a worker, in the form that it is drawn in, for the screen about
  /// to open: drawn first beside the start of its clip, it would be decoded whole there.
  static void DecodeAhead();

  bool ForbidBanner() const override { return true; }
  float GetBottomHeight() const override { return 0; }

  /// Leaves for the home page; `goPlay` goes on into a normal level.
  void CloseUI(bool showNextScene, bool goPlay);
  void PlayShowUI(bool force, Action complete = {});
  void PlayHideUI(Action complete = {});
  void SetBlockRaycasts(bool block);
  void SetState(State state);
  State GetState() const { return state_; }
  void RefreshPlayBtn(int levelGroup);
  void TryShowLevelGuide();
  void TryFinishLevelGuide();
  void SetTouchAreas(const std::vector<StoryItemVisual*>& visuals);
  void PlayRedlightAnim(std::vector<StoryItemVisual*> visuals);
  StorySceneVisual* SceneVisual() const { return sceneVisual_; }

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void BuildOverlay();
  void InitVeiw();
  void CheckPlayVideo();
  void PlayVideo();
  /// `shown` is false when the clip could not be played, which leaves it to be shown another time.
  void OnPlayVideoEnd(bool shown = true);
  /// Hides what the clip's pictures cover while they show, and brings it back.
  void CoverWithClip(bool covered);
  void PlayAppearAnim(bool first);
  bool TryShowFixListUI(std::vector<StoryItem*> items, Seconds delay, bool force);
  void ShowFixListUI();
  void PlayItemCompleteAnim(StoryItem* item, bool withHideUI);
  void TryPlayFixedFeedbackAnim(StoryItemVisual* visual, Action done);
  void PlayAddProgressAnim(StoryItem* item, Action done);
  void CheckSceneComplete();
  void PlayAutoFixAllAnim();
  void PlaySceneCompleteAnim(Action complete);
  void OnGetRewardFinish();
  /// An arrow at the level button, with the guide's words when `textKey` names them.
  void ShowLevelGuide(std::string textKey = {});
  void ShowNextStepGuide();
  /// Points at a button lifted above the dimming, from `arrowOffset` off its middle; a tap beside it ends the guide,
  /// and then runs `onBackground`.
  void ShowButtonGuide(Node& button, Vec2 arrowOffset, std::string textKey, Action onBackground);
  void OnLevelGuideComplete();
  float SceneScale() const;

  Node *sceneRoot_ = nullptr, *sceneParent_ = nullptr, *sceneUIRoot_ = nullptr, *uiRoot_ = nullptr;
  /// The place's picture, dimmed, filling the screen beside art narrower than it.
  Image* sceneBackdrop_ = nullptr;
  Node *topBar_ = nullptr, *bottomBar_ = nullptr, *sceneBtn_ = nullptr, *touchAreaBtnCenter_ = nullptr;
  Node *closeBtn_ = nullptr, *feedbackItem_ = nullptr;
  UserHeader* userHeader_ = nullptr;
  ShopBtnGroup* shopBtnGroup_ = nullptr;
  kit::TextButton* levelBtn_ = nullptr;
  /// What features show above the play button (OutsideHooks::PlayMark).
  std::vector<std::pair<const OutsideHooks*, Node*>> playMarks_;
  DecorationBtns* decorationBtns_ = nullptr;
  UICloud* mCloud = nullptr;
  Node *videoRoot_ = nullptr, *videoBacking_ = nullptr, *skipBtn_ = nullptr;
  /// What the clip hides while it shows, to be shown again after it.
  std::vector<Node*> underClip_;
  /// Where the clip shows, and the place's name over it.
  Image* videoRawRtf_ = nullptr;
  Label* videoTitle_ = nullptr;
  std::unique_ptr<engine::VideoPlayer> videoPlayer_;
  Timer videoProtectTimer_;
  StorySceneVisual* sceneVisual_ = nullptr;
  std::vector<Node*> touchBtns_;

  State state_ = State::Video;
  float sceneScale_ = 1;
  bool reFix_ = false, isPlayAutoFixAll_ = false, isFirstFixGuide_ = false, isLevelGuide_ = false;
  bool uiShown_ = false;
  Vec2 boxBtnPosition_{};
  Weak<Node> guidedButton_;
};
