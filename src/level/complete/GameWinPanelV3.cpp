#include "level/complete/GameWinPanelV3.h"

#include "activities/core/ActivityFeature.h"
#include "ads/GameAdManager.h"
#include "config/RemoteConfigManager.h"
#include "config/topics/QvConfigManager.h"
#include "core/EventCenter.h"
#include "core/EventKeys.h"
#include "core/Logging.h"
#include "economy/counters/ShopBtnBase.h"
#include "engine/scene/Templates.h"
#include "home/HomePage.h"
#include "level/complete/GameWinBoxFlyPop.h"
#include "puzzle/play/GameManager.h"
#include "puzzle/play/GamePlayHelp.h"
#include "resources/GameDynamicRes.h"
#include "resources/WzResTool.h"
#include "resources/sound/SoundManager.h"
#include "resources/sound/SoundNames.h"
#include "save/DPlayData.h"
#include "services/analytics/Logger.h"
#include "ui/fly/FlyWidgets.h"
#include "ui/kit/Kit.h"
#include "ui/loading/CloudTransitionPop.h"
#include "ui/panel/EffectPanel.h"
#include "ui/popups/PopOperationManager.h"
#include "ui/widgets/Controls.h"

REGISTER_PANEL(GameWinPanelV3, PanelLayer::Game, PanelEffect::Blur);

namespace {

/// A breath in this many steps of its scale, each drawn as a picture once it has been seen.
constexpr int kBreathSteps = 10;

constexpr Seconds kGameWinSoundDelay = 0.05s, kDelayTimeToPlaySpine = 0.55s;
constexpr float kPostcardTilt = -3;
// Between two parts of one place.
constexpr float kPartGap = 12;

/// Where its parts stand in its content.
constexpr struct {
  Vec2 level{0, 505};
  Vec2 title{0, 400};
  Vec2 light{0, 110};
  Vec2 aboveCrowns{0, -150};
  Vec2 crownIcon{-44, -258};
  Vec2 crowns{46, -262};
  Vec2 besideCrowns{206, -262};
  Vec2 next{0, -410};
  /// From the top right corner of the screen.
  Vec2 coins{-107, -52};
} kPlaces;

/// The icon of an icon style, which drops in with a flourish.
class GameWinIcon : public Node {
 public:
  explicit GameWinIcon(std::string picture) : picture_(std::move(picture)) {}

 protected:
  void Build() override {
    Node& icon = kit::Icon(*this, "icon", picture_, 92).SetAlpha(0);
    AddClip(*this, "animation", [this, &icon](Tween clip) {
      clip.Append(Tween::Scale(icon, 1, 0.2s).From(2.4f).SetEase(Ease::InQuad))
          .Join(Tween::Fade(icon, 1, 0.12s))
          .AppendCallback([this] { kit::Sparkle(*this, WorldPosition(), 10, 150); })
          .Append(Tween::Punch(icon, -0.2f, 0.35s));
    });
  }

 private:
  std::string picture_;
};

[[maybe_unused]] const bool kIconsRegistered = [] {
  for (size_t style = 0; style < GameDynamicRes::GameWinSpineIcons.size(); ++style) {
    Templates::Register(GameDynamicRes::GameWinSpineIcons[style],
                        [style] { return std::make_unique<GameWinIcon>(GameDynamicRes::GameWinImageIconsBig[style]); });
  }
  return true;
}();

bool NextLeadsHome() {
  return GameWinPanelV3::IsLevelGroup() ||
         (RemoteConfigManager::Instance().GameWinOpt() && !QvConfigManager::Instance().NewCurrencyUser());
}

}  // namespace

bool GameWinPanelV3::IsLevelGroup() {
  return GamePlayHelp::IsNewLevelGroup() || DPlayData::Instance().AllLevelGroupFinished();
}

