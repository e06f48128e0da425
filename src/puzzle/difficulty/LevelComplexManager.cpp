/*
 * Turns the player's results and a remotely shaped sine wave into the grade by which level grids
 * are picked. InitPeriod builds the wave's dots and finds the player's place among them, at
 * start-up and again after a fetch of remote values. A win first lets the flow score move the
 * base, then may move the player one dot along. Both are stored, and GetLevelComplex adds them up
 * on demand.
 */
#include "puzzle/difficulty/LevelComplexManager.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "config/tables/LanguageKeys.h"
#include "config/topics/QvConfigManager.h"
#include "config/topics/QvUserPropertyKey.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "economy/bag/BagManager.h"
#include "platform/Text.h"
#include "puzzle/difficulty/UserExperienceManager.h"
#include "save/DPlayData.h"

namespace {

constexpr std::string_view kLastPeriodDotKey = "LastPeriodDot";
// A smaller change of the wave's split keeps the player on the same dot.
constexpr float kFloatCheckDelta = 0.01f;
constexpr float kHalfWave = 0.5f;

const QvConfigManager& Remote() { return QvConfigManager::Instance(); }

float RoundToThousandths(float value) { return static_cast<float>(Text::RoundHalfEven(value, 3)); }

/// Spreads `splitPercent` of the dots evenly over the first half of the wave, and the rest over the second.
std::vector<float> BuildDots(int period, float splitPercent) {
  std::vector<float> dots;
  const auto spread = [&](int count, float start) {
    for (int i = 0; i < count; ++i)
      dots.push_back(kHalfWave / static_cast<float>(count) * static_cast<float>(i) + start);
  };
  // Period 8 with split 0.25 puts two dots at 0 and 0.25 and six from 0.5 on, about 0.083 apart;
  // the closing 1 makes nine. A half without dots is simply left out.
  const int firstHalf = static_cast<int>(std::floor(splitPercent * static_cast<float>(period)));
  spread(firstHalf, 0);
  spread(period - firstHalf, kHalfWave);
  dots.push_back(1);
  return dots;
}

}  // namespace

void LevelComplexManager::Init() {
  InitPeriod();
  EventCenter::AddListener(LevelComplexEvent::OnQvFetched, this, &LevelComplexManager::InitPeriod);
  EventCenter::AddListener(EventKeys::EventOnMainLevelComplete, this, &LevelComplexManager::OnMainLevelComplete);
}

// The grade

bool LevelComplexManager::LanguageLevelComplexOpen(std::string_view lang) const {
  // Asks only the general switch. While LevelComplexOpen is off, English levels still count as
  // graded, but GetLevelComplex then answers 3 for all of them.
  return Remote().ComplexOpen() && lang == LanguageKeys::English;
}

// Rounds the whole sum once, then limits it. After a lowered base, neither wave nor offset can
// lift the grade above that base: base 3, offset 0 and swing 2 give 5 while the flag is 1, but 3
// while it is 0.
int LevelComplexManager::GetLevelComplex(int dotIndex) const {
  if (!Remote().LevelComplexOpen()) return kMiddleComplex;
  const int base = BasicComplex();
  const int grade = Text::RoundToInt(Swing(dotIndex) + static_cast<float>(base + Remote().GetBaseHard()));
  const int ceiling = BasicComplexFlag() == 1 ? MaxLevelComplex : base;
  return std::max(MinLevelComplex, std::min(grade, ceiling));
}

float LevelComplexManager::GetCalculateLevelComplex4ES(int dotIndex, bool includeBase, bool includeAppend) const {
  if (!Remote().LevelComplexOpen()) return kMiddleComplex;
  const int offset = (includeBase ? BasicComplex() : 0) + (includeAppend ? Remote().GetBaseHard() : 0);
  return RoundToThousandths(Swing(dotIndex) + static_cast<float>(offset));
}

bool LevelComplexManager::HasTipWay() const {
  const auto& bag = BagManager::Instance();
  return std::ranges::any_of(std::array{ItemId::Magnifier, ItemId::Rocket, ItemId::PaperPlane}, [&](int hint) {
    const int price = Remote().GetHintCost(ItemIdConvertUtil::ItemId2HintType(hint)).price;
    return bag.GetItemNum(hint) > 0 || bag.GetItemNum(ItemId::Coin) >= price;
  });
}

// The wave

void LevelComplexManager::InitPeriod() {
  const int period = Remote().GetPeriod();
  const float split = Remote().GetSplitRate();
  periodDots_ = BuildDots(period, split);

  int index = LastPeriodDotIndex();
  const bool sameWave =
      index != -1 && LastPeriod() == period && std::abs(LastPeriodSplitPercent() - split) <= kFloatCheckDelta;
  if (!sameWave) {
    // An index means nothing on another wave, so the player resumes at the first dot beyond the
    // stored position: from 0.3, dots at 0, 0.25, 0.5 and 0.75 lead to index 2. If no dot lies
    // beyond, the stored index is kept and clamped.
    const float position = GetData(kLastPeriodDotKey, Remote().GetStartPos());
    const auto next = std::ranges::find_if(periodDots_, [&](float dot) { return dot > position; });
    if (next != periodDots_.end()) index = static_cast<int>(next - periodDots_.begin());
  }
  SetLastPeriod(period);
  SetLastPeriodSplitPercent(split);
  GoToPeriodDotIndex(index);
}

void LevelComplexManager::GoToPeriodDotIndex(int index) {
  periodDotIndex_ = ClampDotIndex(index);
  SaveData(kLastPeriodDotKey, periodDots_[periodDotIndex_]);
  SetLastPeriodDotIndex(periodDotIndex_);
  Logging::Debug("LevelComplex: at dot {} of {}, {}", periodDotIndex_, periodDots_.size() - 1,
                 periodDots_[periodDotIndex_]);
}

