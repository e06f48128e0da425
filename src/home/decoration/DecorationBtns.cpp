/*
 * Shows where the decoration story stands through one button out of four: the end of the story, a
 * new area, the current area or the scene's progress box. RefreshView hides them all and picks one
 * from the manager's current scene; it runs on enabling and again on scene, item and item-count
 * events. A tap on any but the first goes to the listener its owner has set, then ends the
 * first-pass guide. The pop-up for a finished scene stands apart and reports its closing through
 * the callback in its arguments.
 */
#include "home/decoration/DecorationBtns.h"

#include "config/ItemId.h"
#include "engine/Engine.h"
#include "home/decoration/DecorationManager.h"
#include "profile/language/MultiLanguageManager.h"
#include "resources/WzResTool.h"
#include "resources/sound/SoundManager.h"
#include "services/analytics/Logger.h"
#include "ui/UGUIExtensions.h"
#include "ui/guide/BtnGuideUI.h"
#include "ui/kit/Kit.h"
#include "ui/tips/TipsManager.h"

REGISTER_PANEL(DecorationCompleteUI, PanelLayer::Pop, PanelEffect::Black);
// The caller's onClose runs from OnCloseBtn alone, so a back key that closed the panel by itself
// would skip it.
PANEL_BACK_KEY(DecorationCompleteUI, Refused, refusal::kOwnButtons);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 face{0, 17};
  Vec2 icon{0, 17};
  Vec2 newAreaIcon{0, 17};
  Vec2 newAreaLabel{0, -70};
  Vec2 newAreaBtnRed{-8, -8};
  Vec2 areaIcon{0, 17};
  Vec2 areaProgressBar{0, -62};
  Vec2 areaBtnRed{-8, -8};
  Vec2 boxProgressBar{0, -62};
  Vec2 boxBtnRed{-8, -8};
} kPlaces;

constexpr float kButtonSize = 150;
constexpr int kGuideOrder = 3000;
constexpr Seconds kRedDotRelayout = 0.1s;

DecorationManager& Manager() { return DecorationManager::Instance(); }

void LogMain(std::string_view type) {
  Analysis::Logger::Log("decoration_btn_main", {{"btn_type", type}, {"scene_id", Manager().sceneId()}}, false, false,
                        true);
}

}  // namespace

// The touch area is 150 by 184 and the face 150 by 150. Raised by 17, the face has its top at 17 +
// 75 = 92, half of 184, so the spare 34 lies below it, where labels and bars hang over the edge.
Node& DecorationBtns::MakeButton(std::string name, Action onClick) {
  auto& button = Add<kit::Tappable>(name, Vec2{kButtonSize, kButtonSize + 34}, std::move(onClick));
  button.SetSound("");
  kit::Plate(button, "face", kit::Raised(kit::Gold, 30, 8), {kButtonSize, kButtonSize}).SetPosition(kPlaces.face);
  return button;
}

