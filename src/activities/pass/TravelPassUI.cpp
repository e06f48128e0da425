#include "activities/pass/TravelPassUI.h"

#include "activities/core/ActivityData.h"
#include "activities/core/Conditions.h"
#include "activities/pass/DTravelPass.h"
#include "activities/pass/TravelPassTypeActivity.h"
#include "config/tables/ItemTables.h"
#include "core/EventCenter.h"
#include "core/Tools.h"
#include "economy/bag/RewardUtil.h"
#include "economy/rewards/RewardReceivePanel.h"
#include "economy/shop/IAPManager.h"
#include "economy/shop/IapEvent.h"
#include "economy/shop/MShopItem.h"
#include "platform/Text.h"
#include "resources/sound/SoundManager.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Entry.h"
#include "ui/kit/Kit.h"
#include "ui/popups/PopOperationManager.h"
#include "ui/tips/TipsManager.h"

REGISTER_PANEL(TravelPassUI, PanelLayer::PopFunc, PanelEffect::TiledBlack);
REGISTER_PANEL(TravelPassBuyUI, PanelLayer::Pop, PanelEffect::TiledBlack);
REGISTER_PANEL(TravelPassExplainUI, PanelLayer::Pop, PanelEffect::TiledBlack);

namespace {

constexpr float kRowWidth = 600, kRowHeight = 150, kFinalRowHeight = 220, kCellSize = 120;
constexpr Seconds kSlideTime = 0.5s, kStepTime = 1s;
constexpr int kGiftItemType = 6;

/// The pass's analytics go to the pipeline and Flurry only.
void LogPass(std::string_view name, Analysis::Params params = {}) {
  Analysis::Logger::Log(name, std::move(params), false, false, true);
}

Analysis::Params WithKeys(Analysis::Params params) {
  if (TravelPassManager::Instance().activityManager())
    params["pass_keys"] = TravelPassManager::Instance().GetScore();
  else
    params["pass_keys"] = nullptr;
  return params;
}

int PassPoints(const ActivityDetail& detail) {
  const auto* condition = detail.GetCondition<TravelPassScoreCondition>();
  return condition ? condition->score : 0;
}

std::string LeftTime(const ActivityData* activity) {
  if (!activity) return {};
  return Tools::UniversalSecondsToTimeStr(std::max<int64_t>(activity->DurCloseTime() - Tools::GetCurrentTimeUnix(), 0));
}

std::string ItemImage(int id) {
  const auto* item = DataItem::Get(id);
  return item ? item->item_image_big : std::string();
}

}  // namespace

// A reward

TravelPassVisual::TravelPassVisual(bool isFree, bool isFinal) : free_(isFree), final_(isFinal) {
  const float size = isFinal ? kCellSize * 1.5f : kCellSize;
  glow_ = &kit::Icon(*this, "claim", "Kit/glow", size * 1.6f);
  glow_->SetColor(kit::Gold.top);
  auto& button = Add<kit::Tappable>("button", Vec2{size, size}, [this] { OnBtn(); });
  button.SetSound("");
  plate_ =
      &kit::Plate(button, "bg", isFree ? kit::Raised(kit::Slate, 24, 6) : kit::Raised(kit::Gold, 24, 6), {size, size});
  icon_ = &kit::Icon(button, "icon", "", size * 0.62f);
  icon_->At(0, 8);
  count_ = &kit::Text(button, "count", "", kit::Light(28), size - 10);
  count_->At(Align::Bottom, 0, 18);
  lock_ = &kit::Icon(button, "lock", "Kit/lock", 48);
  lock_->At(Align::TopRight, -6, -6);
  check_ = &kit::Icon(button, "rewarded", "Kit/check", 56);
  check_->SetColor(kit::Green.bottom).At(Align::TopRight, -6, -6);
  SetSizeDelta({size, size});
}

