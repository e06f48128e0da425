#include "level/guide/Hint4UsePanel.h"

#include "activities/core/ActivityFeature.h"
#include "config/topics/QvConfigManager.h"
#include "level/grid/UILetterGrid.h"
#include "level/hints/Hint4UseHelper.h"
#include "level/screen/BasePlayGround.h"
#include "level/wheel/LetterContainerBase.h"
#include "platform/Random.h"
#include "puzzle/play/GameManager.h"
#include "ui/UGUIExtensions.h"
#include "ui/guide/GuideParts.h"
#include "ui/kit/Kit.h"
#include "ui/kit/Tiles.h"

namespace {

std::string Mode() { return QvConfigManager::Instance().PaperPlaneMode(); }

/// Null when the mode is unknown or no word is left.
const WordDataBase* WordToGuide() {
  WordList open;
  for (WordDataBase& word : GameManager::Instance().CurGameData()->GetWords()) {
    if (!word.IsComplete()) open.push_back(&word);
  }
  if (open.empty()) return nullptr;
  if (Mode() == Hint4UseMode::Letter) return Random::Pick(open);
  return Mode() == Hint4UseMode::Word ? Hint4UseHelper::GetMaxValuableWord4WordMode(open) : nullptr;
}

}  // namespace

void Hint4UsePanel::Build() {
  SetActive(false).SetSorting(NameOf(PanelLayer::Game), OrderInLayerConstent::Game_Guide);
  // Drawn with what stands still below it, as one picture, so that the picks' frames that breathe over the grid
  // cost their own pixels.
  veil_ = &Add<GuideVeil>("veil");
  veil_->SetStill(true);
  buttonContainer_ = &Add("picks");
  tipText_ = &Add<GuideGirl>("tip");
  btnClose_ = &kit::CloseButton(*this, [this] { OnCloseClick(); });
  hintButton4_ =
      &Add<kit::Tappable>("hint_copy", Vec2{WheelPlaces::kSize, WheelPlaces::kSize}, [this] { OnCloseClick(); });
  guideEffect_ = &Add<GuideHand>("hand");
  guideEffect_->SetActive(false);
}

void Hint4UsePanel::OnEnable() {
  playGround_.SetForceNoTouchLetterContainer(true);
  if (Mode() == Hint4UseMode::Letter) tipText_->Say("dev_50188");
  if (Mode() == Hint4UseMode::Word) tipText_->Say("paper_plane_new_use");
  btnClose_->SetActive(true);
  EventCenter::AddListener(EventKeys::EventOnUseHint4, WhileEnabled(), [this] { EndPick(); });
  kit::FadeIn(*this);
}

void Hint4UsePanel::OnDisable() {
  for (auto& [id, button] : std::exchange(buttonMap_, {})) {
    button->OnClick.Clear();
    button->SetActive(false);
    pools_.push_back(button);
  }
  veil_->Clear();
  curGuidingLetter_.reset();
  guideEffect_->SetActive(false);
  playGround_.SetForceNoTouchLetterContainer(false);
  SetActive(false);  // The screen may be closing in the middle of a pick.
}

void Hint4UsePanel::UpdateLayout() {
  const Vec2 wheel = playGround_.LetterContainer().RoundBg().WorldPosition();
  tipText_->SetWorldPosition(wheel + Vec2{0, 110});
  btnClose_->SetWorldPosition(wheel - Vec2{0, 60});
}

void Hint4UsePanel::OnHintUse(Node& targetTrans, const std::vector<UILetterGridBase*>& letters) {
  if (IsPicking()) return EndPick();
  SetActive(true);
  for (UILetterGridBase* cell : letters) {
    if (cell) Offer(*cell);
  }
  hintButton4_->Face().DestroyChildren();
  hintButton4_->SetWorldPosition(targetTrans.WorldPosition());
  targetTrans.CopyLook(hintButton4_->Face());
}

void Hint4UsePanel::Offer(UILetterGridBase& cell) {
  veil_->CutOut(cell.Bg());
  Button& button = TakeButton();
  buttonMap_[cell.LetterId()] = &button;
  button.SetSize(cell.Size()).SetScale(cell.Scale()).SetWorldPosition(cell.WorldPosition()).SetActive(true);
  button.OnClick.Add(&cell, [this, &cell] { OnPick(cell); });
  ActivityFeature::CallEach(&ActivityFeature::OfferPlane, cell, button);
}

Button& Hint4UsePanel::TakeButton() {
  if (!pools_.empty()) {
    Button& kept = *pools_.back();
    pools_.pop_back();
    return kept;
  }
  auto& button = buttonContainer_->Add<Button>("pick");
  Node& frame = kit::Plate(button.Face(), "frame", kit::TileFrame(), {94, 94}).SetColor(kit::Gold.bottom);
  Tween::Fade(frame, 1, 0.7s).From(0.35f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  return button;
}

void Hint4UsePanel::OnPick(UILetterGridBase& cell) {
  if (curGuidingLetter_.value_or(cell.LetterId()) == cell.LetterId()) cell.OnHint4();
}

void Hint4UsePanel::OnCloseClick() {
  if (!curGuidingLetter_) EndPick();
}

void Hint4UsePanel::GuideUseLetterGrid() {
  const WordDataBase* word = WordToGuide();
  const LetterList candidates = word ? word->GetUnfinishedLettersExceptCross() : LetterList{};
  if (candidates.empty()) return;
  const auto offered = buttonMap_.find(Random::Pick(candidates)->LetterId());
  if (offered == buttonMap_.end()) return;
  curGuidingLetter_ = offered->first;
  btnClose_->SetActive(false);
  guideEffect_->SetActive(true);
  guideEffect_->Follow(offered->second);
  guideEffect_->Play();
}

void Hint4UsePanel::MarkHintButton(Node& buttonImage) { veil_->CutOut(buttonImage); }
