#include "home/main/HomePageMain.h"

#include "activities/airship/AcAirShipManager.h"
#include "activities/airship/AirShipBtn.h"
#include "activities/coinbank/CoinBankPanel.h"
#include "activities/collection/CollectionActivityManager.h"
#include "activities/collection/CollectionEnter.h"
#include "activities/collectletter/CollectLetterBtn.h"
#include "activities/collectletter/CollectLetterEvent.h"
#include "activities/collectletter/CollectLetterManager.h"
#include "activities/collectletter/DCollectLetter.h"
#include "activities/core/ActivityClock.h"
#include "activities/core/NewActivityManager.h"
#include "activities/dailygoals/DailyGoalsActivityManager.h"
#include "activities/dailygoals/DailyGoalsBtn.h"
#include "activities/footprints/FootPrintBtn.h"
#include "activities/footprints/PostCardBgManager.h"
#include "activities/footprints/collect/FootPrintPop.h"
#include "activities/login/Ac7DayBtn.h"
#include "activities/login/Activity7DayRewardManager.h"
#include "activities/luckyletter/LuckyLetterPop.h"
#include "activities/pass/TravelPassBtn.h"
#include "activities/pass/TravelPassTypeActivity.h"
#include "activities/race/DailyRankActivityManager.h"
#include "activities/race/RankBtns.h"
#include "activities/race/WeekendRankActivityManager.h"
#include "activities/weekend/WeekendCollectViews.h"
#include "activities/weekend/WeekendCollectionManager.h"
#include "activities/wheel/PrizeWheelBtn.h"
#include "ads/GameAdManager.h"
#include "config/ConfigChapterList.h"
#include "config/GameConfigManager.h"
#include "core/EventKeys.h"
#include "core/GameConstants.h"
#include "core/TimerManager.h"
#include "core/Tools.h"
#include "core/WebTime.h"
#include "economy/bag/BagManager.h"
#include "economy/payreward/PayRewardBtn.h"
#include "economy/payreward/PayRewardEvent.h"
#include "economy/shop/IapEvent.h"
#include "economy/tiers/UserIdentityManager.h"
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
#include "save/DFuncOpen.h"
#include "save/DPlayData.h"
#include "services/analytics/Logger.h"
#include "ui/UIGlobalVariable.h"
#include "ui/kit/Kit.h"
#include "ui/loading/CloudTransitionPop.h"
#include "ui/tips/TipsManager.h"

REGISTER_TEMPLATE(HomePageMain, "UIPrefab/Elements/Home/Main/Home");

namespace {

constexpr Vec2 kCardSize{452, 392};
constexpr float kCardTilt = 3;
/// The pager distance at which the effects have faded out.
constexpr float kFadeTrigger = 0.3f;

// Leaving for a level, from the tap on.
constexpr Seconds kCloudDelayTime = 0.05s, kCloudKeepTime = 0.25s, kEnterDelayTime = 0.6s;
constexpr Seconds kBackFromLevelTime = 1.2s;

// Stamping the card.
constexpr Seconds kDelayCompletedTime = 0.2s, kStampSoundDelayTime = 0.4s, kFireWorkSoundDelay = 0.6s;

void StartLevel() {
  GameManager::Instance().OnGameStart(GamePlayType::Normal);
  Analysis::Logger::Log("bt_home_play",
                        {{"coins", BagManager::Instance().GetItemNum(ItemId::Coin)}, {"bt_source", "home"}});
}

/// Shows or hides its node at `LeafEvent::OnChanageView`.
class LeafComponent : public Component {
  void Awake() override {
    EventCenter::AddListener(LeafEvent::OnChanageView, this,
                             [this](const EventObj& event) { GetNode().SetAlpha(event.Param1.As<bool>() ? 1 : 0); });
  }
};

}  // namespace

// The look

void HomePageMain::Build() {
  levelBg_ = &Add<Image>("backdrop", "", ImageMode::Cover);
  levelBg_->Stretch();
  BuildLeaves();
  BuildLevelInfo();
  BuildButtons();
  BuildClips();
  touchBlocker_ = &Add("touch_blocker").Stretch().SetHitTarget(true).SetSorting("Home", 1).SetActive(false);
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
  leaves_->At(Align::TopRight, -120, -140).Sized(420, 320).AddComponent<LeafComponent>();
}

