#include "level/screen/ComboEffect.h"

#include "activities/race/DailyRankActivityManager.h"
#include "activities/race/RankViews.h"
#include "activities/race/WeekendRankActivityManager.h"
#include "puzzle/assist/LetterSpeltComboManager.h"
#include "ui/kit/Kit.h"

namespace {

/// One word is not a run yet.
constexpr int kFirstCombo = 2;

}  // namespace

void ComboEffect::Build() {
  SetRotation(-8);
  caption_ = &kit::Text(*this, "caption", kit::Key("level_combo"), kit::Headline(26), 110);
  caption_->At(0, 22);
  count_ = &kit::Text(*this, "count", "", kit::Headline(44));
  count_->At(0, -12);
  rankValue_ = &Add<RankValue>("rank_value", 34, 26);
  rankValue_->At(0, -58);
  rankValue_->SetActive(false);

  AddClip(*this, "DoCombo", [this](Tween clip) {
    clip.Append(kit::PopIn(*this)).Join(Tween::Punch(*count_, 0.35f, 0.4s)).AppendInterval(0.7s);
  });
  AddClip(*this, "ResetCombo", [this](Tween clip) { clip.Append(kit::PopOut(*this)); });
}

void ComboEffect::OnEnable() {
  GetOrAdd<Animator>().StopAll();
  SetAlpha(0);
  rankGains_.clear();
  EventCenter::AddListener(SpeltComboEvent::OnComboShow, WhileEnabled(),
                           [this](const EventObj& event) { OnComboShow(event.Param1.As<int>()); });
  for (const EventId key : {EventId(DailyRankEvent::OnSelfRankValueAdd), EventId(WeekendRankEvent::OnSelfRankValueAdd)})
    EventCenter::AddListener(key, WhileEnabled(), [this](const EventObj& event) { OnRankValueAdd(event); });
}

void ComboEffect::OnRankValueAdd(const EventObj& event) {
  const int* before = event.Param1.If<int>();
  const int* after = event.Param2.If<int>();
  if (before && after && *after - *before > 0) rankGains_.push_back(*after - *before);
}

void ComboEffect::OnComboShow(int combo) {
  // A race gain shows with the first word too; the count alone waits for a run.
  const bool gain = !rankGains_.empty() && rankValue_->IsActive();
  if (combo < kFirstCombo && !gain) return;
  count_->SetActive(combo >= kFirstCombo);
  caption_->SetActive(combo >= kFirstCombo);
  if (gain) {
    rankValue_->SetRankValueText(fmt::format("X{0}", rankGains_.front()));
    rankGains_.pop_front();
  }
  rankValue_->Value().SetActive(gain);
  count_->SetText("×" + std::to_string(combo));
  PlayClip(*this, "DoCombo", [this] { PlayClip(*this, "ResetCombo"); });
}
