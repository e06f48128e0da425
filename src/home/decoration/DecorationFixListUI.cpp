/*
 * Lists the current scene's items with their prices, lets the player pay for one, and on the next
 * opening replays what that payment changed. The ids stored as last fixed and last opened drive
 * the replay: OnOpen reads them, the rows choose their animations by them, and they are cleared
 * once the replay or the reward is done. If no items are left, the progress bar fills, the rewards
 * go into the bag and the gift box flies to its own screen. Input is blocked while crowns fly or
 * rows change, so each of those paths must reach its end callback. A small tip panel sends a
 * player without enough crowns to the puzzles.
 */
#include "home/decoration/DecorationFixListUI.h"

#include "config/topics/QvConfigManager.h"
#include "economy/bag/BagManager.h"
#include "economy/counters/ShopBtnBase.h"
#include "economy/rewards/GiftBox.h"
#include "economy/rewards/GiftBoxSpine.h"
#include "economy/rewards/OpenGiftBoxUI.h"
#include "economy/rewards/RewardArrivals.h"
#include "engine/Engine.h"
#include "engine/scene/Input.h"
#include "engine/scene/Templates.h"
#include "home/HomePage.h"
#include "home/decoration/DStoryLocal.h"
#include "home/decoration/DecorationManager.h"
#include "home/decoration/DecorationUI.h"
#include "home/main/HomePopQueue.h"
#include "home/top/UserHeader.h"
#include "puzzle/play/GameManager.h"
#include "puzzle/story/StoryPuzzleManager.h"
#include "resources/GameDynamicRes.h"
#include "resources/WzResTool.h"
#include "resources/sound/SoundManager.h"
#include "resources/tweengraph/TweenGraphView.h"
#include "services/analytics/Logger.h"
#include "ui/UGUIExtensions.h"
#include "ui/anim/MoveByPath.h"
#include "ui/guide/GuideParts.h"
#include "ui/kit/Kit.h"
#include "ui/panel/EffectPanel.h"

REGISTER_PANEL(DecorationFixListUI, PanelLayer::PopFunc, PanelEffect::TiledBlack);
REGISTER_PANEL(DecorationFixTipUI, PanelLayer::PopFunc, PanelEffect::TiledBlack);
PANEL_BACK_KEY(DecorationFixTipUI, Refused, refusal::kOwnButtons);
REGISTER_TEMPLATE(DecorationFlyCrownItem, GameDynamicRes::DecorationFlyCrownEffect);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 icon{70, 0};
  Vec2 text{136, 0};
  Vec2 tick{-90, 0};
  Vec2 btn{-135, 0};
  Vec2 box{-40, 6};
  // The box's flight to the middle of the screen swings out to the left first.
  Vec2 boxPathBend{-260, -260};
  Vec2 areaProgressBar{-60, 0};
  Vec2 guideText{0, 420};
  // Over the fix button of the row in the guide.
  Vec2 guideArrow{0, 96};
} kPlaces;

constexpr Seconds kCollapseDelay = 1.5s, kCollapseTime = 0.5s, kRowTime = 0.35s, kBoxFlyTime = 0.8s;
constexpr Seconds kEnterGameDelay = 0.15s;
constexpr float kListWidth = 620, kListHeight = 640;
// The name takes what the fix button leaves, which is wide enough for "Fix", its crown and its price on one line.
constexpr float kNameWidth = 210;
constexpr Vec2 kFixButtonSize{250, kit::kSmallButtonSize.y};
constexpr int kMaxFlyingCrowns = 10;
constexpr float kBoxSize = 110, kFlyCrownSize = 72;
constexpr std::string_view kCrownPicture = "Kit/crown";

DecorationManager& Manager() { return DecorationManager::Instance(); }

void LogEvent(std::string_view name, Analysis::Params params = {}) {
  Analysis::Logger::Log(name, std::move(params), false, false, true);
}

bool Contains(const std::vector<int>& ids, int id) { return std::ranges::find(ids, id) != ids.end(); }

// An item already at its mini game has been paid for, so its button carries a caption without a
// price.
std::string PriceText(const StoryItem& item) {
  if (item.State() == StoryState::MiniGame) return Tr("dev_50138");
  return fmt::format("{0} <sprite={1}> {2}", Tr("new_story_4"), kCrownPicture, Manager().GetItemCondition(item.Id()));
}

}  // namespace