// The closing dot keeps the list from being empty, so the upper bound is at least 0, as std::clamp
// requires.
int LevelComplexManager::ClampDotIndex(int index) const {
  return std::clamp(index, 0, static_cast<int>(periodDots_.size()) - 1);
}

// The sine is negative in the second half, so a positive amplitude there lowers the grade: 2 at
// position 0.75 gives about -2. kCurrentDot is tested first because clamping would turn it into
// dot 0.
float LevelComplexManager::Swing(int dotIndex) const {
  const float position = periodDots_[dotIndex == kCurrentDot ? periodDotIndex_ : ClampDotIndex(dotIndex)];
  const float amplitude = position < kHalfWave ? Remote().GetBeforeAmplitude() : Remote().GetAfterAmplitude();
  return amplitude * std::sin(RoundToThousandths(position * 2 * std::numbers::pi_v<float>));
}

// A positive amplitude climbs in quarters 1 and 4 of the wave, a negative one in 2 and 3, and each
// half has its own sign. Quarter ends are included, so a peak at 0.25 still counts as climbing.
bool LevelComplexManager::IsDotIndexInUpRange(int index) const {
  const float position = periodDots_[ClampDotIndex(index)];
  const auto inQuarter = [&](float quarter) { return position >= (quarter - 1) / 4 && position <= quarter / 4; };
  return inQuarter(Remote().GetBeforeAmplitude() > 0 ? 1 : 2) || inQuarter(Remote().GetAfterAmplitude() > 0 ? 4 : 3);
}

// After a win

void LevelComplexManager::OnMainLevelComplete() {
  const int wonLevel = DPlayData::Instance().TopLevel() - 1;
  if (!Remote().ComplexOpen() || !Remote().LevelComplexOpen() || wonLevel < Remote().OpenLevel()) return;
  // The base goes first, because the step compares grades made from the new base and ceiling, and
  // the upload reports the base as this win leaves it.
  TryResetBaseComplex(wonLevel);
  TryGoToNextDotIndex(wonLevel);
  TryUploadQvFirstBaseComplexProperty(wonLevel);
}

void LevelComplexManager::TryUploadQvFirstBaseComplexProperty(int wonLevel) const {
  if (wonLevel != Remote().OpenLevel()) return;
  EventCenter::Send(EventKeys::EventTryChangeQvUserProperty, QvUserPropertyKey::Level16Hard, BasicComplex());
  Logging::Debug("LevelComplex: the first base is {}", BasicComplex());
}

void LevelComplexManager::TryResetBaseComplex(int wonLevel) {
  const int lastChange = LastCheckBaseComplexLevel();
  // The interval runs from the last change, not the last check. With interval 5 and a change at
  // level 20, wins 21 to 24 are skipped; from 25 on, each win is checked until the base moves.
  if (lastChange != 0 && wonLevel - lastChange < Remote().GetCheckBaseComplexInterval()) return;
  const HeartFlowScore flow = UserExperienceManager::Instance().GetHeartFlowScore(wonLevel);
  if (!flow.fullLevel) return Logging::Debug("LevelComplex: too few levels up to {} have a score", wonLevel);

  const int base = BasicComplex();
  const bool canHint = HasTipWay();
  const float raiseAbove = canHint ? Remote().GetAddBaseComplexScore1(base) : Remote().GetAddBaseComplexScore2(base);
  const float lowerBelow = canHint ? Remote().GetSubBaseComplexScore1(base) : Remote().GetSubBaseComplexScore2(base);
  int step = 0;
  if (flow.score > raiseAbove) {
    step = 1;
  } else if (flow.score < lowerBelow) {
    step = -1;
  }
  const int newBase = std::clamp(base + step, MinLevelComplex, MaxLevelComplex);
  Logging::Debug("LevelComplex: flow {} against {} to {}: base {} to {}", flow.score, lowerBelow, raiseAbove, base,
                 newBase);
  // At 1 or 5 the clamp can cancel the step. Nothing is stored then, so the flag and the interval
  // still refer to the last real change.
  if (newBase == base) return;
  SetBasicComplex(newBase);
  SetLastCheckBaseComplexLevel(wonLevel);
  SetBasicComplexFlag(newBase > base ? 1 : 0);
}

// With nine dots, index 7 is followed by 0, since index 8 is the closing dot.
void LevelComplexManager::TryGoToNextDotIndex(int wonLevel) {
  // The closing dot is the next wave's first.
  const int next = periodDotIndex_ + 2 < std::ssize(periodDots_) ? periodDotIndex_ + 1 : 0;
  if (!MayStepTo(next, wonLevel)) return Logging::Debug("LevelComplex: staying at dot {}", periodDotIndex_);
  GoToPeriodDotIndex(next);
}

// A step that keeps the grade is free, and so is any step while the threshold is 0. A step that
// changes the grade must agree with the wave's slope at the next dot, or the player stays.
bool LevelComplexManager::MayStepTo(int nextIndex, int wonLevel) const {
  const int grade = GetLevelComplex();
  const int nextGrade = GetLevelComplex(nextIndex);
  const float threshold = Remote().GetNextCompareDelta();
  if (grade == nextGrade || threshold == 0) return true;
  const bool rising = IsDotIndexInUpRange(nextIndex);
  if (rising != (nextGrade > grade)) return false;

  const auto& experience = UserExperienceManager::Instance();
  const float previousScore = experience.GetLevelScore(wonLevel - 1);
  // Without an earlier score there is no ratio to form, so the step is allowed and the division
  // never meets a zero.
  if (previousScore <= 0) return true;
  const float trend = experience.GetLevelScore(wonLevel) / previousScore;
  return rising ? trend < threshold : trend > threshold;
}