void HomePageMain::BuildLevelInfo() {
  views_ = &Add("views").At(0, 96);
  Node& floating = views_->Add("floating");
  kit::Hover(floating, 10);
  card_ = &floating.Add<LevelGroupCard>("card", kCardSize);
  card_->SetRotation(kCardTilt);
  completedEffect_ = &kit::Plate(*card_, "completed", kit::Raised(kit::Green, ShapeStyle::kRound, 6), {140, 146});
  completedEffect_->At(Align::TopRight, -40, -40);
  kit::Icon(*completedEffect_, "icon", "Kit/check", 90);

  progressRow_ = &views_->Add("progress_row").At(0, -kCardSize.y / 2 - 78);
  footPrintBtn_ = &progressRow_->Add<FootPrintBtn>("footprint");
  groupProgress_ = &progressRow_->Add<kit::Bar>("progress", Vec2{380, 48});
  kit::Icon(*groupProgress_, "gift", "Kit/gift", 92).At(Align::Right, 4, 10);
}

void HomePageMain::BuildButtons() {
  buttons_ = &Add("buttons").Stretch();
  botContent_ = &buttons_->Add("bottom").SetAnchor(Align::Bottom);
  Node& breathing = botContent_->Add("level").At(-70, 56);
  kit::Pulse(breathing, 0.03f);
  playBtn_ = &kit::Button(
      breathing, "play", kit::Green, "", [this] { OnPlayBtnClick(); }, kit::kLargeButtonSize);
  playBtn_->SetSound("");
  luckyCountDown_ = &breathing.Add<ActivityCountDown>("lucky_letter");
  luckyCountDown_->At(0, kit::kLargeButtonSize.y / 2 + 34);
  decorationBtns_ = &botContent_->Add<DecorationBtns>("decoration_btns");
  decorationBtns_->At(230, 66);
  botContent_->Add("decoration_guide_tip").At(0, 330);

  const auto sideColumn = [this](std::string name, Vec2 corner, float x) {
    return &kit::Column(*buttons_, 18).SetName(name).SetPivot(Align::Top).At(corner, x, -HomePage::kTopHeight - 24);
  };
  leftEntries_ = sideColumn("left_entries", Align::TopLeft, 74);
  rightEntries_ = sideColumn("right_entries", Align::TopRight, -74);
  BuildEntries();
}

void HomePageMain::BuildClips() {
  AddClip(*views_, "home_piaoluo", [this](Tween clip) {
    clip.Append(Tween::Shift(*card_, {}, kIntroTime).From(Vec2{-90, 420}).SetEase(Ease::OutCubic))
        .Join(Tween::Rotate(*card_, kCardTilt, kIntroTime).From(-18).SetEase(Ease::OutBack))
        .Join(kit::FadeIn(*card_))
        .Insert(kIntroTime / 2, kit::PopIn(*progressRow_));
  });
  AddClip(*effectLayer_, "main_shuye",
          [this](Tween clip) { clip.AppendCallback([this] { leaves_->Get<Particles>()->Burst(4); }); });
  AddClip(*buttons_, "play_show", [this](Tween clip) {
    clip.Insert(kIntroTime / 3, kit::PopIn(*botContent_))
        .Insert(kIntroTime / 2, kit::SlideIn(*leftEntries_, {-140, 0}))
        .Insert(kIntroTime / 2, kit::SlideIn(*rightEntries_, {140, 0}))
        .Insert(kIntroTime / 2, kit::PopIn(*collectLetterBtn_));
  });
  AddClip(
      *buttons_, "js_show",
      [this](Tween clip) {
        clip.Append(kit::PopOut(*botContent_))
            .Join(kit::SlideOut(*leftEntries_, {-140, 0}))
            .Join(kit::SlideOut(*rightEntries_, {140, 0}))
            .Join(kit::PopOut(*collectLetterBtn_));
      },
      1);
  AddClip(*completedEffect_, "play_completed", [this](Tween clip) {
    clip.Append(Tween::Scale(*completedEffect_, 1, 0.2s).From(3).SetEase(Ease::InQuad))
        .Join(kit::FadeIn(*completedEffect_))
        .Append(Tween::Shake(*card_, {0, 8}, 0.3s));
  });
  AddClip(
      *views_, "card_scale", [this](Tween clip) { clip.Append(Tween::Scale(*views_, 1.15f, 0.4s)); }, 1);
}

