/*
 * Builds and runs the middle page of the home screen: the level group's card with its progress
 * bar, the play button, the side entries and the leaves over the place's picture. The nodes are
 * built once; each enabling then refreshes them from the saved progress and adds listeners that
 * last while the page is enabled. The first showing plays an intro, later ones go straight on or
 * play the way back from a level. A tap on play passes through TryGoToPlay, which either starts
 * the leaving clip and its timers or, during the intro, leaves a wish that the card's landing
 * fulfils. Disabling the page cuts short whatever is still running.
 */
#include "home/main/HomePageMain.h"

#include "activities/core/ActivityFeature.h"
#include "activities/core/NewActivityManager.h"
#include "ads/GameAdManager.h"
#include "config/ConfigChapterList.h"
#include "config/ConfigTranslate.h"
#include "config/GameConfigManager.h"
#include "core/EventKeys.h"
#include "economy/bag/BagManager.h"
#include "economy/payreward/PayRewardBtn.h"
#include "economy/payreward/PayRewardEvent.h"
#include "economy/shop/IapEvent.h"
#include "economy/tiers/UserIdentityManager.h"
#include "engine/Assets.h"
#include "engine/Engine.h"
#include "engine/scene/Templates.h"
#include "home/HomePage.h"
#include "home/daily/DailyPuzzleV2Btn.h"
#include "home/decoration/DecorationBtns.h"
#include "home/decoration/DecorationLoadingUI.h"
#include "home/decoration/DecorationManager.h"
#include "home/main/HomePopQueue.h"
#include "home/main/LevelGroupCard.h"
#include "home/pager/PageDragController.h"
#include "level/daily/DailyCalendarPanel.h"
#include "profile/account/FaceBookEntry.h"
#include "puzzle/daily/DailyPuzzleManager.h"
#include "puzzle/play/GameManager.h"
#include "resources/WzResTool.h"
#include "resources/background/BackGroundManager.h"
#include "resources/sound/SoundManager.h"
#include "save/DPlayData.h"
#include "services/analytics/Logger.h"
#include "ui/UIGlobalVariable.h"
#include "ui/kit/Kit.h"
#include "ui/loading/CloudTransitionPop.h"
#include "ui/tips/TipsManager.h"

REGISTER_TEMPLATE(HomePageMain, "UIPrefab/Elements/Home/Main/Home");

namespace {

constexpr Vec2 kCardSize{452, 392};

/// Where the page's parts stand, from the middle of their parents; the entries' columns stand below the top bar.
constexpr struct {
  Vec2 leaves{-120, -140}, views{0, 96}, completed{-40, -40}, gift{4, 10}, levelButton{-70, 56};
  Vec2 decorationBtns{230, 66}, decorationTip{0, 330};
  float columnX = 74, columnGap = 24, topEntryGap = 20, progressGap = 78, playMarkGap = 34;
} kPlaces;
// The card's angle at rest. The intro's rotation ends on the same value, so the card does not jump
// when the clip is over.
constexpr float kCardTilt = 3;
/// The play button's breath swells its sides by under half a pixel a step.
constexpr int kBreathSteps = 10;
/// The pager distance at which the effects have faded out.
constexpr float kFadeTrigger = 0.3f;

// Leaving for a level, from the tap on.
constexpr Seconds kCloudDelayTime = 0.05s, kCloudKeepTime = 0.25s, kEnterDelayTime = 0.6s;
// How long the clip back from a level is given before the page reports itself shown.
constexpr Seconds kBackFromLevelTime = 1.2s;

// Stamping the card.
constexpr Seconds kDelayCompletedTime = 0.2s, kStampSoundDelayTime = 0.4s, kFireWorkSoundDelay = 0.6s;

// Run by GoToPlay's timer, once the clouds have been called up, not by the tap itself.
void StartLevel() {
  GameManager::Instance().OnGameStart(GamePlayType::Normal);
  Analysis::Logger::Log("bt_home_play",
                        {{"coins", BagManager::Instance().GetItemNum(ItemId::Coin)}, {"bt_source", "home"}});
}

/// Shows or hides its node at `LeafEvent::OnChanageView`.
class LeafComponent : public Component {
  // Works on the alpha of the leaves' own node. ControlEffectFade sets that of the layer around
  // it, so neither overwrites what the other has set.
  void Awake() override {
    EventCenter::AddListener(LeafEvent::OnChanageView, this,
                             [this](const EventObj& event) { GetNode().SetAlpha(event.Param1.As<bool>() ? 1 : 0); });
  }
};

/// The level whose place the page shows for the level number `number`: the first for none, the last of all beyond it.
int PlaceLevel(int number) { return std::min(std::max(number, 1), ConfigChapterList::GetMaxLevelId()); }

}  // namespace

