/*
 * Lays out one view per letter of the current level, keyed by letter id, and starts the animations
 * that run over the whole grid. `InitUI` draws the cells and reports ready after a short delay;
 * `Update` then reveals them once `ShowGridAnim` has asked for it. One timer prompts the last
 * missing word, cancelled and restarted by the events of letters in flight. The normal grid adds
 * the ad offer, whose cell id and counters live in `DPlayData`, so they outlast the views.
 */
#include "level/grid/UIGridContainer.h"

#include "ads/GameAdManager.h"
#include "config/RemoteConfigManager.h"
#include "config/topics/QvConfigManager.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "core/ObjectPool.h"
#include "engine/Engine.h"
#include "level/grid/GridItemLayer.h"
#include "level/grid/UILetterGrid.h"
#include "platform/Random.h"
#include "platform/Text.h"
#include "puzzle/play/GameManager.h"
#include "save/DPlayData.h"
#include "services/analytics/Logger.h"

#include <algorithm>

namespace {

constexpr float kGridSpacing = 0.5f, kHorDistance = 10, kTopDistance = 10, kBottomDistance = 45;
constexpr Seconds kReadyDelay = 0.3s, kPromptDelay = 2s, kLetterStagger = 0.1s;
// The cells leave one after another, but a big grid takes no longer than a small one to clear the way to the win.
constexpr Seconds kHideDelay = 0.15s, kHideStagger = 0.012s, kHideSpread = 0.2s;
constexpr Seconds kWinWaveDelay = 0.25s, kWinWaveTime = 0.5s;
constexpr int kNoOffer = -1;

/// Small grids leave some room, or their tiles would be huge.
float GetFixFactor(int longerSide) {
  // The factor follows the longer side: a 3 by 5 grid gets 0.93, and 6 or more gets 0.965.
  if (longerSide <= 3) return 0.8f;
  if (longerSide == 4) return 0.9f;
  return longerSide == 5 ? 0.93f : 0.965f;
}

IGameData& Data() { return *GameManager::Instance().CurGameData(); }

WordList UnfinishedWords() {
  WordList words;
  for (WordDataBase& word : Data().GetWords()) {
    if (!word.IsComplete()) words.push_back(&word);
  }
  return words;
}

}  // namespace

void UIGridContainerBase::Build() {
  centerNode_ = &Add("cells");
  gridItemLayer_ = &Add<GridItemLayer>("items");
}

void UIGridContainerBase::OnEnable() {
  aniGridNeedShow_ = false;
  // Letters setting off cancel the prompt and letters landing start its wait afresh, so it doesn't
  // pulse cells while a word is on its way.
  EventCenter::AddListener(EventKeys::EventStartMoveSpeltresult, WhileEnabled(), [this] { promptTimer_.Cancel(); });
  for (EventKeys landed : {EventKeys::EventMoveSpeltresultEnd, EventKeys::EventHintLettersEnd}) {
    EventCenter::AddListener(landed, WhileEnabled(), [this] { RegistLastWordPromptEvent(); });
  }
}

void UIGridContainerBase::OnDisable() {
  ResetData();
  ResetGrids();
}

void UIGridContainerBase::InitUI(OwnerRef owner, Action onComplete) {
  UIContainerBase::InitUI(std::move(owner), std::move(onComplete));
  DrawGrids();
  InitRewardAdState();
  EventCenter::Send(EventKeys::EventGridInitCompleted, this);
  Timer::After(WhileEnabled(), kReadyDelay, [this] {
    ReportInitComplete();
    RegistLastWordPromptEvent();
  });
}

void UIGridContainerBase::ResetGrids() {
  // The map is emptied before the first cell goes back to its pool, so it holds no views that
  // another grid may already be using.
  for (auto& [id, cell] : std::exchange(letterGrids_, {})) cell->Unspawn();
}

void UIGridContainerBase::DrawGrids() {
  ResetGrids();
  const CrossProblem& question = Data().GetLevelData().GetQuestionData();
  row_ = question.Row();
  column_ = question.Column();
  for (const auto& [id, letter] : Data().GetLetters()) {
    UILetterGridBase& cell = SpawGridItem();
    cell.SetParent(*centerNode_);
    cell.InitUI(id);
    letterGrids_[id] = &cell;
  }
  // Has to come last: the scale depends on `row_` and `column_`, and the loop places only cells
  // already in the map.
  AdjustUI();
}

void UIGridContainerBase::AdjustUI() {
  // With anchors at y 500 and -400 the room runs from 490 down to -355, so the grid centres on
  // 67.5 and has a height of 845.
  const float top = topNode_.WorldPosition().y - kTopDistance, bottom = bottomNode_.WorldPosition().y + kBottomDistance;
  SetWorldPosition({WorldPosition().x, (top + bottom) / 2});
  const float scale = GetGridScale({Screen::CanvasSize().x - 2 * kHorDistance, top - bottom});
  for (auto& [id, cell] : letterGrids_) cell->SetPosition(GetGridPos(id, scale)).SetScale(scale);
}