void TravelPassVisual::Setup(TravelPassUI& ui, ActivityDetail& detail, int stageId) {
  ui_ = &ui;
  detail_ = &detail;
  stageId_ = stageId;
  const auto& rewards = detail.GetRewardInfo().AllRewards();
  if (!rewards.empty()) {
    const auto* item = DataItem::Get(rewards[0].Id);
    const bool gift = item && item->type == kGiftItemType;
    icon_->SetPicture(ItemImage(rewards[0].Id));
    count_->SetText(gift ? std::string() : fmt::format("x{0}", rewards[0].Num));
  }
  RefreshState();
}

void TravelPassVisual::RefreshState() {
  if (!detail_) return;
  const bool bought = TravelPassManager::Instance().IsPurchase();
  const RewardStatus status = detail_->Status;
  // A stage reached since the screen last showed stays dressed as locked until the reveal gets to it.
  const int showed = DTravelPass::Instance().LastGetLockShowedStageIdx();
  const bool revealed = showed < 1 || stageId_ < showed || (final_ && DTravelPass::Instance().LastStageAnimShowed());
  glow_->SetActive(status == RewardStatus::Claim && revealed);
  check_->SetActive(status == RewardStatus::Rewarded);
  lock_->SetActive(status != RewardStatus::Rewarded && !(status == RewardStatus::Claim && revealed) && !free_ &&
                   !bought);
  icon_->SetColor(status == RewardStatus::Rewarded ? kWhite.WithAlpha(0.5f) : kWhite);
}

void TravelPassVisual::OnBtn() {
  if (!detail_) return;
  if (final_) LogPass("pass_final_chest_click");
  switch (detail_->Status) {
    case RewardStatus::Rewarded:
      ShowTextTip(final_ ? "pass_final_lock_claimed" : "pass_claimed");
      break;
    case RewardStatus::Claim:
      GetReward();
      break;
    case RewardStatus::Lock: {
      Tween::Punch(*this, 0.12f, 0.3s);
      auto& pass = TravelPassManager::Instance();
      const bool reached = pass.GetScore() >= PassPoints(*detail_);
      if (final_) {
        ShowTextTip(pass.IsPurchase() ? "pass_final_lock_stage"
                    : reached         ? "pass_final_lock_pass"
                                      : "pass_final_lock_both");
      } else if (free_) {
        ShowTextTip("pass_free_unlocked");
      } else {
        TryShowBuyUI();
      }
      break;
    }
  }
}

void TravelPassVisual::TryShowBuyUI() {
  auto& pass = TravelPassManager::Instance();
  if (!pass.IsShopAndIapOk()) {
    TravelPassTool::Log("the store is not ready");
    return;
  }
  if (pass.GetScore() < PassPoints(*detail_)) {
    ShowTextTip(pass.IsPurchase() ? "pass_free_unlocked" : "pass_buy_needed");
    return;
  }
  LogPass("pass_buy_open", WithKeys({{"pass_source", "reward"}}));
  UI().ShowPanel<TravelPassBuyUI>();
}

void TravelPassVisual::GetReward() {
  ActivityDetail* detail = detail_;
  auto granted = detail->GetReward(true);
  if (!granted) return;
  // A gift opens at once: the player sees what was in it.
  const std::string source = final_ ? detail->GetRewardSource() : std::string("travel_pass");
  std::vector<Hint> shown = RewardUtil::GetRewardsIfIncludeGiftsOpenRightNow(*granted, true, true, {}, source);
  if (final_) LogPass("pass_final_chest_open");
  LogPass("pass_reward_claim", {{"pass_type", free_ ? "free" : "pass"}, {"pass_stage", stageId_}});
  SoundManager::PlaySound("ind_check_01");
  kit::Sparkle(*this, WorldPosition(), 12, 180);
  UI().ShowPanel<RewardReceivePanel>(shown);
  RefreshState();
  EventCenter::Send(TravelPassEvent::Received);
}

// TODO(pass): the bubble tips anchored at the cell (a gift's contents among them), the claim-order guide on the first
// claimable cell ("explain_guide", "pass_claim_by_order"), and the flying chest of the final reward
void TravelPassVisual::ShowTextTip(std::string_view key) { TipsManager::ShowTipByTransId(key); }

// A row

