/*
 * Runs the lucky letter's repeating schedule, its draw on a level's wheel and its coin payout. The
 * stored last opening anchors the cycles, each an open period followed by a pause, and the current
 * window is computed from it. TryActive either restores the letters stored for the level or draws
 * new ones, which are stored at once and marked when their stars land. OnSpeltRightWord then pays
 * for the marked letters in a word. Lengths and amounts are read from remote values at each call,
 * so a changed value moves the schedule too.
 */
#include "activities/luckyletter/ActivityLuckyLetter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "activities/core/ActivityClock.h"
#include "activities/luckyletter/LuckyLetterPop.h"
#include "config/ItemId.h"
#include "config/RemoteConfigManager.h"
#include "config/topics/QvConfigManager.h"
#include "core/Dates.h"
#include "core/EventCenter.h"
#include "core/EventKeys.h"
#include "core/Tools.h"
#include "economy/bag/BagManager.h"
#include "economy/counters/CoinFlyManager.h"
#include "economy/counters/ShopBtnGroup.h"
#include "engine/widgets/Image.h"
#include "level/screen/MainPlayGround.h"
#include "level/screen/MainPlayGroundMenu.h"
#include "level/wheel/LetterSpelt.h"
#include "platform/Random.h"
#include "resources/GameDynamicRes.h"
#include "save/DPlayData.h"
#include "save/DUser.h"
#include "services/device/VibrateHelper.h"
#include "ui/kit/Kit.h"
#include "ui/popups/PopOperationManager.h"

namespace {

/// The activity clock in the int seconds that the lucky letter has always stored: held at the last of them after
/// January 2038, never wrapped.
int Now() { return static_cast<int>(std::min<int64_t>(ActivityClock::Now(), std::numeric_limits<int>::max())); }
DLuckyLetter& Record() { return DLuckyLetter::Instance(); }
RemoteConfigManager& Remote() { return RemoteConfigManager::Instance(); }
int TopLevel() { return DPlayData::Instance().TopLevel(); }
constexpr Seconds kFlightTime = 0.8s;

}  // namespace

int ActivityLuckyLetter::openLevel() const { return Remote().LuckyUnlockLevel(); }
int ActivityLuckyLetter::rewardCount() const { return Remote().LuckyBonusGold(); }
int ActivityLuckyLetter::intetvalLevel() const { return Remote().LuckyIntervalLevel(); }
int ActivityLuckyLetter::luckyLetterCount() const { return Remote().LuckyLetterNumber(); }
// Remote values are in hours, the schedule in seconds: 2 hours become 7200.
int ActivityLuckyLetter::activityDuration() const { return Remote().LuckyDurationTime() * 3600; }
int ActivityLuckyLetter::activityIntervalTime() const { return Remote().LuckyIntervalTime() * 3600; }

// Beyond the switches and the level, this needs a day later than that of the first login. Although
// const, it can write: see the end.
bool ActivityLuckyLetter::IsActivityOpen() const {
  if (QvConfigManager::Instance().NewCurrencyUser() || !Remote().LuckyLetterSwitch()) return false;
  if (Dates::DaysBetween(DUser::Instance().FirstLoginTime(), Now()) == 0) return false;
  if (TopLevel() < openLevel()) return false;
  const int last = Record().LuckyLetterLastOpen();
  // Zero means that no window has started yet. The first one counts as open, and CanActive or
  // CanPopActiveUI stores its start.
  if (last == 0) return true;
  const int d = activityDuration(), cycle = d + activityIntervalTime();
  // Without an open period there is no window at all.
  if (d <= 0 || cycle <= 0) return false;
  const int elapsed = Now() - last;
  if (elapsed <= d) return true;
  // A later cycle is open for its open period from its start.
  if (elapsed % cycle <= d) return true;
  // A draw does not outlive its window. The check for empty avoids a write at each query while
  // closed.
  if (!Record().LuckyLetters().empty()) const_cast<DLuckyLetter&>(Record()).SetLuckyLetters({});
  return false;
}

// Cycles since the stored opening, as a fraction: 1.5 is halfway through the second. A cycle of
// zero or less gives 0, which also avoids the division.
float ActivityLuckyLetter::ActivityPeriod() const {
  const int cycle = activityDuration() + activityIntervalTime();
  if (cycle <= 0) return 0;
  return static_cast<float>(Now() - Record().LuckyLetterLastOpen()) / static_cast<float>(cycle);
}