void HomePageMain::AdjustPage() {
  AHomePage::AdjustPage();
  const Insets safe = GetInsets();
  levelBg_->SetInsets({-safe.left, -safe.right, -safe.top, -safe.bottom});
  // Halfway between the bottom bar and the level info, however tall the screen is.
  constexpr float kInfoReach = 320, kBarReach = 124;
  botContent_->At(0, (Screen::CanvasSize().y / 2 - kInfoReach - kBarReach) / 2 + kBarReach);
}

// Entries. Each is about 124 wide and goes into one of the two side columns; the home effects find theirs by name.

void HomePageMain::BuildEntries() {
  dailyPuzzleBtn_ = &leftEntries_->Add<DailyPuzzleV2Btn>("daily_puzzle", [this] { OnDailyBtnClick(); });
  payRewardBtn_ = &rightEntries_->Add<PayRewardBtn>("pay_reward");
  faceBookEntry_ = &leftEntries_->Add<FaceBookEntry>("facebook_entry");
  coinBankBtn_ = &rightEntries_->Add<CoinBankBtn>("coin_bank");
  ac7DayBtn_ = &leftEntries_->Add<Ac7DayBtn>("seven_day");
  dailyGoalsBtn_ = &rightEntries_->Add<DailyGoalsBtn>("daily_goals");
  travelPassBtn_ = &rightEntries_->Add<TravelPassBtn>("travel_pass");
  prizeWheelBtn_ = &leftEntries_->Add<PrizeWheelBtn>("prize_wheel");
  collectionEnterCon_ = &leftEntries_->Add<CollectionEnterCon>("collection_slot");
  weekendBtn_ = &leftEntries_->Add<WeekendCollectionEnter>("weekend_collection");
  collectLetterBtn_ = &buttons_->Add<CollectLetterBtn>("collect_letter");
  collectLetterBtn_->SetPivot(Align::Top).At(Align::Top, 0, -HomePage::kTopHeight - 20);
  airShipBtn_ = &rightEntries_->Add<AirShipBtn>("airship");
  dailyRankBtn_ = &rightEntries_->Add<DailyRankBtn>("daily_rank");
  weekendRankBtn_ = &leftEntries_->Add<WeekendRankBtn>("weekend_rank");
}

void HomePageMain::RefreshEntries() {
  // The album's entry counts the same levels as the group's bar, so it takes that bar's place.
  const bool albumOpen = DFuncOpen::IsFuncOpen(DFuncOpen::Func_FootPrint);
  footPrintBtn_->SetActive(albumOpen);
  groupProgress_->SetActive(!albumOpen);
  dailyPuzzleBtn_->Refresh();
  dailyPuzzleBtn_->SetInteractable(true);
  payRewardBtn_->RefreshView();
  faceBookEntry_->RefreshView();
  prizeWheelBtn_->RefreshView();
  coinBankBtn_->RefreshView();
  RefreshActivityEntries();
  RefreshAirShipBtn();
  EventCenter::AddListener(AirShipEvent::RefreshAirShipBtn, WhileEnabled(), [this] { RefreshAirShipBtn(); });
  EventCenter::AddListener(WeekendCollectEvent::WeekendStartPop, WhileEnabled(), [this] { RefreshWeekendEntry(); });
  RefreshRankEntries();
  for (const EventId key : {EventId(DailyRankEvent::OnFinishRank), EventId(WeekendRankEvent::OnFinishRank),
                            EventId(WebTimeEvent::OnGetWebTimeSuccess)})
    EventCenter::AddListener(key, WhileEnabled(), [this] { RefreshRankEntries(); });
  RefreshCollectLetterBtn();
  for (const CollectLetterEvent key : {CollectLetterEvent::OnQvFetched, CollectLetterEvent::OnInit,
                                       CollectLetterEvent::OnLanguageChange, CollectLetterEvent::OnLastComplete})
    EventCenter::AddListener(key, WhileEnabled(), [this] { RefreshCollectLetterBtn(); });
  for (const EventKeys key : {EventKeys::EventOnActivityOpen, EventKeys::EventOnActivityClose}) {
    EventCenter::AddListener(key, WhileEnabled(), [this](const EventObj& event) {
      const auto* activity = event.Param1.If<ActivityData*>();
      if (activity && *activity && (*activity)->ActivityId == NewActivityId::ID_COLLECT_LETTER_1)
        RefreshCollectLetterBtn();
    });
  }
}

