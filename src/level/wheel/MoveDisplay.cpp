/*
 * Sends pooled letters from a row in this node to the cells of an answer or to the extra-words
 * button. Each flight is a tween whose completion step hands its letter back to the pool and then
 * runs the callbacks. The stagger makes letters finish in word order, which is why the last
 * callback can be tied to the highest index. For an answer each landing also shows its cell, and
 * the last one goes over the complete words through all the cells.
 */
#include "level/wheel/MoveDisplay.h"

#include "core/EventCenter.h"
#include "core/ObjectPool.h"
#include "engine/Timer.h"
#include "level/grid/UILetterGrid.h"
#include "platform/Text.h"
#include "puzzle/play/GameManager.h"
#include "ui/kit/Motion.h"

namespace {

constexpr float kSlotPitch = 34;

// An answer's letters fan out and dip before they rise to the grid.
constexpr float kFanSpacing = 70, kDip = 40, kEndScale = 1.2f;
constexpr Seconds kFlyTime = 0.4s, kFlyTimeDelay = 0.05s, kScaleTime = 0.25s, kScaleTimeDelay = 0.38s;

// A bonus word's letters arc over to the button.
constexpr Seconds kExtraMoveTime = 0.55s, kExtraIntervalTime = 0.07s;
constexpr float kExtraDrop = 10, kExtraEndScale = 0.7f, kExtraEndAlpha = 0.8f;
constexpr Vec2 kExtraMiddle{-170, 50}, kExtraMiddleStep{8, 5};

}  // namespace

// Landing is what otherwise returns a letter, so those still in the air are returned here.
void MoveDisplay::OnDisable() {
  for (UIFlyLetterGrid* letter : GetInChildren<UIFlyLetterGrid>(/*includeInactive=*/true))
    Word::ObjectPool::Set(letter);
}

UIFlyLetterGrid& MoveDisplay::GetFlyItem(const std::string& letter, Color color, int index, int count) {
  auto& item = *Word::ObjectPool::Get<UIFlyLetterGrid>();
  // Centres the row on x = 0: three letters stand at -34, 0 and 34, four at -51, -17, 17 and 51.
  item.InitUI(letter, color, *this, {kSlotPitch * (static_cast<float>(index) - static_cast<float>(count - 1) / 2), 0});
  return item;
}

void MoveDisplay::PlayMoveAnimV1(const std::vector<UILetterGridBase*>& cells, Color color, Action onLanded) {
  // With no cells there is no last landing to run onLanded.
  if (cells.empty()) return onLanded();
  std::vector<int> ids;
  for (const UILetterGridBase* cell : cells) ids.push_back(cell->LetterId());
  const Action onLastLanded = [ids, onLanded] {
    onLanded();
    for (int id : ids) OnLastLetterShow(id);
    EventCenter::Send(EventKeys::EventShowWordComplete);
  };
  const int count = static_cast<int>(cells.size());
  for (int i = 0; i < count; ++i) {
    DoFlyAni(GetFlyItem(cells[i]->LetterStr(), color, i, count), *cells[i], i, count,
             i == count - 1 ? onLastLanded : Action{});
  }
}

void MoveDisplay::DoFlyAni(UIFlyLetterGrid& letter, UILetterGridBase& cell, int index, int count, Action onLanded) {
  const Vec2 start = letter.WorldPosition(), end = cell.WorldPosition();
  const int placesFromMiddle = index - (count - 1) / 2;
  const Vec2 bend{kFanSpacing * static_cast<float>(placesFromMiddle), start.y - kDip};
  const Seconds stagger = kFlyTimeDelay * index;

  Timer::After(cell.WhileEnabled(), kScaleTimeDelay + stagger, [&cell] { cell.PlayScaleAnim(); });
  Tween::Sequence(WhileEnabled())
      .Append(Tween::Path(letter, {start, bend, end}, kFlyTime + stagger).SetEase(Ease::OutSine))
      .Join(Tween::Scale(letter, kEndScale, kScaleTime))
      .OnComplete([this, &letter, end, onLanded, id = cell.LetterId()] {
        EventCenter::Send(EventKeys::EventLetterWillShow, id);
        OnLetterShow(id);
        kit::Sparkle(*this, end, 4, 130);
        Word::ObjectPool::Set(&letter);
        if (onLanded) onLanded();
      });
}

void MoveDisplay::PlayExtraWordsMoveAnim(const std::string& word, Color color, const ExtraWordCallbacks& callbacks) {
  const auto characters = Text::Characters(word);
  const int count = static_cast<int>(characters.size());
  for (int i = 0; i < count; ++i) {
    UIFlyLetterGrid& letter = GetFlyItem(characters[i], color, i, count);
    letter.At(letter.Position().x, -kExtraDrop);
    const Vec2 middle = ToWorld(kExtraMiddle + kExtraMiddleStep * static_cast<float>(i));
    Tween::Sequence(WhileEnabled())
        .AppendInterval(kExtraIntervalTime * i)
        .Append(Tween::Path(letter, {middle, extraWords_.WorldPosition()}, kExtraMoveTime, PathType::CatmullRom)
                    .SetEase(Ease::InOutSine))
        .Join(Tween::Scale(letter, kExtraEndScale, kExtraMoveTime).SetEase(Ease::InQuad))
        .Join(Tween::Fade(letter, kExtraEndAlpha, kExtraMoveTime).SetEase(Ease::InQuad))
        .OnComplete([&letter, callbacks, i, count, character = characters[i]] {
          Word::ObjectPool::Set(&letter);
          // Letter i arrives 0.55 + 0.07 * i s after the start, so index 0 is first. A one-letter
          // word runs all three callbacks here, and an empty word runs none.
          if (i == 0 && callbacks.onFirstArrive) callbacks.onFirstArrive();
          if (callbacks.onArrive) callbacks.onArrive(character);
          if (i == count - 1 && callbacks.onLastArrive) callbacks.onLastArrive();
        });
  }
}

void MoveDisplay::OnLetterShow(int letterId) {
  if (UILetterGridBase* cell = GameManager::Instance().CurGameView()->GetUILetterGrid(letterId)) {
    cell->OnStateChange(LetterState::IS_SHOWN);
  }
}

// Runs for each letter of the answer, so with a complete word of four letters each cell is told to
// show four times here, besides its own landing. OnStateChange has to bear the repeats.
void MoveDisplay::OnLastLetterShow(int letterId) {
  const LetterDataBase* letter = GameManager::Instance().CurGameData()->GetLetterData(letterId);
  if (!letter) return;
  for (const WordDataBase* word : letter->WordItems()) {
    if (!word->IsComplete()) continue;
    for (const LetterDataBase* cell : word->LetterDatas()) OnLetterShow(cell->LetterId());
  }
}