void GameWinPanelV3::Build() {
  content_ = &Add("content");
  Node& light = BuildLight();
  Node& completed = BuildTitle();

  levelText_ = &kit::Text(*content_, "level", "", kit::Light(46), 400);
  levelText_->SetPosition(kPlaces.level);
  AddClip(*levelText_, "show", [this](Tween clip) { clip.Append(kit::SlideIn(*levelText_, {0, 50})); });

  Node& progress = content_->Add("progress");
  BuildParts(WinPlace::AboveCrowns, progress, kPlaces.aboveCrowns);
  spineCon_ = &progress.Add("spineCon").SetPosition(kPlaces.crownIcon);
  crownText_ = &kit::Text(progress, "crowns", "", kit::Light(50));
  crownText_->SetPosition(kPlaces.crowns);
  AddClip(progress, "show", [this, &progress](Tween clip) {
    clip.Append(kit::SlideIn(progress, {0, -40})).Append(kit::PopIn(*crownText_, 0.1s));
  });
  BuildParts(WinPlace::BesideCrowns, *content_, kPlaces.besideCrowns);

  tweenFlowController_ = &AddComponent<GameWinTweenFlowController>(
      GameWinTweenFlowController::Groups{levelText_, &completed, &light, &progress, &BuildNext(), parts_});

  coins_ = &Add<CoinShopBtn>("coins").SetAnchor(Align::TopRight).SetPosition(kPlaces.coins);
  celebration_ = &Add<EffectColorful>("celebration");
  celebration_->Stretch();
  celebration_->ToggleRibbon(true);
  AddClip(*this, "anim_hide", [this](Tween clip) { clip.Append(kit::FadeOut(*this)); });
}

void GameWinPanelV3::Update() {
  // The light turns and glints, the paper falls and the postcard and the next button breathe while no pop-up's veil
  // lies over the screen: under one, which lets a tenth of them show or none, they would cost the veil and the pop-up
  // again wherever they moved, every frame. They stop once the veil has faded in whole, and go on as it leaves; the
  // postcard and the button stay where they were, as they show through.
  const auto veils = [layer = Setting().Layer](const UIPanel* panel) {
    return panel->Setting().Layer > layer && panel->IsVeiledWhole();
  };
  const bool veiled = std::ranges::any_of(UI().OpenPanels(), veils);
  if (std::exchange(veiled_, veiled) == veiled) return;
  celebration_->ToggleRibbon(!veiled);
  for (Node* moving : lightsInMotion_) moving->SetActive(!veiled);
  for (const Tween& breath : breaths_) veiled ? breath.Pause() : breath.Play();
  // The paper stands still under the veil, held with the screen: as a still it joins the picture of what lies below
  // and above it, so that what moves over the veil costs that picture and not the paper, the screen and the veil.
  if (confetti_) confetti_->SetStill(veiled);
}

void GameWinPanelV3::BuildParts(WinPlace place, Node& node, Vec2 point) {
  // The parts of one place stand in a column, in the tables' order, each by its own height: up from the point above
  // the crowns, down from it beside them.
  const float direction = place == WinPlace::AboveCrowns ? 1 : -1;
  const ActivityFeature* previous = nullptr;
  float below = 0, previousHeight = 0;
  for (const ActivityFeature* feature : ActivityFeature::All()) {
    const auto& part = feature->WinScreen.Part;
    if (!part || part->Place != place || !part->Init) continue;
    if (previous && previousHeight <= 0)
      Logging::Error("The win-screen part of {0} has no height, so that of {1} stands over it: give its node a size",
                     previous->Name, feature->Name);
    Node& view = part->Init(node).SetPosition(point + Vec2{0, direction * below});
    previousHeight = view.Size().y;
    below += previousHeight + kPartGap;
    previous = feature;
    parts_.push_back({&*part, &view});
    if (place == WinPlace::BesideCrowns) AddClip(view, "show", [&view](Tween clip) { clip.Append(kit::PopIn(view)); });
  }
}

Node& GameWinPanelV3::BuildTitle() {
  Node& ribbon = kit::Ribbon(*content_, kit::Key("text_title_complete")).SetPosition(kPlaces.title);
  AddClip(ribbon, "show", [this, &ribbon](Tween clip) {
    confetti_ = &kit::Confetti(*this);
    clip.Append(Tween::Scale(ribbon, 1, 0.4s).From(Vec2{0.2f, 0.6f}).SetEase(Ease::OutBack))
        .Join(Tween::Fade(ribbon, 1, 0.12s));
  });
  return ribbon;
}

Node& GameWinPanelV3::BuildLight() {
  Node& light = content_->Add("light").SetPosition(kPlaces.light);
  lightsInMotion_ = {&kit::Rays(light, 1150), &kit::Twinkle(light, {620, 460})};
  postcard_ = &light.Add<kit::Postcard>("postcard", Vec2{460, 368});
  breaths_[0] = kit::Hover(postcard_->SetMoving(true), 6);
  AddClip(light, "show", [this, &light](Tween clip) {
    clip.Append(Tween::Fade(light, 1, 0.2s))
        .Join(Tween::Scale(light, 1, 0.45s).From(0.4f).SetEase(Ease::OutBack))
        .Join(Tween::Rotate(*postcard_, kPostcardTilt, 0.55s).From(14).SetEase(Ease::OutBack));
  });
  return light;
}

