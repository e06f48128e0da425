/*
 * Shows two pop-ups about butterflies: one presents a butterfly's quality and word limit, the
 * other hands out free paper planes. Both receive the shared ButterFlyInfo in OnOpen and call
 * TryShow of PopOperationManager when they close. They differ in when they count as done: the
 * first marks its butterfly id as shown on opening, the second sets its mark and fills the bag
 * once the last plane has landed. Closing the second one earlier therefore gives nothing and
 * leaves the offer open.
 */
#include "activities/butterfly/ButterFlyInfoPop.h"

#include "activities/butterfly/ButterFlyInfo.h"
#include "activities/butterfly/ButterFlyManager.h"
#include "activities/butterfly/UIButterFlyGrid.h"
#include "config/GameSettingManager.h"
#include "config/tables/ActivityTables.h"
#include "engine/scene/Templates.h"
#include "level/screen/MainPlayGround.h"
#include "resources/GameDynamicRes.h"
#include "resources/sound/SoundManager.h"
#include "ui/anim/AnimatorHelper.h"
#include "ui/fly/FlyEffects.h"
#include "ui/kit/Kit.h"
#include "ui/kit/Tiles.h"
#include "ui/popups/PopOperationManager.h"

REGISTER_PANEL(ButterFlyInfoPop, PanelLayer::Pop, PanelEffect::TiledBlack);
REGISTER_PANEL(ButterFlyPlanePop, PanelLayer::Pop, PanelEffect::TiledBlack);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 picture{-90, 0};
  Vec2 plane{90, 10};
  Vec2 planeCount{40, -50};
} kPlaces;

constexpr int kCells = 5;
constexpr float kCellSize = 78;
constexpr Seconds kFlyOffDelay = 1s, kPlaneFlyTime = 1s, kPlaneSoundDelay = 0.2s;
// Indexed by quality, with entry 0 as a filler. The suffixes do not follow the quality: 2 plays
// the clip ending in 03 and 3 the one ending in 02.
constexpr std::string_view kClips[] = {"", "gift_pop_animation", "gift_pop_animation_03", "gift_pop_animation_02"};

// Null when the pop-up was opened with data of another type or with none, so both OnOpen methods
// check the result.
std::shared_ptr<ButterFlyInfo> ButterFlyOf(const PanelData& data) {
  const auto* butterFly = data.If<std::shared_ptr<ButterFlyInfo>>();
  return butterFly ? *butterFly : nullptr;
}

/// One decorative cell of the info pop-up, which takes the colour of the quality.
class UIButterFlyInfoPopGrid : public Node {
 public:
  void ChangeLevel(int quality) {
    const std::string_view color = ButterFlyInfoPop::QualityColor(quality);
    // Drops the leading # and reads the rest as hexadecimal, so "#FF9D00" becomes 0xFF9D00. An
    // unknown quality has an empty colour and leaves the plate as it was, which also keeps substr
    // away from an empty text.
    if (!color.empty()) completeBg_->SetColor(Color::Hex(std::stoul(std::string(color.substr(1)), nullptr, 16)));
  }

 private:
  void Build() override {
    Sized(kCellSize, kCellSize);
    completeBg_ = &kit::Plate(*this, "bg", kit::Tile(), {kCellSize, kCellSize});
  }
  Node* completeBg_ = nullptr;
};

}  // namespace

std::string_view ButterFlyInfoPop::QualityKey(int quality) {
  static constexpr std::string_view kKeys[] = {"", "bf_quality_common", "bf_quality_rare", "bf_quality_lengendary"};
  // The range check guards the array; 0, the quality of a butterfly without a row, gives an empty
  // key like other unknown values.
  return quality >= 1 && quality <= 3 ? kKeys[quality] : "";
}

// Each colour needs the form # plus hexadecimal digits: ChangeLevel cuts off the first character,
// while the caption's color tag uses the whole text.
std::string_view ButterFlyInfoPop::QualityColor(int quality) {
  static constexpr std::string_view kColors[] = {"", "#FF9D00", "#D62D68", "#60BACD"};
  return quality >= 1 && quality <= 3 ? kColors[quality] : "";
}

