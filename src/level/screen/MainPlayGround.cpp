/*
 * Adds to the shared level screen what the classic mode needs: the bar with its title, the combo
 * badge, the guides, the pop-ups and the ways out. Once the game has started, the captions are
 * set; `TryGuideAndPop` waits for the entrance to settle, then clicks are resumed and
 * `PopOperationManager` works through the entries of `OnAddPopListener`. Activity features take
 * part through `LevelScreenHooks` and their `LevelPops`. Guides lock only the wheel, by
 * `SetForceNoTouchLetterContainer`, apart from the block on all clicks.
 */
#include "level/screen/MainPlayGround.h"

#include <algorithm>

#include "activities/core/ActivityFeature.h"
#include "activities/core/LevelScreenHooks.h"
#include "ads/GameAdManager.h"
#include "config/ItemId.h"
#include "config/tables/JourneyTables.h"
#include "config/topics/QvConfigManager.h"
#include "core/Logging.h"
#include "economy/bag/BagManager.h"
#include "economy/recommend/RecommendPackManager.h"
#include "economy/shop/IapPackPops.h"
#include "economy/shop/ShopDataManager.h"
#include "economy/subscription/SubscriptionPop.h"
#include "home/HomePage.h"
#include "level/LevelLook.h"
#include "level/complete/GameWinPanelV3.h"
#include "level/complete/LevelGroupPanel.h"
#include "level/grid/UIGridContainer.h"
#include "level/guide/MainPalyGroundGuide.h"
#include "level/hints/ButtonHint.h"
#include "level/hints/HintBtnManager.h"
#include "level/hints/HintGuide.h"
#include "level/hints/HintLayer.h"
#include "level/screen/ComboEffect.h"
#include "level/screen/MainPlayGroundMenu.h"
#include "level/wheel/SpeltDisplay.h"
#include "level/wheel/UISpeltContainerNormal.h"
#include "profile/language/MultiLanguageManager.h"
#include "profile/settings/GameSetting.h"
#include "profile/settings/RateUs.h"
#include "puzzle/play/GameManager.h"
#include "resources/sound/SoundManager.h"
#include "save/DGuide.h"
#include "save/DPlayData.h"
#include "save/DShop.h"
#include "save/DUser.h"
#include "services/analytics/Logger.h"
#include "services/analytics/events/GameDataStatistics.h"
#include "ui/UGUIExtensions.h"
#include "ui/UIGlobalVariable.h"
#include "ui/guide/TutorialManager.h"
#include "ui/kit/Kit.h"
#include "ui/loading/CloudTransitionPop.h"
#include "ui/popups/PopOperationManager.h"

REGISTER_PANEL(MainPlayGround, PanelLayer::Game);