// The flying crown

void DecorationFlyCrownItem::Build() {
  flyCrown_ = &kit::Icon(*this, "fly_crown", DecorationManager::SpendIconPath, kFlyCrownSize);
  graph_ = &AddComponent<TweenGraphView>("DecorationFlyCrown");
}

// Moves the picture, not the item itself, and expects world coordinates, as PlayCrownFly takes
// them from the header's icon.
void DecorationFlyCrownItem::SetFlyCrownPosition(Vec2 position) {
  if (flyCrown_) flyCrown_->SetWorldPosition(position);
}

// Rows

void DecorationItemFixVisual::Build() {
  SetSize({kListWidth, kHeight});
  bg_ = &kit::ListRow(*this, "bg", kHeight - 12);
  bg_->Stretch({0, 0, 6, 6});
  icon_ = &kit::Icon(*bg_, "icon", "", 104);
  icon_->SetAnchor(Align::Left).SetPosition(kPlaces.icon);
  text_ = &kit::Text(*bg_, "name", "", kit::Ink(32), kNameWidth);
  // With its pivot on the left, the name starts at 136 and may run to 136 + 210 = 346 of the row's
  // 620, whatever its length.
  text_->SetPivot(Align::Left).SetAnchor(Align::Left).SetPosition(kPlaces.text);
  tick_ = &kit::Icon(*bg_, "tick", "Kit/check", 70);
  tick_->SetColor(kit::Green.bottom).SetAnchor(Align::Right).SetPosition(kPlaces.tick);
  btn_ = &kit::Button(
      *bg_, "fix", kit::Green, "",
      [this] {
        if (ui_) ui_->OnFixItemBtn(item_, this);
      },
      kFixButtonSize);
  btn_->SetAnchor(Align::Right).SetPosition(kPlaces.btn);
  AddClip(*bg_, "goodness_row", [this](Tween clip) { clip.Append(kit::SlideIn(*bg_, {kListWidth, 0})); });
  AddClip(*bg_, "goodness_tick", [this](Tween clip) {
    clip.AppendCallback([this] { tick_->SetActive(true); })
        .Append(kit::PopIn(*tick_))
        .AppendInterval(0.3s)
        .Append(Tween::Fade(*bg_, 0.45f, kRowTime));
  });
  AddClip(*btn_, "goodness_anniu", [this](Tween clip) { clip.Append(Tween::Punch(*btn_, 0.12f, 0.25s)); });
}

void DecorationItemFixVisual::OnEnable() {
  EventCenter::AddListener(DecorationEvent::FirstFixGuide, WhileEnabled(), [this](const EventObj& event) {
    // The event reaches every enabled row, and only the one that holds the sent item answers. The
    // parameter must be stored as exactly a StoryItem pointer: If gives a pointer to that pointer,
    // hence the double step, and null for another type.
    if (auto* const* item = event.Param1.If<StoryItem*>(); item && *item == item_ && ui_) ui_->ShowFixGuide(this);
  });
}

// The stored ids decide how the row appears. A just opened item slides in, a just fixed one gets
// its tick and fades, and any other row runs the slide to its end at once, so that it stands in
// its final place. The lists must therefore still be stored when rows are set up.
void DecorationItemFixVisual::Setup(StoryItem* item, DecorationFixListUI* ui) {
  item_ = item;
  ui_ = ui;
  playHideAnim_ = Contains(DStoryLocal::LastFixedAnimIds(), item->Id());
  playShowAnim_ = Contains(DStoryLocal::LastOpenedAnimIds(), item->Id());
  SetName(fmt::format("item_{0}", item->Id()));
  icon_->SetPicture(DecorationManager::GetItemIcon(item->Id()));
  text_->SetText(Tr(item->config.decoration_item_key));
  tick_->SetActive(item->IsComplete());
  btn_->SetActive(!item->IsComplete());
  btn_->SetAvailable(true);
  btn_->SetCaption(PriceText(*item));
  bg_->SetAlpha(1);
  if (playShowAnim_) PlayFirstShowAnim({}, false);
  if (playHideAnim_) PlayFixedHideAnim({});
  if (!playShowAnim_ && !playHideAnim_) PlayFirstShowAnim({}, true);
}