// The look

void HomePageMain::Build() {
  // The place behind the home page: drawn as one picture while it stands still.
  levelBackground_ = &Add<Image>("backdrop", "", ImageMode::Cover);
  levelBackground_->SetStill(true);
  levelBackground_->Stretch();
  // The order matters: the entries that BuildButtons ends with may stand in the progress row from
  // BuildLevelInfo, and BuildClips attaches its clips to nodes that the three calls before it have
  // made.
  BuildLeaves();
  BuildLevelInfo();
  BuildButtons();
  BuildClips();
  // Covers the page one sorting step above "Home" and stays inactive until SetTouch(true), as
  // EnterGame does during its delay.
  touchBlocker_ = &Add("touch_blocker").Stretch().SetHitTarget(true).SetSorting("Home", 1).SetActive(false);
  // The queue looks up "daily_puzzle", "pay_reward", "decoration_btns" and "decoration_guide_tip"
  // by name from this node, so those names must stay the same on both sides.
  AddComponent<HomePopQueue>(Home());
}

void HomePageMain::BuildLeaves() {
  effectLayer_ = &Add("effect_layer").Stretch();
  leaves_ = &effectLayer_->Add<Particles>("leaves", ParticleStyle{.picture = "UIImage/home/leaf",
                                                                  .rate = 0.5f,
                                                                  .life = {7, 10},
                                                                  .speed = {80, 130},
                                                                  .size = {30, 48},
                                                                  .direction = {205, 240},
                                                                  .spin = {-70, 70}});
  leaves_->At(Align::TopRight, kPlaces.leaves.x, kPlaces.leaves.y).Sized(420, 320).AddComponent<LeafComponent>();
}

void HomePageMain::BuildLevelInfo() {
  // Three nested nodes, so that the movements do not fight over one transform: "card_scale"
  // enlarges this one, the hover moves "floating", and the intro shifts and turns the card itself.
  views_ = &Add("views").SetPosition(kPlaces.views);
  // Drawn as one picture of the card, shifted by whole pixels as it floats.
  Node& floating = views_->Add("floating").SetMoving(true);
  kit::Hover(floating, 10);
  card_ = &floating.Add<LevelGroupCard>("card", kCardSize);
  card_->SetRotation(kCardTilt);
  // A child of the card, so it tilts, floats and shakes along with it. OnEnable hides it until
  // DoCardCompletedTween stamps it.
  completedEffect_ = &kit::Plate(*card_, "completed", kit::Raised(kit::Green, ShapeStyle::kRound, 6), {140, 146});
  completedEffect_->At(Align::TopRight, kPlaces.completed.x, kPlaces.completed.y);
  kit::Icon(*completedEffect_, "icon", "Kit/check", 90);

  // Hangs below the card: 392 / 2 + 78 puts it 274 under the middle of the views. It is a child of
  // the views and not of "floating", so it does not bob with the card.
  progressRow_ = &views_->Add("progress_row").At(0, -kCardSize.y / 2 - kPlaces.progressGap).SetStill(true);
  groupProgress_ = &progressRow_->Add<kit::Bar>("progress", Vec2{380, 48});
  // Belongs to the bar rather than to the row, so it disappears with the bar when an activity's
  // entry takes that place.
  kit::Icon(*groupProgress_, "gift", "Kit/gift", 92).At(Align::Right, kPlaces.gift.x, kPlaces.gift.y);
}

