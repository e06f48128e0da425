/*
 * Picks cells out of the current level's open ones, each method in its own way, and hands out
 * pointers to the level's own cell data. Most of the work is shared: `CanChoose` rules out a
 * missing level or letters in flight, `OpenCells` gathers the candidates and `Draw` takes some at
 * random. `GetRandomCrossLetterHint` and `GetSpecificLetterHints` also settle the cell on offer
 * for an ad, which may change the view and the saved offer, so calling them is not a mere query.
 */
#include "puzzle/assist/MPlayDataHints.h"

#include <algorithm>

#include "platform/Random.h"
#include "puzzle/play/GameManager.h"
#include "save/DPlayData.h"

namespace {

constexpr int kNoRewardAdLetter = -1;

// Once this is true, `CurGameData` can be used without a null check. A missing view does not stand
// in the way.
bool CanChoose() {
  const auto& game = GameManager::Instance();
  return game.CurGameData() && !(game.CurGameView() && game.CurGameView()->HasMovingLetter());
}

/// The open cells in word order, each once.
LetterList OpenCells() {
  LetterList cells;
  const IGameData* data = GameManager::Instance().CurGameData();
  if (!data) return cells;
  for (const WordDataBase& word : data->GetWords()) {
    for (LetterDataBase* cell : word.GetUnfinishedLetters()) {
      // A crossing cell is listed by both of its words; without this check it would be drawn twice
      // as often and could be revealed twice.
      if (std::ranges::count(cells, cell) == 0) cells.push_back(cell);
    }
  }
  return cells;
}

/// Takes up to `num` cells out of `pool` at random.
LetterList Draw(LetterList& pool, int num) {
  LetterList drawn;
  while (std::ssize(drawn) < num && !pool.empty()) {
    const auto pick = pool.begin() + Random::Range(0, static_cast<int>(pool.size()));
    drawn.push_back(*pick);
    pool.erase(pick);
  }
  return drawn;
}

int RewardAdLetterId() {
  const bool isNormal = GameManager::Instance().CurGamePlayType() == GamePlayType::Normal;
  return isNormal ? DPlayData::Instance().TopLevelRewardAdLetterId() : kNoRewardAdLetter;
}

bool ExistRewardAdLetter() { return RewardAdLetterId() != kNoRewardAdLetter; }

/// When the cell on offer for an ad is among `cells`, either leaves it out or ends the offer.
void SettleRewardAdCell(LetterList& cells, bool spare) {
  const int id = RewardAdLetterId();
  const auto offered = std::ranges::find(cells, id, &LetterDataBase::LetterId);
  if (offered == cells.end()) return;
  if (spare) {
    cells.erase(offered);
    return;
  }
  if (IGameView* view = GameManager::Instance().CurGameView()) view->HideGridRewardAd(id);
  DPlayData::Instance().SetTopLevelRewardAdLetterId(kNoRewardAdLetter);
}

}  // namespace

// The list is ordered by preference: drawn crossings, plain cells, then the other crossings. For
// (5, 2) with 3 crossing and 5 plain cells open, it holds 8; the first 5 are 2 crossings and 3
// plain cells.
LetterList MPlayDataHints::GetRandomCrossLetterHint(int needTotalCount, int crossCount) const {
  if (!CanChoose()) return {};
  LetterList crossing;
  LetterList plain;
  for (LetterDataBase* cell : OpenCells()) (cell->IsCross() ? crossing : plain).push_back(cell);

  LetterList cells = Draw(crossing, crossCount);
  size_t limit = std::max(needTotalCount, 0);
  // With no ad on offer, all drawn crossings are kept even beyond the total: (1, 2) can reveal 2
  // cells. With one on offer, the limit stays at 1.
  if (!ExistRewardAdLetter()) limit = std::max(limit, cells.size());
  cells.insert(cells.end(), plain.begin(), plain.end());
  cells.insert(cells.end(), crossing.begin(), crossing.end());
  // This comes before the cut, so that the next cell moves up into the place of a spared one.
  // Leaving one out is allowed only with more cells than the limit, so the hint never falls short
  // because of it.
  SettleRewardAdCell(cells, cells.size() > limit);
  // Without the check, `resize` would pad a shorter list with null pointers.
  if (cells.size() > limit) cells.resize(limit);
  std::ranges::sort(cells, {}, &LetterDataBase::LetterId);
  return cells;
}

std::vector<std::string> MPlayDataHints::GetAllUnHintLetterStrList() const {
  std::vector<std::string> letters;
  for (const LetterDataBase* cell : OpenCells()) letters.push_back(cell->LetterStr());
  return letters;
}

LetterList MPlayDataHints::GetSpecificLetterHints(std::string_view letter) const {
  if (!CanChoose()) return {};
  LetterList cells = OpenCells();
  std::erase_if(cells, [&](const LetterDataBase* cell) { return cell->LetterStr() != letter; });
  // The cell on offer is revealed only when the matching cells are as many as the unfinished
  // words. With 3 matches and 2 such words it is left out, and 2 cells remain.
  SettleRewardAdCell(cells, std::ssize(cells) != GameManager::Instance().CurGameData()->GetUnfinishedWordsNum());
  return cells;
}

LetterList MPlayDataHints::GetRandomLetterHint(int num) const {
  if (!CanChoose()) return {};
  LetterList pool = OpenCells();
  return Draw(pool, std::max(num, 1));
}

LetterList MPlayDataHints::GetRandomWordHint() const {
  if (!CanChoose()) return {};
  IGameData& data = *GameManager::Instance().CurGameData();
  const auto words = data.GetUnfinishedWords();
  return words.empty() ? LetterList() : data.GetWordData(Random::Pick(words))->GetUnfinishedLetters();
}

LetterList MPlayDataHints::GetUnfinishedLetters() const {
  if (!CanChoose()) return {};
  LetterList cells = OpenCells();
  std::ranges::sort(cells, {}, &LetterDataBase::LetterId);
  return cells;
}

LetterList MPlayDataHints::GetAllLetters() const {
  LetterList cells;
  if (IGameData* data = GameManager::Instance().CurGameData()) {
    // The reference matters: the list must point at the level's cells and not at copies that end
    // with the loop. Cells that are already open to view are included.
    for (auto& [id, cell] : data->GetLetters()) cells.push_back(&cell);
  }
  return cells;
}

std::vector<std::string> MPlayDataHints::GetUnHintLetterStrList() const {
  std::vector<std::string> letters;
  for (const LetterDataBase* cell : OpenCells()) {
    if (std::ranges::count(letters, cell->LetterStr()) == 0) letters.push_back(cell->LetterStr());
  }
  return letters;
}