void DecorationItemFixVisual::PlayArriveBtnAnim(Action then) { PlayClip(*btn_, "goodness_anniu", std::move(then)); }

void DecorationItemFixVisual::PlayFirstShowAnim(Action then, bool finishRightNow) {
  const Tween clip = PlayClip(*bg_, "goodness_row", std::move(then));
  if (finishRightNow) clip.Complete();
}

void DecorationItemFixVisual::PlayFixedHideAnim(Action then) { PlayClip(*bg_, "goodness_tick", std::move(then)); }

// The rows

void DecorationItemFixAdapter::InitAdapter(std::vector<StoryItem*> items, DecorationFixListUI* ui,
                                           Action onSetupDataFinish) {
  // A collapse still running would go on resizing a row that is about to be destroyed.
  addOrRemoveAnimation_.Kill();
  datas_ = std::move(items);
  ui_ = ui;
  onSetupDataFinish_ = std::move(onSetupDataFinish);
  content_.DestroyChildren();
  rows_.clear();
  for (StoryItem* item : datas_) {
    auto& row = content_.Add<DecorationItemFixVisual>("row");
    row.Setup(item, ui_);
    rows_.push_back(&row);
  }
  // Runs a copy, because the callback may lead back into this method and replace the member while
  // it is being called. By now all rows exist and can answer events.
  if (const Action done = onSetupDataFinish_) done();
}

// Without a row at `index`, onComplete is not called; PlayChangeAnimation checks for the row
// first, since its end callback unblocks input.
void DecorationItemFixAdapter::AnimationRemove(size_t index, Action onComplete) {
  DecorationItemFixVisual* row = GetItem(index);
  if (!row) return;
  if (addOrRemoveAnimation_.IsPlaying()) addOrRemoveAnimation_.Complete();
  addOrRemoveAnimation_ = Tween::Resize(*row, {kListWidth, 0}, kCollapseTime)
                              .SetEase(Ease::OutQuad)
                              .Join(Tween::Fade(*row, 0, kCollapseTime))
                              .OnComplete(std::move(onComplete));
}

// The list

void DecorationFixListUI::Build() {
  auto& body =
      kit::Dialog(*this, kit::Key("decoration_fix_title"), {.width = 680, .onClose = [this] { OnCloseBtn(); }});
  Node& progress = body.Add("progress").Sized(kListWidth, kBoxSize);
  progress_ = &progress;
  boxPathStart_ = &progress.Add("box_path_start").SetAnchor(Align::Right).SetPosition(kPlaces.box);
  boxPathBend_ = &progress.Add("box_path_bend").SetAnchor(Align::Right).SetPosition(kPlaces.boxPathBend);
  boxMoveByPath_ = &AddComponent<MoveByPath>();
  MoveByPathParam& path = boxMoveByPath_->param;
  // The last marker stands for the end, which the box screen puts in the middle.
  path.movePath = {Weak<Node>(boxPathStart_), Weak<Node>(boxPathBend_), Weak<Node>(boxPathBend_)};
  path.pathType = MoveByPathParam::Kind::CatmullRom;
  path.pathTime = kBoxFlyTime;
  path.pathCurve = Ease::InOutQuad;
  // The factor cancels kBoxSize: 110 * (kFullSize / 110 * 0.8) leaves the box at 0.8 of its full
  // size at the end of the flight.
  path.scale = MoveByPathParam::Change{1, GiftBox::kFullSize / kBoxSize * 0.8f, Ease::OutQuad};
  // Needs progress_ and boxMoveByPath_, so it comes after both are set.
  MakeBox();
  areaProgressBar_ = &progress.Add<kit::Bar>("area_progress", Vec2{kListWidth - 150, 52}, kit::Gold);
  areaProgressBar_->SetPosition(kPlaces.areaProgressBar);
  areaProgressText_ = &areaProgressBar_->GetLabel();
  auto& list = kit::ScrollList(body, "list", {kListWidth, kListHeight}, 0);
  list_ = &list;
  content_ = &list.Content();
  adapter_.emplace(*content_);
  flyLayer_ = &Add("fly_layer").Stretch();
  guideBg_ = &Add<kit::Tappable>("guide_bg", Vec2{}, [this] { HideFixGuide(); });
  guideBg_->Stretch();
  kit::Veil(*guideBg_);
  kit::Text(*guideBg_, "guide_text", kit::Key("decoration_fix_guide"), kit::Light(40), 600)
      .SetPosition(kPlaces.guideText);
  guideArrow_ = &AddGuideArrow(*guideBg_);
  guideArrow_->SetName("guide_arrow");
  guideArrow_->SetRotation(-90);
  guideBg_->SetActive(false);
}