void HomePageMain::BuildButtons() {
  buttons_ = &Add("buttons").Stretch();
  bottomContent_ = &buttons_->Add("bottom").SetAnchor(Align::Bottom);
  // Breathing in a few steps, each of which is drawn as a picture of the button once it has been seen.
  Node& breathing = bottomContent_->Add("level").SetPosition(kPlaces.levelButton).SetMoving(true);
  kit::Pulse(breathing, 0.03f, kBreathSteps);
  // Built without a caption; RefreshLevelInfo writes it, as it depends on the player's level.
  playBtn_ = &kit::Button(
      breathing, "play", kit::Green, "", [this] { OnPlayButtonClick(); }, kit::kLargeButtonSize);
  playBtn_->SetSound("");
  // The marks are children of the breathing node and swell with the button. Each is kept with the
  // hooks that made it, so that OnEnable can have it refreshed.
  for (const OutsideHooks* outside : OutsideHooks::All()) {
    if (!outside->PlayMark) continue;
    Node& mark = outside->PlayMark(breathing);
    mark.At(0, kit::kLargeButtonSize.y / 2 + kPlaces.playMarkGap);
    playMarks_.push_back({outside, &mark});
  }
  decorationBtns_ = &bottomContent_->Add<DecorationBtns>("decoration_btns");
  decorationBtns_->SetPosition(kPlaces.decorationBtns);
  bottomContent_->Add("decoration_guide_tip").SetPosition(kPlaces.decorationTip);

  // The pivot at the top lets a column grow downwards from below the top bar as entries are added.
  // The x offset counts from the given corner, hence 74 for the left column and -74 for the right.
  const auto sideColumn = [this](std::string name, Vec2 corner, float x) {
    return &kit::Column(*buttons_, 18)
                .SetName(name)
                .SetPivot(Align::Top)
                .At(corner, x, -HomePage::kTopHeight - kPlaces.columnGap);
  };
  leftEntries_ = sideColumn("left_entries", Align::TopLeft, kPlaces.columnX);
  rightEntries_ = sideColumn("right_entries", Align::TopRight, -kPlaces.columnX);
  // Between one tick of their countdowns and the next, the entries stand still.
  leftEntries_->SetStill(true);
  rightEntries_->SetStill(true);
  BuildEntries();
}

// The clips are found again by these names, in PlayClip and in the Animator's Current, so a name
// changed here has to change there too.
void HomePageMain::BuildClips() {
  AddClip(*views_, "home_piaoluo", [this](Tween clip) {
    // Over the 0.9 s of the intro the card flies in, turning from -18 to its resting 3 degrees,
    // while the progress row pops in at 0.45 s.
    clip.Append(Tween::Shift(*card_, {}, kIntroTime).From(Vec2{-90, 420}).SetEase(Ease::OutCubic))
        .Join(Tween::Rotate(*card_, kCardTilt, kIntroTime).From(-18).SetEase(Ease::OutBack))
        .Join(kit::FadeIn(*card_))
        .Insert(kIntroTime / 2, kit::PopIn(*progressRow_));
  });
  AddClip(*effectLayer_, "main_shuye",
          [this](Tween clip) { clip.AppendCallback([this] { leaves_->Get<Particles>()->Burst(4); }); });
  AddClip(*buttons_, "play_show", [this](Tween clip) {
    // The button comes at 0.3 s and the columns at 0.45 s, each from its own side of the screen.
    clip.Insert(kIntroTime / 3, kit::PopIn(*bottomContent_))
        .Insert(kIntroTime / 2, kit::SlideIn(*leftEntries_, {-140, 0}))
        .Insert(kIntroTime / 2, kit::SlideIn(*rightEntries_, {140, 0}));
    // Entries at the top are direct children of the buttons' node and not of a column, so the
    // columns' slides do not carry them and they need tweens of their own.
    for (const DeclaredEntry& entry : entries_)
      if (entry.declared->Side == HomeSide::Top) clip.Insert(kIntroTime / 2, kit::PopIn(*entry.node));
  });
  AddClip(
      *buttons_, "js_show",
      [this](Tween clip) {
        clip.Append(kit::PopOut(*bottomContent_))
            .Join(kit::SlideOut(*leftEntries_, {-140, 0}))
            .Join(kit::SlideOut(*rightEntries_, {140, 0}));
        for (const DeclaredEntry& entry : entries_)
          if (entry.declared->Side == HomeSide::Top) clip.Join(kit::PopOut(*entry.node));
      },
      1);
  AddClip(*completedEffect_, "play_completed", [this](Tween clip) {
    // The plate drops from three times its size and lands after 0.2 s; the card shakes from then
    // on, as if hit by it.
    clip.Append(Tween::Scale(*completedEffect_, 1, 0.2s).From(3).SetEase(Ease::InQuad))
        .Join(kit::FadeIn(*completedEffect_))
        .Append(Tween::Shake(*card_, {0, 8}, 0.3s));
  });
  // Leaves the views at 1.15 of their size. OnEnable rewinds it, or the card would still be
  // enlarged at the next visit.
  AddClip(
      *views_, "card_scale", [this](Tween clip) { clip.Append(Tween::Scale(*views_, 1.15f, 0.4s)); }, 1);
}

