/*
 * Routes calls to the controller of the current mode. Controllers are made on first use and kept
 * by mode, so a later level of the same mode reuses the same object. `currentGamePlayType_`
 * selects the entry that the accessors read, and it changes only when a level is really entered.
 */
#include "puzzle/play/GameManager.h"

#include "core/EventCenter.h"
#include "core/Logging.h"
#include "puzzle/daily/GamePlayDailyV2.h"
#include "puzzle/play/GamePlayNormal.h"
#include "puzzle/story/GamePlayStory.h"

namespace {

std::unique_ptr<IGamePlay> MakeController(GamePlayType type) {
  if (type == GamePlayType::Normal) return std::make_unique<GamePlayNormal>();
  if (type == GamePlayType::DailyV2) return std::make_unique<GamePlayDailyV2>();
  if (type == GamePlayType::Story) return std::make_unique<GamePlayStory>();
  // `None` and `Color` end up here.
  Logging::Error("The mode {} cannot be played", NameOf(type));
  return nullptr;
}

}  // namespace

bool GameManager::OnGameStart(GamePlayType type) {
  if (gameStarted_) return false;
  IGamePlay* play = TryCreatManager(type);
  std::optional<MLevelBase> level = play ? play->GetLevelData() : std::nullopt;
  // Both failures, no controller and no playable level, leave before any member describing the
  // current level is touched.
  if (!level) return false;
  // Set before `OnLevelEnter`, which already sends events and may even run a win; code reached
  // from there finds the new mode through `CurPlayManager`.
  currentGamePlayType_ = type;
  gameStarted_ = true;
  // An empty `std::function` throws when called, hence the test; the controller accepts a null
  // view.
  play->OnLevelEnter(type, std::move(*level), viewFactory_ ? viewFactory_(type) : nullptr);
  EventCenter::Send(GameEventKeys::GameStart, type);
  return true;
}

void GameManager::InitUI(IUIContainer& speltContainer, IUIContainer& gridContainer, OwnerRef owner,
                         std::function<void()> onUIInitComplete) {
  if (IGamePlay* play = CurPlayManager()) {
    play->InitUIComponent(speltContainer, gridContainer, std::move(owner), std::move(onUIInitComplete));
  }
}

bool GameManager::CheckLevelComplete() const {
  const IGamePlay* play = CurPlayManager();
  return play && play->CheckLevelComplete();
}

void GameManager::OnGameEnd() {
  if (IGamePlay* play = CurPlayManager()) play->OnLevelComplete();
}

void GameManager::OnGameLeave() {
  // Only the flag is cleared. The mode stays, which keeps the finished level's data reachable and
  // lets `OnGameStart` accept the next one.
  gameStarted_ = false;
  EventCenter::Send(GameEventKeys::GameLeave, currentGamePlayType_);
}

IGamePlay* GameManager::CurPlayManager() const {
  const auto play = gamePlay_.find(currentGamePlayType_);
  return play == gamePlay_.end() ? nullptr : play->second.get();
}

IGameData* GameManager::CurGameData() const {
  const IGamePlay* play = CurPlayManager();
  return play ? play->GetGameData() : nullptr;
}

IGameView* GameManager::CurGameView() const {
  const IGamePlay* play = CurPlayManager();
  return play ? play->GetGameVIew() : nullptr;
}

int GameManager::CurLevel() const {
  const IGameData* data = CurGameData();
  return data ? data->GetLevelData().GetLevel() : 0;
}

IGamePlay* GameManager::TryCreatManager(GamePlayType type) {
  auto& play = gamePlay_[type];
  // A mode without a controller leaves a null entry, so a later attempt tries again and logs
  // again.
  if (!play) play = MakeController(type);
  return play.get();
}
