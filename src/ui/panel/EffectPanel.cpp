#include "ui/panel/EffectPanel.h"

#include "engine/Assets.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Shape.h"
#include "resources/background/BackGroundManager.h"
#include "save/DPlayData.h"
#include "ui/kit/Theme.h"

REGISTER_PANEL(EffectPanel, .Layer = PanelLayer::Blur, .PauseCoverPanel = false, .MultiplePanel = true);
PANEL_BACK_KEY(EffectPanel, PassedOn, "a backdrop: the panel over it answers");

namespace {

constexpr Seconds kTiledShowTime = 0.35s, kShowTime = 0.25s, kHideTime = 0.2s;

Sprite BlurredLevelBackground() {
  const int lastWonLevel = std::max(DPlayData::Instance().TopLevel() - 1, 1);
  const Sprite picture = Assets::LoadPicture(BackGroundManager::GetGameNormalBgPath(lastWonLevel));
  return picture ? picture->Blurred() : nullptr;
}

}  // namespace

Node& EffectPanel::BuildVeil() {
  const auto veil = [&](Fill fill) -> Node& { return Add<Shape>("veil", ShapeStyle{.fill = fill}); };
  switch (effect_) {
    case PanelEffect::Blur: {
      auto& picture = Add<Image>("veil").SetSprite(BlurredLevelBackground()).SetMode(ImageMode::Cover);
      return picture.SetColor(kit::kBlurTint);
    }
    case PanelEffect::DarkBlack:
      return veil(kit::kNight.WithAlpha(0.95f));
    case PanelEffect::Black:  // Texts stand on this one without a frame, so little may show through.
      return veil(kit::kNight.WithAlpha(0.9f));
    case PanelEffect::Colorful:
      return veil({kit::Purple.bottom, kit::Blue.lip});
    default:
      return veil(kit::kNight.WithAlpha(0.76f));
  }
}

void EffectPanel::ShowEffect(PanelEffect effect) {
  fade_.Kill();
  if (std::exchange(effect_, effect) != effect || !veil_) {
    if (veil_) veil_->Destroy();
    // Once it has faded in, it is drawn with what stands still below it, as one picture.
    veil_ = &BuildVeil().Stretch().SetHitTarget(true).SetAlpha(0).SetStill(true);
  }
  if (panel_) {  // Handed from one panel to another: it stays as dark as it is.
    veil_->SetAlpha(1);
    return;
  }
  fade_ = Tween::Fade(*veil_, 1, effect == PanelEffect::TiledBlack ? kTiledShowTime : kShowTime).SetEase(Ease::Linear);
}

void EffectPanel::BindPanel(UIPanel* panel) {
  panel_ = panel;
  if (!panel) return;
  std::optional<Sorting> sorting = panel->OwnSorting();
  if (sorting) --sorting->order;
  SetSorting(sorting);
}

void EffectPanel::DoHideTween(PanelTween) {
  fade_.Kill();
  if (!veil_ || panel_) return OnHideEnd();
  if (effect_ == PanelEffect::TiledBlack) {
    fade_ = Tween::Fade(*veil_, 0, kHideTime).SetEase(Ease::Linear).OnComplete([this] { OnHideEnd(); });
    return;
  }
  // The other kinds close at once; a picture of the veil stays behind to fade.
  Node& afterImage = veil_->CopyLook(*Parent()).SetSiblingIndex(SiblingIndex());
  Tween::Fade(afterImage, 0, kHideTime).OnComplete([&afterImage] { afterImage.Destroy(); });
  OnHideEnd();
}

void EffectPanel::OnClose(const PanelData&) {
  if (veil_) veil_->Destroy();
}
