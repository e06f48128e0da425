#include "activities/collection/CollectionPop.h"

#include "activities/collection/CollectionActivityManager.h"
#include "activities/core/Conditions.h"
#include "activities/core/NewActivityManager.h"
#include "core/EventCenter.h"
#include "core/Tools.h"
#include "economy/bag/ItemId.h"
#include "economy/rewards/RewardReceivePanel.h"
#include "engine/Timer.h"
#include "resources/sound/SoundManager.h"
#include "ui/kit/Entry.h"
#include "ui/kit/Kit.h"
#include "ui/popups/PopOperationManager.h"

REGISTER_PANEL(CollectionPop, PanelLayer::PopFunc, PanelEffect::TiledBlack);

namespace {

constexpr int kColumns = 4;
constexpr float kCardWidth = 150, kCardHeight = 230, kIconSize = 104;

CollectionActivityManager* Album() {
  return NewActivityManager::Instance().GetActivityManagerByType<CollectionActivityManager>(
      NewActivityType::TYPE_COLLECTION);
}

}  // namespace

void CollectionPop::Build() {
  auto& body = kit::Dialog(*this, "", {.width = 690, .tone = kit::Purple, .onClose = [this] {
                                         SoundManager::PlaySound("button_close");
                                         Close();
                                         PopOperationManager::Instance().TryShow();
                                       }});
  mTitle = Find<Label>("title");
  mTimeText = &kit::TimeTag(body, "left_time");
  mDesc = &kit::Paragraph(body, "", 28);
  auto& head = kit::Row(body, 20);
  head.SetName("head");
  kit::Icon(head, "head_icon", "Kit/gift_gold", 96);
  mHeadText = &kit::Text(head, "head_text", "", kit::Ink(30), 300);
  mHeadClaim = &kit::Button(head, "head_claim", kit::Green, kit::Key("reward_claim"), [this] {
    if (mActivityData && !mActivityData->Details.empty()) Claim(*mActivityData->Details.front());
  });
  mHeadClaim->SetSound("");
  mGrid = &kit::Grid(body, kColumns, 12);
}

void CollectionPop::OnOpen(const PanelData&) {
  EventCenter::AddListener(CollectionActivityEvent::DetailConditionChange, WhileOpen(), [this] { Refresh(); });
  EventCenter::AddListener(EventKeys::EventOnActivityRewarded, WhileOpen(), [this] { Refresh(); });
  Timer::Every(WhileOpen(), 0.5s, [this] { RefreshTime(); });
}

void CollectionPop::OnClose(const PanelData&) { mActivityData = nullptr; }

void CollectionPop::OnActivityRefresh(ActivityData& activityData) {
  if (mActivityData == &activityData) return;
  mActivityData = &activityData;
  kit::SetCaption(*mTitle, kit::Key(activityData.ActivityName));
  kit::SetCaption(*mDesc, kit::Key(activityData.Config ? activityData.Config->description : ""));
  mGrid->DestroyChildren();
  cards_.clear();
  for (std::size_t i = 1; i < activityData.Details.size(); ++i) {
    Card card;
    card.detail = activityData.Details[i].get();
    const int id = card.detail->DetailId;
    Node& root = kit::Plate(*mGrid, fmt::format("card_{0}", id), kit::Paper(22), {kCardWidth, kCardHeight});
    card.root = &root;
    const DataItem* piece = CollectionActivityManager::GetDetailCollection(*card.detail);
    card.icon = &kit::Icon(root, "icon", piece ? piece->image : "Kit/gift", kIconSize);
    card.icon->At(0, 50);
    card.name = &kit::Text(root, "name", kit::Key(card.detail->DetailName), kit::Ink(22), kCardWidth - 12);
    card.name->At(0, -28);
    card.progress = &kit::Text(root, "progress", "", kit::Muted(24));
    card.progress->At(0, -62);
    card.fresh = &kit::Icon(root, "new", "Kit/sparkle", 40);
    card.fresh->At(52, 90);
    ActivityDetail* detail = card.detail;
    card.claim = &kit::Button(root, "claim", kit::Green, kit::Key("reward_claim"), [this, detail] { Claim(*detail); });
    card.claim->SetSound("");
    card.claim->SetScale(0.5f).At(0, -72);
    // Under the card's claim button: a tap on the card takes its "new" mark away.
    Node& tap = root.Add<kit::Tappable>("tap", Vec2{kCardWidth, kCardHeight}, [this, id] {
      if (CollectionActivityManager* album = Album()) album->OnCollectionDetailClickedCaseWaitClick(id);
      Refresh();
    });
    tap.SetSiblingIndex(0);
    cards_.push_back(card);
  }
  Refresh();
  RefreshTime();
}

void CollectionPop::RefreshTime() {
  if (!mActivityData) return;
  if (mActivityData->IsOver() || !mActivityData->IsRunning()) {
    kit::SetCaption(*mTimeText, kit::Key("ui_collect_over"));
    return;
  }
  mTimeText->SetText(Tools::UniversalSecondsToTimeStr(mActivityData->DurCloseTime() - Tools::GetCurrentTimeUnix()));
}

void CollectionPop::Refresh() {
  if (!mActivityData || mActivityData->Details.empty()) return;
  ActivityDetail& head = *mActivityData->Details.front();
  int done = 0;
  for (std::size_t i = 1; i < mActivityData->Details.size(); ++i)
    if (mActivityData->Details[i]->Status == RewardStatus::Rewarded) ++done;
  const auto rewards = head.GetRewardInfo().Rewards();
  const int prize = rewards.empty() ? 0 : rewards.front().Num;
  kit::SetCaption(*mHeadText, kit::Key("collection_album_progress", done,
                                       static_cast<int>(mActivityData->Details.size()) - 1, prize));
  mHeadClaim->SetActive(head.Status == RewardStatus::Claim && !mActivityData->IsOver());
  for (Card& card : cards_) RefreshCard(card);
}

void CollectionPop::RefreshCard(Card& card) {
  const auto* condition = card.detail->GetCondition<ItemCondition>();
  const int cur = condition ? condition->Cur() : 0;
  const int target = condition ? condition->Target() : 0;
  const bool rewarded = card.detail->Status == RewardStatus::Rewarded;
  card.icon->SetAlpha(cur > 0 || rewarded ? 1.0f : 0.3f);
  card.progress->SetText(rewarded ? "✓" : fmt::format("{0}/{1}", std::min(cur, target), target));
  const bool claimable = card.detail->Status == RewardStatus::Claim && !mActivityData->IsOver();
  card.claim->SetActive(claimable);
  card.progress->SetActive(!claimable);
  const CollectionActivityManager* album = Album();
  card.fresh->SetActive(album && album->IsCollectionDetailWaitClick(card.detail->DetailId));
}

void CollectionPop::Claim(ActivityDetail& detail) {
  SoundManager::PlayButtonClick();
  const auto granted = detail.GetReward(true);
  if (!granted) {
    Close();
    return;
  }
  SoundManager::PlaySound("clt_souvenir_get");
  std::vector<Hint> shown;
  for (const Hint reward : *granted) {
    const DataItem* item = DataItem::Get(reward.Id);
    if (item && item->type == EnumItemType::COLLECTION) continue;
    if (item && item->type == EnumItemType::MATERIAL) continue;
    shown.push_back(reward);
  }
  if (auto* panel = UI().ShowPanel<RewardReceivePanel>()) panel->Init(shown);
  if (CollectionActivityManager* album = Album()) album->OnCollectionDetailClickedCaseWaitClick(detail.DetailId);
  Refresh();
}