void HomePageMain::AdjustPage() {
  AHomePage::AdjustPage();
  const Insets safe = GetInsets();
  // The negated insets push the picture back out over the safe area's margins: a top inset of 60
  // becomes -60, and the picture reaches the screen's upper edge.
  levelBackground_->SetInsets({-safe.left, -safe.right, -safe.top, -safe.bottom});
  // Halfway between the bottom bar and the level info, however tall the screen is.
  constexpr float kInfoReach = 320, kBarReach = 124;
  // On a canvas 1920 high, the info's lower reach is 960 - 320 = 640 above the bottom and the
  // bar's is 124. The content goes to (640 - 124) / 2 + 124 = 382, midway between them.
  bottomContent_->At(0, (Screen::CanvasSize().y / 2 - kInfoReach - kBarReach) / 2 + kBarReach);
}

// Entries. Each is about 124 wide and goes into one of the two side columns, or at the top of the sky; the home
// effects find theirs by name. The activity features declare theirs (ActivityFeature::Home); one may stand in the place
// of the level group's bar.

void HomePageMain::BuildEntries() {
  // Building is put off until the page's own entries and the declared ones have been sorted
  // together, since a column takes its children in the order they are added.
  struct Slot {
    int slot;
    std::function<void()> build;
  };
  std::vector<Slot> slots = {
      {10,
       [this] {
         dailyPuzzleBtn_ = &leftEntries_->Add<DailyPuzzleV2Btn>("daily_puzzle", [this] { OnDailyButtonClick(); });
       }},
      {10, [this] { payRewardBtn_ = &rightEntries_->Add<PayRewardBtn>("pay_reward"); }},
      {20, [this] { faceBookEntry_ = &leftEntries_->Add<FaceBookEntry>("facebook_entry"); }},
  };
  for (const ActivityFeature* feature : ActivityFeature::All()) {
    if (!feature->Home) continue;
    // The slot is read now, but Init runs only when the sorted list is built.
    slots.push_back({feature->Home->Slot, [this, feature] {
                       const HomeEntry& declared = *feature->Home;
                       Node& node = declared.Init(SideNode(declared.Side));
                       if (declared.Side == HomeSide::Top)
                         node.SetPivot(Align::Top).At(Align::Top, 0, -HomePage::kTopHeight - kPlaces.topEntryGap);
                       // The node is kept with its declaration, which is pointed to and not
                       // copied, so the features' Home entries must outlive the page.
                       entries_.push_back({feature->Type, &declared, &node});
                     }});
  }
  // Each side in the order of its slots.
  std::ranges::stable_sort(slots, {}, &Slot::slot);
  for (const Slot& slot : slots) slot.build();
}

// The parent for an entry of that side. One at the top goes straight onto the buttons' node, where
// BuildEntries gives it its position.
Node& HomePageMain::SideNode(HomeSide side) const {
  switch (side) {
    case HomeSide::Left:
      return *leftEntries_;
    case HomeSide::Right:
      return *rightEntries_;
    case HomeSide::Progress:
      return *progressRow_;
    case HomeSide::Top:
      break;
  }
  return *buttons_;
}

