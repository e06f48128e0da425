/*
 * Builds and fills the album's smaller pop-ups: the description of a collection, the two claims
 * and the rules. Callers show a panel first and then hand it its detail or activity, since the
 * widgets that are filled come from Build(). Both claims share one path: Claim() grants the
 * reward, flies the coins and closes, and OnClose() then runs the stored callback or moves the
 * pop-up queue on. Completed collections are chained through that callback.
 */
#include "activities/collection/CollectionPops.h"

#include "activities/collection/CollectionActivityManager.h"
#include "activities/collection/CollectionDetailShow.h"
#include "activities/collection/CollectionTheme.h"
#include "activities/core/NewActivityManager.h"
#include "config/ItemId.h"
#include "economy/bag/BagManager.h"
#include "economy/counters/ShopBtnGroup.h"
#include "economy/rewards/HintDisplay.h"
#include "resources/sound/SoundManager.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"
#include "ui/popups/PopOperationManager.h"

REGISTER_PANEL(CollectionDetailPop, PanelLayer::Pop, PanelEffect::Black);
REGISTER_PANEL(CollectionFinishPop, PanelLayer::Pop, PanelEffect::Black);
// Both claims refuse the back key and are built without a close button, so the claim button is the
// way out that they offer.
PANEL_BACK_KEY(CollectionFinishPop, Refused, refusal::kPaid);
PANEL_BACK_KEY(CollectionRewardPop, Refused, refusal::kPaid);
REGISTER_PANEL(CollectionRewardPop, PanelLayer::Pop, PanelEffect::Black);
REGISTER_PANEL(CollectionTipPop, PanelLayer::Pop, PanelEffect::Black);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 rays{0, 120}; } kPlaces;

constexpr int kFlyingCoins = 10;
constexpr Seconds kCloseDelay = 0.5s, kNextFinishDelay = 0.2s;

// Compares addresses, so it finds this very object and not one with equal values. The index counts
// from 0, so the second detail gives 1; a detail that is not in the list gives -1.
int PositionOf(const ActivityDetail& detail) {
  const auto& details = detail.GetActivityData().Details;
  for (std::size_t i = 0; i < details.size(); ++i)
    if (details[i].get() == &detail) return static_cast<int>(i);
  return -1;
}

}  // namespace

// The description

void CollectionDetailPop::Build() {
  auto& body = kit::Dialog(*this, "", {.width = 560, .tone = kit::Purple, .onClose = [this] {
                                         SoundManager::PlayButtonClick();
                                         Close();
                                       }});
  mDetailShow = &body.Add<CollectionDetailShow>("detail", 200.0f);
  mDetailShow->SetSize({220, 260});
  mNameText = &kit::Text(body, "name", "", kit::Headline(44, kit::Purple), 480);
  mDesText = &kit::Paragraph(body, "", 30);
  kit::Button(body, "ok", kit::Green, kit::Key("collection_ok"), [this] { Close(); });
}

void CollectionDetailPop::RefreshDetail(const ActivityDetail& detail) {
  mDetailShow->RefreshDetail(detail, false);
  kit::SetCaption(*Find<engine::Label>("title"), kit::Key(detail.GetActivityData().ActivityName));
  kit::SetCaption(*mNameText, kit::Key(detail.DetailName));
  kit::SetCaption(*mDesText, kit::Key(detail.Description));
  // Logs the place in the album's list, not the detail's id.
  Analysis::Logger::Log("collection_open_desc", {{"col_d_type", PositionOf(detail)}});
}

// The claims

void ACollectionClaimPop::BuildCounters(std::string_view panelName, Node& flyFrom) {
  // Must be called from Build(): OnOpen() and Claim() use the group without a null test.
  mShopBtnGroup = &Add<ShopBtnGroup>("counters");
  mShopBtnGroup->InitBtnGroup(panelName);
  mShopBtnGroup->AddComponent<ShopBtnFlyEffectController>(&flyFrom, this);
}

void ACollectionClaimPop::OnOpen(const PanelData&) {
  // Reset here because a successful claim leaves it set, and the panel may be opened again.
  mClaiming = false;
  SoundManager::PlaySound("clt_souvenir_get");
  mShopBtnGroup->RefreshBtnText();
}