void DecorationFixListUI::MakeBox() {
  // The box comes back from its visit to the box screen shrunk and faded: a new one stands in its place.
  if (boxSpine_) boxSpine_->Destroy();
  boxSpine_ = &progress_->Add<GiftBoxSpine>("box", kBoxSize);
  boxSpine_->SetAnchor(Align::Right).SetPosition(kPlaces.box);
  // The mover must follow the new box, as the old one is destroyed.
  boxMoveByPath_->pfItem = boxSpine_;
}

void DecorationFixListUI::OnEffectPanelShow(EffectPanel& effectPanel) {
  UIPanel::OnEffectPanelShow(effectPanel);
  // Kept for GrantRewards, which leaves the backdrop standing after this list has closed and has
  // it hidden later.
  effectPanel_ = &effectPanel;
}

// Chooses between three courses. With no fixed ids stored, the rows simply appear, and the
// first-fix guide may start. With fixed ids and items left, the change is replayed under blocked
// input. With fixed ids and no items left, the scene is complete and the reward sequence is
// started.
void DecorationFixListUI::OnOpen(const PanelData& data) {
  isOnCloseBtn_ = false;
  guideBg_->SetActive(false);
  // The arrow may still hang on a row of the last opening, and InitAdapter destroys the rows
  // further down.
  guideArrow_->SetParent(*guideBg_);
  isGuide_ = false;
  completionDue_ = false;
  // The box screen may have taken the box out of this panel or switched it off; either way it
  // cannot be used again.
  if (!boxSpine_ || !boxSpine_->IsWithin(*this) || !boxSpine_->IsActive()) MakeBox();
  const auto* args = data.If<DecorationFixListUIArgs>();
  const StoryScene* scene = Manager().CurrentScene();
  // A list handed in by the caller wins, even an empty one; the manager is asked only when none is
  // given.
  fixItems_ = args && args->fixItems ? *args->fixItems : Manager().GetCanShowItems(scene);
  showGuide_ = args && args->showGuide;
  userHeader_ = args ? args->userHeader : nullptr;

  const std::vector<int> fixed = DStoryLocal::LastFixedAnimIds();
  const std::vector<int> opened = DStoryLocal::LastOpenedAnimIds();
  if (fixed.empty()) {
    SetTouch(true);
    adapter_->InitAdapter(fixItems_, this, [this] {
      // Sent once the rows are built, because the row of the first item is the one that has to
      // hear it.
      if (showGuide_ && !fixItems_.empty()) EventCenter::Send(DecorationEvent::FirstFixGuide, fixItems_.front());
    });
  } else {
    SetTouch(false);
    const bool complete = fixItems_.empty();
    PlayChangeAnimation(Manager().GetItems(fixed), Manager().GetItems(opened), [this, complete] {
      // A complete scene stays blocked until its rewards are in the bag, and keeps its lists until then.
      if (complete) return;
      SetTouch(true);
      DStoryLocal::ClearLastFixedAnimIds();
      DStoryLocal::ClearLastOpenedAnimIds();
    });
    if (complete) {
      // Set before the timer, as SceneComplete and GrantRewards do nothing without it.
      completionDue_ = true;
      Timer::After(WhileOpen(), addProgressDelay, [this] { SceneComplete(); });
    }
  }

  const auto progress = Manager().GetFixProgress(scene);
  fixedValue_ = progress.fixedValue;
  totalValue_ = progress.totalValue;
  // A complete scene opens one step short, so that the bar has something left to fill. At 5 of 5
  // it shows 4/5 and stands at 0.8, and SceneComplete then takes it to 1. The lower bound keeps an
  // empty scene at 0.
  if (fixItems_.empty() && !fixed.empty()) fixedValue_ = std::max(0, fixedValue_ - 1);
  areaProgressBar_->SetValue(totalValue_ > 0 ? static_cast<float>(fixedValue_) / totalValue_ : 0);
  areaProgressText_->SetText(fmt::format("{0}/{1}", fixedValue_, totalValue_));
  RaiseUserHeader(true);
  EventCenter::AddListener(DecorationEvent::OnGoToPlayCloseUI, WhileOpen(), [this] { CloseUI(true); });
  // The key V skips the filling of the bar of a complete scene and opens its box at once.
  Input::OnText().Add(WhileOpen(), [this](std::string_view typed) {
    // Harmless for a scene that is not complete: GrantRewards returns at once when nothing is due.
    if (typed == "v" || typed == "V") GrantRewards();
  });
}