// The handlers read the listeners at the moment of the tap, so these may be set after building.
// Without one, a tap still ends the guide.
void DecorationBtns::Build() {
  finishBtn_ = &MakeButton("finish", [] {
    SoundManager::PlayButtonClick();
    LogMain("comming_soon");
    TipsManager::ShowTipByTransId("chapter_end");
  });
  kit::Icon(*finishBtn_, "icon", "Kit/check", 96).SetPosition(kPlaces.icon);

  newAreaBtn_ = &MakeButton("new_area", [this] {
    SoundManager::PlayButtonClick();
    LogMain("new");
    if (onNewAreaBtn_) onNewAreaBtn_();
    TryFinishGuide();
  });
  newAreaParticle_ = &kit::Rays(*newAreaBtn_, 260);
  // The rays are added after the face, so they are moved to the front of the child order to lie
  // behind it.
  newAreaParticle_->SetSiblingIndex(0);
  newAreaIcon_ = &kit::Icon(*newAreaBtn_, "icon", "", kButtonSize - 24);
  newAreaIcon_->SetPosition(kPlaces.newAreaIcon);
  kit::Text(*newAreaBtn_, "label", kit::Key("decoration_new_area"), kit::Light(28), kButtonSize + 20)
      .SetPosition(kPlaces.newAreaLabel);
  newAreaBtnRed_ = &newAreaBtn_->Add<kit::Badge>("red", kit::Coral, "!");
  newAreaBtnRed_->SetAnchor(Align::TopRight).SetPosition(kPlaces.newAreaBtnRed);

  areaBtn_ = &MakeButton("area", [this] {
    SoundManager::PlayButtonClick();
    LogMain("help");
    if (onAreaBtn_) onAreaBtn_();
    TryFinishGuide();
  });
  areaIcon_ = &kit::Icon(*areaBtn_, "icon", "", kButtonSize - 24);
  areaIcon_->SetPosition(kPlaces.areaIcon);
  areaProgressBar_ = &areaBtn_->Add<kit::Bar>("progress", Vec2{kButtonSize + 10, 40});
  areaProgressBar_->SetPosition(kPlaces.areaProgressBar);
  areaBtnRed_ = &areaBtn_->Add<kit::Badge>("red", kit::Coral, "!");
  areaBtnRed_->SetAnchor(Align::TopRight).SetPosition(kPlaces.areaBtnRed);

  boxBtn_ = &MakeButton("box", [this] {
    if (onBoxBtn_) onBoxBtn_();
    TryFinishGuide();
  });
  kit::Icon(*boxBtn_, "icon", "Kit/gift", kButtonSize - 30).SetPosition(kPlaces.icon);
  boxProgressBar_ = &boxBtn_->Add<kit::Bar>("progress", Vec2{kButtonSize + 10, 40});
  boxProgressBar_->SetPosition(kPlaces.boxProgressBar);
  boxBtnRed_ = &boxBtn_->Add<kit::Badge>("red", kit::Coral, "!");
  boxBtnRed_->SetAnchor(Align::TopRight).SetPosition(kPlaces.boxBtnRed);

  AddClip(*boxBtn_, "button_particle_right", [this](Tween clip) {
    // The punch finds its target by the name "face", which MakeButton gives; the two must stay the
    // same.
    clip.AppendCallback([this] { kit::Sparkle(*boxBtn_, boxBtn_->WorldPosition(), 12, 180); })
        .Append(Tween::Punch(*boxBtn_->Find("face"), 0.2f, 0.4s));
  });
  SetSize({kButtonSize + 20, kButtonSize + 34});
}

void DecorationBtns::OnEnable() {
  const Owner* active = WhileEnabled();
  for (const EventId key : {EventId(FixtureEvent::OnSceneStateChange),
                            {FixtureEvent::OnItemStateChange},
                            {EventKeys::EventItemNumChange}}) {
    EventCenter::AddListener(key, active, [this] { RefreshView(); });
  }
  EventCenter::AddListener(MultiLanguageEvent::LanguageChange, active, [this] {
    Timer::After(WhileEnabled(), kRedDotRelayout, [this] {
      // The text does not change; setting it again a moment after the language switch has the
      // badges laid out anew. The cast is unchecked, so only nodes that Build made as badges may
      // stand in this list.
      for (Node* dot : {newAreaBtnRed_, areaBtnRed_, boxBtnRed_}) static_cast<kit::Badge*>(dot)->SetText("!");
    });
  });
  EventCenter::AddListener(EventKeys::EventOnToPlay, active, [this] { newAreaParticle_->SetActive(false); });
  // Catches up with changes that came while the node was disabled and had no listeners.
  RefreshView();
}

// Everything is switched off first, so each branch only turns on what it needs and exactly one
// button remains. ShowAreaBtn merely stores its flag, which takes effect at the next call of this
// method. The box's bar is not filled here; with 3 of 8 fixed, only the area bar gets "3/8".
void DecorationBtns::RefreshView() {
  for (Node* node : {finishBtn_, newAreaBtn_, areaBtn_, boxBtn_, newAreaBtnRed_, areaBtnRed_, boxBtnRed_})
    node->SetActive(false);
  const StoryScene* scene = Manager().CurrentScene();
  if (!scene) {
    finishBtn_->SetActive(true);
    return;
  }
  if (scene->State() == StoryState::Open) {
    newAreaBtn_->SetActive(true);
    newAreaBtnRed_->SetActive(true);
    newAreaParticle_->SetActive(true);
  } else {
    const bool red = Manager().HasCanFixItem(Manager().GetCanShowItems(scene));
    const auto progress = Manager().GetFixProgress(scene);
    if (showAreaBtn_) {
      areaBtn_->SetActive(true);
      areaBtnRed_->SetActive(red);
      areaProgressBar_->SetValue(progress.Share());
      areaProgressBar_->GetLabel().SetText(fmt::format("{0}/{1}", progress.fixedValue, progress.totalValue));
    } else {
      boxBtn_->SetActive(true);
      boxBtnRed_->SetActive(red);
    }
  }
  const std::string icon = DecorationManager::GetHomeBtnImgSquare(scene->Id());
  newAreaIcon_->SetPicture(icon);
  areaIcon_->SetPicture(icon);
}

