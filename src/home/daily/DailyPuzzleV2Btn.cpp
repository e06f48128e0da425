/*
 * Draws the daily puzzle entry and decides which of its two marks shows. The picture follows the
 * language on every enabling and on each change while enabled. The date and marks change only in
 * Refresh, which nothing here calls, so the owner must call it whenever the puzzle's state or the
 * day may have changed.
 */
#include "home/daily/DailyPuzzleV2Btn.h"

#include "core/EventCenter.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/daily/DailyPuzzleManager.h"
#include "ui/kit/Kit.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 dayText{0, -8};
  Vec2 newMark{-18, -16};
  Vec2 rewardDot{-18, -16};
  Vec2 guideText{250, -170};
} kPlaces;

}  // namespace

DailyPuzzleV2Btn::DailyPuzzleV2Btn(Action onClick) : Entry("UIImage/dailypuzzle/home_btn_en", std::move(onClick)) {
  dayText_ = &kit::Text(GetIcon(), "date", "", kit::Ink(34));
  dayText_->SetPosition(kPlaces.dayText);
  newMark_ = &Face().Add<kit::Badge>("new", kit::Coral, "!");
  newMark_->SetAnchor(Align::TopRight).SetPosition(kPlaces.newMark);
  rewardDot_ = &Face().Add<kit::Badge>("reward", kit::Gold, "!");
  rewardDot_->SetAnchor(Align::TopRight).SetPosition(kPlaces.rewardDot);
  SetCaption(kit::Key("daily_button"));
  guideTextTransform_ = &Add("guide_text").SetPosition(kPlaces.guideText);
}

void DailyPuzzleV2Btn::OnEnable() {
  OnLanguageChange();
  EventCenter::AddListener(MultiLanguageEvent::LanguageChange, WhileEnabled(), [this] { OnLanguageChange(); });
}

void DailyPuzzleV2Btn::OnLanguageChange() {
  const std::string& language = MultiLanguageManager::Instance().GetCurLanguageType();
  // Languages without a picture of their own get the English one.
  const std::string_view icon = language == "ru" ? "ru" : language == "es" ? "es" : language == "pt" ? "pt" : "en";
  GetIcon().SetPicture(fmt::format("UIImage/dailypuzzle/home_btn_{}", icon));
}

void DailyPuzzleV2Btn::Refresh() {
  const auto& daily = DailyPuzzleManager::Instance();
  SetActive(daily.IsDailyPuzzleOpen());
  // A closed mode hides the entry, and its texts and marks are left as they were.
  if (!IsActive()) return;
  dayText_->SetText(std::to_string(DateTime::Today().Day()));
  // A tap or a finished level ends the waiting. The reward dot shows only then, so the two marks,
  // which share one corner, never overlap.
  const bool waiting = !daily.DailyBtnClickToday() && !daily.IsTodayLevelComplete();
  newMark_->SetActive(waiting);
  rewardDot_->SetActive(!waiting && daily.HasRewardNeedToReceive());
}