void DecorationFixListUI::OnClose(const PanelData&) {
  RaiseUserHeader(false);
  HideFixGuide();
  OnHidden(isOnCloseBtn_);
  // Listeners serve one opening only and have to be added again for the next. They are told
  // whether the close button was the cause.
  OnHidden.Clear();
}

// Builds the old state first: fixed items on top, then the remaining ones, with newly opened items
// held back. After 1.5 s the top row collapses for 0.5 s, and at 2 s the list is rebuilt from
// fixItems_. With items 1, 2 and 3, where 1 was fixed and 3 opened, it shows 1, 2 and then 2, 3.
// If nothing is left to show, `end` runs at once and the ticked rows stay.
void DecorationFixListUI::PlayChangeAnimation(const std::vector<StoryItem*>& fixed,
                                              const std::vector<StoryItem*>& opened, Action end) {
  std::vector<StoryItem*> shown = fixed;
  for (StoryItem* item : fixItems_) {
    if (std::ranges::find(fixed, item) == fixed.end() && std::ranges::find(opened, item) == opened.end())
      shown.push_back(item);
  }
  adapter_->InitAdapter(shown, this);
  if (fixItems_.empty()) {
    end();
    return;
  }
  Timer::After(WhileOpen(), kCollapseDelay, [this, end = std::move(end)] {
    if (!adapter_->GetItem(0)) return end();
    // `end` clears the stored ids, so it goes in as the callback of the rebuild: the opened rows
    // have read their ids by then and slide in. Clearing earlier would make them appear without
    // the slide.
    adapter_->AnimationRemove(0, [this, end] { adapter_->InitAdapter(fixItems_, this, end); });
  });
}

// The back key and clicks are switched together, so that the panel cannot be left by one while the
// other is blocked.
void DecorationFixListUI::SetTouch(bool open) {
  nativeBack_ = open;
  if (open) {
    ResumeUIClick();
  } else {
    DisableUIClick();
  }
}

// With hideEffect false the backdrop stays up for whatever follows the list.
void DecorationFixListUI::CloseUI(bool hideEffect) { UI().HidePanel(this, {}, std::nullopt, hideEffect); }

void DecorationFixListUI::OnCloseBtn() {
  isOnCloseBtn_ = true;
  LogEvent("decoration_condition_window",
           {{"window_action", "close_btn"}, {"scene_id", Manager().sceneId()}, {"item_id", -1}});
  CloseUI(true);
}

// The scene complete

void DecorationFixListUI::SceneComplete() {
  // The V key may have granted the rewards during the delay, and then there is nothing left to
  // fill.
  if (!completionDue_) return;
  Tween::Number(WhileOpen(), areaProgressBar_->Value(), 1, 0.5s, [this](float value) {
    areaProgressBar_->SetValue(value);
  }).OnComplete([this] { GrantRewards(); });
}