TravelPassStageVisual::TravelPassStageVisual() {
  SetSizeDelta({kRowWidth, kRowHeight});
  road_ = &kit::Plate(*this, "road", kit::Flat(kit::kFadedInk.WithAlpha(0.35f), 8), {16, kRowHeight});
  progressBar_ = &kit::Plate(*road_, "fill", kit::Flat(kit::Gold.bottom, 8), {16, kRowHeight});
  progressBar_->SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1});
  titleObj_ = &Add("title");
  kit::Text(*titleObj_, "free", kit::Key("pass_free"), kit::Headline(34, kit::Slate), 200).At(-170, 0);
  kit::Text(*titleObj_, "paid", kit::Key("pass_premium"), kit::Headline(34), 200).At(170, 0);
  rewardObj_ = &Add("rewards");
  free_ = &rewardObj_->Add<TravelPassVisual>("free", true, false);
  free_->At(-170, 0);
  pay_ = &rewardObj_->Add<TravelPassVisual>("pay", false, false);
  pay_->At(170, 0);
  auto& stone = kit::Plate(*rewardObj_, "stage", kit::Raised(kit::Blue, ShapeStyle::kRound, 4), {64, 64});
  reachStageText_ = &kit::Text(stone, "number", "", kit::Light(32), 56);
  reachStateObj_ = &kit::Icon(*this, "reach", "Kit/star", 56);
  reachStateObj_->At(0, 58);
  finalRewardObj_ = &Add("final");
  final_ = &finalRewardObj_->Add<TravelPassVisual>("chest", false, true);
}

void TravelPassStageVisual::Setup(ATravelPassStage& data, TravelPassUI& ui) {
  data_ = &data;
  ui_ = &ui;
  data.ui = this;
  InitView();
}

void TravelPassStageVisual::InitView() {
  if (!data_ || !ui_) return;
  road_->SetActive(true);
  titleObj_->SetActive(false);
  rewardObj_->SetActive(false);
  finalRewardObj_->SetActive(false);
  reachStateObj_->SetActive(false);
  const float height =
      data_->visualType == TravelPassStageVisualType::Stage && dynamic_cast<FinalTravelPassStage*>(data_)
          ? kFinalRowHeight
          : kRowHeight;
  SetSizeDelta({kRowWidth, height});
  road_->SetSizeDelta({16, height});
  const auto fill = [this, height](float part) { progressBar_->SetSizeDelta({0, height * part}); };
  if (data_->visualType == TravelPassStageVisualType::Head) {
    titleObj_->SetActive(true);
    fill(1);
    return;
  }
  if (data_->visualType == TravelPassStageVisualType::Tail) return fill(0);
  if (auto* common = dynamic_cast<CommonTravelPassStage*>(data_)) {
    rewardObj_->SetActive(true);
    if (common->free) free_->Setup(*ui_, *common->free, data_->idx);
    if (common->pay) pay_->Setup(*ui_, *common->pay, data_->idx);
    reachStageText_->SetText(std::to_string(data_->idx + 1));
    bool isLast = false;
    const int i = ui_->GetNextLockStageInfo(isLast).first;
    const int b = isLast ? i + 1 : i;
    fill(data_->idx < b - 1 ? 1.0f : data_->idx == b - 1 ? 0.5f : 0.0f);
    if (!ui_->unlockStageSliding()) SetStageLockView(data_->idx == b - 1);
  } else if (auto* final = dynamic_cast<FinalTravelPassStage*>(data_)) {
    road_->SetActive(false);
    finalRewardObj_->SetActive(true);
    if (final->detail) final_->Setup(*ui_, *final->detail, data_->idx);
  }
}

void TravelPassStageVisual::SetStageLockView(bool show) {
  reachStateObj_->SetAlpha(show ? 1 : 0);
  reachStateObj_->SetActive(show);
}

// The main screen

