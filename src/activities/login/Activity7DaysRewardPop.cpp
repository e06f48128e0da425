#include "activities/login/Activity7DaysRewardPop.h"

#include <algorithm>

#include "activities/core/ActivityClock.h"
#include "activities/core/NewActivityManager.h"
#include "activities/login/Ac7DaysItem.h"
#include "activities/login/Activity7DayRewardManager.h"
#include "core/Dates.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "core/TimerManager.h"
#include "economy/bag/RewardUtil.h"
#include "economy/rewards/RewardReceivePanel.h"
#include "profile/language/MultiLanguageManager.h"
#include "resources/WzResTool.h"
#include "resources/sound/SoundManager.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"
#include "ui/popups/PopOperationManager.h"

REGISTER_PANEL(Activity7DaysRewardPop, PanelLayer::PopFunc, PanelEffect::TiledBlack);

namespace {

constexpr int kTilesInFirstRow = 4;
constexpr const char* kCrossDay = "activity_cross_day_7day";

}  // namespace

void Activity7DaysRewardPop::Build() {
  auto& body = kit::Dialog(*this, kit::Key("accumlogin_title"), {.width = 680, .onClose = [this] { OnClickClose(); }});
  mTransScalePoint = body.Parent();
  kit::Paragraph(body, kit::Key("accumlogin_desc"), 30);
  mDays = &kit::Text(body, "days", "", kit::Muted(28), 560);
  mItemParent = &kit::Column(body, 12).SetName("itemParent");
  mRows[0] = &kit::Row(*mItemParent, 12).SetName("week");
  mRows[1] = &kit::Row(*mItemParent, 12).SetName("weekend");
  Node& claim = body.Add("claim_holder");
  mButtonClaim = &kit::Button(claim, "claim", kit::Green, kit::Key("reward_claim"), [this] { OnClickClaim(); });
  claim.SetSize(mButtonClaim->Size());
  mButtonBackgroundBlack = &kit::Plate(claim, "cover", kit::Flat(Color::Hex(0x000000), 30), mButtonClaim->Size());
  mButtonBackgroundBlack->SetAlpha(0.25f);
  mSpineCaidai = &Add("spineCaidai").Stretch();
  AddClip(*mSpineCaidai, "tanchu",
          [this](Tween clip) { clip.AppendCallback([this] { kit::Confetti(*mSpineCaidai); }); });
}

void Activity7DaysRewardPop::OnOpen(const PanelData&) {
  mVisit.Renew();
  AdjustUIAdaptation(*mTransScalePoint);
  mRewardActivityItemList.clear();
  TimerManager::Instance().AddCrossNatureDayListener(&mVisit, kCrossDay, [this] { OnChangeDay(); });
  EventCenter::AddListener(EventKeys::EventRewardReceivePanelDisable, &mVisit, [this] { OnRewardPanelClosed(); });
  BuildTiles();
  RefreshDays();
  Timer::After(&mVisit, delayTimeCaidai, [this] { PlayClip(*mSpineCaidai, "tanchu"); });
  Analysis::Logger::Log("accumlogin_pop_show");
}

void Activity7DaysRewardPop::OnRefocus(const PanelData&) { PlayClip(*this, "show"); }

void Activity7DaysRewardPop::OnClose(const PanelData&) {
  TimerManager::Instance().RemoveCrossNatureDayListener(kCrossDay);
  mVisit.Renew();
  mItemRes.clear();
}

void Activity7DaysRewardPop::BuildTiles() {
  mManager = NewActivityManager::Instance().GetActivityManagerByType<Activity7DayRewardManager>(
      NewActivityType::TYPE_7DAYS_LOGIN);
  for (Node* row : mRows) row->DestroyChildren();
  mActivityItemList.clear();
  if (!mManager || !mManager->Activity()) return;
  const auto& details = mManager->Activity()->Details;
  if (details.size() > 7) Logging::Error("location error occurred {0}", details.size());
  SetBtnShow(false);
  for (std::size_t i = 0; i < details.size(); ++i) {
    const std::string path = mManager->ViewManager()->GetDetailUrlByDetailId(details[i]->DetailId);
    const bool isLast = i + 1 == details.size();
    if (mItemRes.contains(path)) {
      CreateTile(path, static_cast<int>(i), isLast);
      continue;
    }
    // As a loaded template would arrive: in the next frame.
    Timer::NextFrame(&mVisit, [this, path, i, isLast] {
      mItemRes.insert(path);
      CreateTile(path, static_cast<int>(i), isLast);
    });
  }
}