// Can be reached by the key and by the end of the filling, in either order; the first call takes
// completionDue_ and later ones return false. The bar is set to full here because the key may cut
// its animation short.
bool DecorationFixListUI::GrantRewards() {
  // Only a scene that this opening found complete, and only once: the stored lists that made it due go in the same
  // frame as the rewards.
  if (!std::exchange(completionDue_, false) || DStoryLocal::LastFixedAnimIds().empty()) return false;
  areaProgressBar_->SetValue(1);
  areaProgressText_->SetText(fmt::format("{0}/{1}", totalValue_, totalValue_));
  const int sceneId = Manager().sceneId();
  std::vector<Hint> rewards;
  std::string report;
  for (const RewardItem& reward : QvConfigManager::Instance().GetSceneRewards(sceneId)) {
    BagManager::Instance().AddItem(reward.Id, reward.Num, false, "decoration");
    rewards.push_back({reward.Id, reward.Num});
    // Each entry brings a leading comma, and the log call below drops the first: ids 1 and 2 with
    // 5 and 3 pieces give "1|5","2|3". An empty report is passed as it is, since substr(1) would
    // throw on it.
    report += fmt::format(",\"{0}|{1}\"", reward.Id, reward.Num);
  }
  // The rewards and the end of the replay are saved in the same frame, so they are granted once, whenever the game
  // stops.
  DStoryLocal::ClearLastFixedAnimIds();
  DStoryLocal::ClearLastOpenedAnimIds();
  LogEvent("decoration_scene_reward_show");
  LogEvent("decoration_scene_reward_rewarded", {{"reward_info", report.empty() ? report : report.substr(1)}});

  OpenGiftBoxUIArgs args;
  // The manager is the owner because this list closes at the end of the method, while the box
  // screen goes on.
  args.owner = &Manager();
  args.boxTransform = boxSpine_;
  for (const Weak<Node>& marker : boxMoveByPath_->param.movePath) {
    if (marker) marker->SetActive(true);
  }
  boxMoveByPath_->FixedPath();
  args.boxMoveByPath = boxMoveByPath_;
  args.rewards = std::move(rewards);
  if (Node* coin = ShopBtnBase::coinAnimTransform.Get()) args.coinPoint = coin->WorldPosition();
  if (Node* diamond = ShopBtnBase::diamondAnimTransform.Get()) args.diamondPoint = diamond->WorldPosition();
  if (Node* countDown = RewardLanding::animTransform.Get()) args.otherPoint = countDown->WorldPosition();
  args.onItemFlyArrvied = RewardArrivals();
  // The backdrop this list leaves behind darkens the box screen until the rewards leave, or until a box without
  // rewards closes at once.
  const auto hideBackdrop = [backdrop = effectPanel_](OpenGiftBoxUI&) {
    // Unless another panel has taken it over since.
    EffectPanel* effect = backdrop.Get();
    const UIPanel* owner = effect ? effect->Panel() : nullptr;
    // Runs on the reward button and again on closing; the second time the backdrop is no longer
    // open and nothing happens.
    if (effect && effect->IsOpen() && (!owner || !owner->IsOpen())) UI().HidePanel(effect);
  };
  args.onGetBtnClick = hideBackdrop;
  args.onClose = [hideBackdrop](OpenGiftBoxUI& ui) {
    hideBackdrop(ui);
    EventCenter::Send(DecorationEvent::OnGetRewardFinish);
  };
  // Completes the arguments with the box's part, so it has to come before they are passed to
  // ShowPanel.
  boxSpine_->BindTo(args, {.fly = boxFlySpineDelay,
                           .jump = boxJumpSpineDelay,
                           .open = boxOpenSpineDelay,
                           .openParticle = boxOpenParticleDelay});
  UI().ShowPanel<OpenGiftBoxUI>(args);
  CloseUI(false);
  return true;
}

// Fixing

