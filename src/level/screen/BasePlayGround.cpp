/*
 * Builds the layout that the level screens share and drives one visit to a level. `OnEnable`
 * blocks clicks, registers the listeners and, after a short delay, lets `StartGame` hand the wheel
 * and the grid to `GameManager`, with `OnUIInitComplete` as the callback. From then on the screen
 * follows events: the end of a word's flight checks for completion, and `EventShowGameWinUI` leads
 * to the mode's `ShowGameWin`. Listeners and timers are tied to `WhileEnabled()`, so they belong
 * to one visit.
 */
#include "level/screen/BasePlayGround.h"

#include "config/ItemId.h"
#include "config/RemoteConfigManager.h"
#include "core/Logging.h"
#include "economy/bag/BagManager.h"
#include "economy/counters/ShopBtnBase.h"
#include "economy/counters/ShopBtnGroup.h"
#include "engine/Engine.h"
#include "level/bonus/EncourageWordAni.h"
#include "level/dictionary/ExtraWordUI.h"
#include "level/grid/UIGridContainer.h"
#include "level/hints/HintLayer.h"
#include "level/screen/MainPlayGroundMenu.h"
#include "level/wheel/LetterContainerBase.h"
#include "level/wheel/MoveDisplay.h"
#include "level/wheel/SpeltDisplay.h"
#include "platform/Text.h"
#include "puzzle/play/GameManager.h"
#include "resources/background/BackGroundManager.h"
#include "resources/sound/AudioMgr.h"
#include "resources/sound/SoundManager.h"
#include "save/DPlayData.h"
#include "services/analytics/events/MPlayESData.h"
#include "ui/UGUIExtensions.h"
#include "ui/kit/Kit.h"

namespace {

constexpr Seconds kStartDelay = 0.1s, kStuckInterval = 30s;
constexpr int kForbidSortingOrder = 299;

/// The middle of the disc. On the design's screen the wheel stands on the banner; a taller one lifts it a little.
constexpr Vec2 kDiscAnchor{0.5f, 0.2f}, kDiscOffset{0, -4};
/// From the middle of the disc.
constexpr float kSpeltDisplayY = 264, kPraiseY = 336, kSideX = 308;

/// Null before the first level.
MPlayESDataBase* Statistics() {
  IGamePlay* play = GameManager::Instance().CurPlayManager();
  return play ? play->GetPlayESDataBase() : nullptr;
}

}  // namespace

// The order of creation matters. The spelt display must exist before `AddGrid`, which takes it as
// the grid's lower neighbour, and `BuildPlaces` must run before the flights and the menu, which
// dereference the places for extra words and the ad.
void BasePlayGround::Build() {
  animationPanel_ = &Add("view").Stretch();
  Node& topNode = animationPanel_->Add("top").At(Align::Top, 0, -MainPlayGroundMenu::kHeight + 6);
  Node& disc = animationPanel_->Add("bottom").At(kDiscAnchor, kDiscOffset.x, kDiscOffset.y);
  speltDisplay_ = &disc.Add<SpeltDisplay>("spelt");
  speltDisplay_->At(0, kSpeltDisplayY);
  gridContainer_ = &AddGrid(*animationPanel_, topNode, *speltDisplay_);
  // The board changes only when a word lands on it: in between it is drawn into the backdrop.
  gridContainer_->SetStill(true);
  // The grid joined the same parent after the disc, so the disc has to be raised above it again.
  disc.BringToFront();

  Node& wheelHolder = disc.Add("wheel_holder");
  letterContainer_ = &AddWheel(wheelHolder);
  // Shifts the wheel so that its centre falls on the holder's origin.
  letterContainer_->SetPosition(-LetterContainerBase::kCenter);
  Node& controls = disc.Add("controls");
  BuildPlaces(controls);
  // The spelt word was added before the wheel and the controls and is raised above them; the
  // flights and the praise are added later and lie higher still.
  speltDisplay_->BringToFront();
  moveDisplay_ = &disc.Add<MoveDisplay>("flights", *places_.extraWords);
  moveDisplay_->At(0, kSpeltDisplayY);
  disc.Add<EncourageWordAni>("praise").At(0, kPraiseY);

  menuNode_ = &Add<MainPlayGroundMenu>("menu", *places_.extraWords, *places_.watchAd);
  menuNode_->InitUI(Type().Name);
  menuNode_->SetSorting(NameOf(PanelLayer::Game), OrderInLayerConstent::Default_MenuNode);
  hintLayer_ = &Add<HintLayer>("hints", *this);
  AddClips(wheelHolder, controls);
  ForbidButton().SetSorting(NameOf(PanelLayer::Game), kForbidSortingOrder);
}