// ---- The info pop-up

void ButterFlyInfoPop::Build() {
  auto& body = kit::Dialog(*this, "", {.closeButton = false});
  title_ = Find<Label>("title");
  // Five cells of 78 with 6 added to each make the stage 420 wide. The row itself needs 414, as it
  // has just four gaps.
  auto& stage = body.Add("stage").Sized(kCells * (kCellSize + 6), kCellSize + 80);
  gridNode_ = &kit::Row(stage, 6);
  for (int i = 0; i < kCells; ++i) gridNode_->Add<UIButterFlyInfoPopGrid>(fmt::format("cell_{}", i));
  butterFlyTran_ = &stage.Add("butterfly");
  textInfo_ = &kit::Paragraph(body, "", 32);
  kit::Button(body, "ok", kit::Green, kit::Key("bf_quality_ok"), [this] { UI().HidePanel(this); });
  // One clip per quality, registered under the name that OnOpen later looks up in kClips. They
  // differ in the butterfly's final size: 1.1, 1.2 and 1.3 for qualities 1 to 3.
  for (int quality = 1; quality <= 3; ++quality) {
    AddClip(
        *this, std::string(kClips[quality]),
        [this, quality](Tween clip) {
          int i = 0;
          for (Node* cell : gridNode_->Children()) {
            // Cells start 0.08s apart, so the fifth starts at 0.32s and is done at 0.67s. The
            // butterfly grows over them from 0.2s to 0.6s, and the appended pause holds the
            // picture until about 1.27s.
            clip.Insert(0.08s * i++, Tween::Scale(*cell, 1, 0.35s).From(0.0f).SetEase(Ease::OutBack));
          }
          clip.Insert(0.2s,
                      Tween::Scale(*butterFlyTran_, 1.0f + 0.1f * quality, 0.4s).From(0.0f).SetEase(Ease::OutBack));
          clip.AppendInterval(0.6s);
        },
        /*track=*/1);
  }
}

void ButterFlyInfoPop::OnOpen(const PanelData& data) {
  butterFlyInfo_ = ButterFlyOf(data);
  if (!butterFlyInfo_) return;
  // Marked on opening, not on closing, so this butterfly id is not introduced again even if the
  // player leaves at once.
  if (ButterFlyManager* manager = ButterFlyManager::Get()) manager->SetButterFlyInfoShowed(butterFlyInfo_->ButterFlyId);
  const int quality = butterFlyInfo_->GetButterFlyQuality();
  for (auto* cell : gridNode_->GetInChildren<UIButterFlyInfoPopGrid>(true)) cell->ChangeLevel(quality);

  // The panel is reused, so a view left from an earlier opening must go before the new one is
  // made.
  butterFlyTran_->DestroyChildren();
  butterFlyGrid_ =
      dynamic_cast<UIButterFlyGrid*>(Templates::Instantiate(GameDynamicRes::ButterFlyInfoBFGrid, *butterFlyTran_));
  if (butterFlyGrid_) {
    butterFlyGrid_->SetScale(1.6f);
    butterFlyGrid_->LoadButterFly(*butterFlyInfo_);
  }

  const std::string_view key = QualityKey(quality);
  const std::string_view color = QualityColor(quality);
  const std::string name = key.empty() ? "" : Tr(std::string(key));
  kit::SetCaption(*title_, name);
  // For an unknown quality this returns an empty text, so the word count disappears along with the
  // name. With quality 1 and a limit of 5 it gives <color=#FF9D00>5</color>.
  const auto colored = [&](const std::string& text) {
    return key.empty() ? std::string() : fmt::format("<color={}>{}</color>", color, text);
  };
  kit::SetCaption(*textInfo_, kit::Key("bf_quality_subtitle", colored(name),
                                       colored(std::to_string(butterFlyInfo_->FlyAwayWordNum))));

  PlayAnimatorShow();
  // Protects the kClips lookup below, which has entries for 1 to 3 only besides the filler.
  if (quality < 1 || quality > 3) return;
  PlayClip(*this, kClips[quality], [this] {
    Timer::After(WhileOpen(), kFlyOffDelay, [this] {
      // The view that flies off is the pop-up's own, not the one on the level's grid. It may be
      // gone by now, since OnClose resets the pointer.
      if (butterFlyGrid_) butterFlyGrid_->FlyAway(0s, {});
    });
  });
}

