/*
 * Shows the run's stages as a scrolling list, and the rules of the activity on a second screen.
 * RefreshStages hands the manager's stages to the adapter, which binds them to rows and scrolls to
 * the one that matters now; each row draws itself from its stage's status. The stages belong to
 * the manager and die when it rebuilds them, so the list is filled again on OnInit. Both screens
 * close when the activity can no longer be played, and each can open the other once its own hide
 * animation has finished.
 */
#include "activities/collectletter/CollectLetterUI.h"

#include "activities/collectletter/CollectLetterBtn.h"
#include "activities/collectletter/CollectLetterEvent.h"
#include "activities/collectletter/CollectLetterManager.h"
#include "activities/core/ActivityData.h"
#include "activities/core/Conditions.h"
#include "core/EventCenter.h"
#include "engine/widgets/RecyclingList.h"
#include "resources/sound/SoundManager.h"
#include "resources/sound/SoundNames.h"
#include "resources/tweengraph/TweenGraphView.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"
#include "ui/panel/HomeRoute.h"
#include "ui/panel/UIManager.h"

REGISTER_PANEL(CollectLetterUI, PanelLayer::PopFunc, PanelEffect::TiledBlack);
PANEL_BACK_KEY(CollectLetterUI, Refused, refusal::kOwnButtons);
PANEL_BACK_KEY(CollectLetterExplainUI, Refused, refusal::kOwnButtons);
REGISTER_PANEL(CollectLetterExplainUI, PanelLayer::Pop, PanelEffect::TiledBlack);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 card{46, 0};
  Vec2 itemVisual{-120, 0};
  Vec2 need{50, 0};
  Vec2 star{-46, 2};
  Vec2 needText{24, 0};
  // The lock and the check mark share one spot, as RefreshState shows at most one of them.
  Vec2 lockObj{-40, 0};
  Vec2 rewardedObj{-40, 0};
} kPlaces;

constexpr Vec2 kListSize{CollectLetterStageVisual::kWidth + 20, 640};
/// The list's fade at each end, inside which its rows start.
constexpr float kListEdge = 14;
// The card's left edge lies at 46 - 200 = -154 and the stone's right edge at -216 + 36 = -180,
// which leaves 26 units between them. Moving the road or widening the card eats into that gap.
constexpr float kRoadX = -216, kRoadWidth = 14;
constexpr Seconds kScrollTime = 0.35s;

void LogPageShow(std::string_view type) {
  Analysis::Logger::Log("fiesta_page_show", {{"fiesta_ui_type", type}}, false, false, true);
}

/// Both screens close when the activity stops being usable.
template <class Screen>
void ListenForTheEnd(Screen& screen) {
  // Owned by WhileOpen() rather than by the screen, because OnOpen adds these listeners again at
  // every opening. The close of a collect-letters run closes the screen at once, while new remote
  // values or a new language only make it ask Switch again.
  EventCenter::AddListener(EventKeys::EventOnActivityClose, screen.WhileOpen(), [&screen](const EventObj& event) {
    if (CollectLetterManager::IsCollectLetterActivityEvent(event)) screen.CloseUI();
  });
  for (const CollectLetterEvent key : {CollectLetterEvent::OnQvFetched, CollectLetterEvent::OnLanguageChange}) {
    EventCenter::AddListener(key, screen.WhileOpen(), [&screen] { screen.OnCheckSwitch(); });
  }
}

}  // namespace

// A row