namespace {

// A top level of 1 or 2 counts as novice, which keeps the hint guides away; they can start from 3.
constexpr int kFirstLevelPastNovice = 3;
constexpr float kTitleWidth = 196;
/// Where its parts stand, from their anchors; the bar's from the bar's middle.
constexpr struct {
  Vec2 combo{190, -4};
  Vec2 back{51, MainPlayGroundMenu::kLineY}, settings{-51, MainPlayGroundMenu::kLineY};
  Vec2 level{0, 14}, placeTag{0, -26}, book{22, 0};
  /// The place's name, moved aside for the book while its tag leads to the postcards.
  Vec2 place{0, -26}, placeBesideBook{13, -26};
} kPlaces;
/// The place's tag grows up to the room between the counters, and its name keeps this much for the book and an edge.
constexpr float kPlaceRoom = 226, kPlaceInset = 48;
constexpr Seconds kPopDelay = 0.8s, kPopDelayAfterGroupCard = 0.5s, kHintGuideDelay = 0.5s;

// The level must match exactly, so the prompt is no longer due once the player has moved past it.
bool IsRatingDue() {
  return DPlayData::Instance().TopLevel() == QvConfigManager::Instance().RateLevel() &&
         !DUser::Instance().ReteusIsShow();
}

void LogButton(std::string_view event) {
  Analysis::Logger::Log(event, {{"coins", BagManager::Instance().GetItemNum(ItemId::Coin)}, {"bt_source", "game"}});
}

/// The level's clock stands while the game is paused.
void OnUIPause(const EventObj& event) {
  // Null when the parameter is not a `bool`; such an event is ignored.
  const bool* paused = event.Param1.If<bool>();
  if (!paused) return;
  auto& statistics = Word::GameDataStatistics::Instance();
  const int level = DPlayData::Instance().TopLevel();
  const std::string& language = MultiLanguageManager::Instance().GetCurLanguageType();
  // A pause is booked as leaving the level and a resume as entering it, under the same level,
  // language and mode.
  if (*paused) {
    statistics.LeaveGame(level, language, GamePlayType::Normal);
  } else {
    statistics.EnterGame(level, language, GamePlayType::Normal);
  }
}

/// What the level's title opens, as the feature that gives it declares.
std::optional<std::type_index> TitlePanel() {
  // The first feature in the list that names a panel wins. Without one, `OnBtnCollect` does
  // nothing.
  for (const LevelScreenHooks* hooks : LevelScreenHooks::All())
    if (hooks->TitlePanel) return hooks->TitlePanel;
  return std::nullopt;
}

/// Opens the offer that is due, and says whether there was one.
bool TryShowShopSalePopUI() {
  switch (ShopDataManager::Instance().MainPlayUIShopSaleType()) {
    case SALE_TYPE::NONE:
      return false;
    case SALE_TYPE::LimitTimePack:
      ShopDataManager::Instance().ShowLimitTimePack();
      EventCenter::Send(EventKeys::EventTimeLimitProductChange);
      break;
    case SALE_TYPE::SUBSCRIPTION:
      UI().ShowPanel<IapSubscriptionPop>();
      break;
    case SALE_TYPE::RetainPack:
      RetainPackTool::Log("showing it over the level");
      // Recorded before the panel opens, so the pack counts as shown however the player closes it.
      DShop::Instance().SetIsRetainPackShowed(true);
      UI().ShowPanel<IapRetainPackUI>();
      break;
    case SALE_TYPE::RecommendPack:
      RecommendPackManager::Instance().ShowRecommendPackUI(true);
      break;
  }
  return true;
}

}  // namespace

// The base has to build first, since the menu and the spelt display used here come from it. The
// hooks run after the combo badge is added, so that features can find it, and before the guides,
// which are added on top.
void MainPlayGround::Build() {
  BasePlayGround::Build();
  BuildBar(MenuNode());
  comboEffect_ = &GetSpeltDisplay().Add<ComboEffect>("combo");
  comboEffect_->SetPosition(kPlaces.combo);
  LevelScreenHooks::CallEach(&LevelScreenHooks::Build, *this);
  hintGuide_ = &Add<HintGuide>("hint_guide", *this);
  hintGuide_->SetActive(false).SetSorting(NameOf(PanelLayer::Game), OrderInLayerConstent::Game_Guide);
  guide_ = &Add<MainPalyGroundGuide>("guide");
}

void MainPlayGround::BuildBar(Node& bar) {
  constexpr float kButtonSize = 70;
  kit::IconButton(
      bar, "back", "Kit/back", [this] { OnBtnLevel(); }, kButtonSize)
      .SetAnchor(Align::Left)
      .SetPosition(kPlaces.back);
  kit::IconButton(
      bar, "settings", "Kit/gear", [this] { OnBtnSetting(); }, kButtonSize)
      .SetAnchor(Align::Right)
      .SetPosition(kPlaces.settings);

  // Once there is a postcard, the title is the way to them: the place's name then stands on a tag with a book.
  auto& postcards = bar.Add<kit::Tappable>("postcards", Vec2{kTitleWidth, 84}, [this] { OnBtnCollect(); });
  toPostcard_ = &postcards;
  placeTag_ = &kit::Plate(postcards.Face(), "tag", kit::Flat(kit::kNight.WithAlpha(0.45f), ShapeStyle::kRound),
                          {kTitleWidth, 34});
  placeTag_->SetPosition(kPlaces.placeTag);
  kit::Icon(*placeTag_, "icon", "Kit/book", 22).SetAnchor(Align::Left).SetPosition(kPlaces.book);
  // The level and the place are children of the bar and not of the postcard button, so they stay
  // visible while that button is switched off. Being added later, they also stand above its tag.
  textLevel_ = &kit::Text(bar, "level", "", kit::Light(36), kTitleWidth);
  textLevel_->SetPosition(kPlaces.level);
  textTitle_ = &kit::Text(bar, "place", "", kit::Light(22), kTitleWidth - kPlaceInset);
}