void Activity7DaysRewardPop::CreateTile(const std::string& path, int index, bool isLast) {
  const auto& details = mManager->Activity()->Details;
  if (index >= static_cast<int>(details.size())) return;
  Node& row = *mRows[index < kTilesInFirstRow ? 0 : 1];
  auto* tile = WzResTool::InstantiateSync<Ac7DaysItem>(path, row);
  if (!tile) return;
  tile->Init(*details[index], index, isLast);
  // Tiles arrive in any order; each row keeps the order of the days.
  const auto tiles = row.GetInChildren<Ac7DaysItem>();
  int place = 0;
  for (const Ac7DaysItem* other : tiles)
    if (other != tile && other->Index() < index) ++place;
  tile->SetSiblingIndex(place);
  mActivityItemList.push_back(tile);
}

void Activity7DaysRewardPop::RefreshDays() {
  const ActivityData* activity = mManager ? mManager->Activity() : nullptr;
  if (!activity) return;
  const int left = std::max(1, Dates::DaysBetween(ActivityClock::Now(), activity->CloseTime()));
  const bool czech =
      MultiLanguageManager::Instance().GetCurLanguageType() == "cz" && left < MultiLanguageManager::CZComplexCout;
  kit::SetCaption(*mDays, kit::Key(czech ? "show_regular_days_sub" : "show_regular_days", left));
}

void Activity7DaysRewardPop::AutoGetRewards() {
  Timer::After(&mVisit, delayTimeToAutoRewards, [this] { TryClaimRewards(); });
}

void Activity7DaysRewardPop::OnClickClaim() { TryClaimRewards(); }

void Activity7DaysRewardPop::TryClaimRewards() {
  if (!mManager) return;
  const auto claimable = mManager->GetCanClaimDetail();
  if (claimable.empty()) return;
  AddClaimableTiles();
  std::vector<Hint> granted;
  const ActivityDetail* latest = nullptr;
  for (ActivityDetail* detail : claimable) {
    const auto rewards = detail->GetReward(true);
    if (!rewards) continue;
    granted.insert(granted.end(), rewards->begin(), rewards->end());
    if (!latest || detail->DetailId > latest->DetailId) latest = detail;
  }
  Analysis::Logger::Log("accumlogin_pop_claim");
  if (!latest) return SetBtnShow(false);
  const auto& details = mManager->Activity()->Details;
  for (std::size_t i = 0; i < details.size(); ++i)
    if (details[i].get() == latest) mManager->OnGetReward(static_cast<int>(i) + 1);
  SetBtnShow(true);
  UI().ShowPanel<RewardReceivePanel>(RewardUtil::ClassifyRewardsById(granted));
}

void Activity7DaysRewardPop::OnRewardPanelClosed() {
  Timer::After(&mVisit, delayTimeDaGou, [this] {
    SetBtnShow(false);
    for (Ac7DaysItem* tile : mRewardActivityItemList) {
      tile->RefreshUI();
      tile->OnClaimComplete();
    }
    SoundManager::PlaySound("ind_check_01");
    mRewardActivityItemList.clear();
  });
}

void Activity7DaysRewardPop::OnChangeDay() {
  RefreshDays();
  AddClaimableTiles();
  SetBtnShow(false);
  for (Ac7DaysItem* tile : mActivityItemList) tile->RefreshUI();
}

void Activity7DaysRewardPop::AddClaimableTiles() {
  for (Ac7DaysItem* tile : mActivityItemList)
    if (tile->CanClaim() && std::find(mRewardActivityItemList.begin(), mRewardActivityItemList.end(), tile) ==
                                mRewardActivityItemList.end())
      mRewardActivityItemList.push_back(tile);
}

void Activity7DaysRewardPop::SetBtnShow(bool force) {
  const bool usable = !force && mManager && mManager->CanClaimReward();
  mButtonClaim->SetAvailable(usable);
  mButtonBackgroundBlack->SetActive(!usable);
}

void Activity7DaysRewardPop::OnClickClose() {
  SoundManager::PlaySound("button_close");
  Analysis::Logger::Log("accumlogin_pop_close");
  Close();
  PopOperationManager::Instance().TryShow();
}
