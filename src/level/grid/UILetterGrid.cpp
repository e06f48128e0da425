/*
 * Shows one crossword cell from stacked parts: pad, frame, tile, glow and letter. `InitUI` resets
 * a pooled cell and applies the state from the level's data; later changes come through
 * `OnStateChange`, which picks the visible parts and starts the matching motion. Motions that
 * scale `animationNode_` go through `NewMotion`, one at a time, while the pop scales the button
 * and the hop moves an offset, so these can overlap. The normal cell adds the ad offer, whose item
 * sits in the grid's `GridItemLayer` and is held here only weakly.
 */
#include "level/grid/UILetterGrid.h"

#include <algorithm>

#include "activities/core/ActivityFeature.h"
#include "core/Logging.h"
#include "core/ObjectPool.h"
#include "engine/scene/Templates.h"
#include "level/LevelLook.h"
#include "level/bonus/RewardAdItem.h"
#include "level/dictionary/ExtraWordUI.h"
#include "level/grid/GridItemLayer.h"
#include "level/screen/MainPlayGround.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/play/GameManager.h"
#include "resources/GameDynamicRes.h"
#include "resources/sound/SoundManager.h"
#include "ui/guide/TutorialManager.h"
#include "ui/kit/Kit.h"
#include "ui/kit/Tiles.h"

REGISTER_TEMPLATE(UILetterGridNormal, GameDynamicRes::UILetterGridNormalPath);
REGISTER_TEMPLATE(UIFlyLetterGrid, GameDynamicRes::UIFlyLetterGridPath);
static const bool kCellsPooled =
    Word::ObjectPool::Standing<UILetterGridNormal>(GameDynamicRes::UILetterGridNormalPath, 32);
static const bool kFlyingPooled = Word::ObjectPool::Standing<UIFlyLetterGrid>(GameDynamicRes::UIFlyLetterGridPath, 10);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 letter{0, 3}; } kPlaces;

constexpr Vec2 kTileSize{94, 94};
constexpr float kFontSize = 66, kFlyingFontSize = 48;
// Both shakes share this track, apart from the pop's, so a cell can shake and pop together.
constexpr int kShakeTrack = 1;

constexpr Seconds kGrowTime = 0.3s, kGlowInTime = 0.1s, kGlowOutTime = 0.35s;
constexpr float kPulseLow = 0.95f, kPulseHigh = 1.25f;
constexpr Seconds kPulseDipTime = 0.2s, kPulseRiseTime = 0.4s, kPulseFallTime = 0.27s;
constexpr float kPromptVolume = 0.6f;
constexpr float kHideDrop = 200;
constexpr Seconds kHideTime = 0.2s;

Tween Swell(Node& node, float scale, Seconds duration) {
  return Tween::Scale(node, scale, duration).SetEase(Ease::Linear);
}

Tween AppendPulse(Tween sequence, Node& node) {
  // Takes effect when the pulse is built, not when it plays, so the dip to 0.95 starts from full
  // size. The whole pulse lasts 0.2 + 0.4 + 0.27 = 0.87s.
  node.SetScale(1);
  return sequence.Append(Swell(node, kPulseLow, kPulseDipTime))
      .Append(Swell(node, kPulseHigh, kPulseRiseTime))
      .Append(Swell(node, 1, kPulseFallTime));
}

LetterDataBase* LetterData(int letterId) {
  // Null without a running game or when the level lacks the letter, so callers check before they
  // use it.
  IGameData* data = GameManager::Instance().CurGameData();
  return data ? data->GetLetterData(letterId) : nullptr;
}

GridItemLayer* ItemLayer() {
  IGameView* view = GameManager::Instance().CurGameView();
  return view ? view->GetGridItemLayer() : nullptr;
}

}  // namespace