void DecorationFixListUI::OnFixItemBtn(StoryItem* item, DecorationItemFixVisual* row) {
  // A successful payment keeps the list open and blocked until the crowns have landed, then
  // reports the item and closes. Otherwise the list closes at once, and either the item's mini
  // game or the crown tip follows where its conditions hold.
  if (!item || !row) return;
  // Under a story level that has just opened, the list would choose another item: the level's collectibles would be
  // counted for it.
  if (StoryPuzzleManager::IsStoryLevelInPlay()) return;
  HideFixGuide();
  LogEvent("decoration_condition_window",
           {{"window_action", "do_btn"}, {"scene_id", Manager().sceneId()}, {"item_id", item->Id()}});
  Manager().SelectItem(item);
  const auto result = Manager().TryFixItem(item);
  // Refreshes the crown display only when crowns were really spent.
  if (result.needCostCrown && !result.crownNotEnough) EventCenter::Send(EventKeys::EventRefreshCrown);
  if (result.fixed) {
    SetTouch(false);
    row->GetBtn().SetAvailable(false);
    const int cost = item->GetUnlockCondition();
    // One crown flies per crown paid, up to ten: a price of 4 sends 4, a price of 25 sends 10. At
    // least one is needed, because `end` runs on the last arrival and with none the list would
    // stay blocked.
    PlayCrownFly(row, std::max(1, std::min(cost, kMaxFlyingCrowns)), [this, item] {
      Timer::After(WhileOpen(), fixDelayTime, [this, item] {
        EventCenter::Send(DecorationEvent::OnItemSpendCrownAnimFinish, item);
        SetTouch(true);
        CloseUI(true);
      });
    });
  } else {
    auto* screen = UI().GetPanel<DecorationUI>();
    const bool screenOpen = screen && screen->IsOpen();
    if (item->State() == StoryState::MiniGame && QvConfigManager::Instance().GetTopicStoryMiniGame() && screenOpen) {
      // Takes the id by value, as the callback runs after the list has begun to close.
      screen->PlayHideUI([itemId = item->Id()] {
        if (StoryPuzzleManager::Instance().EnterStoryItemMiniGame(itemId))
          GameManager::Instance().OnGameStart(GamePlayType::Story);
      });
    } else if (result.crownNotEnough) {
      // Must be added before CloseUI below, so that the tip waits for the hide animation to
      // finish. The manager owns it, not this closing panel.
      HideAnimFinishedCallBack.Add(&Manager(), [] { UI().ShowPanel<DecorationFixTipUI>(DecorationFixTipUIType::Fix); });
    }
    CloseUI(false);
  }
  if (result.needCostCrown) {
    LogEvent("decoration_item_do", {{"crown_state", result.crownNotEnough ? 2 : 1}, {"item_id", item->Id()}});
  }
}

// `end` runs once, after the last crown has arrived and arriveAfterDelayTime has passed, or at
// once if there is no header to start from. Crown i waits crownInterval * i, so they leave one
// after another.
void DecorationFixListUI::PlayCrownFly(DecorationItemFixVisual* row, int count, Action end) {
  UserHeader* header = userHeader_.Get();
  if (!header) {
    end();
    return;
  }
  const Vec2 start = header->GetIcon().WorldPosition();
  const Weak<DecorationItemFixVisual> target(row);
  // Shared by all copies of `arrived`, so that the crowns count down one number whatever order
  // they finish in. Each crown must call `arrived` exactly once, on failure too.
  auto left = std::make_shared<int>(count);
  const auto arrived = [this, target, left, end] {
    SoundManager::PlaySound(SOUND_NAME::DecorationFly);
    if (target) target->PlayArriveBtnAnim();
    if (--*left == 0) Timer::After(WhileOpen(), arriveAfterDelayTime, end);
  };
  for (int i = 0; i < count; ++i) {
    const Seconds wait = crownInterval * i;
    WzResTool::InstantiateAsync(WhileOpen(), std::string(GameDynamicRes::DecorationFlyCrownEffect), *flyLayer_,
                                [this, start, target, wait, arrived](Node* instance) {
                                  auto* crown = instance ? instance->Get<DecorationFlyCrownItem>() : nullptr;
                                  // A crown that cannot be made counts as arrived, so that the panel is let go.
                                  if (!crown || !target) return arrived();
                                  // Hidden until its turn, since it is loaded at once but may have
                                  // to wait for its start.
                                  crown->SetActive(false);
                                  crown->SetFlyCrownPosition(start);
                                  crown->Graph().Init();
                                  crown->Graph().SetPropertyValue("_Target", &target->GetBtn());
                                  const Weak<DecorationFlyCrownItem> fly(crown);
                                  Timer::After(WhileOpen(), wait, [fly, arrived] {
                                    if (!fly) return arrived();
                                    fly->SetActive(true);
                                    const bool flying = fly->Graph().Play("fly", [fly, arrived] {
                                      WzResTool::Destroy(fly.Get());
                                      arrived();
                                    });
                                    // A flight that did not start brings no callback, so the crown
                                    // is removed and counted here.
                                    if (!flying) {
                                      WzResTool::Destroy(fly.Get());
                                      arrived();
                                    }
                                  });
                                });
  }
}