void TravelPassUI::Build() {
  auto& body = kit::Dialog(*this, kit::Key("pass_title"), {.width = 680, .onClose = [this] {
                                                             SoundManager::PlayButtonClick();
                                                             Close();
                                                           }});
  Node& top = kit::Row(body, 20);
  timeText_ = &kit::TimeTag(top, "time");
  kit::IconButton(
      top, "explain", "Kit/info", [this] { OnExplainBtn(); }, 64);
  Node& buy = body.Add("buy").Sized(kit::kButtonSize.x, kit::kButtonSize.y);
  buyBtn_ = &kit::Button(buy, "buy_btn", kit::Green, kit::Key("pass_button_activate"), [this] { OnBuyBtn(); });
  buyBtn_->SetSound("");
  buyTip_ = &kit::Plate(buy, "buy_tip", kit::Raised(kit::Coral, ShapeStyle::kRound, 4), {110, 52});
  buyTip_->At(Align::TopRight, 40, -4);
  buyTipText_ = &kit::Text(*buyTip_, "text", "", kit::Light(28), 100);
  buyFinishBtn_ = &kit::Plate(buy, "bought", kit::Raised(kit::Gold, ShapeStyle::kRound, 6), kit::kButtonSize);
  kit::Text(*buyFinishBtn_, "text", kit::Key("pass_bought"), kit::Brown(36), kit::kButtonSize.x - 40);
  Node& progress = kit::Row(body, 16);
  auto& stone = kit::Plate(progress, "stage", kit::Raised(kit::Blue, ShapeStyle::kRound, 4), {72, 72});
  reachStageText_ = &kit::Text(stone, "number", "", kit::Light(34), 60);
  progressBar_ = &progress.Add<kit::Bar>("bar", Vec2{420, 44}, kit::Gold);
  progressText_ = &progressBar_->GetLabel();
  kit::Icon(progress, "key", "UIImage/dynamic/display_nopack/itm_19", 64);
  list_ = &kit::ScrollList(body, "ladder", {kRowWidth + 20, 700}, 0);
}

void TravelPassUI::OnOpen(const PanelData&) {
  EventCenter::AddListener(TravelPassEvent::ProductSucceed, WhileOpen(), [this] { OnProductSucceed(); });
  EventCenter::AddListener(TravelPassEvent::ActivityClose, WhileOpen(), [this] { Close(); });
  EventCenter::AddListener(TravelPassEvent::OnBuyRewardUIClose, WhileOpen(), [this] { OnBuyRewardUIClose(); });
  EventCenter::AddListener(TravelPassEvent::Received, WhileOpen(), [this] { RefreshRows(); });
  EventCenter::AddListener(EventKeys::EventTravelPassScoreChange, WhileOpen(), [this] { RefreshRows(); });
  Timer::Every(WhileOpen(), kStepTime, [this] { RefreshTimeText(); });
  isGetNextLockStageInfo_ = false;
  Init();
}

void TravelPassUI::OnActivityRefresh(ActivityData& activityData) { activityData_ = &activityData; }

void TravelPassUI::OnClose(const PanelData& data) {
  auto& saved = DTravelPass::Instance();
  // A reveal cut short counts as seen.
  if (saved.LastGetLockStageIdx() != saved.LastGetLockShowedStageIdx())
    saved.SetLastGetLockShowedStageIdx(saved.LastGetLockStageIdx());
  osaScrollInited_ = false;
  for (auto& stage : TravelPassManager::Instance().RewardStages()) stage->ui = nullptr;
  if (const auto* flags = data.If<std::vector<bool>>(); flags && !flags->empty() && flags->front()) return;
  PopOperationManager::Instance().TryShow(true);
}

void TravelPassUI::Init() {
  activityData_ = TravelPassManager::Instance().GetCurrentActivity();
  unlockStageSliding_ = false;
  isGetNextLockStageInfo_ = false;
  InitView();
}

void TravelPassUI::InitView() {
  RefreshBuyBtn();
  RefreshTimeText();
  progressBar_->SetValue(0);
  const auto& stages = TravelPassManager::Instance().RewardStages();
  head_.visualType = TravelPassStageVisualType::Head;
  std::vector<ATravelPassStage*> shown{&head_};
  for (const auto& stage : stages) shown.push_back(stage.get());
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // Named as numbered on screen: the head row, then "stage_1" for the first stage.
    if (i == rows_.size())
      rows_.push_back(&list_->Content().Add<TravelPassStageVisual>(i == 0 ? "head" : fmt::format("stage_{0}", i)));
    rows_[i]->SetActive(true);
    rows_[i]->Setup(*shown[i], *this);
  }
  for (std::size_t i = shown.size(); i < rows_.size(); ++i) rows_[i]->SetActive(false);
  SetState(State::Idle);
  PlayOpenUnlockAnim();
}