// Refreshes each entry and subscribes it to what it declares. It belongs to OnEnable: the
// listeners are tied to WhileEnabled() and have to be added anew at each visit.
void HomePageMain::RefreshEntries() {
  dailyPuzzleBtn_->Refresh();
  // Takes back the lock that OnDailyButtonClick leaves on the button once it has opened something.
  dailyPuzzleBtn_->SetInteractable(true);
  payRewardBtn_->RefreshView();
  faceBookEntry_->RefreshView();
  for (DeclaredEntry& entry : entries_) {
    RefreshEntry(entry);
    // The listeners hold a reference into entries_, so nothing may be added to that vector after
    // Build: a reallocation would leave them pointing at freed memory.
    for (const EventId key : entry.declared->RefreshOn)
      EventCenter::AddListener(key, WhileEnabled(), [this, &entry] { RefreshEntry(entry); });
    // Own follows the runs of the entry's own activity type, here. Entries marked Any are served
    // by the listeners in OnEnable.
    if (entry.declared->RefreshOnRuns != HomeRuns::Own) continue;
    for (const EventKeys key : {EventKeys::EventOnActivityOpen, EventKeys::EventOnActivityClose}) {
      EventCenter::AddListener(key, WhileEnabled(), [this, &entry](const EventObj& event) {
        // Two checks for null: the event may carry something other than an activity, or an
        // activity pointer that is null.
        const auto* activity = event.Param1.If<ActivityData*>();
        if (activity && *activity && (*activity)->ActivityType == entry.type) RefreshEntry(entry);
      });
    }
  }
}

void HomePageMain::RefreshEntry(DeclaredEntry& entry) {
  // Comes first, because it may show or hide the node, and the leaves and the group's bar below go
  // by the outcome.
  entry.declared->Refresh(*entry.node, WhileEnabled());
  // An entry at the top takes the leaves' corner of the sky.
  if (entry.declared->Side == HomeSide::Top) EventCenter::Send(LeafEvent::OnChanageView, !entry.node->IsActive());
  if (entry.declared->Side == HomeSide::Progress) groupProgress_->SetActive(!entry.node->IsActive());
}

void HomePageMain::RefreshActivityEntries() {
  for (DeclaredEntry& entry : entries_)
    if (entry.declared->RefreshOnRuns == HomeRuns::Any) RefreshEntry(entry);
}

// The name may be that of a declared entry or of one of the page's own. Where a declaration names
// no Target, and for the page's own entries, the entry's node itself is the answer.
Node* HomePageMain::FindEntry(std::string_view name) const {
  Node* entry = Find(name);
  if (!entry || !entry->IsActive()) return nullptr;
  for (const DeclaredEntry& declared : entries_)
    if (declared.node == entry && declared.declared->Target) return &declared.declared->Target(*entry);
  return entry;
}

// Coming and going

void HomePageMain::Start() { BackGroundManager::Instance().PreLoadMainBg(); }

void HomePageMain::OnEnable() {
  BackGroundManager::Instance().LoadBgCache();
  OutsideHooks::CallEach(&OutsideHooks::HomeShown);
  UserIdentityManager::Instance().TryTriggerUserIdentityController(UserIdentityControllerTriggerChance::Home_Main);
  // GoToPlay and EnterGame switch dragging off, so a new visit switches it on again.
  Home().DragController().SetEnable(true);
  RefreshBottomBtns();
  for (const auto& [outside, mark] : playMarks_)
    if (outside->RefreshPlayMark) outside->RefreshPlayMark(*mark);
  RefreshLevelInfo();
  RefreshEntries();
  completedEffect_->SetActive(false);
  // DoCardCompletedTween may have left the views enlarged by this clip at the last visit.
  views_->Get<Animator>()->Current("card_scale").Rewind();

  const Owner* active = WhileEnabled();
  // For entries whose look changes with time alone, without an event to tell of it.
  Timer::Every(active, 1s, [this] {
    for (DeclaredEntry& entry : entries_)
      if (entry.declared->Polled) RefreshEntry(entry);
  });
  EventCenter::AddListener(EventKeys::EventOnUserDataUpdateFb, active, [this] { RefreshLevelInfo(); });
  for (const EventKeys key :
       {EventKeys::EventOnActivityOpen, EventKeys::EventOnActivityClose, EventKeys::EventOnActivityRewarded})
    EventCenter::AddListener(key, active, [this] { RefreshActivityEntries(); });
  for (const EventId key : {EventId(PayRewardEvent::OnQvFetched), {PayRewardEvent::Finish}, {IapEvent::InitFinished}})
    EventCenter::AddListener(key, active, [this] { payRewardBtn_->RefreshView(); });
  // The clip leaves the buttons hidden until the event below rewinds it.
  EventCenter::AddListener(HomePageMainEvent::HideBtnAnim, active, [this] { PlayClip(*buttons_, "js_show"); });
  EventCenter::AddListener(HomePageMainEvent::RewindBtnHideAnim, active,
                           [this] { buttons_->Get<Animator>()->Current("js_show").Rewind(); });
  // At the end of the frame, when the entries and the pop-up queue are listening too.
  if (initTweenFinished_) Timer::EndOfFrame(active, [this] { Home().PlayHomeEffects(); });
}