// The first-fix guide

void DecorationFixListUI::ShowFixGuide(DecorationItemFixVisual* row) {
  // The orders put the header (20) over the guided row (10), and that row over the veil (5), so
  // the row's button can still be tapped while the rest of the list lies beneath the veil.
  isGuide_ = true;
  guideVisual_ = row;
  guideOriginalParent_ = row->Bg().Parent();
  guideBg_->SetActive(true);
  // It rides on the row, which still moves with the panel's entrance, and points at its button.
  guideArrow_->SetParent(row->Bg()).SetAnchor(Align::Right).SetPosition(kPlaces.btn + kPlaces.guideArrow);
  row->Bg().SetSorting(NameOf(PanelLayer::PopFunc), 10);
  guideBg_->SetSorting(NameOf(PanelLayer::PopFunc), 5);
}

void DecorationFixListUI::HideFixGuide() {
  // Home before any row it rides on goes.
  guideArrow_->SetParent(*guideBg_);
  // Called on every close and every fix, with or without a guide; the exchange lets the log entry
  // be written once per guide shown.
  if (!std::exchange(isGuide_, false)) return;
  guideBg_->SetActive(false);
  LogEvent("decoration_guide_show", {{"guide_step", "doit_guide"}});
  if (DecorationItemFixVisual* row = guideVisual_.Get()) SortingLayerExtension::RemoveCanvasSortingLayer(row->Bg());
}

// Calls come in pairs, from OnOpen and OnClose. The background that ReplaceBg returns is kept and
// put back once, so the header looks as before when the list is gone.
void DecorationFixListUI::RaiseUserHeader(bool raise) {
  UserHeader* header = userHeader_.Get();
  if (!header) return;
  if (raise) {
    header->SetSorting(NameOf(PanelLayer::PopFunc), 20);
    cacheUserHeaderBg_ = header->ReplaceBg(kit::Raised(kit::Gold, ShapeStyle::kRound, 5));
  } else {
    SortingLayerExtension::RemoveCanvasSortingLayer(*header);
    if (cacheUserHeaderBg_) header->ReplaceBg(*std::exchange(cacheUserHeaderBg_, std::nullopt));
  }
}

// The crown tip

void DecorationFixTipUI::Build() {
  auto& body = kit::Dialog(*this, "", {.width = 620, .tone = kit::Gold});
  // The title lies beside the body, in its parent. It is built blank because OnOpen picks the text
  // by type.
  titleText_ = body.Parent()->Find<Label>("title");
  kit::Icon(body, "icon", DecorationManager::SpendIconPath, 170);
  kit::Paragraph(body, kit::Key("decoration_crown_tip"));
  kit::Button(
      body, "continue", kit::Green, kit::Key("decoration_go_play"), [this] { OnContinue(); }, kit::kLargeButtonSize);
}

void DecorationFixTipUI::OnOpen(const PanelData& data) {
  const auto* type = data.If<DecorationFixTipUIType>();
  // Opened without a type, the panel counts as a plain tip.
  type_ = type ? *type : DecorationFixTipUIType::Tip;
  if (titleText_) kit::SetCaption(*titleText_, kit::Key(type_ == DecorationFixTipUIType::Fix ? "crown_1" : "crown_2"));
}

// With the decoration screen open, the event makes the list close if it is still up, and the rest
// is left to the event's listeners. Otherwise the home page starts the game after 0.15 s, with the
// check for automatic pop-ups switched off first so that none is queued in between.
void DecorationFixTipUI::OnContinue() {
  Close();
  if (auto* screen = UI().GetPanel<DecorationUI>(); screen && screen->IsOpen()) {
    EventCenter::Send(DecorationEvent::OnGoToPlayCloseUI);
    return;
  }
  HomePopQueue::NeedCheckAutoPop = false;
  if (auto* home = UI().GetPanel<HomePage>(); home && home->IsOpen()) home->EnterGame(kEnterGameDelay);
}
