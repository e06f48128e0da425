/*
 * Shows the combo badge for a moment with each `OnComboShow` event. The clip "DoCombo" brings it
 * in and holds it, and its end starts "ResetCombo", which takes it away. Features join in through
 * `ComboNews` components in the badge's subtree.
 */
#include "level/screen/ComboEffect.h"

#include <algorithm>

#include "puzzle/assist/LetterSpeltComboManager.h"
#include "ui/kit/Kit.h"

namespace {

/// One word is not a run yet.
constexpr int kFirstCombo = 2;
/// Where its parts stand, from its middle.
constexpr struct { Vec2 caption{0, 22}, count{0, -12}; } kPlaces;

}  // namespace

void ComboEffect::Build() {
  SetRotation(-8);
  caption_ = &kit::Text(*this, "caption", kit::Key("level_combo"), kit::Headline(26), 110);
  caption_->SetPosition(kPlaces.caption);
  count_ = &kit::Text(*this, "count", "", kit::Headline(44));
  count_->SetPosition(kPlaces.count);

  // The punch runs alongside the pop, and the interval of 0.7 s keeps the badge readable before
  // the clip ends.
  AddClip(*this, "DoCombo", [this](Tween clip) {
    clip.Append(kit::PopIn(*this)).Join(Tween::Punch(*count_, 0.35f, 0.4s)).AppendInterval(0.7s);
  });
  AddClip(*this, "ResetCombo", [this](Tween clip) { clip.Append(kit::PopOut(*this)); });
}

// A clip cut off by the last visit must not go on. The badge is hidden by its alpha and not
// switched off, so its listener stays enabled.
void ComboEffect::OnEnable() {
  GetOrAdd<Animator>().StopAll();
  SetAlpha(0);
  EventCenter::AddListener(SpeltComboEvent::OnComboShow, WhileEnabled(),
                           [this](const EventObj& event) { OnComboShow(event.Param1.As<int>()); });
}

void ComboEffect::OnComboShow(int combo) {
  std::vector<std::pair<ComboNews*, bool>> news;
  for (ComboNews* part : GetInChildren<ComboNews>(/*includeInactive=*/true)) news.emplace_back(part, part->HasNews());
  // News shows with the first word too; the count alone waits for a run.
  const bool anyNews = std::ranges::any_of(news, &std::pair<ComboNews*, bool>::second);
  // A combo of 1 without news shows nothing; with news the badge appears without count and
  // caption; from 2 on both are shown.
  if (combo < kFirstCombo && !anyNews) return;
  count_->SetActive(combo >= kFirstCombo);
  caption_->SetActive(combo >= kFirstCombo);
  for (const auto& [part, hasNews] : news) part->ShowNews(hasNews);
  count_->SetText(kit::Times(combo));
  PlayClip(*this, "DoCombo", [this] { PlayClip(*this, "ResetCombo"); });
}