CollectLetterStageVisual::CollectLetterStageVisual() {
  SetSizeDelta({kWidth, kHeight});
  auto& bgBtn = Add<kit::Tappable>("bg", Vec2{kWidth, kHeight}, [this] { OnBgBtn(); });
  bgBtn.SetSound("");
  // Each half is kHeight / 2 tall and centred a quarter of the height from the middle, so the two
  // meet behind the stone and reach the row's edges. In a row 120 tall, the upper one would span 0
  // to 60 and the lower one -60 to 0.
  const auto half = [this](std::string name, bool up, Color color) -> Node& {
    Node& part = kit::Plate(*this, std::move(name), kit::Flat(color, 0), {kRoadWidth, kHeight / 2});
    return part.At(kRoadX, up ? kHeight / 4 : -kHeight / 4);
  };
  progressUpObj_ = &half("progress_up", true, kit::kFadedInk.WithAlpha(0.35f));
  barUpObj_ = &half("bar_up", true, kit::Gold.bottom);
  progressDownObj_ = &half("progress_down", false, kit::kFadedInk.WithAlpha(0.35f));
  barDownObj_ = &half("bar_down", false, kit::Gold.bottom);
  lightEffect_ = &kit::Icon(*this, "light", "Kit/glow", 150);
  lightEffect_->SetColor(kit::Gold.top).At(kRoadX, 0);
  Node& stone = kit::Plate(*this, "stone", kit::Raised(kit::Gold, ShapeStyle::kRound, 5), {72, 72}).At(kRoadX, 0);
  idText_ = &kit::Text(stone, "number", "", kit::Light(34), 60);
  // The gray plate has the stone's full size and hides the gold number, so it carries a number of
  // its own.
  idGrayObj_ = &kit::Plate(stone, "gray", kit::Raised(kit::Slate, ShapeStyle::kRound, 5), {72, 72});
  idTextGray_ = &kit::Text(*idGrayObj_, "number", "", kit::Light(34), 60);

  Node& card = Add("card").SetSizeDelta({400, 108}).SetPosition(kPlaces.card);
  itemBgObj_ = &kit::Plate(card, "item_bg", kit::Paper(28), {400, 108});
  giftBgObj_ = &kit::Plate(card, "gift_bg", kit::Raised(kit::Gold, 28, 6), {400, 108});
  itemVisual_ = &card.Add<CollectLetterItemVisual>("reward");
  itemVisual_->SetPosition(kPlaces.itemVisual);
  Node& need = card.Add("need").SetPosition(kPlaces.need);
  kit::Icon(need, "star", "Kit/star", 48).SetPosition(kPlaces.star);
  needText_ = &kit::Text(need, "text", "", kit::Headline(40, kit::Purple), 110);
  needText_->SetPosition(kPlaces.needText);
  lockObj_ = &kit::Icon(card, "lock", "Kit/lock", 56);
  lockObj_->SetAnchor(Align::Right).SetPosition(kPlaces.lockObj);
  rewardedObj_ = &kit::Icon(card, "rewarded", "Kit/check", 60);
  rewardedObj_->SetColor(kit::Green.bottom).SetAnchor(Align::Right).SetPosition(kPlaces.rewardedObj);
  tweenGraphView_ = &AddComponent<TweenGraphView>("CollectLetterStage");
  EventCenter::AddListener(CollectLetterEvent::OnColseUI, this, [this] { itemVisual_->PlayBoxHideAnim(); });
}

void CollectLetterStageVisual::Setup(CollectLetterItem& stage) {
  data_ = &stage;
  hint_ = stage.hint();
  idText_->SetText(std::to_string(stage.idx));
  idTextGray_->SetText(std::to_string(stage.idx));
  needText_->SetText(std::to_string(stage.Need()));
  itemVisual_->Setup(&stage);
  // Rows are reused for other stages. This undoes the hiding that a rewarded stage left behind,
  // and it must come before RefreshState, which may hide the reward again.
  itemVisual_->SetShow(true);
  giftBgObj_->SetActive(itemVisual_->IsGift());
  itemBgObj_->SetActive(!itemVisual_->IsGift());
  RefreshState();
}

// Starts from a neutral look and then switches on what the status needs, so nothing of the stage
// shown before remains. Setup must have set data_ by then.
void CollectLetterStageVisual::RefreshState() {
  progressUpObj_->SetActive(true);
  progressDownObj_->SetActive(true);
  barUpObj_->SetActive(false);
  barDownObj_->SetActive(false);
  idGrayObj_->SetActive(false);
  lockObj_->SetActive(false);
  rewardedObj_->SetActive(false);
  itemVisual_->SetActive(true);
  itemVisual_->SetBgParticleActive(false);
  lightEffect_->SetActive(false);
  switch (data_->detail->Status) {
    case RewardStatus::Rewarded:
      barUpObj_->SetActive(true);
      rewardedObj_->SetActive(true);
      itemVisual_->SetShow(false);
      break;
    case RewardStatus::Claim:
      barUpObj_->SetActive(true);
      itemVisual_->SetBgParticleActive(true);
      break;
    case RewardStatus::Lock: {
      // Among the locked stages only the current one is lit and keeps its gold stone; the later
      // ones turn gray and show the lock.
      const bool current = CollectLetterManager::Instance().curItem() == data_;
      idGrayObj_->SetActive(!current);
      lockObj_->SetActive(!current);
      lightEffect_->SetActive(current);
      itemVisual_->SetBgParticleActive(current);
      break;
    }
  }
  if (!data_->next) progressUpObj_->SetActive(false);
  // The lower half leads to the stage before, so that stage's status decides its colour. With
  // stage 2 claimable and stages 3 and 4 locked, row 3 has a gold lower half and row 4 does not.
  if (data_->last) {
    barDownObj_->SetActive(data_->last->detail->Status != RewardStatus::Lock);
  } else {
    progressDownObj_->SetActive(false);
  }
}