void ButterFlyInfoPop::OnClose(const PanelData&) {
  butterFlyTran_->DestroyChildren();
  // DestroyChildren takes the view with it, so the raw pointer is reset for the check in the
  // delayed fly-off.
  butterFlyGrid_ = nullptr;
  PopOperationManager::Instance().TryShow();
}

// ---- The paper-plane pop-up

void ButterFlyPlanePop::Build() {
  mainPanel_ = &kit::Dialog(*this, kit::Key("bf_plane_title"), {.closeButton = false});
  kit::Paragraph(*mainPanel_, kit::Key("bf_plane_text"), 32);
  auto& stage = mainPanel_->Add("stage").Sized(420, 200);
  picture_ = &kit::Icon(stage, "butterfly", "", 170);
  picture_->SetPosition(kPlaces.picture);
  auto& plane = kit::Icon(stage, "plane", "Kit/hint_4", 130);
  plane.SetPosition(kPlaces.plane);
  planeCount_ = &kit::Text(plane, "count", "", kit::Headline(44), 120);
  planeCount_->SetPosition(kPlaces.planeCount);
  effectParent_ = &plane;
  kit::Button(*mainPanel_, "claim", kit::Gold, kit::Key("bf_plane_claim"), [this] { OnOpenClick(); });
}

void ButterFlyPlanePop::OnOpen(const PanelData& data) {
  butterFlyInfoData_ = ButterFlyOf(data);
  // ShowPlane hides this panel while the planes fly, so a second opening has to bring it back.
  mainPanel_->SetActive(true);
  if (butterFlyInfoData_ && butterFlyInfoData_->Config) {
    static_cast<Image*>(picture_)->SetPicture(butterFlyInfoData_->Config->image);
  }
  // Read once per opening, so the caption and the number of flying planes agree.
  planeNumber_ = GameSettingManager::Instance().FreePaperPlaneNumber();
  kit::SetCaption(*planeCount_, kit::Times(planeNumber_));
  PlayAnimatorShow();
}

void ButterFlyPlanePop::OnOpenClick() {
  SoundManager::PlaySound("button_click");
  ShowPlane();
}

void ButterFlyPlanePop::ShowPlane() {
  // Without their level the planes have nowhere to land: the pop-up closes, and they are offered again.
  auto* screen = UI().GetPanel<MainPlayGround>();
  if (!screen) return UI().HidePanel(this);
  const Vec2 from = effectParent_->WorldPosition();
  const Vec2 to = screen->PlanePosition();
  mainPanel_->SetActive(false);
  const auto param = UITools::GetParamFlyEffect(FlyEffectType::ButterFlyPlane, planeNumber_, {from, {0, 0}, to},
                                                {0.6f, 1.2f, 0.5f}, {1, 1, 1});
  SoundManager::PlaySound("com_fly_coins", false, kPlaneSoundDelay);
  // Called per landing plane, but acts on the last one: AddPlaneToBag adds the whole number in one
  // go and must not run more than once.
  const auto landed = [this](bool isLast) {
    if (!isLast) return;
    if (ButterFlyManager* manager = ButterFlyManager::Get()) {
      manager->SetHasShowButterFlyPlaneGuidePop();
      manager->AddPlaneToBag();
    }
    UI().HidePanel(this);
  };
  // When no flight could be started, no plane would ever report its landing. Calling landed
  // directly still gives the planes and closes the pop-up.
  if (UITools::FlyEffectByGroup(WhileOpen(), UI().UIRoot(), kPlaneFlyTime, param, landed).empty()) landed(true);
}

void ButterFlyPlanePop::OnClose(const PanelData&) { PopOperationManager::Instance().TryShow(); }