void HomePageMain::OnDisable() {
  // Cleared before the intro is completed: the card's landing would otherwise find the wish and
  // start a level from a page that is going away.
  enterToPlay_ = false;
  FinishShowTweenRightNow();
  OnEnterTweenEnd();
}

void HomePageMain::OnPageWillShow() {
  AHomePage::OnPageWillShow();
  for (const DeclaredEntry& entry : entries_)
    if (entry.declared->OnPageShown) entry.declared->OnPageShown(*entry.node, true);
  // Tied to the page itself and not to WhileEnabled(), so OnPageWillHide has to remove it. The
  // event's value says whether to show the current state, which is the reverse of previousLevel:
  // false shows the page before the last win, while true or no value shows it as it is now.
  EventCenter::AddListener(EventKeys::EventRefreshHomeMainCard, this,
                           [this](const EventObj& event) { RefreshLevelInfo(!event.Param1.Or(true)); });
}

void HomePageMain::OnPageWillHide() {
  AHomePage::OnPageWillHide();
  EventCenter::RemoveListener(EventKeys::EventRefreshHomeMainCard, this);
  for (const DeclaredEntry& entry : entries_)
    if (entry.declared->OnPageShown) entry.declared->OnPageShown(*entry.node, false);
}

void HomePageMain::OnPageDoShowTween(bool, bool) {
  // Read and cleared at once, so that one return from a level is played once, even when the intro
  // takes precedence over it.
  const bool backFromLevel = std::exchange(UIGlobalVariable::IsMainPlayBackToHomePage, false);
  OnPageStartShow(PageType());
  if (!initTweenFinished_) {
    PlayIntro();
  } else if (backFromLevel) {
    // OnPageShown waits until this has had its 1.2 s. The timer hangs on the home screen being
    // open, not on this page.
    Home().PlayMainBackTween();
    Timer::After(Home().WhileOpen(), kBackFromLevelTime, [this] { OnPageShown(PageType()); });
  } else {
    OnPageShown(PageType());
  }
  Analysis::Logger::Log("loading_home_show");
}

void HomePageMain::PlayIntro() {
  PlayClip(*effectLayer_, "main_shuye");
  PlayClip(*buttons_, "play_show");
  PlayClip(Home(), "play_show", [this] {
    OnPageShown(PageType());  // Before the flag: that is how the home screen knows this for the first visit.
    initTweenFinished_ = true;
    SoundManager::PlayBgMusic();
  });
  // The longest of them, so that a tap at any moment of the intro is answered at its end.
  PlayClip(*views_, "home_piaoluo", [this] { OnIntroCardLanded(); });
}

void HomePageMain::OnIntroCardLanded() {
  // The wish is cleared as it is read, so one tap in the intro starts one level.
  if (std::exchange(enterToPlay_, false)) GoToPlay();
}

void HomePageMain::FinishShowTweenRightNow() {
  // The flag goes up before the clips are completed, so anything their ends call already finds the
  // intro over. Once it is up, further calls do nothing.
  if (std::exchange(initTweenFinished_, true)) return;
  Home().Get<Animator>()->Current("play_show").Complete();
  buttons_->Get<Animator>()->Current("play_show").Complete();
  views_->Get<Animator>()->Current("home_piaoluo").Complete();
}

void HomePageMain::ControlEffectFade(float distance) {
  // Full in the middle and fading evenly: a distance of 0 gives 1, 0.15 gives 0.5, and 0.3 or more
  // gives 0.
  const float alpha = Clamp01((kFadeTrigger - distance) / kFadeTrigger);
  effectLayer_->SetAlpha(alpha);
  Home().Shadow().SetAlpha(alpha);
}