// The places mirror each other: a side of -1 or 1 times 308 gives the x. The node names count from
// 1 but the array from 0, so `hints[3]` is "hint_4_place".
void BasePlayGround::BuildPlaces(Node& parent) {
  const auto place = [&](const char* name, float side, float y) {
    return &parent.Add(name).Sized(WheelPlaces::kSize, WheelPlaces::kSize).At(side * kSideX, y);
  };
  constexpr float kLeft = -1, kRight = 1, kUpper = 140, kMiddle = 4, kLower = -142;
  places_ = {.hints = {place("hint_1_place", kRight, kMiddle), place("hint_2_place", kLeft, kMiddle),
                       place("hint_3_place", kLeft, kLower), place("hint_4_place", kRight, kLower)},
             .extraWords = place("extra_words_place", kLeft, kUpper),
             .watchAd = place("watch_ad_place", kRight, kUpper),
             .leftActivity = place("left_activity_place", kLeft, kSpeltDisplayY - 4),
             .rightActivity = place("right_activity_place", kRight, kSpeltDisplayY - 4)};
}

// The clips keep references to both nodes, which therefore have to stay in the tree for as long as
// a clip can play.
void BasePlayGround::AddClips(Node& wheelHolder, Node& controls) {
  AddClip(*this, "anim_show", [this](Tween clip) { clip.Append(kit::FadeIn(*animationPanel_)); });
  // The times share one timeline: the background at 0 s, the wheel after 0.13 s, the controls
  // after 0.25 s and the grid's own entrance at 0.3 s. The appended callback comes after all of
  // these, so `ShowAnimEnd` marks the end of the whole entrance.
  AddClip(*animationPanel_, "main_ui_show", [this, &wheelHolder, &controls](Tween clip) {
    // The wheel waits until it has its letters.
    clip.InsertCallback(0s, [this] { OnAnimBackGroundChange(); })
        .Insert(0s, kit::PopIn(wheelHolder, kStartDelay + 0.03s))
        .Insert(0s, kit::PopIn(controls, 0.25s))
        .InsertCallback(0.3s, [this] { OnAnimShowGridAnim(); })
        .AppendCallback([this] { ShowAnimEnd(); });
  });
  AddClip(*animationPanel_, "main_ui_hide", [&wheelHolder, &controls](Tween clip) {
    clip.Append(kit::FadeOut(controls)).Insert(0.08s, kit::PopOut(wheelHolder));
  });
}

void BasePlayGround::OnAnimShowGridAnim() { gridContainer_->ShowGridAnim(); }

void BasePlayGround::OnAnimBackGroundChange() { BackGroundManager::Instance().ShowBgAnim(); }

// Clicks stay blocked past the end of this method, until the mode resumes them. The listeners are
// registered at once, so they are in place before `StartGame` runs 0.1 s later.
void BasePlayGround::OnEnable() {
  ExtraWordManager::Instance().ClearDicData();
  PlayViewAnimatorShow();
  DisableUIClick();
  Timer::After(WhileEnabled(), kStartDelay, [this] { StartGame(); });
  SoundManager::PlaySound(SOUND_NAME::GameEnter);
  RegisterEvents();
  RestGameStuckTimer();
  EventCenter::Send(EventKeys::EventTryPreloadRewardad);
  EventCenter::Send(EventKeys::EventTryPreloadIntersAd);
}

// After a win this is the second call of `OnGameLeave` in the visit, following the one in
// `ShowGameWinUI`.
void BasePlayGround::OnDisable() {
  animationPanel_->GetOrAdd<Animator>().StopAll();
  GameManager::Instance().OnGameLeave();
  EventCenter::Send(EventKeys::EventOnLeaveGamePaly);
}

// Two events matter for the end of a level: `EventMainSpeltEnd` only blocks clicks, and
// `EventMoveSpeltresultEnd` ends the game once the letters have landed. The statistics are looked
// up anew in each handler, because the current play manager can be null or change.
void BasePlayGround::RegisterEvents() {
  const Owner* visit = WhileEnabled();
  // Nothing may be touched while the last letters fly.
  EventCenter::AddListener(EventKeys::EventMainSpeltEnd, visit, [this] {
    if (GameManager::Instance().CheckLevelComplete()) DisableUIClick();
  });
  EventCenter::AddListener(EventKeys::EventMoveSpeltresultEnd, visit, [this] { TryCompleteLevel(); });
  EventCenter::AddListener(EventKeys::EventSpeltValidWord, visit, [this] { RestGameStuckTimer(); });
  EventCenter::AddListener(ApplicationEvent::EnterBackground, visit, [] {
    if (auto* statistics = Statistics()) statistics->AppDidEnterBackground(true);
  });
  EventCenter::AddListener(ApplicationEvent::BackToFront, visit, [] {
    if (auto* statistics = Statistics()) statistics->AppDidEnterForground(true);
  });
  EventCenter::AddListener(EventKeys::EventShowGameWinUI, visit, [this] { ShowGameWinUI(); });
  Engine::OnFocus().Add(visit, [](bool focus) {
    if (auto* statistics = Statistics()) statistics->OnApplicationFocus(focus);
  });
  // The panel is laid out first, so that the wheel and the grid adjust to its new measures.
  Engine::OnResize().Add(visit, [this] {
    LayoutPanel();
    letterContainer_->AdjustUI();
    gridContainer_->AdjustUI();
  });
}

