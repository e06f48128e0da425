/*
 * Opens the bonus screen and shows its countdown. The bonus's events refresh the whole entry,
 * while a timer renews just the caption every second. Both run only while the entry is enabled, so
 * once it has hidden itself, `RefreshView` has to be called from outside to bring it back.
 */
#include "economy/payreward/PayRewardBtn.h"

#include "core/Tools.h"
#include "economy/payreward/PayRewardManager.h"
#include "economy/payreward/PayRewardUI.h"
#include "ui/kit/Kit.h"

PayRewardBtn::PayRewardBtn() : Entry("Kit/gift_purple", [] { UI().ShowPanel<PayRewardUI>(); }) {
  AddClip(GetIcon(), "dong",
          [this](Tween clip) { clip.AppendInterval(2s).Append(Tween::Punch(GetIcon(), 0.18f, 0.5s)).SetLoops(-1); });
}

void PayRewardBtn::OnEnable() {
  for (const auto key : {PayRewardEvent::Received, PayRewardEvent::AddCost})
    EventCenter::AddListener(key, WhileEnabled(), [this] { RefreshView(); });
  // A milestone also changes with the screen closed, or too near its closing for the card to fade out.
  EventCenter::AddListener(PayRewardEvent::OnStateChange, WhileEnabled(),
                           [this] { Timer::EndOfFrame(WhileEnabled(), [this] { RefreshView(); }); });
  Timer::Every(WhileEnabled(), 1s, [this] { RefreshTime(); });
  PlayClip(GetIcon(), "dong");
}

void PayRewardBtn::RefreshView() {
  auto& bonus = PayRewardManager::Instance();
  SetActive(bonus.Switch());
  if (!IsActive()) return;
  SetCount(static_cast<int>(bonus.GetCanClaimItems().size()));
  RefreshTime();
}

void PayRewardBtn::RefreshTime() {
  // With no period running there is no time to count down, so a fixed caption stands in.
  if (!PayRewardManager::DurationOpen()) return SetCaption(kit::Key("purchase_bonus_entry"));
  const int64_t remaining = PayRewardManager::RemainingTime();
  // At zero or below the entry hides, which also ends the timer that called this.
  if (remaining < 1) {
    SetActive(false);
  } else {
    SetCaption(Tools::UniversalSecondsToTimeStr(remaining));
  }
}