void HomePageMain::RefreshBottomBtns() {
  DecorationManager& decoration = DecorationManager::Instance();
  decoration.homePageIsDecoration = DecorationManager::Switch();
  decoration.CheckInit();
  decorationBtns_->SetNewAreaBtnListener([this] {
    // Taps during the intro are dropped here, unlike those on the play button, which are
    // remembered.
    if (!initTweenFinished_) return;
    if (decorationBtns_->isFirstPassGuide()) {
      DecorationManager::Instance().EnterStory(true);
    } else {
      UI().ShowPanel<DecorationNewAreaUI>();
    }
  });
  decorationBtns_->SetAreaBtnListener([this] {
    if (initTweenFinished_) DecorationManager::Instance().EnterStory(true);
  });
  decorationBtns_->ShowAreaBtn(true);
  decorationBtns_->RefreshView();
  decorationBtns_->SetInteractable(true);
}

// The level info

void HomePageMain::DecodeAhead() {
  // Goes through PlaceLevel as RefreshLevelInfo does, so the picture decoded is that of the level
  // the page will open on. Without a path there is nothing to prepare.
  if (const auto path = BackGroundManager::LevelBgPath(PlaceLevel(DPlayData::Instance().TopLevel()))) {
    Assets::DecodeAhead({*path});
  }
}

// With the top level at 501 in a game of 500, the place stays that of level 500 and the button
// says that more levels are to come. Asked for the previous level, the page shows 500 again, with
// the card of the group just finished rather than the next.
void HomePageMain::RefreshLevelInfo(bool previousLevel) {
  const DPlayData& play = DPlayData::Instance();
  const int number = play.TopLevel() - (previousLevel ? 1 : 0);
  const int level = std::max(number, 1);
  const int placeLevel = PlaceLevel(number);
  playBtn_->SetCaption(level > placeLevel ? kit::Key("home_more_levels_soon") : kit::Key("show_regular_level", number));
  LoadLevelBackground(placeLevel);

  const DataLevelgroup* group = ConfigChapterList::GetLevelGroupItemByLevel(placeLevel);
  // Without a group the card and the bar keep what they showed; the caption and the background
  // have already been updated.
  if (!group) return;
  card_->Show(*group);
  // Levels finished in this group: level 485 in one of 20 that starts at 481 gives 4, shown as
  // 4/20 and a bar at 0.2. The cap keeps a player beyond the last level at 20/20.
  const int done = std::min(level - group->BaseLevel, group->LevelNum());
  groupProgress_->GetLabel().SetText(fmt::format("{0}/{1}", done, group->LevelNum()));
  groupProgress_->SetValue(static_cast<float>(done) / group->LevelNum());
}

void HomePageMain::LoadLevelBackground(int level) {
  const std::string path = BackGroundManager::GetGameNormalBgPath(level);
  // Refreshes come often and mostly within the same place; this spares them the synchronous load.
  if (path == curBgPath_) return;
  // On a failure the old picture stays, and the next refresh tries again.
  if (const auto picture = WzResTool::LoadAssetSync<Sprite>(path)) {
    levelBackground_->SetSprite(picture);
    curBgPath_ = path;
  }
}

void HomePageMain::DoCardCompletedTween() {
  // The sound is timed to the plate's landing: 0.2 s until the clip starts and 0.2 s for the drop
  // make 0.4 s. The second sound follows at 0.6 s, while the card still shakes.
  SoundManager::PlaySound(SOUND_NAME::Stamp, false, kStampSoundDelayTime);
  SoundManager::PlaySound(SOUND_NAME::GameWin02, false, kFireWorkSoundDelay);
  Timer::After(WhileEnabled(), kDelayCompletedTime, [this] {
    completedEffect_->SetActive(true);
    PlayClip(*completedEffect_, "play_completed", [this] {
      // What celebrates the finished group has the card until it hands it back, and then the page lifts it away.
      const OutsideHooks::HandOver handOver = [this](std::function<void()> then) {
        PlayClip(*views_, "card_scale", std::move(then));
      };
      OutsideHooks::CallEach(&OutsideHooks::CardCompleted, handOver);
    });
    Analysis::Logger::Log("chapt_complete_show");
  });
}

// Starting a level

