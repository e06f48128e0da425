/*
 * Drives the home page's wheel entry for both economies. Every question goes to the manager that
 * NewCurrency selects, and the answer becomes the entry's visibility, count and caption. Wheel
 * events refresh the whole entry, while a one-second timer refreshes only the caption.
 */
#include "activities/wheel/PrizeWheelBtn.h"

#include "activities/core/ActivityClock.h"
#include "activities/wheel/NewCurrencyPrizeWheelManager.h"
#include "activities/wheel/NewCurrencyPrizeWheelUI.h"
#include "activities/wheel/PrizeWheelManager.h"
#include "activities/wheel/PrizeWheelUI.h"
#include "config/topics/QvConfigManager.h"
#include "core/EventCenter.h"
#include "core/Tools.h"
#include "ui/kit/Kit.h"

namespace {

bool NewCurrency() { return QvConfigManager::Instance().NewCurrencyUser(); }

}  // namespace

PrizeWheelBtn::PrizeWheelBtn() : Entry("Wheel/entry", [this] { OnClick(); }) {
  AddClip(GetIcon(), "turn", [this](Tween clip) {
    // Rests for 2.5 seconds and turns once in 0.8, a cycle of 3.3 seconds that repeats without
    // end.
    clip.AppendInterval(2.5s)
        .Append(Tween::Rotate(GetIcon(), -360, 0.8s).From(0).SetEase(Ease::InOutQuad))
        .SetLoops(-1);
  });
}

bool PrizeWheelBtn::Shows() {
  return NewCurrency() ? NewCurrencyPrizeWheelManager::Instance().Switch() : PrizeWheelManager::Instance().Switch();
}

int PrizeWheelBtn::DrawCount() {
  return NewCurrency() ? NewCurrencyPrizeWheelManager::Instance().canDrawCount()
                       : PrizeWheelManager::Instance().canDrawCount;
}

void PrizeWheelBtn::OnEnable() {
  for (const auto key : {PrizeWheelEvent::Reset, PrizeWheelEvent::Draw})
    EventCenter::AddListener(key, WhileEnabled(), [this] { RefreshView(); });
  Timer::Every(WhileEnabled(), 1s, [this] { RefreshTime(); });
  PlayClip(GetIcon(), "turn");
  RefreshView();
}

void PrizeWheelBtn::RefreshView() {
  SetActive(Shows());
  // A hidden entry needs no texts. Its listeners last only while enabled, so the home page's
  // Refresh is what can show it again.
  if (!IsActive()) return;
  SetCount(std::max(0, DrawCount()));
  RefreshTime();
}

void PrizeWheelBtn::RefreshTime() {
  // While draws remain the caption is the entry's name; afterwards it counts down to the end of
  // the day.
  if (DrawCount() > 0) return SetCaption(kit::Key("wheel_entry"));
  const int64_t left = ActivityClock::DayEnd() - ActivityClock::Now();
  SetCaption(Tools::TimeLeftText(left));
}

void PrizeWheelBtn::OnClick() {
  PrizeWheelManager::Instance().EsOpenUI("open_btn");
  if (NewCurrency()) {
    UI().ShowPanel<NewCurrencyPrizeWheelUI>();
  } else {
    // Brings the ordinary wheel to the current day before its panel reads it.
    PrizeWheelManager::Instance().CheckReset(true);
    UI().ShowPanel<PrizeWheelUI>();
  }
}