LetterContainerBase& MainPlayGround::AddWheel(Node& parent) {
  return parent.Add<UISpeltContainerNormal>("wheel", *this);
}

UIGridContainerBase& MainPlayGround::AddGrid(Node& parent, Node& topNode, Node& bottomNode) {
  return parent.Add<UIGridContainerNormal>("grid", topNode, bottomNode);
}

void MainPlayGround::OnEnable() {
  UI().HidePanel<HomePage>();
  const auto& play = DPlayData::Instance();
  // Fixed for the whole visit by the top level at entry; winning this level does not change it
  // until the screen is enabled again.
  isNoviceGuiding_ = play.TopLevel() < kFirstLevelPastNovice;
  BasePlayGround::OnEnable();
  // Without a completed level group there are no postcards: the button and its tag are hidden, and
  // the place's name moves back to the middle.
  toPostcard_->SetActive(play.CompletedLevelGroupCount() != 0);
  textTitle_->SetPosition(toPostcard_->IsActive() ? kPlaces.placeBesideBook : kPlaces.place);
  LevelScreenHooks::CallEach(&LevelScreenHooks::Show, *this);
  EventCenter::AddListener(EventKeys::EventGameSettingGoHome, WhileEnabled(), [this] { OnGameSettingGoHome(); });
  EventCenter::AddListener(EventKeys::EventAssetsHintNumChange, WhileEnabled(), [this] { CheckHintButtonGuideShow(); });
  EventCenter::AddListener(ApplicationEvent::OnPause, WhileEnabled(), OnUIPause);
}

void MainPlayGround::OnDisable() {
  BasePlayGround::OnDisable();
  // `GuideHint` returns early while the guide is active, so one left on would keep the guide from
  // starting in the next visit.
  hintGuide_->SetActive(false);
  LevelScreenHooks::CallEach(&LevelScreenHooks::Hide, *this);
  PopOperationManager::Instance().ResetCurNodeData(PopNodeType::ClassicPlay);
}

void MainPlayGround::OnAnimUIViewShowEnd() {
  BasePlayGround::OnAnimUIViewShowEnd();
  SoundManager::PlayBgMusic();
}

void MainPlayGround::ShowAnimEnd() { MenuNode().TryShowWatchBtn(); }

// `InitFlow` comes after the base has handed over the level, because it reads the current level
// from `GameManager`.
void MainPlayGround::StartGame() {
  BasePlayGround::StartGame();
  RecommendPackManager::Instance().TryClearUsedItem();
  InitFlow();
}

void MainPlayGround::InitFlow() {
  kit::SetCaption(*textLevel_, kit::Key("show_regular_level", GameManager::Instance().CurLevel()));
  const DataLevelgroup* group = LevelLook::CurrentGroup();
  // Without a group the caption is empty, and the tag falls back to its least width.
  kit::SetCaption(*textTitle_, group ? kit::Key(group->title) : kit::Caption());
  FitPlaceTag();
}

// The tag is as wide as the name plus 48, kept between 196 and 226. A name of 100 gives 148 and so
// 196; one of 170 gives 218; one of 250 would need 298, gets 226 and leaves 178 for the text. The
// tag and the tappable area take the same width but keep their heights.
void MainPlayGround::FitPlaceTag() {
  // Long names, such as some in Russian, would otherwise shrink to a size that cannot be read.
  const float width = std::clamp(textTitle_->PreferredSize().x + kPlaceInset, kTitleWidth, kPlaceRoom);
  textTitle_->Sized(width - kPlaceInset, 0);
  placeTag_->Sized(width, placeTag_->Size().y);
  toPostcard_->Sized(width, toPostcard_->Size().y);
}

// Flying inspiration lands on the level's title; the other types are left to the base.
Node& MainPlayGround::GetTransByIconType(IconItem::IconType type) const {
  if (type == IconItem::IconType::Inspiration) return *textLevel_;
  return BasePlayGround::GetTransByIconType(type);
}

// ---- Pop-ups