void HomePageMain::OnDailyButtonClick() {
  if (!GameConfigManager::Instance().Inited()) return;
  FinishShowTweenRightNow();
  auto& daily = DailyPuzzleManager::Instance();
  daily.SetDailyBtnClickToday(true);
  // Drops a listener left by an earlier tap, so that the home is not hidden twice. The callback
  // renews it too, which makes it fire once.
  dailyScene_.Renew();
  BackGroundManager::Instance().GotoDailySceneComplete.Add(&dailyScene_, [this] {
    dailyScene_.Renew();
    UI().HidePanel<HomePage>();
  });
  // The button stays still only while what it opened is there: a day that cannot be played opens nothing.
  if (!daily.UnlockGuide1()) {
    // Until the daily guide is done with, the button leads straight into today's puzzle;
    // afterwards it opens the calendar.
    daily.TryEnterLevel(DateTime::Now());
    dailyPuzzleBtn_->SetInteractable(!GameManager::Instance().GameStarted());
  } else {
    UI().ShowPanel<DailyCalendarPanel>(DailyCalendarOpen{false, DateTime::Now()});
    dailyPuzzleBtn_->SetInteractable(!DailyCalendarPanel::IsOpen);
    Analysis::Logger::Log("daily_puzzle_pro_icon", {}, /*toAppsFlyer=*/true, /*toFirebase=*/false);
  }
  // Still interactable means that nothing was opened. The listener must go then, or a daily scene
  // entered later by another way would hide the home.
  if (dailyPuzzleBtn_->IsInteractable()) dailyScene_.Renew();
}

void HomePageMain::OnPlayButtonClick() {
  // The callback ignores its result, so the way into the level goes on whatever became of the ad.
  GameAdManager::Instance().ShowInterstitial(IntersAdSource::LevelBtn, [this](bool) { TryGoToPlay(); });
}

void HomePageMain::EnterGame(Seconds enterDelayTime) {
  SetTouch(true);
  Home().DragController().SetEnable(false);
  // Held by the page and not by WhileEnabled(), so the touch blocker is lifted even if the page is
  // disabled during the delay.
  Timer::After(this, enterDelayTime, [this] {
    if (IsActiveInHierarchy()) TryGoToPlay();
    // TryGoToPlay may have refused, for want of levels or of the configuration. Nothing else would
    // then give the dragging back.
    if (!IsEnteringLevel()) Home().DragController().SetEnable(true);
    Timer::After(this, 0.2s, [this] { SetTouch(false); });
  });
}

void HomePageMain::TryGoToPlay() {
  if (!GameConfigManager::Instance().Inited()) return;
  if (DPlayData::Instance().AllLevelGroupFinished()) {
    TipsManager::Instance().ShowTip(Tr("all_level_end"));
    return;
  }
  if (initTweenFinished_) {
    GoToPlay();
    SoundManager::PlayButtonClick();
  } else {
    // OnIntroCardLanded picks this up. The buttons fade at once, so the tap is seen to have been
    // taken.
    enterToPlay_ = true;
    ShowButtons(false);
  }
}

void HomePageMain::GoToPlay() {
  // A second call while the clip runs does nothing, so one level is started however often the
  // button is tapped.
  if (std::exchange(enterTweening_, true)) return;
  decorationBtns_->SetInteractable(false);
  Home().DragController().SetEnable(false);
  // From the tap: the clouds are called at 0.05 s and the level starts at 0.6 s, behind them.
  Timer::After(this, kCloudDelayTime, [] { CloudTransitionPop::Play({.delayTime = kCloudKeepTime}); });
  Timer::After(this, kEnterDelayTime, StartLevel);
  ShowButtons(false);
  enterTween_ = PlayClip(Home(), "play_game", [this] { OnEnterTweenEnd(); });
  EventCenter::Send(EventKeys::EventOnToPlay);
}

// Also when the home screen goes before the clip has ended, which is the usual case.
void HomePageMain::OnEnterTweenEnd() {
  // The clip is moved out of the member before it is rewound, so a later call, such as the one
  // from OnDisable, does not rewind it again.
  std::exchange(enterTween_, {}).Rewind();
  enterTweening_ = false;
  ShowButtons(true);
  Home().DragController().SetEnable(true);
}

void HomePageMain::ShowButtons(bool show) {
  for (Node* node : {buttons_, views_, &Home().BarContent(), &Home().TopContent()}) node->SetBlocksInput(show);
  // A fade still running would go on changing the alpha that is set below.
  Tween::KillAll(buttons_);
  if (show) {
    buttons_->SetAlpha(1);
  } else {
    kit::FadeOut(*buttons_);
  }
}