void DecorationBtns::SetInteractable(bool b) {
  for (Node* button : {finishBtn_, newAreaBtn_, areaBtn_, boxBtn_}) button->SetBlocksInput(b);
}

void DecorationBtns::PlayArrvieBoxBtnAnim(Action complete) { PlayClip(*boxBtn_, "button_particle_right", complete); }

// Picks the button by what is visible now, so RefreshView must have run before. The button is
// lifted over the guide by its sorting, and OnGuideComplete has to take that off again. The
// arrow's place is a function, which reads the button's position when called.
void DecorationBtns::ShowFirstPassGuide(Node& tipTrans) {
  isFirstPassGuide_ = true;
  firstPassGuideBtn_ = newAreaBtn_->IsActive() ? newAreaBtn_ : areaBtn_;
  const Vec2 tip = tipTrans.LocalPosition();
  UI().ShowPanel<BtnGuideUI>(
      BtnGuideUIArgs{.owner = WhileEnabled(),
                     .getArrowPos =
                         [this] {
                           return firstPassGuideBtn_->WorldPosition() + Vec2{0, 0.4f * Screen::kWorldUnit};
                         },
                     .arrowDir = {0, -1},
                     .textPos = tip,
                     .textKey = "new_story_2",
                     .showBtn = false,
                     .showBgBtn = true,
                     .onBgBtn = [this] { OnGuideComplete(); }});
  firstPassGuideBtn_->SetSorting(NameOf(PanelLayer::Top), kGuideOrder);
}

// Works on the button remembered at the start, since a refresh may have put another in its place
// meanwhile.
void DecorationBtns::OnGuideComplete() {
  isFirstPassGuide_ = false;
  Analysis::Logger::Log("decoration_guide_show", {{"guide_step", "click_guide"}}, false, false, true);
  UI().HidePanel<BtnGuideUI>();
  if (firstPassGuideBtn_) SortingLayerExtension::RemoveCanvasSortingLayer(*firstPassGuideBtn_);
}

void DecorationBtns::TryFinishGuide() {
  if (isFirstPassGuide_) OnGuideComplete();
}

// The scene-complete pop-up

void DecorationCompleteUI::Build() {
  auto& body = kit::Dialog(*this, kit::Key("decoration_scene_complete"),
                           {.width = 660, .tone = kit::Gold, .onClose = [this] { OnCloseBtn(); }});
  auto& card = body.Add<kit::Postcard>("picture", Vec2{560, 420});
  iconImg_ = &card.Photo().Add<Image>("icon", "", ImageMode::Cover);
  iconImg_->Stretch();
  titleText_ = &kit::Text(body, "scene_title", "", kit::Ink(40), 560);
  explainText_ = &kit::Paragraph(body, "", 32);
  explainText_->SetName("explain");
  kit::Button(body, "ok", kit::Green, kit::Key("decoration_wonderful"), [this] { OnCloseBtn(); });
}

void DecorationCompleteUI::OnOpen(const PanelData& data) {
  const auto* args = data.If<DecorationCompleteUIArgs>();
  if (!args || !args->scene) {
    // Waits for the end of the frame, so that the panel does not close in the middle of its own
    // opening.
    Timer::EndOfFrame(WhileOpen(), [this] { Close(); });
    return;
  }
  onClose_ = args->onClose;
  if (const auto picture = WzResTool::LoadAssetSync<Sprite>(DecorationManager::GetResAfterImg(args->scene->Id())))
    iconImg_->SetSprite(picture);
  titleText_->SetText(Tr(args->scene->config.title));
  explainText_->SetText(Tr(args->scene->config.scene_complete_des));
  kit::Confetti(*this);
}

void DecorationCompleteUI::OnCloseBtn() {
  Close();
  // The member is emptied before the call: a second tap finds nothing to run, and a callback that
  // opens this panel again keeps the new onClose_ it sets.
  if (onClose_) std::exchange(onClose_, {})();
}