float UIGridContainerBase::GetGridScale(Vec2 room) const {
  const auto fit = [](float length, int cells) {
    return (length - kGridSpacing * static_cast<float>(cells - 1)) /
           (static_cast<float>(cells) * UILetterGridBase::kSize);
  };
  // The tighter direction decides. In a room of 700 by 845, 5 columns allow (700 - 2) / 500 =
  // 1.396 and 6 rows allow 1.404, so the scale is 0.965 * 1.396, about 1.347.
  return GetFixFactor(std::max(row_, column_)) * std::min(fit(room.x, column_), fit(room.y, row_));
}

Vec2 UIGridContainerBase::GetGridPos(int letterId, float scale) const {
  // Positions are cell centres measured from the middle of the grid. At scale 1 the pitch is
  // 100.25, so 5 columns run from -200.625 to 200.375. Rows are negated because row 0 is at the
  // top and y grows upwards.
  const float size = UILetterGridBase::kSize * scale, pitch = size + kGridSpacing / 2 * scale;
  const auto along = [&](int index, int count) {
    return size / 2 + (static_cast<float>(index) - static_cast<float>(count) / 2) * pitch;
  };
  return {along(letterId % kLetterIdsPerRow, column_), -along(letterId / kLetterIdsPerRow, row_)};
}

UILetterGridBase* UIGridContainerBase::GetUILetterGrid(int letterId) const {
  const auto found = letterGrids_.find(letterId);
  return found == letterGrids_.end() ? nullptr : found->second;
}

std::vector<UILetterGridBase*> UIGridContainerBase::GetAddUILetterGrid() const {
  std::vector<UILetterGridBase*> cells;
  for (const auto& [id, cell] : letterGrids_) cells.push_back(cell);
  return cells;
}

void UIGridContainerBase::Update() {
  // The order of the test matters: a request made before the grid is ready stays set, and is used
  // up only by the frame that acts on it.
  if (IsInitComplete() && std::exchange(aniGridNeedShow_, false)) RevealGrids();
}

void UIGridContainerBase::RevealGrids() {
  for (const WordDataBase& word : Data().GetWords()) {
    for (int i = 0; i < word.WordLen(); ++i) {
      UILetterGridBase* cell = GetUILetterGrid(word.LetterDatas()[i]->LetterId());
      // A cell where two words cross is reached twice; the first visit activates it and sets its
      // delay, and the second skips it. Each word counts from zero, so its fifth letter waits
      // 0.4s.
      if (!cell || cell->IsActive()) continue;
      // Comes before `OnGridShow`, whose motion is tied to the cell being enabled.
      cell->SetActive(true);
      cell->OnGridShow(kLetterStagger * i);
    }
  }
}

void UIGridContainerBase::RegistLastWordPromptEvent() {
  // Cancelling first keeps a single prompt pending, however many landings arrive in a row.
  promptTimer_.Cancel();
  if (Data().GetUnfinishedWordsNum() != 1) return;
  promptTimer_ = Timer::After(WhileEnabled(), kPromptDelay, [this] { PlayLastWordPromptAnim(); });
}

void UIGridContainerBase::PlayLastWordPromptAnim() {
  // Counted again because the word may have been solved during the two seconds of waiting.
  const WordList words = UnfinishedWords();
  if (words.size() != 1) return;
  for (int i = 0; i < words[0]->WordLen(); ++i) {
    if (UILetterGridBase* cell = GetUILetterGrid(words[0]->LetterDatas()[i]->LetterId())) {
      Timer::After(cell->WhileEnabled(), kLetterStagger * i, [cell] { cell->PlayPrompAction(); });
    }
  }
}

void UIGridContainerBase::PlayWinAnimation() {
  for (auto& [id, cell] : letterGrids_) {
    // Cells on one diagonal hop together, from the top left. In a 5 by 5 grid, row 2 and column 3
    // give 0.25 + 0.5 * 5 / 10 = 0.5s.
    const int diagonal = id / kLetterIdsPerRow + id % kLetterIdsPerRow;
    if (cell->IsActive()) cell->PlayWinAnimation(kWinWaveDelay + kWinWaveTime * diagonal / (row_ + column_));
  }
}

void UIGridContainerBase::ShowGridDisabledAnimation(Action onComplete) {
  EventCenter::Send(EventKeys::EventWillPlayQuitAni);
  promptTimer_.Cancel();
  if (letterGrids_.empty() && onComplete) return onComplete();
  // 11 cells keep the 0.012s step, while 51 cells get 0.2 / 50 = 0.004s. The `max` avoids a
  // division by zero for a single cell.
  const Seconds stagger = std::min<Seconds>(kHideStagger, kHideSpread / std::max<size_t>(1, letterGrids_.size() - 1));
  size_t index = 0;
  for (auto cell = letterGrids_.rbegin(); cell != letterGrids_.rend(); ++cell, ++index) {
    // Cells leave from the highest id to the lowest with equal slides, so the last to start is
    // also the last to finish, and it alone carries `onComplete`.
    const bool isLast = index + 1 == letterGrids_.size();
    cell->second->PlayOnHideAnim(kHideDelay + stagger * index, isLast ? onComplete : Action{});
  }
}