void UILetterGridBase::Build() {
  Sized(kSize, kSize);
  auto& button = Add<engine::Button>("cell");
  button_ = &button.Sized(kSize, kSize);
  button.OnClick.Add(this, [this] { ShowWordExtra(); });

  animationNode_ = &button.Face().Add("ani").Sized(kSize, kSize);
  glow_ = &kit::Icon(*animationNode_, "glow", "Kit/glow", 2.2f * kSize);
  bg_ = &kit::Icon(*animationNode_, "pad", "", kSize);
  frame_ = &kit::Plate(*animationNode_, "frame", kit::TileFrame(), kTileSize);
  completeBg_ = &kit::Plate(*animationNode_, "tile", kit::Tile(), kTileSize);
  letterText_ = &kit::Text(*animationNode_, "letter", "", kit::TileLetter(kFontSize, false));
  letterText_->SetPosition(kPlaces.letter);
  AddClips();
}

void UILetterGridBase::AddClips() {
  // The pop scales the whole button, so that it can overlap the motions of `animationNode_`.
  AddClip(*this, "elastic_Anim", [this](Tween clip) {
    // Starts from 1 explicitly, so a pop that interrupts another doesn't build on a half-grown
    // scale.
    clip.Append(Tween::Scale(*button_, 1.2f, 0.09s).From(1))
        .Append(Tween::Scale(*button_, 1, 0.28s).SetEase(Ease::OutBack));
  });
  const auto addShake = [this](const char* name, Vec2 strength) {
    AddClip(
        *this, name, [=, this](Tween clip) { clip.Append(Tween::Shake(*animationNode_, strength, 0.45s, 5)); },
        kShakeTrack);
  };
  // The strength is along one axis only: x for words that run across, y for words that run down.
  addShake("letter_grid_shake_h", {12, 0});
  addShake("letter_grid_shake_v", {0, 12});
}

void UILetterGridBase::OnDisable() {
  // The cell may go back to a pool from here, so running clips, the finished-intro flag and the
  // link to the offer must not reach its next use.
  GetOrAdd<Animator>().StopAll();
  playInitAnimationComplete_ = false;
  rewardAdItem_ = {};
}

void UILetterGridBase::InitUI(int letterId) {
  // `isInit_` stays false until the end of this method. `OnStateChange` below then finds it false,
  // so a solved cell gets its colour at once and a revealed letter doesn't pop.
  isInit_ = isShow_ = hasPlayPromptAni_ = false;
  letterId_ = letterId;
  const LetterDataBase* data = LetterData(letterId);
  if (!data) return;
  SetLetterStr(data->LetterStr());

  // From here to the letter's alpha, undoes what earlier motions left on a pooled cell.
  // `PlayOnHideAnim`, for one, leaves it shifted down by 200 and transparent.
  SetOffset({});
  button_->SetScale(1);
  animationNode_->SetScale(1).SetAlpha(1).SetOffset({}).SetFlash(0);
  bgCompleteColor_ = LoadModeColor().WithAlpha(1);
  glow_->SetColor(bgCompleteColor_.Shaded(0.5f)).SetActive(false);
  frame_->SetColor(bgCompleteColor_).SetAlpha(0).SetActive(false);
  // This is the colour the solving tint starts from: white for a normal cell, which then turns
  // into the mode's colour.
  completeBg_->SetColor(CompleteBackgroundColor()).SetAlpha(1);
  letterText_->SetAlpha(1);
  bg_->SetPicture(GameDynamicRes::GetCartoonFlatLetterBg(GameManager::Instance().CurLevel() < 2));

  OnStateChange(data->GetLetterState());
  isInit_ = true;
}

LetterState UILetterGridBase::GetLetterState() const {
  const LetterDataBase* data = LetterData(letterId_);
  // Without data the cell counts as `IS_NORMAL`, the same as one not yet revealed.
  return data ? data->GetLetterState() : LetterState::IS_NORMAL;
}

Node& UILetterGridBase::Bg() const { return *bg_; }

void UILetterGridBase::SetLetterStr(std::string letter) {
  // Keeps the letter as the data spells it; only the label is in capitals.
  letterStr_ = std::move(letter);
  letterText_->SetText(Text::ToUpper(letterStr_));
}