void ACollectionClaimPop::OnClose(const PanelData&) {
  // Dropped first, so that the callback below does not run with a detail of the visit that has
  // ended.
  activityDetail = nullptr;
  // One of the two runs, never both: a chain of pop-ups goes on by itself, and without one the
  // general queue gets its turn.
  if (mHideCallBack.IsEmpty()) {
    PopOperationManager::Instance().TryShow();
  } else {
    mHideCallBack.CallAndClear();
  }
}

// The order matters: grant, lock, then animate. The reward is in the bag before the first coin
// flies, so the animation is for show and the grant does not depend on its end.
void ACollectionClaimPop::Claim() {
  // A second tap during the flight would otherwise ask for the reward again.
  if (mClaiming) return;
  SoundManager::PlayButtonClick();
  if (!activityDetail) return Close();
  const auto granted = activityDetail->GetReward(true);
  if (!granted) {
    Close();
    return;
  }
  mClaiming = true;
  DisableUIClick();
  int coinNum = 0;
  for (const Hint& reward : *granted)
    if (reward.Id == ItemId::Coin) coinNum += reward.Num;
  // The bag already holds the grant, so the counter is set back by it. With 1500 coins after a
  // grant of 200 it shows 1300 until the coins land, and RefreshBtnText() then brings it up to the
  // real number.
  mShopBtnGroup->CoinBtn()->ForceSetText(BagManager::Instance().GetItemNum(ItemId::Coin) - coinNum);
  mShopBtnGroup->Get<ShopBtnFlyEffectController>()->FlyCoin(WhileOpen(), kFlyingCoins, [this, coinNum] {
    EventCenter::Send(EventKeys::EventAssetsCoinNumChange, coinNum);
    mShopBtnGroup->RefreshBtnText();
    // Bound to the open panel, so the delayed Close() does not hit a later visit.
    Timer::After(WhileOpen(), kCloseDelay, [this] { Close(); });
  });
}

void CollectionFinishPop::Build() {
  auto& body =
      kit::Dialog(*this, kit::Key("collection_finish_title"), {.width = 600, .tone = kit::Gold, .closeButton = false});
  kit::Rays(body, 560).SetPosition(kPlaces.rays);
  mDetailShow = &body.Add<CollectionDetailShow>("detail", 220.0f);
  mDetailShow->SetSize({240, 280});
  mDesText = &kit::Paragraph(body, "", 30);
  mHintDisplay = &body.Add<HintDisplay>("reward", 110.0f);
  kit::Button(
      body, "claim", kit::Green, kit::Key("reward_claim"), [this] { Claim(); }, kit::kLargeButtonSize)
      .SetSound("");
  BuildCounters("CollectionFinishPop", *mHintDisplay);
}

void CollectionFinishPop::ShowQueue(std::vector<ActivityDetail*> details) {
  // The status is read when a collection's turn comes, not when the queue was made, so one claimed
  // in the meantime is not offered again.
  if (details.empty() || details.front()->Status != RewardStatus::Claim) return;
  auto* pop = UI().ShowPanel<CollectionFinishPop>();
  if (!pop) return;
  pop->RefreshDetail(*details.front());
  details.erase(details.begin());
  if (details.empty()) return;
  // For three collections the first is shown and the other two travel in the callback; 0.2 s after
  // it closes, the second is shown with one left. The last gets no callback, so its closing hands
  // over to the general queue. The owner is the UI root, as the closed pop-up could not keep the
  // timer alive.
  pop->SetHideCallBack(&UI().UIRoot(), [rest = std::move(details)] {
    Timer::After(&UI().UIRoot(), kNextFinishDelay, [rest] { ShowQueue(rest); });
  });
}

void CollectionFinishPop::RefreshDetail(ActivityDetail& detail) {
  activityDetail = &detail;
  mDetailShow->RefreshDetail(detail, true);
  // The souvenir shines once as it comes.
  Tween::Flash(mDetailShow->Icon().SetFlash(0.8f), 0, 0.8s).SetEase(Ease::OutQuad);
  // The configured text goes first; the detail's own description stands in when there is no config
  // row.
  kit::SetCaption(*mDesText, kit::Key(detail.Config ? detail.Config->detail_description : detail.Description));
  const auto rewards = CollectionActivityManager::GetRewardsExceptCollectionToShow(detail);
  // Hidden when nothing is left to show besides the collection itself; otherwise the first reward
  // is shown.
  mHintDisplay->SetActive(!rewards.empty());
  if (!rewards.empty()) mHintDisplay->SetHintShow(rewards.front(), kit::kTimes);
}