// ---- Normal levels

UILetterGridBase& UIGridContainerNormal::SpawGridItem() { return *Word::ObjectPool::Get<UILetterGridNormal>(); }

void UIGridContainerNormal::OnEnable() {
  UIGridContainerBase::OnEnable();
  EventCenter::AddListener(EventKeys::EventLetterWillShow, WhileEnabled(), [this](const EventObj& event) {
    const int offered = DPlayData::Instance().TopLevelRewardAdLetterId();
    // `kNoOffer` is ruled out first, since an event without an id also reads as `kNoOffer` and
    // would match when nothing is on offer.
    if (offered != kNoOffer && event.Param1.Or(kNoOffer) == offered) ResetRewardAdGrid(offered);
  });
}

void UIGridContainerNormal::InitRewardAdState() {
  const auto& play = DPlayData::Instance();
  UILetterGridBase* cell = GetUILetterGrid(play.TopLevelRewardAdLetterId());
  // A saved offer comes back only on a cell whose letter is still unrevealed. With no offer saved
  // the lookup gives null and nothing happens.
  if (cell && cell->GetLetterState() == LetterState::IS_NORMAL &&
      play.TopLevelRewardAdTriggerTimes() <= RemoteConfigManager::Instance().SpellWrongTriggerAdsMaxNum()) {
    cell->SetRewardAdBtnState(true, false);
  }
}

void UIGridContainerNormal::TryShowGridRewardAd(SpeltCheckResult result, const std::string& word) {
  const bool adAllowed = GameAdManager::Instance().CanShowRewadBtn(RewardGameModule::MainPlay);
  if (!RemoteConfigManager::Instance().SpellWrongSwitch() || !adAllowed || result != SpeltCheckResult::WrongWord)
    return;
  auto& play = DPlayData::Instance();
  auto& topics = QvConfigManager::Instance();
  if (play.TopLevelSpeltWrongTimes() < topics.GetRewardBoxSpeltNum() ||
      play.TopLevelRewardAdTriggerTimes() >= topics.GetRewardBoxMaxNumLevel()) {
    return;
  }

  // The player is probably after a word as long as the one just tried.
  WordList words = UnfinishedWords();
  const auto otherLength = [&](const WordDataBase* other) { return other->WordLen() != Text::Utf16Length(word); };
  if (words.empty()) return Logging::Error("Something erro ....:OnSpeltWrongWord");
  // Narrows the choice only if some word has the right length. After a try of 4 letters, open
  // words of 4, 5 and 4 lose the 5, but 5 and 6 both stay.
  if (!std::ranges::all_of(words, otherLength)) std::erase_if(words, otherLength);
  // If no cell could be drawn, both counters stay as they are, so the next wrong word can try
  // again.
  if (!RandomRewardAdGrid(words)) return;
  play.SetTopLevelRewardAdTriggerTimes(play.TopLevelRewardAdTriggerTimes() + 1);
  // Starts the count over, so the next offer needs a whole new run of wrong words.
  play.SetTopLevelSpeltWrongTimes(0);
  Analysis::Logger::Log("spelt_box_show");
}

bool UIGridContainerNormal::RandomRewardAdGrid(const WordList& words) {
  const LetterList open = words.empty() ? LetterList{} : Random::Pick(words)->GetUnfinishedLetters();
  if (open.empty()) return false;
  const int letterId = Random::Pick(open)->LetterId();
  DPlayData::Instance().SetTopLevelRewardAdLetterId(letterId);
  // The id is already saved by now, because `CloseReardAdFx` and the listener in `OnEnable` find
  // the offer through it.
  if (UILetterGridBase* cell = GetUILetterGrid(letterId)) cell->SetRewardAdBtnState(true, false);
  return true;
}

void UIGridContainerNormal::ResetRewardAdGrid(int letterId) {
  if (UILetterGridBase* cell = GetUILetterGrid(letterId)) cell->SetRewardAdBtnState(false, false);
  // Moving the offer to another cell doesn't count as a new trigger. Without the move, the offer
  // ends and the count of wrong words starts over.
  if (QvConfigManager::Instance().GetRewardBoxAutoMove()) {
    RandomRewardAdGrid(UnfinishedWords());
    return;
  }
  DPlayData::Instance().SetTopLevelRewardAdLetterId(kNoOffer);
  DPlayData::Instance().SetTopLevelSpeltWrongTimes(0);
}

void UIGridContainerNormal::CloseReardAdFx() {
  if (UILetterGridBase* cell = GetUILetterGrid(DPlayData::Instance().TopLevelRewardAdLetterId()))
    cell->CloseRewardAdFx();
}