void CollectLetterStageVisual::OnBgBtn() {
  itemVisual_->OnBtn();
  // The lock icon is off for the current stage, so tapping that row plays no lock animation,
  // though its status is Lock too.
  if (lockObj_->IsActive()) CollectLetterBtn::PlayFlow(*tweenGraphView_, "lock");
}

// The list

CollectLetterListAdapter::CollectLetterListAdapter(Vec2 size) {
  SetSizeDelta(size);
  list_ = &Add<RecyclingList>("stages");
  list_->SetSize(size).SetClip(true, {0, kListEdge});
}

// The list stays invisible until SetupData has set its rows. The adapter keeps bare pointers to
// the manager's stages, so it must be given new ones after each Init.
void CollectLetterListAdapter::RefreshView(std::vector<CollectLetterItem*> stages, CollectLetterUI& ui,
                                           Action callback) {
  SetAlpha(0);
  data_ = std::move(stages);
  ui_ = &ui;
  onSetupDataFinish_ = std::move(callback);
  SetupData();
}

void CollectLetterListAdapter::SetupData() {
  list_->SetDistance(0);
  // A row's node is built by create and filled by show, which may bring it another index later.
  // The holder component is how show finds the stage visual on a node.
  list_->SetRows({.count = static_cast<int>(data_.size()),
                  .length = [](int) { return CollectLetterStageVisual::kHeight; },
                  .create = [this](int index, Node& parent) { return CreateViewsHolder(index, parent); },
                  .show =
                      [this](int index, Node& row) {
                        auto* holder = row.Get<CollectLetterItemViewsHolder>();
                        if (!holder) return;
                        holder->itemIndex = index;
                        UpdateViewsHolder(*holder);
                      },
                  .head = kListEdge,
                  .tail = kListEdge});
  SetAlpha(1);
  ScrollTo(data_);
  if (onSetupDataFinish_) onSetupDataFinish_();
}

Node* CollectLetterListAdapter::CreateViewsHolder(int, Node& parent) {
  auto& visual = parent.Add<CollectLetterStageVisual>("stage");
  visual.AddComponent<CollectLetterItemViewsHolder>().visual = &visual;
  return &visual;
}

void CollectLetterListAdapter::UpdateViewsHolder(CollectLetterItemViewsHolder& holder) {
  if (holder.itemIndex < 0 || holder.itemIndex >= static_cast<int>(data_.size())) return;
  CollectLetterItem& stage = *data_[holder.itemIndex];
  // Named as numbered on screen, whichever node shows the stage.
  holder.visual->SetName(fmt::format("stage_{0}", stage.idx));
  holder.visual->Setup(stage);
}

void CollectLetterListAdapter::ScrollTo(const std::vector<CollectLetterItem*>& stages) {
  const int count = static_cast<int>(stages.size());
  if (count == 0) return;
  int k = -1;
  // The last stage stands first in the list, so the search runs from the end, where stage 1 is,
  // and stops at the lowest stage not yet rewarded.
  for (int i = count - 1; i >= 0; --i) {
    if (stages[i] && stages[i]->detail->Status != RewardStatus::Rewarded) {
      k = i;
      break;
    }
  }
  // The first stage still to claim ends at the bottom edge; with every stage claimed the list stays at its top.
  if (k < 0) return list_->SetDistance(0);
  // With a view of 640, a row that ends at 900 needs a distance of 900 + 14 - 640 = 274. One that
  // ends at 500 would give -126, which becomes 0.
  const float view = list_->SizeDelta().y;
  const float distance = std::max(list_->RowEnd(k) + kListEdge - view, 0.0f);
  // Once the rows are laid out, so that the list is long enough to get there.
  Timer::When(
      this, [this, distance] { return list_->MaxDistance() + 0.5f >= distance; },
      [this, distance] { list_->ScrollTo(distance, kScrollTime); });
}

// The main screen