void CollectionRewardPop::Build() {
  auto& body =
      kit::Dialog(*this, kit::Key("collection_reward_title"), {.width = 600, .tone = kit::Gold, .closeButton = false});
  Node& prize = body.Add("prize");
  prize.SetSize({300, 260});
  kit::Rays(prize, 520);
  kit::Icon(prize, "chest", "Kit/gift_gold", 220);
  auto& amount = kit::Row(body, 12);
  amount.SetName("amount");
  kit::Icon(amount, "coin", "Kit/coin", 70);
  mRewardNum = &kit::Text(amount, "num", "", kit::Headline(56));
  mDesText = &kit::Paragraph(body, "", 30);
  kit::Button(
      body, "claim", kit::Green, kit::Key("reward_claim"), [this] { Claim(); }, kit::kLargeButtonSize)
      .SetSound("");
  BuildCounters("CollectionRewardPop", amount);
  Analysis::Logger::Log("collection_reward", {});
}

void CollectionRewardPop::RefreshDetail(ActivityDetail& detail) {
  activityDetail = &detail;
  const auto rewards = detail.GetRewardInfo().Rewards();
  // Shows the first reward's amount, or 0 when the list is empty, as front() on an empty list is
  // undefined.
  mRewardNum->SetText(fmt::format("{0}", rewards.empty() ? 0 : rewards.front().Num));
  kit::SetCaption(*mDesText, kit::Key(detail.Description));
}

// The rules

void CollectionTipPop::Build() {
  auto& body = kit::Dialog(*this, "", {.width = 640, .closeButton = false});
  mTipCon = &kit::Column(body, 0);
  mTipCon->SetName("tipCon");
  // The page's own button: no sound.
  kit::Button(body, "ok", kit::Green, kit::Key("collection_ok"), [this] { Close(); }).SetSound("");
}

void CollectionTipPop::ShowTip(const ActivityData& activity) {
  // The cast is a check that this kind of view manager runs the activity; the address itself comes
  // from a static function.
  auto* viewManager = dynamic_cast<CollectionActivityViewManager*>(activity.Manager().ViewManager());
  if (!viewManager) return;
  const auto url = CollectionActivityViewManager::GetCollectionTipUrl(activity.ActivityId);
  if (!url) return;
  // ShowTip() can be called again without a close in between, so the former page is removed before
  // a new one is made.
  if (innerTipPanel) innerTipPanel->Destroy();
  const CollectionTheme& theme = GetCollectionTheme(activity.ActivityId);
  kit::SetCaption(*Find<engine::Label>("title"), kit::Key(std::string(theme.tipTitleKey)));
  // The page is named after its address: "CollectionLasVegasTipInner" and its kin.
  Node& page = kit::Column(*mTipCon, 18);
  // Takes what follows the last slash. Without a slash rfind() gives npos, and npos + 1 wraps to
  // 0, so the whole text is used.
  page.SetName(url->substr(url->rfind('/') + 1));
  innerTipPanel = &page;
  // The 3 must match the size of CollectionTheme::tipIcons; the text keys count from 1 while the
  // icons count from 0.
  for (int step = 0; step < 3; ++step) {
    auto& row = kit::Row(page, 20);
    row.SetName(fmt::format("step_{0}", step + 1));
    Node& disc = kit::Plate(row, "disc", kit::Flat(theme.tone.bottom.WithAlpha(0.25f), 60), {120, 120});
    kit::Icon(disc, "icon", theme.tipIcons[step], 96);
    TextStyle style = kit::Ink(28);
    style.wrap = true;
    kit::Text(row, "text", kit::Key(fmt::format("collection_tip_{0}", step + 1)), style, 400);
  }
}

void CollectionTipPop::OnClose(const PanelData&) {
  if (innerTipPanel) innerTipPanel->Destroy();
  innerTipPanel = nullptr;
}