void HomePageMain::RefreshActivityEntries() {
  const auto& scheduler = NewActivityManager::Instance();
  const auto* login = scheduler.GetActivityManagerByType<Activity7DayRewardManager>(NewActivityType::TYPE_7DAYS_LOGIN);
  const bool loginShows = login && login->IsAcOpen();
  ac7DayBtn_->SetActive(loginShows);
  if (loginShows) {
    ac7DayBtn_->Init();
    TimerManager::Instance().AddCoundDownListener(
        // On the device's clock, which the timers follow, the end lies as far ahead as on the activities' own.
        WhileEnabled(), "home_ac7day_left",
        login->Activity()->CloseTime() - (ActivityClock::Now() - Tools::GetCurrentTimeUnix()),
        [this](const std::string& left) { ac7DayBtn_->RefreshTime(left); }, [this] { RefreshActivityEntries(); });
  }
  const auto* goals = scheduler.GetActivityManagerByType<DailyGoalsActivityManager>(NewActivityType::TYPE_DAILY_GOALS);
  dailyGoalsBtn_->SetActive(goals && goals->IsShow());
  const auto* album = scheduler.GetActivityManagerByType<CollectionActivityManager>(NewActivityType::TYPE_COLLECTION);
  ActivityData* albumShown = album ? album->GetActivityDataToShow() : nullptr;
  collectionEnterCon_->SetActive(albumShown != nullptr);
  collectionEnterCon_->ShowActivityData(albumShown);
  RefreshWeekendEntry();
  const auto* pass = scheduler.GetActivityManagerByType<TravelPassTypeActivity>(NewActivityType::TYPE_TRAVEL_PASS);
  travelPassBtn_->SetActive(pass && pass->CanShowEnterBtn());
}

void HomePageMain::RefreshWeekendEntry() {
  const auto* weekend = NewActivityManager::Instance().GetActivityManagerByType<WeekendCollectionManager>(
      NewActivityType::TYPE_WEEK_COLLECT);
  const ActivityData* running = weekend && weekend->CanShowEnterBtn(false) ? weekend->GetActivityData() : nullptr;
  weekendBtn_->SetActive(running != nullptr);
  if (running) weekendBtn_->SetActivityId(running->ActivityId);
}

void HomePageMain::RefreshCollectLetterBtn() {
  // The entry takes the leaves' corner of the sky.
  const bool show = CollectLetterManager::Instance().Switch() && !DCollectLetter::Instance().AnimLastClaimFinish();
  collectLetterBtn_->SetActive(show);
  if (show) collectLetterBtn_->Init(this);
  EventCenter::Send(LeafEvent::OnChanageView, !show);
}

void HomePageMain::RefreshRankEntries() {
  dailyRankBtn_->Refresh();
  weekendRankBtn_->Refresh();
}

void HomePageMain::RefreshAirShipBtn() {
  const bool show = AcAirShipManager::Instance().CanShowAirShipBtn();
  airShipBtn_->SetActive(show);
  if (show) airShipBtn_->RefreshUI(true);
}

Node* HomePageMain::FindEntry(std::string_view name) const {
  Node* entry = Find(name);
  if (!entry || !entry->IsActive()) return nullptr;
  return entry == footPrintBtn_ ? &footPrintBtn_->Icon() : entry;
}

// Coming and going

void HomePageMain::Start() { BackGroundManager::Instance().PreLoadMainBg(); }

void HomePageMain::OnEnable() {
  BackGroundManager::Instance().LoadBgCache();
  PostCardBgManager::Instance().LoadBgCache();
  UserIdentityManager::Instance().TryTriggerUserIdentityController(UserIdentityControllerTriggerChance::Home_Main);
  Home().DragController().SetEnable(true);
  RefreshBottomBtns();
  luckyCountDown_->RefreshLuckyLetter();
  RefreshLevelInfo();
  RefreshEntries();
  completedEffect_->SetActive(false);
  views_->Get<Animator>()->Current("card_scale").Rewind();

  const Owner* active = WhileEnabled();
  // The coin bank is polled, so that a cycle due to reopen starts while its entry is hidden.
  Timer::Every(active, 1s, [this] { coinBankBtn_->RefreshView(); });
  EventCenter::AddListener(EventKeys::EventOnUserDataUpdateFb, active, [this] { RefreshLevelInfo(); });
  for (const EventKeys key :
       {EventKeys::EventOnActivityOpen, EventKeys::EventOnActivityClose, EventKeys::EventOnActivityRewarded})
    EventCenter::AddListener(key, active, [this] { RefreshActivityEntries(); });
  EventCenter::AddListener(CollectionActivityEvent::DetailConditionChange, active,
                           [this] { RefreshActivityEntries(); });
  for (const EventId key : {EventId(PayRewardEvent::OnQvFetched), {PayRewardEvent::Finish}, {IapEvent::InitFinished}})
    EventCenter::AddListener(key, active, [this] { payRewardBtn_->RefreshView(); });
  EventCenter::AddListener(HomePageMainEvent::HideBtnAnim, active, [this] { PlayClip(*buttons_, "js_show"); });
  EventCenter::AddListener(HomePageMainEvent::RewindBtnHideAnim, active,
                           [this] { buttons_->Get<Animator>()->Current("js_show").Rewind(); });
  // At the end of the frame, when the entries and the pop-up queue are listening too.
  if (initTweenFinished_) Timer::EndOfFrame(active, [this] { Home().PlayHomeEffects(); });
}