void UILetterGridBase::OnStateChange(LetterState state) {
  const bool solved = state == LetterState::IS_SHOWN;
  // These two states hide the letter. Any other state except `IS_SHOWN` shows it on the pad, with
  // a pop.
  const bool hidden = state == LetterState::IS_NORMAL || state == LetterState::IS_BUTTERFLY;
  ShowParts(solved, !hidden);
  if (solved) {
    DoCompletAni();
  } else if (!hidden) {
    PlayScaleAnim();
  }
}

void UILetterGridBase::ShowParts(bool solved, bool letterShown) {
  bg_->SetActive(!solved || completeBg_->Alpha() < 1);  // A tile that is still fading in needs its pad.
  completeBg_->SetActive(solved);
  letterText_->EditStyle() = kit::TileLetter(kFontSize, solved);
  letterText_->SetColor(solved ? kWhite : kit::kLetterBlack).SetActive(letterShown);
}

void UILetterGridBase::DoCompletAni() {
  // The glow runs once per `InitUI`. A cell solved by one word doesn't light up again when the
  // word crossing it is completed.
  if (std::exchange(isShow_, true)) return;
  if (!isInit_ || !IsActiveAndEnabled()) {
    // During set-up, or on an inactive cell, there is no animation to bring the colour in, so it
    // is set directly.
    completeBg_->SetColor(bgCompleteColor_);
    return;
  }
  glow_->SetAlpha(0).SetActive(true);
  // A sequence of its own, not `NewMotion`, because it touches only colour and alpha and must not
  // cut short a scale motion. Glow and tint rise together for 0.1s, then the glow fades for 0.35s.
  Tween::Sequence(WhileEnabled())
      .Append(Tween::Fade(*glow_, 1, kGlowInTime))
      .Join(Tween::Tint(*completeBg_, bgCompleteColor_, kGlowInTime))
      .Append(Tween::Fade(*glow_, 0, kGlowOutTime))
      .OnComplete([this] { glow_->SetActive(false); });
}

void UILetterGridBase::HideBg() {
  for (Node* part : std::initializer_list<Node*>{bg_, completeBg_, frame_}) part->SetActive(false);
  letterText_->EditStyle() = kit::FlyingLetter(kFontSize, bgCompleteColor_);
  letterText_->SetColor(kWhite).SetActive(true);
}

void UILetterGridBase::OnHint4() {
  const LetterDataBase* data = LetterData(letterId_);
  if (data && !data->IsFill()) EventCenter::Send(EventKeys::EventOnUseHint4, this);
}

void UILetterGridBase::ShowWordExtra() const {
  const LetterDataBase* data = LetterData(letterId_);
  if (!data || !MultiLanguageManager::Instance().IsEnglish()) return;
  // A tap does nothing until at least one word through this cell is complete.
  if (std::ranges::none_of(data->WordItems(), &WordDataBase::IsComplete)) return;
  std::vector<std::string> words = GameManager::Instance().CurGameData()->GetRecentLevelWordList();
  // Keeps the recent words that run through this cell. If CAT and DOG are recent and the cell
  // belongs only to CAT, the dictionary gets CAT alone.
  std::erase_if(words, [&](const std::string& word) {
    return std::ranges::count(data->WordItems(), word, &WordDataBase::WordStr) == 0;
  });
  if (words.empty() || TutorialManager::Instance().IsGuiding()) return;
  // The words are handed over before the panel is shown.
  ExtraWordManager::Instance().SetDicWords(std::move(words));
  SoundManager::PlayButtonClick();
  UI().ShowPanel<ExtraWordUI>();
}

// ---- Animations

Tween UILetterGridBase::NewMotion() {
  // Brings the earlier motion to its end instead of leaving it midway, so the cell isn't stuck at
  // a partial scale and two motions don't pull the same scale two ways.
  motion_.Complete();
  return motion_ = Tween::Sequence(WhileEnabled());
}

