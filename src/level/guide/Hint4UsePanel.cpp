#include "level/guide/Hint4UsePanel.h"

#include "activities/core/ActivityFeature.h"
#include "config/topics/QvConfigManager.h"
#include "engine/Engine.h"
#include "engine/widgets/Image.h"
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

/// A pick's frame: a tile's rounded box, its border this wide, over a faint fill.
constexpr float kFrameSize = 94, kFrameRadius = 17, kFrameBorder = 6, kFrameFill = 0.1f;

/// The frame, white, `side` pixels across, its edges smoothed over a pixel as a shape's are. It glows for as long as
/// the picker shows, a new opacity each frame: as a shape it would be drawn again each frame as a hundred triangles,
/// as this picture it is two. One is made for each size that the window needs.
Sprite FramePicture(int side) {
  static std::map<int, Sprite> made;
  Sprite& picture = made[side];
  if (picture) return picture;
  const float scale = static_cast<float>(side) / kFrameSize, half = static_cast<float>(side) / 2;
  const float radius = kFrameRadius * scale, border = kFrameBorder * scale;
  Pixels pixels{side, side, std::vector<uint8_t>(size_t{4} * side * side)};
  for (int row = 0; row < side; ++row) {
    for (int column = 0; column < side; ++column) {
      // How far the pixel's centre lies outside the rounded box (negative inside).
      const float x = std::abs(static_cast<float>(column) + 0.5f - half) - (half - radius);
      const float y = std::abs(static_cast<float>(row) + 0.5f - half) - (half - radius);
      const float outside =
          Vec2{std::max(x, 0.0f), std::max(y, 0.0f)}.Length() + std::min(std::max(x, y), 0.0f) - radius;
      const float cover = Clamp01(0.5f - outside), rim = Clamp01(outside + border + 0.5f);
      // White, with its alpha multiplied in.
      const auto alpha = static_cast<uint8_t>(cover * Lerp(kFrameFill, 1.0f, rim) * 255 + 0.5f);
      uint8_t* pixel = pixels.rgba.data() + 4 * (size_t(side) * row + column);
      pixel[0] = pixel[1] = pixel[2] = pixel[3] = alpha;
    }
  }
  return picture = Picture::FromPixels(std::move(pixels));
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
  // The frame's picture has the pixels of the window that it covers, so that it is drawn at its own size.
  if (Image* frame = button.Face().Find<Image>("frame")) {
    const Transform toWindow = Screen::WorldToWindow() * frame->LocalToWorld();
    const float pixels = Distance(toWindow.Point({}), toWindow.Point({kFrameSize, 0}));
    constexpr int kStep = 4, kLargest = 512;
    frame->SetSprite(
        FramePicture(std::clamp((static_cast<int>(std::ceil(pixels)) + kStep - 1) / kStep * kStep, kStep, kLargest)));
  }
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
  Image& frame = button.Face().Add<Image>("frame").SetMode(ImageMode::Stretch);
  frame.Sized(kFrameSize, kFrameSize).SetColor(kit::Gold.bottom);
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