void HomePageMain::OnDisable() {
  enterToPlay_ = false;
  FinishShowTweenRightNow();
  OnEnterTweenEnd();
}

void HomePageMain::OnPageWillShow() {
  AHomePage::OnPageWillShow();
  footPrintBtn_->RegisterEvents();
  dailyGoalsBtn_->RegisterEvents();
  EventCenter::AddListener(EventKeys::EventRefreshHomeMainCard, this,
                           [this](const EventObj& event) { RefreshLevelInfo(!event.Param1.Or(true)); });
}

void HomePageMain::OnPageWillHide() {
  AHomePage::OnPageWillHide();
  EventCenter::RemoveListener(EventKeys::EventRefreshHomeMainCard, this);
  footPrintBtn_->RemoveEvents();
  dailyGoalsBtn_->RemoveEvents();
}

void HomePageMain::OnPageDoShowTween(bool, bool) {
  const bool backFromLevel = std::exchange(UIGlobalVariable::IsMainPlayBackToHomePage, false);
  OnPageStartShow(PageType());
  if (!initTweenFinished_) {
    PlayIntro();
  } else if (backFromLevel) {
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
  if (std::exchange(enterToPlay_, false)) GoToPlay();
}

void HomePageMain::FinishShowTweenRightNow() {
  if (std::exchange(initTweenFinished_, true)) return;
  Home().Get<Animator>()->Current("play_show").Complete();
  buttons_->Get<Animator>()->Current("play_show").Complete();
  views_->Get<Animator>()->Current("home_piaoluo").Complete();
}

void HomePageMain::ControlEffectFade(float distance) {
  const float alpha = Clamp01((kFadeTrigger - distance) / kFadeTrigger);
  effectLayer_->SetAlpha(alpha);
  Home().Shadow().SetAlpha(alpha);
}

void HomePageMain::RefreshBottomBtns() {
  DecorationManager& decoration = DecorationManager::Instance();
  decoration.homePageIsDecoration = DecorationManager::Switch();
  decoration.CheckInit();
  decorationBtns_->SetNewAreaBtnListener([this] {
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

void HomePageMain::RefreshLevelInfo(bool previousLevel) {
  const DPlayData& play = DPlayData::Instance();
  const int number = play.TopLevel() - (previousLevel ? 1 : 0);
  const int level = std::max(number, 1);
  const int placeLevel = std::min(level, ConfigChapterList::GetMaxLevelId());
  playBtn_->SetCaption(level > placeLevel ? kit::Key("home_more_levels_soon") : kit::Key("show_regular_level", number));
  LoadLevelBg(placeLevel);

  const DataLevelgroup* group = ConfigChapterList::GetLevelGroupItemByLevel(placeLevel);
  if (!group) return;
  card_->Show(*group);
  const int done = std::min(level - group->BaseLevel, group->LevelNum());
  groupProgress_->GetLabel().SetText(fmt::format("{0}/{1}", done, group->LevelNum()));
  groupProgress_->SetValue(static_cast<float>(done) / group->LevelNum());
}

void HomePageMain::LoadLevelBg(int level) {
  const std::string path = BackGroundManager::GetGameNormalBgPath(level);
  if (path == curBgPath_) return;
  // On a failure the old picture stays, and the next refresh tries again.
  if (const auto picture = WzResTool::LoadAssetSync<Sprite>(path)) {
    levelBg_->SetSprite(picture);
    curBgPath_ = path;
  }
}

void HomePageMain::DoCardCompletedTween() {
  SoundManager::PlaySound(SOUND_NAME::Stamp, false, kStampSoundDelayTime);
  SoundManager::PlaySound(SOUND_NAME::GameWin02, false, kFireWorkSoundDelay);
  Timer::After(WhileEnabled(), kDelayCompletedTime, [this] {
    completedEffect_->SetActive(true);
    PlayClip(*completedEffect_, "play_completed", [this] {
      auto* pop = UI().ShowPanel<FootPrintPop>();
      const auto handOver = [this, pop] { PlayClip(*views_, "card_scale", [pop] { pop->SetCard(nullptr); }); };
      Timer::When(
          pop->WhileOpen(), [pop] { return pop->AllReady(); }, handOver);
    });
    Analysis::Logger::Log("chapt_complete_show");
  });
}

// Starting a level

void HomePageMain::OnDailyBtnClick() {
  if (!GameConfigManager::Instance().Inited()) return;
  FinishShowTweenRightNow();
  auto& daily = DailyPuzzleManager::Instance();
  daily.SetDailyBtnClickToday(true);
  dailyScene_.Renew();
  BackGroundManager::Instance().GotoDailySceneComplete.Add(&dailyScene_, [this] {
    dailyScene_.Renew();
    UI().HidePanel<HomePage>();
  });
  // The button stays still only while what it opened is there: a day that cannot be played opens nothing.
  if (!daily.UnlockGuide1()) {
    daily.TryEnterLevel(DateTime::Now());
    dailyPuzzleBtn_->SetInteractable(!GameManager::Instance().GameStarted());
  } else {
    UI().ShowPanel<DailyCalendarPanel>(DailyCalendarOpen{false, DateTime::Now()});
    dailyPuzzleBtn_->SetInteractable(!DailyCalendarPanel::IsOpen);
    Analysis::Logger::Log("daily_puzzle_pro_icon", {}, /*toAppsFlyer=*/true, /*toFirebase=*/false);
  }
  if (dailyPuzzleBtn_->IsInteractable()) dailyScene_.Renew();
}

void HomePageMain::OnPlayBtnClick() {
  GameAdManager::Instance().ShowInterstitial(IntersAdSource::LevelBtn, [this](bool) { TryGoToPlay(); });
}

void HomePageMain::EnterGame(Seconds enterDelayTime) {
  SetTouch(true);
  Home().DragController().SetEnable(false);
  Timer::After(this, enterDelayTime, [this] {
    if (IsActiveInHierarchy()) TryGoToPlay();
    if (!IsEnteringLevel()) Home().DragController().SetEnable(true);
    Timer::After(this, 0.2s, [this] { SetTouch(false); });
  });
}

void HomePageMain::TryGoToPlay() {
  if (!GameConfigManager::Instance().Inited()) return;
  if (DPlayData::Instance().AllLevelGroupFinished()) {
    TipsManager::Instance().ShowTip(GameTipConstant::AllLevelComplete());
    return;
  }
  if (initTweenFinished_) {
    GoToPlay();
    SoundManager::PlayButtonClick();
  } else {
    enterToPlay_ = true;
    ShowButtons(false);
  }
}

void HomePageMain::GoToPlay() {
  if (std::exchange(enterTweening_, true)) return;
  decorationBtns_->SetInteractable(false);
  Home().DragController().SetEnable(false);
  Timer::After(this, kCloudDelayTime, [] { CloudTransitionPop::Play({.delayTime = kCloudKeepTime}); });
  Timer::After(this, kEnterDelayTime, StartLevel);
  ShowButtons(false);
  enterTween_ = PlayClip(Home(), "play_game", [this] { OnEnterTweenEnd(); });
  EventCenter::Send(EventKeys::EventOnToPlay);
}

// Also when the home screen goes before the clip has ended, which is the usual case.
void HomePageMain::OnEnterTweenEnd() {
  std::exchange(enterTween_, {}).Rewind();
  enterTweening_ = false;
  ShowButtons(true);
  Home().DragController().SetEnable(true);
}

void HomePageMain::ShowButtons(bool show) {
  for (Node* node : {buttons_, views_, &Home().BarContent(), &Home().TopContent()}) node->SetBlocksInput(show);
  Tween::KillAll(buttons_);
  if (show) {
    buttons_->SetAlpha(1);
  } else {
    kit::FadeOut(*buttons_);
  }
}