void UILetterGridBase::OnGridShow(Seconds delay) {
  frame_->SetActive(false);
  // The scale drops to 0 at once, so the cell stays unseen while `delay` runs.
  animationNode_->SetAlpha(1).SetScale(0);
  NewMotion()
      .AppendInterval(delay)
      .Append(Tween::Scale(*animationNode_, 1, kGrowTime).SetEase(Ease::OutBack))
      .OnComplete([this] {
        // Set before the event goes out, so a listener that asks `PlayInitAniComplete` gets true.
        playInitAnimationComplete_ = true;
        EventCenter::Send(EventKeys::EventOnGridInitAniComplete, letterId_);
      });
}

void UILetterGridBase::PlayScaleAnim() {
  if (isInit_) PlayClip(*this, "elastic_Anim");
}

void UILetterGridBase::ShowAlreadyFinish(bool isHorizontal) {
  PlayClip(*this, isHorizontal ? "letter_grid_shake_h" : "letter_grid_shake_v");
}

void UILetterGridBase::PlayPrompAction() {
  EventCenter::Send(EventKeys::EventOnPlayGridAni, letterId_, GridAniState::OnPrompt);
  const Tween pulse = AppendPulse(NewMotion(), *animationNode_);
  // Only the first prompt fades the frame in, from 0.2s to 0.6s of the pulse, and ends with a
  // sound. The flag is set on completion; later prompts pulse with the frame already visible.
  if (!hasPlayPromptAni_) {
    pulse.Insert(kPulseDipTime, Tween::Fade(*frame_, 1, kPulseRiseTime)).OnComplete([this] {
      SoundManager::PlaySound(SOUND_NAME::GameLetterIntoBlock, false, 0s, kPromptVolume);
      hasPlayPromptAni_ = true;
    });
  }
  // The frame needs to be active for its fade to show, but a solved tile goes without one.
  frame_->SetActive(GetLetterState() != LetterState::IS_SHOWN);
}

void UILetterGridBase::PlayGridAni(Node& node, GridAniState state) {
  // Bound to the other node and kept out of `motion_`, so it doesn't end the cell's own motion.
  if (state == GridAniState::OnPrompt) AppendPulse(Tween::Sequence(node.WhileEnabled()), node);
}

void UILetterGridBase::PlayWordModeCompletedAction(Seconds delay, bool finishRightNow, Action callback) {
  // On normal levels the container listens for this and withdraws an ad offer standing on this
  // cell.
  EventCenter::Send(EventKeys::EventLetterWillShow, letterId_);
  for (Node* part : std::initializer_list<Node*>{frame_, completeBg_, letterText_}) {
    // Parts already visible stay opaque and hidden ones start at 0, so the fades below bring in
    // only what was missing. The alpha has to be chosen before `SetActive` makes them all active.
    part->SetAlpha(part->IsActive() ? 1 : 0).SetActive(true);
  }
  completeBg_->SetColor(bgCompleteColor_);
  letterText_->SetColor(kWhite);

  // Finishing right now shortens the steps to 0s, but `delay` still passes before they run.
  const auto time = [&](Seconds duration) { return finishRightNow ? 0s : duration; };
  const Tween reveal = NewMotion().AppendInterval(delay);
  if (!finishRightNow && callback) reveal.AppendCallback(callback);
  // Swells to 1.25 in 0.4s while the tile and letter fade in, then settles in 0.27s. The pad goes
  // away between the two steps, once the tile is opaque and covers it.
  reveal.Append(Swell(*animationNode_, kPulseHigh, time(kPulseRiseTime)))
      .Join(Tween::Fade(*frame_, 1, time(0.1s)))
      .Join(Tween::Fade(*completeBg_, 1, time(kPulseRiseTime)))
      .Join(Tween::Fade(*letterText_, 1, time(kPulseRiseTime)))
      .AppendCallback([this] { bg_->SetActive(false); })
      .Append(Swell(*animationNode_, 1, time(kPulseFallTime)));
  // Here the callback runs before the method returns, without waiting for `delay`; otherwise the
  // sequence calls it after the delay.
  if (finishRightNow && callback) callback();
}