void CollectLetterUI::Build() {
  auto& body = kit::Dialog(*this, kit::Key("fiesta_title"), {.width = 660, .onClose = [this] { OnCloseBtn(); }});
  Node& top = kit::Row(body, 16);
  collectLetterBtn_ = &top.Add<CollectLetterBtn>("header");
  kit::IconButton(
      top, "explain", "Kit/info", [this] { OnExplainBtn(); }, 72)
      .SetSound("");
  adapter_ = &body.Add<CollectLetterListAdapter>("list", kListSize);
}

void CollectLetterUI::OnOpen(const PanelData&) {
  // Comes before the check below, so an activity that is already over closes the screen before the
  // header or the rows touch its data.
  ListenForTheEnd(*this);
  if (!CollectLetterManager::Instance().Switch()) return CloseUI();
  // The stages are built anew then; the rows must not keep the old ones.
  EventCenter::AddListener(CollectLetterEvent::OnInit, WhileOpen(), [this] { RefreshStages(); });
  collectLetterBtn_->Init();
  RefreshStages();
  LogPageShow("fiesta_reward_info_show");
}

void CollectLetterUI::RefreshStages() {
  auto& letters = CollectLetterManager::Instance();
  std::vector<CollectLetterItem*> stages;
  // Inserting at the front turns the map's order round: stages 1, 2, 3 become 3, 2, 1, so the run
  // climbs from the bottom. GetItem is needed because itemDic() gives only const stages.
  for (auto& [idx, stage] : letters.itemDic()) stages.insert(stages.begin(), letters.GetItem(idx));
  adapter_->RefreshView(std::move(stages), *this);
}

void CollectLetterUI::CloseUI() {
  // Sent before Close, so that the rows can start hiding their gift boxes while the screen is
  // still up.
  EventCenter::Send(CollectLetterEvent::OnColseUI);
  Close();
}

void CollectLetterUI::OnCheckSwitch() {
  if (!CollectLetterManager::Instance().Switch()) CloseUI();
}

void CollectLetterUI::OnExplainBtn() {
  SoundManager::PlayButtonClick();
  // The callback is added before CloseUI starts the hiding, and the explanation opens when that
  // ends. It gets this screen as its source, cast to UIPanel* because its OnOpen looks for exactly
  // that type.
  HideAnimFinishedCallBack.Add(this, [this] { UI().ShowPanel<CollectLetterExplainUI>(static_cast<UIPanel*>(this)); });
  CloseUI();
}

void CollectLetterUI::OnCloseBtn() {
  SoundManager::PlaySound(SOUND_NAME::ButtonClose);
  CloseUI();
}

// The explanation

void CollectLetterExplainUI::Build() {
  auto& body = kit::Dialog(*this, kit::Key("fiesta_title"), {.onClose = [this] { OnCloseBtn(); }});
  collectLetterBtn_ = &body.Add<CollectLetterBtn>("header");
  explainText_ = &kit::Paragraph(body, "");
  kit::Button(body, "continue", kit::Green, kit::Key("fiesta_play"), [this] { OnLevelBtn(); }).SetSound("");
}

void CollectLetterExplainUI::OnOpen(const PanelData& data) {
  ListenForTheEnd(*this);
  // Cleared at each opening, so that a source from an earlier one cannot send the player back to
  // the list.
  source_ = nullptr;
  if (!CollectLetterManager::Instance().Switch()) return CloseUI();
  if (const auto* source = data.If<UIPanel*>()) source_ = *source;
  collectLetterBtn_->Init();
  if (const CollectLetterItem* current = CollectLetterManager::Instance().curItem())
    kit::SetCaption(*explainText_, kit::Key("fiesta_intro_text", std::to_string(current->Need())));
  LogPageShow("fiesta_intro_show");
}

void CollectLetterExplainUI::CloseUI() { Close(); }

void CollectLetterExplainUI::OnCheckSwitch() {
  if (!CollectLetterManager::Instance().Switch()) CloseUI();
}

void CollectLetterExplainUI::OnCloseBtn() {
  SoundManager::PlaySound(SOUND_NAME::ButtonClose);
  // A null source fails the cast as well, so the list comes back only if the player came from it.
  if (dynamic_cast<CollectLetterUI*>(source_))
    HideAnimFinishedCallBack.Add(this, [] { UI().ShowPanel<CollectLetterUI>(); });
  CloseUI();
}

void CollectLetterExplainUI::OnLevelBtn() {
  SoundManager::PlayButtonClick();
  CloseUI();
  // The list is not shown again on this way out. A level starts only while the home page is open;
  // otherwise the button just closes the screen.
  if (const UIPanel* home = HomeRoute::Get(); home && home->IsOpen()) HomeRoute::EnterGame(0.3s);
}