// Clearing `puzzleCompleted_` lets `LevelComplete` pay again for the new level. The rest does not
// wait for `OnUIInitComplete`: the menu and the hint buttons are set up as soon as `InitUI`
// returns.
void BasePlayGround::StartGame() {
  GameManager::Instance().InitUI(*letterContainer_, *gridContainer_, WhileEnabled(), [this] { OnUIInitComplete(); });
  puzzleCompleted_ = false;
  ExtraWordManager::Instance().InitUI();
  menuNode_->UpdateBonusNum();
  InitHintBtns();
  UpdateHintBtnShow();
}

void BasePlayGround::InitExtraWordInfo() {
  // Missing or empty definitions leave no entry, and `try_emplace` keeps an entry that is already
  // there.
  const auto keep = [](const auto& definitions, const std::string& word) {
    if (definitions && !definitions->empty())
      ExtraWordManager::Instance().WordsDefinitions.try_emplace(word, *definitions);
  };
  for (const std::string& word : GameManager::Instance().CurGameData()->GetAllWordStr()) {
    WordnikRequest::GetWordDefinitions(WhileEnabled(), Text::ToLower(word), keep);
  }
}

// Callbacks count from 0. Numbers 0 and 2 go straight to `LevelComplete`, which does not test
// whether the level is solved; number 1 tests it first, through `TryCompleteLevel`.
void BasePlayGround::InitHintBtns() {
  hintLayer_->InitHintBtns(HintLayer::HintBtnCallBackMax);
  hintLayer_->SetHintCallBack(0, [this] { LevelComplete(); });
  hintLayer_->SetHintCallBack(1, [this] { OnHint2AnimComplete(); });
  hintLayer_->SetHintCallBack(2, [this] { LevelComplete(); });
}

// Also lifts a lock on the wheel that a guide may have left behind.
void BasePlayGround::ShowView() {
  forceNoTouchLetterContainer_ = false;
  PlayClip(*animationPanel_, "main_ui_show");
  menuNode_->ShowAnim();
}

// Types other than `Gold` are logged but still get the coin counter, so the caller has a node to
// fly to. A mode with further targets answers for them before it falls back on this, as
// `MainPlayGround` does for `Inspiration`.
Node& BasePlayGround::GetTransByIconType(IconItem::IconType type) const {
  if (type != IconItem::IconType::Gold) Logging::Error("exist not config props!={}", static_cast<int>(type));
  return MenuNode().GetShopBtnGroup().CoinBtn()->IconTrans();
}

void BasePlayGround::UpdateHintBtnShow() { hintLayer_->UpdateHintBtnShow(HintLayer::HintBtnCallBackMax); }

// Starts the interval over: after a valid word at 25 s the next check comes at 55 s, not at 30 s.
// Without a new word it repeats every 30 s until it is cancelled.
void BasePlayGround::RestGameStuckTimer() {
  CancelGameStuckTimer();
  gameStuckTimer_ = Timer::Every(WhileEnabled(), kStuckInterval, [] {
    if (auto* statistics = Statistics()) statistics->CheckLogEsGameStuck();
  });
}

bool BasePlayGround::TryCompleteLevel() {
  if (!GameManager::Instance().CheckLevelComplete()) return false;
  GameManager::Instance().OnGameEnd();
  return true;
}

// If the level has ended, clicks stay blocked on the way to the win; otherwise the player goes on.
void BasePlayGround::OnHint2AnimComplete() {
  if (!TryCompleteLevel()) ResumeUIClick();
}

void BasePlayGround::LevelComplete() {
  // Sets the flag and reads its old value in one step, so a second call leaves before it can pay
  // again.
  if (std::exchange(puzzleCompleted_, true)) return;
  // With 3 bonus words and an output of 5, the bag gets 15 coins while the event carries the 3
  // words. Without bonus words neither happens, but the ad letter state below is reset all the
  // same.
  if (const int count = GameManager::Instance().CurGameData()->GetBonusCount(); count > 0) {
    const int coins = count * RemoteConfigManager::Instance().ExtraWordOutput();
    BagManager::Instance().AddItem(ItemId::Coin, coins, false, "level_complete_extra_word");
    EventCenter::Send(EventKeys::EventCollectExtraWordanim, count);
  }
  DPlayData::Instance().ResetRewardAdLetterState();
}

void BasePlayGround::ShowGameWinUI() {
  DisableUIClick();
  GameManager::Instance().OnGameLeave();
  ShowGameWin();
}

// `onHidden` goes to the grid's animation, not to the clip, so it is the grid that decides when
// the screen counts as cleared.
void BasePlayGround::HideAnim(Action onHidden) {
  PlayClip(*animationPanel_, "main_ui_hide");
  menuNode_->HideAnim();
  if (RestoresMusicOnHide()) SoundManager::SetMusicMuteValue(static_cast<int>(AudioMgr::Instance().MusicVolume()));
  gridContainer_->ShowGridDisabledAnimation(std::move(onHidden));
}

void BasePlayGround::LogLeave() {
  if (auto* statistics = Statistics()) statistics->LeaveGame();
}