// Start of the current cycle, without storing it. With a stored opening of 1000, a cycle of 86400
// and the clock at 201000, the period is about 2.3, so two whole cycles are added: 173800.
int ActivityLuckyLetter::GetRealLastOpenTime() const {
  const float p = ActivityPeriod();
  const int last = Record().LuckyLetterLastOpen();
  if (p <= 0) return last;
  const int64_t open = last + static_cast<int64_t>(std::floor(p)) * (activityDuration() + activityIntervalTime());
  return static_cast<int>(std::min<int64_t>(open, std::numeric_limits<int>::max()));
}

// Becomes negative in the pause after a window, since the start stays that of the current cycle.
int ActivityLuckyLetter::CountDownTime() const {
  // Held at the last int second, the window's end lies past what an int holds.
  const int64_t left = int64_t{GetRealLastOpenTime()} + activityDuration() - Now();
  return static_cast<int>(std::clamp<int64_t>(left, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Decides whether this level may get a new draw, and moves the stored opening forward when a new
// cycle has begun.
bool ActivityLuckyLetter::CanActive() {
  auto& record = Record();
  if (record.LuckyLetterLastOpen() == 0) {
    record.SetLuckyLetterLastOpen(Now());
    return true;
  }
  const int d = activityDuration();
  const float p = ActivityPeriod();
  if (p < 1) {
    // No draw has been made so far. The window needs no check here, as TryActive has already asked
    // IsActivityOpen.
    if (record.LuckyLetterActiveLevel() == 0) return true;
    if (Now() - record.LuckyLetterLastOpen() > d) return false;
    // An exact match: after a draw at level 20 with an interval of 5, level 25 qualifies and level
    // 26 does not.
    return record.LuckyLetterActiveLevel() + intetvalLevel() == TopLevel();
  }
  // Storing the new start brings the period back below 1, so the next level is judged by the
  // interval again.
  record.SetLuckyLetterLastOpen(GetRealLastOpenTime());
  if (Now() - record.LuckyLetterLastOpen() > d) return false;
  record.SetLuckyLetters({});
  return true;
}

bool ActivityLuckyLetter::TryActive(const std::vector<LetterSpeltBase*>& letters) {
  if (letters.empty() || !IsActivityOpen()) return false;
  mLuckyLetters.clear();
  // Restored letters are marked at once with no flight, so the answer is false and the level
  // screen does not wait.
  if (InitLocalActivity(letters)) return false;
  return OnActive(letters);
}

// Applies when the top level is still that of the last draw. Letters are stored as text, so they
// are matched by text; no wheel letter is marked twice, and the count stays within the remote
// limit.
bool ActivityLuckyLetter::InitLocalActivity(const std::vector<LetterSpeltBase*>& letters) {
  if (TopLevel() != Record().LuckyLetterActiveLevel()) return false;
  const auto stored = Record().LuckyLetters();
  if (stored.empty()) return false;
  std::vector<LetterSpeltBase*> marked;
  for (const auto& letter : stored) {
    for (auto* wheelLetter : letters) {
      if (static_cast<int>(marked.size()) < luckyLetterCount() && wheelLetter->Letter() == letter &&
          std::ranges::find(marked, wheelLetter) == marked.end()) {
        marked.push_back(wheelLetter);
      }
    }
  }
  for (auto* letter : marked) mLuckyLetters.emplace_back(letter);
  ShowLuckyLetter();
  return true;
}

bool ActivityLuckyLetter::OnActive(const std::vector<LetterSpeltBase*>& letters) {
  const int count = luckyLetterCount();
  // The size is tested first because CanActive can write the schedule; a wheel with too few
  // letters leaves it untouched. It also lets the drawing loop below end, as enough distinct
  // indices exist.
  if (static_cast<int>(letters.size()) < count || !CanActive()) return false;
  std::vector<int> drawn;
  while (static_cast<int>(drawn.size()) < count) {
    const int index = Random::Range(0, static_cast<int>(letters.size()));
    if (std::ranges::find(drawn, index) == drawn.end()) drawn.push_back(index);
  }
  std::vector<std::string> texts;
  std::vector<Node*> targets;
  for (const int index : drawn) {
    texts.push_back(letters[index]->Letter());
    mLuckyLetters.emplace_back(letters[index]);
    targets.push_back(letters[index]);
  }
  // Stored before the stars fly, so a level left in mid-flight can still restore its draw.
  Record().SetLuckyLetters(texts);
  Record().SetLuckyLetterActiveLevel(TopLevel());
  PlayEnterAni(targets);
  return true;
}

void ActivityLuckyLetter::PlayEnterAni(const std::vector<Node*>& targets) const {
  auto* level = UI().GetPanel<MainPlayGround>();
  if (!level || !level->IsOpen() || targets.empty()) return;
  // Weak references, because the letters may be destroyed during the delay.
  std::vector<Weak<Node>> aims(targets.begin(), targets.end());
  // The 0.5 second delay and 0.8 second flight end after 1.3 seconds, within the 1.5 that the
  // level's pop-ups are held back.
  Timer::After(level->WhileOpen(), 0.5s, [this, level, aims] {
    const Vec2 start = level->WorldPosition() + Vec2{0, 300};
    for (size_t i = 0; i < aims.size(); ++i) {
      Node* aim = aims[i].Get();
      if (!aim) continue;
      auto& star = level->Add<Image>("lucky_flight", "Kit/sparkle");
      star.Sized(120, 120).SetAdditive(true).SetWorldPosition(start);
      const bool last = i + 1 == aims.size();
      // The middle point bends the path outwards: 120 to the left for a letter at negative x,
      // otherwise 120 to the right.
      Tween::Path(star,
                  {start, (start + aim->WorldPosition()) / 2 + Vec2{aim->WorldPosition().x < 0 ? -120.0f : 120.0f, 0},
                   aim->WorldPosition()},
                  kFlightTime)
          .SetEase(Ease::InOutQuad)
          .OnComplete([this, &star, level, last] {
            kit::Sparkle(*level, star.WorldPosition(), 10, 120);
            star.Destroy();
            // The stars share one flight time, so the last one stands for all: it marks the
            // letters and lets the pop-up queue go on.
            if (!last) return;
            ShowLuckyLetter();
            PopOperationManager::Instance().TryShow();
          });
    }
  });
}

void ActivityLuckyLetter::ShowLuckyLetter() const {
  for (const auto& letter : mLuckyLetters) {
    if (auto* spelt = letter.Get()) spelt->SetLuckyLetter();
  }
}

void ActivityLuckyLetter::OnSpeltRightWord(const std::vector<LetterSpeltBase*>& touched) {
  if (touched.empty()) return;
  std::vector<LetterSpeltBase*> lucky;
  std::ranges::copy_if(touched, std::back_inserter(lucky),
                       [](const LetterSpeltBase* letter) { return letter && letter->IsLuckyLetter(); });
  if (lucky.empty()) return;
  // Three lucky letters at 10 coins each pay 30. The bag gets them right away; the flight below is
  // just for show.
  const int coins = static_cast<int>(lucky.size()) * rewardCount();
  BagManager::Instance().AddItem(ItemId::Coin, coins, false, "lucky_letter");
  auto* level = UI().GetPanel<MainPlayGround>();
  // Held back until the last icon lands, so that the counter changes with the arrival. Without an
  // open level it runs at once.
  const auto announce = [] {
    VibrateHelper::PlayVibrationModule(VibrationModule::GetCoin);
    EventCenter::Send(EventKeys::EventAssetsCoinNumChange, BagManager::Instance().GetItemNum(ItemId::Coin));
    EventCenter::Send(EventKeys::EventRefreshInsprationValue);
  };
  if (!level || !level->IsOpen()) return announce();
  ShopBtnBase* counter = level->MenuNode().GetShopBtnGroup().CoinBtn();
  for (size_t i = 0; i < lucky.size(); ++i) {
    CoinFlyManager::Instance().FlyIcon(level->WhileOpen(), 1, lucky[i]->GoldIcon().WorldPosition(), rewardCount(),
                                       counter, kFlightTime, {}, i + 1 == lucky.size() ? Action(announce) : Action());
  }
}

bool ActivityLuckyLetter::CanPopActiveUI() {
  if (!IsActivityOpen()) return false;
  // Must be stored before the comparison, which would otherwise count cycles from time zero.
  if (Record().LuckyLetterLastOpen() == 0) Record().SetLuckyLetterLastOpen(Now());
  // True once per window: after a pop-up at 174000 in the window that began at 173800, it stays
  // false until the next cycle's start.
  return Record().LastPopTime() < GetRealLastOpenTime();
}

void ActivityLuckyLetter::PopupActivityUI() const {
  UI().ShowPanel<LuckyLetterPop>();
  Record().SetLastPopTime(Now());
}
