/*
 * Puts a tappable gift box on a letter cell and, when the ad behind it finishes in normal play,
 * reveals that cell's letter. Init ties the box to a letter id and leaves it transparent; OnShow
 * and OnHide then fade it through one shared tween handle, each killing whatever fade is still
 * running. A tap asks for the ad, and its finish callback leads to OnMainPlayUsedRewardBox, which
 * changes the level's data first, then the cells on screen, then the saved state, and sends its
 * events last.
 */
#include "level/bonus/RewardAdItem.h"

#include "core/ObjectPool.h"

#include "ads/GameAdManager.h"
#include "engine/scene/Templates.h"
#include "level/grid/UILetterGrid.h"
#include "level/screen/BasePlayGround.h"
#include "puzzle/assist/GameStuckCheckManager.h"
#include "puzzle/play/GameManager.h"
#include "puzzle/words/MEncourageWord.h"
#include "resources/GameDynamicRes.h"
#include "save/DPlayData.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"

REGISTER_TEMPLATE(RewardAdItem, GameDynamicRes::RewardAdItemPath);
static const bool kPooled = Word::ObjectPool::Standing(GameDynamicRes::RewardAdItemPath, 2);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 video{-24, 22}; } kPlaces;

constexpr Seconds kFadeTime = 0.3s, kBurstDelay = 0.2s, kFirstEffectDelay = 1.5s;
constexpr float kSize = UILetterGridBase::kSize;

GameManager& Game() { return GameManager::Instance(); }
bool IsNormalPlay() { return Game().CurGamePlayType() == GamePlayType::Normal; }

/// Reveals the cell in the level's data, and answers the words that this completes.
WordList OnUseReward(LetterDataBase& letter) {
  letter.SetLetterState(LetterState::IS_REWARD_AD);
  const WordList completed = letter.OnLetterSolve();
  Game().CurGameData()->OnRewardAdRecord({&letter});
  for (const WordDataBase* word : completed) Game().CurPlayManager()->CompleteWord(word->WordStr(), true);
  return completed;
}

void EndLevel() {
  Game().OnGameEnd();
  MEncourageWord::Instance().AddScore("", true);
  Game().CurGameView()->GetPlayGround()->DisableUIClick();
  EventCenter::Send(EventKeys::EventEncourageShouldShow);
}

}  // namespace

void RewardAdItem::Build() {
  auto& button = Add<kit::Tappable>("reward_box", Vec2{kSize, kSize}, [this] { OnClickAd(); });
  point_ = &button;
  Node& box = kit::Icon(button.Face(), "box", "Kit/gift", 0.8f * kSize);
  Tween::Rotate(box, 5, 0.6s).From(-5).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  kit::Icon(button.Face(), "video", "Kit/video", 0.42f * kSize)
      .SetAnchor(Align::BottomRight)
      .SetPosition(kPlaces.video);
  effectAd_ = &kit::Twinkle(*this, {kSize, kSize});
}

void RewardAdItem::Init(int letterId) {
  gridId_ = letterId;
  SetAlpha(0);
  CloseEffect();
}

void RewardAdItem::OnShow(bool isInit) {
  point_->SetActive(true);
  // A hide still under way would otherwise reach its last step and switch point_ off again after
  // this show had switched it on.
  fade_.Kill();
  // Inserted times count from the start of the sequence. Ordinarily the glow comes on at 0.3 s, as
  // the fade ends, and the burst at 0.3 + 0.2 = 0.5 s; with isInit both come at 1.5 s.
  fade_ = Tween::Sequence(WhileEnabled())
              .Append(Tween::Fade(*this, 1, kFadeTime))
              .InsertCallback(isInit ? kFirstEffectDelay : kFadeTime, [this] { effectAd_->SetActive(true); })
              .InsertCallback(isInit ? kFirstEffectDelay : kFadeTime + kBurstDelay,
                              [this] { kit::Sparkle(*this, WorldPosition(), 10, 140); });
}

void RewardAdItem::OnHide() {
  CloseEffect();
  fade_.Kill();
  fade_ = Tween::Sequence(WhileEnabled()).Append(Tween::Fade(*this, 0, kFadeTime)).AppendCallback([this] {
    point_->SetActive(false);
  });
}

void RewardAdItem::OnClickAd() {
  // The play type is read again when the ad finishes, and only normal play goes on to the reveal.
  const auto onFinished = [this] {
    if (IsNormalPlay()) OnMainPlayUsedRewardBox();
  };
  const char* chance = IsNormalPlay() ? RewardSource::game_spelt_reward_ad : RewardSource::daily_game_spelt_reward_ad;
  GameAdManager::Instance().ShowRewardedAd(WhileEnabled(), chance, {.onFinished = onFinished});
  Analysis::Logger::Log(IsNormalPlay() ? "spelt_box_bt" : "daily_spelt_box_bt");
  GameStuckCheckManager::Instance().TryDispatchStartCheck();
}

void RewardAdItem::OnMainPlayUsedRewardBox() {
  auto& play = DPlayData::Instance();
  // The box acts only while the save still names its cell. The id is set to -1 further down, so a
  // second finish for the same box ends here.
  if (play.TopLevelRewardAdLetterId() != gridId_) return;
  IGameView& view = *Game().CurGameView();
  UILetterGridBase& cell = *view.GetUILetterGrid(gridId_);
  LetterDataBase& letter = *Game().CurGameData()->GetLetterData(gridId_);
  // On the layer, since the box itself is about to go back to its pool.
  kit::Sparkle(*view.GetGridItemLayer(), cell.WorldPosition(), 22);

  const WordList completed = OnUseReward(letter);
  cell.SetRewardAdBtnState(false, false);
  cell.OnStateChange(LetterState::IS_REWARD_AD);
  // Comes after the cell's own change: if its letter completes a word, the cell is among that
  // word's letters and ends as IS_SHOWN, not IS_REWARD_AD. Null entries are skipped.
  for (const WordDataBase* word : completed) {
    for (UILetterGridBase* solved : view.GetUILetterGrids(word->LetterDatas())) {
      if (solved) solved->OnStateChange(LetterState::IS_SHOWN);
    }
  }
  play.SetTopLevelRewardAdLetterId(-1);
  play.SetTopLevelSpeltWrongTimes(0);
  if (Game().CheckLevelComplete()) EndLevel();
  EventCenter::Send(EventKeys::EventShowWordComplete);
  EventCenter::Send(EventKeys::EventLetterTipSuccess, LetterList{&letter});
}
