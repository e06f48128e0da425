/*
 * Keeps the combo and the points of each level, and a total per mode, as saved values that are
 * read back for every completed word. A completed word lengthens the run, adds its points to the
 * level and the total, and then announces them; a wrong word or a quit sets the run to zero.
 * `OnGameStart` must have set the mode and level first, as they form the keys that the setters
 * write to.
 */
#include "puzzle/assist/LetterSpeltComboManager.h"

#include <algorithm>
#include <array>

#include "core/EventCenter.h"
#include "core/Logging.h"
#include "profile/language/MultiLanguageManager.h"
#include "save/DPlayData.h"

namespace {

// These keys name values already on players' devices, so a changed format would lose sight of the
// stored combos and scores.
std::string ComboKey(GamePlayType type, int level) { return fmt::format("{0}_{1}_{2}", NameOf(type), level, "Combo"); }
std::string ComboScoreKey(GamePlayType type, int level) {
  return fmt::format("{0}_{1}_{2}", NameOf(type), level, "ComboScore");
}
std::string TotalScoreKey(GamePlayType type) { return fmt::format("{0}_{1}", NameOf(type), "TotalScore"); }

/// What a level counts for that was won before there were combos.
int EstimatedScore(int level) {
  // The bands run from the highest level down, and the first one reached decides: level 40 misses
  // 61, meets 31 and gives 13. The last band starts at 1, so `level` must be at least 1, or the
  // search finds nothing to read the score from.
  struct Band {
    int fromLevel, score;
  };
  constexpr std::array kBands = {Band{61, 17}, Band{31, 13}, Band{7, 11}, Band{2, 6}, Band{1, 3}};
  return std::ranges::find_if(kBands, [&](const Band& band) { return level >= band.fromLevel; })->score;
}

}  // namespace

void LetterSpeltComboManager::Init() {
  // A run does not outlast the process, even one that was killed.
  SaveData(ComboKey(GamePlayType::Normal, DPlayData::Instance().TopLevel()), 0);
  InitOldUserScore();
  EventCenter::AddListener(GameEventKeys::GameStart, this,
                           [this](const EventObj& event) { OnGameStart(event.Param1.As<GamePlayType>()); });
  EventCenter::AddListener(EventKeys::EventWordCompleted, this, &LetterSpeltComboManager::OnWordComplete);
  EventCenter::AddListener(EventKeys::EventSpeltWrongWord, this, &LetterSpeltComboManager::ResetCombo);
  EventCenter::AddListener(MultiLanguageEvent::LanguageChange, this, &LetterSpeltComboManager::OnLanguageChanged);
  EventCenter::AddListener(ApplicationEvent::OnQuit, this, &LetterSpeltComboManager::ResetCombo);
}

int LetterSpeltComboManager::GetLevelCombo(int level, GamePlayType type) const {
  return GetData(ComboKey(type, level), 0);
}

int LetterSpeltComboManager::GetLevelComboScore(int level, GamePlayType type) const {
  return GetData(ComboScoreKey(type, level), 0);
}

int LetterSpeltComboManager::GetTotalScore(GamePlayType type) const { return GetData(TotalScoreKey(type), 0); }

// The points equal the combo, held between 1 and 10: a run of three words earns 1 + 2 + 3 = 6.
int LetterSpeltComboManager::GetComboAddScore(int comboCount) { return std::clamp(comboCount, 1, MaxComboCount); }

// Seeds the total once; from then on it is at least 1 and the sum is skipped. The top level is
// left out because it is not won yet and adds its points word by word. With a top level of 8 and
// no stored scores, the total is 3 + 5 × 6 + 11 = 44.
void LetterSpeltComboManager::InitOldUserScore() {
  if (GetTotalScore(GamePlayType::Normal) >= 1) return;
  int total = 0;
  for (int level = 1; level < DPlayData::Instance().TopLevel(); ++level) {
    const int earned = GetLevelComboScore(level, GamePlayType::Normal);
    total += earned > 0 ? earned : EstimatedScore(level);
  }
  SetTotalScore(GamePlayType::Normal, total);
}

// The level is held from here on, so the keys stay the same even if the top level rises during
// play. The stored combo is not touched, so a run carries on when the level is entered again, and
// its first word is announced anew.
void LetterSpeltComboManager::OnGameStart(GamePlayType type) {
  curPlayType_ = type;
  curLevel_ = DPlayData::Instance().TopLevel();
  lastShowCombo_ = 0;
}

void LetterSpeltComboManager::OnWordComplete() {
  if (!SupportCombo()) return;
  const int combo = std::min(GetLevelCombo(curLevel_, curPlayType_) + 1, MaxComboCount);
  const int points = GetComboAddScore(combo);
  SetCombo(combo);
  SetComboScore(GetLevelComboScore(curLevel_, curPlayType_) + points);
  SetTotalScore(curPlayType_, GetTotalScore(curPlayType_) + points);
  EventCenter::Send(SpeltComboEvent::OnScoreAdd, points);
  // From the second word at the cap on, the combo stays at 10 and is not announced again, though
  // each word still earns its 10 points.
  if (combo == lastShowCombo_) return;
  lastShowCombo_ = combo;
  EventCenter::Send(SpeltComboEvent::OnComboShow, combo);
}

// The level starts over from zero, while the total keeps what was already earned.
void LetterSpeltComboManager::OnLanguageChanged() {
  SetCombo(0);
  SetComboScore(0);
}

void LetterSpeltComboManager::SetCombo(int combo) {
  SaveData(ComboKey(curPlayType_, curLevel_), combo);
  Logging::Debug("LetterSpeltCombo combo={0}", combo);
}

void LetterSpeltComboManager::SetComboScore(int score) {
  SaveData(ComboScoreKey(curPlayType_, curLevel_), score);
  Logging::Debug("LetterSpeltCombo comboScore={0}", score);
}

void LetterSpeltComboManager::SetTotalScore(GamePlayType type, int score) {
  SaveData(TotalScoreKey(type), score);
  Logging::Debug("LetterSpeltCombo totalScore={0}", score);
}