void TravelPassUI::RefreshRows() {
  isGetNextLockStageInfo_ = false;
  for (auto* row : rows_)
    if (row->IsActive()) row->InitView();
  RefreshProgressView();
}

void TravelPassUI::RefreshBuyBtn() {
  auto& pass = TravelPassManager::Instance();
  buyBtn_->SetCaption(kit::Key(pass.IsShopAndIapOk() ? "pass_button_activate" : "pass_initialize_fail"));
  buyTipText_->SetText(fmt::format("+{0}", TravelPassManager::QvScorePurchase()));
  const bool bought = pass.IsPurchase();
  buyBtn_->SetActive(!bought);
  buyFinishBtn_->SetActive(bought);
  const auto* manager = pass.activityManager();
  buyTip_->SetActive(!bought && manager && !manager->ClickedActive());
}

void TravelPassUI::RefreshTimeText() {
  if (!activityData_ || activityData_->IsOver()) return;
  timeText_->SetText(LeftTime(activityData_));
}

void TravelPassUI::RefreshProgressView() {
  auto& pass = TravelPassManager::Instance();
  progressBar_->SetValue(pass.GetProgress());
  progressText_->SetText(fmt::format("{0}/{1}", pass.currStageProgress, pass.currStageTotalProgress));
  reachStageText_->SetText(std::to_string(pass.nextReachStageIdx + 1));
}

void TravelPassUI::SetState(State state) {
  TravelPassTool::Log(fmt::format("state {0}", static_cast<int>(state)));
  state_ = state;
  nativeBack_ = state == State::Idle;
  SetBlocksInput(state == State::Idle);
}

std::pair<int, ATravelPassStage*> TravelPassUI::GetNextLockStageInfo(bool& isLast) {
  if (!isGetNextLockStageInfo_) {
    nextLockStageInfo_ = TravelPassManager::Instance().GetNextLockStageInfo(nextLockStageIsLast_);
    isGetNextLockStageInfo_ = true;
  }
  isLast = nextLockStageIsLast_;
  return nextLockStageInfo_;
}

void TravelPassUI::PlayOpenUnlockAnim() {
  auto& pass = TravelPassManager::Instance();
  auto& saved = DTravelPass::Instance();
  bool isLast = false;
  const int next = pass.GetNextLockStageInfo(isLast).first;
  const int last = saved.LastGetLockStageIdx();
  const auto diff = pass.GetDiffIntervalStages(last, next);
  if (!diff.empty()) saved.SetLastGetLockStageIdx(next);
  if (isLast && !saved.LastStageAnimShowed()) saved.SetLastStageAnimShowed(true);
  // TODO(pass): the bar's fill through each newly reached stage, the marker's move and the buy-unlock sweep
  RefreshProgressView();
  if (!diff.empty()) saved.SetLastGetLockShowedStageIdx(next);
  if (isWaitRefreshGetNextLockStageInfo_) {
    isGetNextLockStageInfo_ = false;
    isWaitRefreshGetNextLockStageInfo_ = false;
  }
  for (auto* row : rows_)
    if (row->IsActive()) row->InitView();
  // The list shows the next stage to reach near its top, under the one just reached.
  const int target = std::max(next + 1 - 2, 0);
  float distance = 0;
  for (int i = 0; i < target && i < static_cast<int>(rows_.size()); ++i) distance += rows_[i]->SizeDelta().y;
  const float clamped = std::min(distance, list_->MaxDistance());
  if (osaScrollInited_)
    list_->ScrollTo(clamped, kSlideTime);
  else
    list_->SetDistance(clamped);
  osaScrollInited_ = true;
  SetState(State::Idle);
}

