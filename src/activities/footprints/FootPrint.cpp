/*
 * Shows a number on a row of digit flaps and can count it up in timed steps. SetFootPrintNum
 * writes a value into the flaps that Build made, and both the plain display and the count go
 * through it. The timers of a count belong to counting_, so renewing that owner when the counter
 * is hidden drops the steps still due.
 */
#include "activities/footprints/FootPrint.h"

#include "config/tables/JourneyTables.h"
#include "resources/sound/SoundManager.h"
#include "save/DPlayData.h"
#include "ui/kit/Kit.h"

namespace {

constexpr Vec2 kFlapSize{52, 72};
constexpr int kSteps = 4;
constexpr Seconds kStepTime = 0.125s;

}  // namespace

int FootPrint::GetExpByLevel(int level) {
  const DataExp* row = level < 1 ? nullptr : DataExp::Get(std::to_string(level));
  return row ? row->exp_total : 0;
}

void FootPrint::Build() {
  Node& row = kit::Row(*this, 6);
  for (int i = 0; i < digits_; ++i) {
    // Each flap goes in front of the earlier ones, so the first one made, the units, ends up last
    // in the row.
    Node& flap = kit::Plate(row, "flap", kit::Glass(10), kFlapSize).SetSiblingIndex(0);
    footPrintTexts_.push_back(&kit::Text(flap, "digit", "0", kit::Light(48)));
    AddClip(flap, "flip_anim", [&flap](Tween clip) { clip.Append(Tween::Scale(flap, 1, kStepTime).From(Vec2{1, 0})); });
  }
}

void FootPrint::OnDisable() {
  if (isHome_) return;
  counting_.Renew();
  hasPlay_ = false;
}

void FootPrint::ShowCurMileage() { SetFootPrintNum(GetExpByLevel(DPlayData::Instance().TopLevel() - 1), false); }

void FootPrint::OnUpdateGoMileage() {
  if (!isHome_) return;
  ShowCurMileage();
  SetActive(true);
}

void FootPrint::SetFootPrintNum(int exp, bool showAnimation) {
  const std::string number = std::to_string(exp);
  for (size_t i = 0; i < footPrintTexts_.size(); ++i) {
    // With 305 on five flaps, flaps 0 to 2 get 5, 0 and 3; the rest get a 0 that does not flip.
    const bool inNumber = i < number.size();
    footPrintTexts_[i]->SetText({inNumber ? number[number.size() - 1 - i] : '0'});
    if (showAnimation && inNumber) PlayClip(*footPrintTexts_[i]->Parent(), "flip_anim");
  }
}

void FootPrint::AimUpdateFootPrintNum(int endCount, int startCount, Action end) {
  if (std::exchange(hasPlay_, true)) return;
  const int stepDelta = (endCount - startCount) / kSteps;
  for (int step = 1; step <= kSteps; ++step) {
    const bool isLast = step == kSteps;
    // The division drops a remainder, so the last step takes endCount itself: 100 to 110 shows
    // 102, 104, 106, 110.
    const int next = isLast ? endCount : startCount + step * stepDelta;
    Timer::After(&counting_, kStepTime * (step - 1), [this, next, isLast, end] {
      SetFootPrintNum(next, true);
      if (!end) return;
      SoundManager::PlaySound(SOUND_NAME::GameWinMilesCard);
      if (isLast) end();
    });
  }
}
