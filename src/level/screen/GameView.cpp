/*
 * Connects the rules of a level with the screen of its mode. `Create` picks the panel class,
 * `OnEnterMainPlayGround` opens it, and `InitUI` later receives the wheel and the grid that the
 * other calls are passed on to. Until then, and once either is gone, those calls do nothing or
 * return null or empty results.
 */
#include "level/screen/GameView.h"

#include "level/daily/MainPlayGroundDailyV2.h"
#include "level/grid/GridItemLayer.h"
#include "level/grid/UIGridContainer.h"
#include "level/grid/UILetterGrid.h"
#include "level/screen/MainPlayGround.h"
#include "level/story/MainPlayGroundStory.h"
#include "level/wheel/LetterContainerBase.h"
#include "ui/panel/UIManager.h"

namespace {

constexpr Seconds kCelebrationTime = 1.2s;

}  // namespace

std::unique_ptr<IGameView> GameViewBase::Create(GamePlayType type) {
  switch (type) {
    case GamePlayType::Normal:
      return std::make_unique<GameViewBase>(typeid(MainPlayGround));
    case GamePlayType::DailyV2:
      return std::make_unique<GameViewBase>(typeid(MainPlayGroundDailyV2));
    case GamePlayType::Story:
      return std::make_unique<GameViewBase>(typeid(MainPlayGroundStory));
    // Types without a screen get no view, so the caller must expect null.
    default:
      return nullptr;
  }
}

void GameViewBase::OnEnterMainPlayGround() { UI().ShowPanel(screen_); }

// The cast is unchecked and relies on `screen_` naming a class derived from `BasePlayGround`.
BasePlayGround* GameViewBase::GetPlayGround() { return static_cast<BasePlayGround*>(UI().GetPanel(screen_)); }

void GameViewBase::InitUI(IUIContainer& speltContainer, IUIContainer& gridContainer, OwnerRef owner,
                          Action onUIInitComplete) {
  // Registered before the wheel and the grid start, so that it is in place whenever they report
  // back.
  onUIInitComplete_.Add(std::move(owner), std::move(onUIInitComplete));
  // A container of another type makes the reference cast throw `std::bad_cast`.
  wheel_ = &dynamic_cast<LetterContainerBase&>(speltContainer);
  grid_ = &dynamic_cast<UIGridContainerBase&>(gridContainer);
  grid_->GetGridItemLayer().Init();
  wheel_->ResetData();
  grid_->ResetData();
  wheel_->InitUI(this, [this] { OnEnterComplete(); });
  grid_->InitUI(this, [this] { OnEnterComplete(); });
}

// Wheel and grid both report here, in either order. The first report finds the other unfinished
// and does nothing; the second runs the callback, which is cleared so that it cannot run twice.
void GameViewBase::OnEnterComplete() {
  if (wheel_->IsInitComplete() && grid_->IsInitComplete()) onUIInitComplete_.CallAndClear();
}

// The win event follows after a fixed 1.2 s; it does not wait for the grid's animation to report
// its end.
void GameViewBase::PlayGameCompleteAni() {
  if (grid_) grid_->PlayWinAnimation();
  Timer::After(this, kCelebrationTime, [] { EventCenter::Send(EventKeys::EventShowGameWinUI); });
}

bool GameViewBase::HasMovingLetter() const { return wheel_ && wheel_->HasMovingLetter(); }

UILetterGridBase* GameViewBase::GetUILetterGrid(int letterId) {
  return grid_ ? grid_->GetUILetterGrid(letterId) : nullptr;
}

// The result matches `cells` in length and order, so an entry may be null.
std::vector<UILetterGridBase*> GameViewBase::GetUILetterGrids(const LetterList& cells) {
  std::vector<UILetterGridBase*> views;
  for (const LetterDataBase* cell : cells) views.push_back(GetUILetterGrid(cell->LetterId()));
  return views;
}

std::vector<UILetterGridBase*> GameViewBase::GetAllUILetterGrids() {
  return grid_ ? grid_->GetAddUILetterGrid() : std::vector<UILetterGridBase*>{};
}

GridItemLayer* GameViewBase::GetGridItemLayer() { return grid_ ? &grid_->GetGridItemLayer() : nullptr; }

void GameViewBase::TryShowGridRewardAd(SpeltCheckResult result, const std::string& word) {
  if (grid_) grid_->TryShowGridRewardAd(result, word);
}

void GameViewBase::HideGridRewardAd(int letterId) {
  if (UILetterGridBase* cell = GetUILetterGrid(letterId)) cell->SetRewardAdBtnState(false, false);
}
