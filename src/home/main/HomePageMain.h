#pragma once

#include "engine/anim/Tween.h"
#include "home/pager/AHomePage.h"

class DecorationBtns;
class DailyPuzzleV2Btn;
class LevelGroupCard;
class PayRewardBtn;
class FaceBookEntry;
struct HomeEntry;
struct OutsideHooks;
enum class HomeSide;
namespace engine {
class Image;
}
namespace kit {
class Bar;
class TextButton;
}  // namespace kit

enum class HomePageMainEvent { HideBtnAnim, RewindBtnHideAnim };
/// `OnChanageView` carries whether the drifting leaves show.
enum class LeafEvent { OnChanageView };

/// The middle page of the home screen: where the player stands on the journey, the button into the next level, and
/// down its sides an entry for each activity.
class HomePageMain : public AHomePage {
 public:
  static constexpr Seconds kIntroTime{0.9f};

  HomePageMain() : AHomePage(HomePageType::Main) {}

  /// Starts decoding the picture of the place that the page opens on, for a page about to be shown.
  static void DecodeAhead();

  /// Starts the next level, or says that there is none left. During the intro it waits for that to end.
  void TryGoToPlay();
  /// The same after a delay in which the page takes no input; for pop-ups that lead into a level.
  void EnterGame(Seconds enterDelayTime);
  bool IsEnteringLevel() const { return enterToPlay_ || enterTweening_; }

  /// `previousLevel` shows the page as it was before the last win.
  void RefreshLevelInfo(bool previousLevel = false);
  /// Where gains fly to in the entry of that name; null unless it shows.
  Node* FindEntry(std::string_view name) const;

  bool InitTweenFinished() const { return initTweenFinished_; }
  /// Cuts the intro short; the first visit then has no effects and no pop-ups.
  void FinishShowTweenRightNow();
  /// Fades the page's effects with its normalized distance from the middle of the screen.
  void ControlEffectFade(float distance);
  /// Stamps the level group's card as completed, and hands it to what celebrates that.
  void DoCardCompletedTween();
  /// True swallows every touch on the page.
  void SetTouch(bool open) { touchBlocker_->SetActive(open); }

  void AdjustPage() override;

 protected:
  void Build() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPageWillShow() override;
  void OnPageDoShowTween(bool left2Right, bool withoutTween) override;
  void OnPageWillHide() override;
  void OnPageDoHideTween(bool, bool) override {}

 private:
  void BuildLeaves();
  void BuildLevelInfo();
  void BuildButtons();
  void BuildEntries();
  void BuildClips();
  void RefreshEntries();
  /// The decoration's area buttons beside the level button.
  void RefreshBottomBtns();
  /// An entry that an activity feature declares.
  struct DeclaredEntry {
    int type;
    const HomeEntry* declared;
    Node* node;
  };
  Node& SideNode(HomeSide side) const;
  void RefreshEntry(DeclaredEntry& entry);
  /// The entries that come and go with any activity's runs.
  void RefreshActivityEntries();
  void LoadLevelBackground(int level);
  void PlayIntro();
  void OnIntroCardLanded();
  void OnPlayButtonClick();
  void OnDailyButtonClick();
  void GoToPlay();
  void OnEnterTweenEnd();
  void ShowButtons(bool show);

  Image* levelBackground_ = nullptr;
  std::string curBgPath_;
  Node *effectLayer_ = nullptr, *leaves_ = nullptr;
  Node *views_ = nullptr, *completedEffect_ = nullptr, *progressRow_ = nullptr;
  LevelGroupCard* card_ = nullptr;
  kit::Bar* groupProgress_ = nullptr;
  FaceBookEntry* faceBookEntry_ = nullptr;
  Node *buttons_ = nullptr, *bottomContent_ = nullptr, *leftEntries_ = nullptr, *rightEntries_ = nullptr;
  PayRewardBtn* payRewardBtn_ = nullptr;
  /// What features show above the play button (OutsideHooks::PlayMark).
  std::vector<std::pair<const OutsideHooks*, Node*>> playMarks_;
  DecorationBtns* decorationBtns_ = nullptr;
  /// In the order they were built.
  std::vector<DeclaredEntry> entries_;
  DailyPuzzleV2Btn* dailyPuzzleBtn_ = nullptr;
  /// While the home waits for the daily scene to hide it.
  Owner dailyScene_;
  kit::TextButton* playBtn_ = nullptr;
  Node* touchBlocker_ = nullptr;

  bool initTweenFinished_ = false;
  /// The player asked for a level during the intro.
  bool enterToPlay_ = false;
  bool enterTweening_ = false;
  Tween enterTween_;
};