void UILetterGridBase::PlayWinAnimation(Seconds delay) {
  // Moves the offset and flash but not the scale, so it doesn't need to end a running motion. The
  // hop is 22 up in 0.15s and back in 0.25s.
  Tween::Sequence(WhileEnabled())
      .AppendInterval(delay)
      .Append(Tween::Shift(*animationNode_, {0, 22}, 0.15s))
      .Join(Tween::Flash(*animationNode_, 0.45f, 0.15s))
      .Append(Tween::Shift(*animationNode_, {}, 0.25s).SetEase(Ease::OutBack))
      .Join(Tween::Flash(*animationNode_, 0, 0.25s));
}

void UILetterGridBase::PlayOnHideAnim(Seconds delay, Action onHidden) {
  // A cell that has not appeared yet must report all the same, so the container owns the slide.
  Tween::Sequence(Parent()->WhileEnabled())
      .AppendInterval(delay)
      .Append(Tween::Shift(*this, {0, -kHideDrop}, kHideTime).SetEase(Ease::InQuad))
      .Join(Tween::Fade(*animationNode_, 0, kHideTime))
      .OnComplete(std::move(onHidden));
}

// ---- The offer of its letter for an ad

void UILetterGridBase::SetRewardAdBtnState(bool isShow, bool) {
  GridItemLayer* layer = ItemLayer();
  // Only creates the item. Hiding is left to the override, and a cell that already has an item
  // doesn't get a second one.
  if (!isShow || rewardAdItem_ || !layer) return;
  if (const GridItemBase* item = layer->CreatAndAddItem(GridItemType::RewardAd, letterId_, true, true)) {
    rewardAdItem_ = item->ItemTrans()->SetActive(true).Get<RewardAdItem>();
  }
}

void UILetterGridBase::CloseRewardAdFx() {
  if (rewardAdItem_) rewardAdItem_->CloseEffect();
}

Color UILetterGridNormal::LoadModeColor() const { return LevelLook::GroupColor(); }

void UILetterGridNormal::Unspawn() { Word::ObjectPool::Set(this); }

void UILetterGridNormal::OnStateChange(LetterState state) {
  UILetterGridBase::OnStateChange(state);
  // Once the cell takes the state of the offer itself, the decoration has done its work: the link
  // is dropped, then the layer removes the item.
  if (state != LetterState::IS_REWARD_AD || !rewardAdItem_) return;
  rewardAdItem_ = {};
  if (GridItemLayer* layer = ItemLayer()) layer->RemoveItem(LetterId(), GridItemType::RewardAd);
}

void UILetterGridNormal::SetRewardAdBtnState(bool isShow, bool isInit) {
  UILetterGridBase::SetRewardAdBtnState(isShow, isInit);
  if (!rewardAdItem_) {
    // Asking to hide an offer that isn't there is normal and passes quietly; failing to create one
    // to show is logged.
    if (isShow) Logging::Error("mRewardAdItem is null,please check!");
    return;
  }
  // Not on a cell that carries a weekend item or an airship coin.
  if (isShow && std::ranges::any_of(ActivityFeature::All(), [this](const ActivityFeature* feature) {
        return feature->HoldsCell && feature->HoldsCell(LetterId());
      }))
    isShow = false;
  isShow ? rewardAdItem_->OnShow(isInit) : rewardAdItem_->OnHide();
  auto* screen = UI().GetPanel<MainPlayGround>();
  if (isShow && screen && screen->CanShowShowBoxRewardGuide()) screen->TryShowBoxRewardGuide({&Bg()});
}

void UIFlyLetterGrid::InitUI(const std::string& letter, Color color, Node& parent, Vec2 position) {
  // Sets every property it relies on, since a letter from the pool still has the look, place and
  // parent of its last flight. It is activated last, when all is in place.
  EditStyle() = kit::FlyingLetter(kFlyingFontSize, color);
  SetText(Text::ToUpper(letter)).SetParent(parent).SetPosition(position).SetScale(1).SetAlpha(1).SetActive(true);
}