void MainPlayGround::TryGuideAndPop() {
  // What the features bring onto the wheel or the grid may hold the pop-ups back a little longer.
  Seconds delay = kPopDelay;
  // The longest wait wins; the waits are not added up. If two features ask for 0.3 s and 1.5 s,
  // the delay is 1.5 s.
  for (const LevelScreenHooks* hooks : LevelScreenHooks::All())
    if (hooks->Ready) delay = std::max(delay, hooks->Ready(*this));
  // Added on top of that maximum, so the 1.5 s become 2 s while the group's card is the last panel
  // of its layer.
  if (UI().IsLayerLastPanel<LevelGroupPanel>()) delay += kPopDelayAfterGroupCard;
  Timer::After(WhileEnabled(), delay, [this] { TryPop(); });
}

void MainPlayGround::TryPop() {
  // A level that was already solved when it was entered is on its way to the win.
  if (GameManager::Instance().CheckLevelComplete()) return;
  // Ends the block that has stood since `OnEnable`, before any pop-up is considered.
  ResumeUIClick();
  PopOperationManager::Instance().OnEnterPopNode(PopNodeType::ClassicPlay, [this] { OnAddPopListener(); });
}

// Pairs each pop-up's id with a condition and an action. Conditions are asked later, not at
// registration, so they have to read the current state each time.
void MainPlayGround::OnAddPopListener() {
  PopOperationManager::Instance().AddListener(
      PopIdDef::Guide5Spelt, WhileEnabled(), TutorialManager::CanShowGuide, [this] {
        ResumeUIClick();
        TutorialManager::Instance().BeginGuide(LetterContainer(), GetSpeltDisplay());
      });
  // The condition has a side effect: when no guide is due, it refreshes the hint buttons. When one
  // is due, the buttons are left as they are for the guide.
  const auto canGuideHint = [this] {
    if (!IsHintGuideDue()) UpdateHintBtnShow();
    return IsHintGuideDue();
  };
  PopOperationManager::Instance().AddListener(PopIdDef::GuideHintUnlock, this, canGuideHint,
                                              [this] { CheckHintButtonGuideShow(); });
  // No action is given, because the condition itself opens the offer and answers true if it did.
  // Calling `TryShowShopSalePopUI` merely to ask would therefore open a panel.
  PopOperationManager::Instance().AddListener(PopIdDef::IAPPop, this, TryShowShopSalePopUI);
  // The action asks again, as the state may have changed since the condition was met.
  PopOperationManager::Instance().AddListener(PopIdDef::EvaluationPop, this, IsRatingDue, [] {
    if (IsRatingDue()) UI().ShowPanel<RateUs>();
  });
  // The activity features' own, each with its row.
  for (const ActivityFeature* feature : ActivityFeature::All()) {
    // The lambdas keep a reference to each `pop`, so a feature's `LevelPops` must stay in place
    // and unchanged while the listeners exist.
    for (const ActivityPop& pop : feature->LevelPops) {
      PopOperationManager::Instance().AddListener(
          pop.Id, WhileEnabled(), [this, &pop] { return pop.CanShow(*this); }, [this, &pop] { pop.Show(*this); });
    }
  }
}

// Falls back on the empty place of the same hint while there is no button; index 3 belongs to
// `HINT_4`.
Vec2 MainPlayGround::PlanePosition() const {
  ButtonHint* plane = GetHintLayer().GetButtonHint(HINT_BTN_TYPE::HINT_4);
  return plane ? plane->WorldPosition() : Places().hints[3]->WorldPosition();
}

bool MainPlayGround::IsHintGuideDue() const {
  // A level that is won has already made the next one the top level.
  return !isNoviceGuiding_ && !GameManager::Instance().CheckLevelComplete() &&
         HintBtnManager::Instance().CheckHintBtnGuideShow() != HINT_BTN_TYPE::NONE;
}

// Runs as a pop-up's action and also whenever the number of hints changes, so a guide can start in
// the middle of a level. If none is due, the buttons are refreshed instead.
void MainPlayGround::CheckHintButtonGuideShow() {
  if (IsHintGuideDue()) return GuideHint(HintBtnManager::Instance().CheckHintBtnGuideShow());
  UpdateHintBtnShow();
}

