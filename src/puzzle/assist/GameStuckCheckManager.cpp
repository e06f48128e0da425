/*
 * Watches for a player who makes no progress and then asks, by event, for one hint button to be
 * pointed out. Two triggers lead to DispatchTipAppointedHint: an idle timer and a count of wrong
 * words. Completing a word, trying a hint or leaving the game goes through StandDown, which stops
 * the timer and withdraws a tip that is showing. The current play type gates both triggers, so
 * nothing is pointed out between games.
 */
#include "puzzle/assist/GameStuckCheckManager.h"

#include <algorithm>
#include <array>
#include <utility>

#include "config/topics/QvConfigManager.h"
#include "core/EventCenter.h"
#include "economy/bag/BagManager.h"
#include "level/hints/HintBtnManager.h"

namespace {

constexpr std::array kTipHintsOrder = {HINT_BTN_TYPE::HINT_1, HINT_BTN_TYPE::HINT_3, HINT_BTN_TYPE::HINT_4};
constexpr std::array kApplyGamePlayTypes = {GamePlayType::Normal, GamePlayType::Story, GamePlayType::DailyV2};
constexpr int kWrongWordTriggerOff = -1;

bool Owns(HINT_BTN_TYPE hint) {
  return BagManager::Instance().GetItemNum(ItemIdConvertUtil::HintType2ItemId(hint)) > 0;
}

bool IsUnlocked(HINT_BTN_TYPE hint) { return HintBtnManager::Instance().HintGuideCompleted(hint); }

}  // namespace

void GameStuckCheckManager::Init() {
  EventCenter::AddListener(GameEventKeys::GameStart, this, &GameStuckCheckManager::OnGameStart);
  EventCenter::AddListener(GameEventKeys::GameLeave, this, &GameStuckCheckManager::OnGameLeave);
  EventCenter::AddListener(EventKeys::EventTryUseHint, this, &GameStuckCheckManager::StandDown);
  EventCenter::AddListener(EventKeys::EventMainPlaySpeltEnd, this, &GameStuckCheckManager::OnSpeltEnd);
  EventCenter::AddListener(EventKeys::EventSpeltWrongWord, this, &GameStuckCheckManager::OnWordWrong);
  EventCenter::AddListener(EventKeys::EventWordCompleted, this, &GameStuckCheckManager::OnWordCompleted);
  EventCenter::AddListener(GameStuckCheckEventKeys::StartCheck, this, &GameStuckCheckManager::TryStartNewTimer);
}

bool GameStuckCheckManager::IsFuncOpen() const { return QvConfigManager::Instance().IsGameStuckOpen(); }

void GameStuckCheckManager::TryDispatchStartCheck() {
  if (IsFuncOpen()) EventCenter::Send(GameStuckCheckEventKeys::StartCheck);
}

// Only prepares the state; the timer waits for a StartCheck event or a one-letter trace.
void GameStuckCheckManager::OnGameStart(const EventObj& event) {
  totalSpellWrongNum_ = 0;
  curPlayType_ = event.Param1.As<GamePlayType>();
}

void GameStuckCheckManager::OnGameLeave(const EventObj& event) {
  // A leave event for another play type must not clear the state of the game now running.
  if (event.Param1.As<GamePlayType>() != curPlayType_) return;
  curPlayType_ = GamePlayType::None;
  StandDown();
}

void GameStuckCheckManager::OnSpeltEnd(const EventObj& event) {
  const int tracedLetters = event.Param2.As<int>();
  if (tracedLetters == 1) TryStartNewTimer();
}

// With a limit of 3, the first two wrong words are only counted and the third brings the tip.
// Words are counted even while no tip may be given, since the increment comes before that check.
void GameStuckCheckManager::OnWordWrong() {
  const int limit = QvConfigManager::Instance().GetGameStuckSpellWrongNum();
  if (limit == kWrongWordTriggerOff || IsPointing()) return;
  if (++totalSpellWrongNum_ < limit || !CanApplyStuckTip()) return;
  // The tip is given now, so a pending idle timer must not bring a second one.
  checkTimer_.Cancel();
  DispatchTipAppointedHint();
}

void GameStuckCheckManager::OnWordCompleted() {
  totalSpellWrongNum_ = 0;
  StandDown();
}

bool GameStuckCheckManager::CanApplyStuckTip() const {
  return IsFuncOpen() && std::ranges::count(kApplyGamePlayTypes, curPlayType_) > 0;
}

void GameStuckCheckManager::TryStartNewTimer() {
  // A running timer is left alone rather than restarted, so repeated requests cannot keep putting
  // the tip off.
  if (!CanApplyStuckTip() || IsPointing() || checkTimer_.IsRunning()) return;
  const std::chrono::seconds idleTime(QvConfigManager::Instance().GetGameStuckTipInterval());
  checkTimer_ = Timer::After(this, idleTime, [this] { DispatchTipAppointedHint(); });
}

void GameStuckCheckManager::DispatchTipAppointedHint() {
  // Both triggers end here, so an idle tip also makes the wrong words count from zero again.
  totalSpellWrongNum_ = 0;
  curTipHintBtnType_ = TryGetTipHintBtnType();
  EventCenter::Send(GameStuckCheckEventKeys::TipAppointedHint, curTipHintBtnType_);
}

void GameStuckCheckManager::StandDown() {
  checkTimer_.Cancel();
  if (!IsPointing()) return;
  // The exchange is evaluated before Send runs, so listeners receive the withdrawn hint while the
  // field already holds NONE.
  EventCenter::Send(GameStuckCheckEventKeys::CancelTipAppointedHint,
                    std::exchange(curTipHintBtnType_, HINT_BTN_TYPE::NONE));
}

// Without the loop setting the answer is HINT_1. With it, the search goes round kTipHintsOrder and
// resumes after the last hint examined, since nextTipHintIndex_ outlives the call. Starting at 0
// with all unlocked and only HINT_4 owned, it passes HINT_1 and HINT_3, stops at HINT_4 and wraps
// the index to 0.
HINT_BTN_TYPE GameStuckCheckManager::TryGetTipHintBtnType() {
  if (!QvConfigManager::Instance().GetGameStuckShakeHintLoop()) return HINT_BTN_TYPE::HINT_1;
  // When the player owns none of these hints, ownership is waived and being unlocked is enough.
  const bool ownsNone = std::ranges::none_of(kTipHintsOrder, Owns);
  HINT_BTN_TYPE candidate = HINT_BTN_TYPE::NONE;
  for (size_t examined = 0; examined < kTipHintsOrder.size(); ++examined) {
    candidate = kTipHintsOrder[nextTipHintIndex_];
    nextTipHintIndex_ = (nextTipHintIndex_ + 1) % kTipHintsOrder.size();
    if (IsUnlocked(candidate) && (ownsNone || Owns(candidate))) break;
  }
  return candidate;
}