void TravelPassUI::OnProductSucceed() {
  isWaitRefreshGetNextLockStageInfo_ = true;
  RefreshBuyBtn();
  OnBuyRewardUIClose();
}

void TravelPassUI::OnBuyRewardUIClose() {
  SetState(State::BuyUnlockAnim);
  isGetNextLockStageInfo_ = false;
  PlayOpenUnlockAnim();
  RefreshRows();
}

void TravelPassUI::OnBuyBtn() {
  SoundManager::PlayButtonClick();
  buyTip_->SetActive(false);
  auto& pass = TravelPassManager::Instance();
  if (auto* manager = pass.activityManager()) manager->SetClickedActive(true);
  if (pass.IsPurchase()) return;
  LogPass("pass_buy_open", WithKeys({{"pass_source", "active"}}));
  UI().ShowPanel<TravelPassBuyUI>();
}

void TravelPassUI::OnExplainBtn() {
  SoundManager::PlayButtonClick();
  UI().ShowPanel<TravelPassExplainUI>();
}

// The buy screen

void TravelPassBuyUI::Build() {
  auto& body = kit::Dialog(*this, kit::Key("pass_buy_title"), {.width = 640, .onClose = [this] {
                                                                 SoundManager::PlayButtonClick();
                                                                 Close();
                                                               }});
  timeText_ = &kit::TimeTag(body, "time");
  kit::Paragraph(body, kit::Key("pass_buy_text"), 30);
  items_ = &kit::Row(body, 20);
  buyBtn_ = &kit::Button(body, "buy", kit::Green, "", [this] { OnBuyBtn(); });
  buyBtn_->SetSound("");
  price_ = &buyBtn_->GetLabel();
}

void TravelPassBuyUI::OnOpen(const PanelData&) {
  if (!TravelPassManager::Instance().ShopItem()) return Close();
  EventCenter::AddListener(TravelPassEvent::ProductSucceed, WhileOpen(), [this] { BuySuccess(); });
  EventCenter::AddListener(TravelPassEvent::ActivityClose, WhileOpen(), [this] { Close(); });
  Timer::Every(WhileOpen(), kStepTime, [this] { RefreshTimeText(); });
  InitView();
}

void TravelPassBuyUI::InitView() {
  auto& pass = TravelPassManager::Instance();
  const MShopItem* item = pass.ShopItem();
  items_->DestroyChildren();
  for (const auto& [id, num] : item->Contents()) {
    items_->Add<kit::RewardCell>("item", 100.0f)
        .Set(ItemImage(id), fmt::format("x{0}", Text::ParseInt(num).value_or(0)));
  }
  auto& keys = items_->Add<kit::RewardCell>("keys", 100.0f);
  keys.Set("UIImage/dynamic/display_nopack/itm_19", fmt::format("x{0}", TravelPassManager::QvScorePurchase()));
  keys.GetIcon().SetRotation(-15);
  buyBtn_->SetCaption(pass.IsShopAndIapOk() ? kit::Caption(item->LocalizedPriceString())
                                            : kit::Key("pass_initialize_fail"));
  RefreshTimeText();
}

void TravelPassBuyUI::RefreshTimeText() {
  timeText_->SetText(LeftTime(TravelPassManager::Instance().GetCurrentActivity()));
}

void TravelPassBuyUI::OnBuyBtn() {
  SoundManager::PlayButtonClick();
  auto& pass = TravelPassManager::Instance();
  if (!pass.IsShopAndIapOk()) return;
  const MShopItem* item = pass.ShopItem();
  if (!item) return;
  TravelPassTool::Log(fmt::format("buy {0}", item->GetConfShopItem().product_id));
  IAPManager::Instance().Purchase(item->ProductID());
}

void TravelPassBuyUI::BuySuccess() {
  TravelPassTool::Log("bought");
  // The shop shows what the purchase put into the bag.
  Close();
}

// The explain screen

void TravelPassExplainUI::Build() {
  auto& body = kit::Dialog(*this, kit::Key("pass_explain_title"), {.width = 620, .onClose = [this] { Close(); }});
  kit::Paragraph(body, kit::Key("pass_explain_text"), 30);
}