void MainPlayGround::GuideHint(HINT_BTN_TYPE type) {
  // Several triggers can ask for the guide; while it is active, further requests are dropped.
  if (hintGuide_->IsActive()) return;
  hintGuide_->SetActive(true);
  // Locked at once and not only when the guide appears, so the player cannot start a word during
  // the 0.5 s of waiting.
  SetForceNoTouchLetterContainer(true);
  Timer::After(WhileEnabled(), kHintGuideDelay, [this, type] {
    hintGuide_->UpdateUI(type, *GetHintLayer().GetButtonHint(type));
    hintGuide_->ShowAnim();
  });
}

bool MainPlayGround::CanShowShowBoxRewardGuide() { return MainPalyGroundGuide::CanShowBoxRewardGuide(); }

// The wheel is locked before the guide shows, and the last callback unlocks it. The callback
// before that one records the guide as seen.
void MainPlayGround::TryShowBoxRewardGuide(std::vector<Node*> images) {
  SetForceNoTouchLetterContainer(true);
  guide_->ShowGuide(
      std::move(images), "ad_hint_text", MainPalyGroundGuide::GuideTrans::RewardBox, {},
      [] { DGuide::Instance().SetBoxRewardGuide(true); }, [this] { SetForceNoTouchLetterContainer(false); });
}

// ---- The ways out

void MainPlayGround::ShowGameWin() {
  // The flag passed to the callback is ignored, so the win goes on in the same way whatever the ad
  // reports.
  GameAdManager::Instance().ShowInterstitial(IntersAdSource::MainGameWin, [this](bool) {
    DisableUIClick();
    // The win panel opens only when the grid reports that its last cell has gone.
    HideAnim([] { UI().ShowPanel<GameWinPanelV3>(); });
  });
}

// Each path returns false; what counts is the side effect. On the first level, or with a panel
// counted on this layer, nothing happens. After that an open hint guide takes precedence: one
// press closes it, and the next can open the settings.
bool MainPlayGround::AcceptNativeBackTrigger() {
  if (DPlayData::Instance().TopLevel() == 1 || UI().GetPanelCountBaseOnLayer(Setting().Layer) > 0) return false;
  // A won level is about to close, and would leave its settings standing over the next screen.
  if (GameManager::Instance().CheckLevelComplete()) return false;
  if (hintGuide_->IsActive()) {
    hintGuide_->CloseGuide();
    return false;
  }
  // While the screen is still entering, the press has no effect.
  if (BIsShown()) UI().ShowPanel<GameSetting>();
  return false;
}

void MainPlayGround::OnBtnSetting() {
  UI().ShowPanel<GameSetting>();
  LogButton("bt_settings");
}

// The screen starts to clear at once, but `Close` waits until the cloud reports `OnShowComplete`,
// so that the change of panels happens behind it. Blocking clicks first keeps a second press from
// starting another transition.
void MainPlayGround::OnBtnLevel() {
  DisableUIClick();
  UIGlobalVariable::OnMainPlayBack();
  CloudTransitionPop::Play({.nextPanel = typeid(HomePage), .delayTime = 1.2s, .OnShowComplete = [this] { Close(); }});
  GridContainer().CloseReardAdFx();
  HideAnim();
  Analysis::Logger::Log("backhome_wordspell");
  LogLeave();
}

void MainPlayGround::OnBtnCollect() {
  const auto panel = TitlePanel();
  // The level is cleared and the leave logged only if a panel really opened; otherwise the player
  // stays in the level undisturbed.
  if (!panel || !UI().ShowPanel(*panel)) return;
  HideAnim();
  LogLeave();
  LogButton("bt_footprints");
}

// The leave is logged before `ShowHome`, while the level is still open.
void MainPlayGround::OnGameSettingGoHome() {
  Logging::Debug("LeaveGame OnGameSettingGoHome");
  LogLeave();
  ShowHome();
}

// The hiding gets a head start of 0.1 s, then the home page opens before this screen closes, so
// there is no moment without a panel. The timer belongs to the visit and lapses with it.
void MainPlayGround::ShowHome() {
  HideAnim();
  Timer::After(WhileEnabled(), 0.1s, [this] {
    UI().ShowPanel<HomePage>();
    Close();
  });
}