Node& GameWinPanelV3::BuildNext() {
  Node& group = content_->Add("nextGroup").SetPosition(kPlaces.next);
  btnNext_ = &kit::Button(
      group, "next", kit::Green, "", [this] { OnClickNext(); }, kit::kLargeButtonSize);
  breaths_[1] = kit::Pulse(btnNext_->SetMoving(true), 0.03f, kBreathSteps);
  AddClip(group, "show", [&group](Tween clip) { clip.Append(kit::PopIn(group)); });
  return group;
}

void GameWinPanelV3::AdjustSafeArea() {
  UIPanel::AdjustSafeArea();
  content_->At(0, -GetBottomHeight() / 2);
}

void GameWinPanelV3::OnOpen(const PanelData&) {
  const bool isLevelGroup = IsLevelGroup();
  PlayViewAnimatorShow();
  FillView();
  PlaySpine();
  canClick_ = true;
  SoundManager::PlaySound(SOUND_NAME::CommonReward, false, kGameWinSoundDelay);
  const WinVisit visit{.levelGroup = isLevelGroup, .whileOpen = WhileOpen()};
  for (const auto& part : parts_)
    if (part.hooks->Open) part.hooks->Open(*part.view, visit);
  tweenFlowController_->PlayTween(visit);
  Analysis::Logger::Log("level_complete_show");
  if (!isLevelGroup) return;
  Timer::When(
      WhileOpen(), [] { return UI().IsPanelShow<GameWinBoxFlyPop>(); }, [this] { OnBoxFlight(); });
}

void GameWinPanelV3::OnBoxFlight() {
  tweenFlowController_->ClearStage();
  // Should the box and the card's pop-ups ever end without leading on, the player still has a way out.
  const auto isUncovered = [this] { return UI().GetPanelCountBaseOnLayer(Setting().Layer) == 0; };
  Timer::When(WhileOpen(), isUncovered, [this] { tweenFlowController_->ShowNext(); });
}

void GameWinPanelV3::FillView() {
  const int topLevel = DPlayData::Instance().TopLevel();
  kit::SetCaption(*levelText_, kit::Key("show_regular_level", topLevel - 1));
  btnNext_->SetCaption(NextLeadsHome() ? kit::Key("win_continue") : kit::Key("show_regular_level", topLevel));
  // The gift's pop-up brings counters of its own.
  coins_->SetActive(!IsLevelGroup());

  const auto crowns = GamePlayHelp::GetGameWinRewardByType(GameWinRwardType::Crown);
  crownText_->SetText(crowns && crowns->RewardCount > 0 ? fmt::format("+{}", crowns->RewardCount) : "");

  const auto dressed = [this](const ActivityFeature* feature) {
    const auto& dress = feature->WinScreen.DressPostcard;
    return dress && dress(*postcard_, IsLevelGroup());
  };
  if (std::ranges::none_of(ActivityFeature::All(), dressed)) postcard_->SetActive(false);
}

void GameWinPanelV3::PlaySpine() {
  const std::string address = GameDynamicRes::GetGameWinSpinePath(IconStyleManager::Instance().GetIconStyle() - 1);
  WzResTool::InstantiateAsync(WhileEnabled(), address, *spineCon_, [](Node* icon) {
    if (icon) Timer::After(icon, kDelayTimeToPlaySpine, [icon] { PlayClip(*icon, "animation"); });
  });
}

void GameWinPanelV3::OnDisable() {
  spineCon_->DestroyChildren();
  PopOperationManager::Instance().ResetCurNodeData(PopNodeType::ClassicGameWin);
}

engine::Button* GameWinPanelV3::WayOut() const { return btnNext_; }

void GameWinPanelV3::OnClickNext() {
  if (!std::exchange(canClick_, false)) return;
  for (const auto& part : parts_)
    if (part.hooks->Leave) part.hooks->Leave(*part.view);
  GameAdManager::Instance().ShowInterstitial(IntersAdSource::LevelNextBtn, [this](bool) { ChangeScene(); });
  Analysis::Logger::Log("level_complete_click");
}

void GameWinPanelV3::ChangeScene() {
  if (!NextLeadsHome()) {
    // The level's screen covers this panel at once; a picture of it stays behind to fade.
    Node& afterImage = content_->CopyLook(*Parent());
    kit::PopOut(afterImage).OnComplete([&afterImage] { afterImage.Destroy(); });
    if (GameManager::Instance().OnGameStart(GamePlayType::Normal)) return;
  }
  CloudTransitionPop::Play({.nextPanel = typeid(HomePage), .delayTime = 0.3s});
}
