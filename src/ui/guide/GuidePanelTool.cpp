#include "ui/guide/GuidePanelTool.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "resources/GameDynamicRes.h"
#include "ui/UGUIExtensions.h"
#include "ui/UINodes.h"
#include "ui/kit/Kit.h"
#include "ui/panel/EffectPanel.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 tip{0, 0};
  Vec2 close{-64, -150};
} kPlaces;

}  // namespace
#include "ui/panel/UIManager.h"

REGISTER_PANEL_AT(GuidePanelTool, GameDynamicRes::GuidePanelPrefab, PanelLayer::Top);
REGISTER_TEMPLATE(GuideTool, GameDynamicRes::GuideToolPrefab);

// ---- GuidePanelTipWithArrow

void GuidePanelTipWithArrow::Build() {
  arrow_ = &AddGuideArrow(*this);
  tipPanel_ = &Add<GuideGirl>("tip_panel");
  Reset();
}

void GuidePanelTipWithArrow::Reset() {
  arrowTarget_ = {};
  arrowOffset_ = {};
  arrow_->SetActive(false);
  tipPanel_->SetPosition(kPlaces.tip).SetActive(false);
  tipPanel_->ShowButton(false);
  tipPanel_->SetButtonKey(GuideGirl::kDefaultButtonKey);
  SetActive(false);
}

GuidePanelTipWithArrow& GuidePanelTipWithArrow::Shown() {
  SetActive(true);
  PlaceArrow();
  return *this;
}

GuidePanelTipWithArrow& GuidePanelTipWithArrow::SetArrowTarget(Node& target, ArrowDirection arrowDirection) {
  arrow_->SetActive(true);
  arrowTarget_ = &target;
  arrowDirection_ = arrowDirection;
  return Shown();
}

GuidePanelTipWithArrow& GuidePanelTipWithArrow::SetArrowOffset(float x, float y) {
  arrowOffset_ = {x, y};
  return Shown();
}

GuidePanelTipWithArrow& GuidePanelTipWithArrow::SetTipPanelPosition(float x, float y) {
  tipPanel_->At(x, y).SetActive(true);
  return Shown();
}

GuidePanelTipWithArrow& GuidePanelTipWithArrow::SetTipPanelLanguageKey(const std::string& key) {
  tipPanel_->SetActive(true);
  tipPanel_->Say(key);
  return Shown();
}

GuidePanelTipWithArrow& GuidePanelTipWithArrow::SetGotButtonLanguageKey(const std::string& key) {
  tipPanel_->SetButtonKey(key);
  return Shown();
}

GuidePanelTipWithArrow& GuidePanelTipWithArrow::SetGotButtonVisibleAndCallBack(bool visible, OwnerRef owner,
                                                                               Action callBack) {
  tipPanel_->ShowButton(visible);
  tipPanel_->BtnGotItAddListener(std::move(owner), std::move(callBack));
  return Shown();
}

void GuidePanelTipWithArrow::PlaceArrow() {
  if (!arrow_->IsActive() || !arrowTarget_) return;
  constexpr float kDegrees[] = {90, 270, 180, 0};
  const float degrees = kDegrees[static_cast<size_t>(arrowDirection_)];
  const Vec2 apart = (arrow_->Size() * arrow_->Scale() + arrowTarget_->Size() * arrowTarget_->Scale()) / 2;
  const Vec2 place = ToLocal(arrowTarget_->WorldPosition()) - Vec2::FromAngle(degrees) * apart;
  arrow_->SetRotation(degrees).SetPosition(place + arrowOffset_);
}

// ---- GuidePanelTool

void GuidePanelTool::Build() {
  content_ = &Add("content").Stretch();
  maskBackground_ = &content_->Add<GuideVeil>("mask");
  maskBackground_->OnTap.Add(this, [this] { Dismiss(); });
  dismissButton_ = &content_->Add<kit::Tappable>("dismiss", Vec2{}, [this] { Dismiss(); }).Stretch();
  elementParent_ = &content_->Add("elements").Stretch();
  tipText_ = &content_->Add<GuideGirl>("tip");
  guideTipPanel_ = &content_->Add<GuidePanelTipWithArrow>("tip_with_arrow");
  hand_ = &content_->Add<GuideHand>("hand");
  weakGuideBtn_ =
      &kit::CloseButton(*content_, [this] { Close(); }).SetAnchor(Align::TopRight).SetPosition(kPlaces.close);
  AddClip(*this, "show", [this](Tween clip) { clip.Append(kit::FadeIn(*content_)); });
  AddClip(*this, "hide", [this](Tween clip) { clip.Append(kit::FadeOut(*content_)); });
  Reset();
}

void GuidePanelTool::OnOpen(const PanelData&) {
  maskBackground_->SetAlpha(1);
  fadingOut_ = false;
}

void GuidePanelTool::Reset() {
  if (borrowed_) std::exchange(borrowed_, {})->Revert();
  yielded_ = false;
  content_->SetActive(true);
  targetPanel_ = {};
  elementParent_->DestroyChildren();
  guide_.Renew();
  maskBackground_->Clear();
  guideTipPanel_->Reset();
  for (Node* part : std::initializer_list<Node*>{hand_, tipText_, weakGuideBtn_, dismissButton_})
    part->SetActive(false);
  dismiss_ = {};
  isGuide_ = guideCloseWithoutTween_ = false;
  target_ = {};
  hasTarget_ = false;
  framesWithoutTarget_ = 0;
}

void GuidePanelTool::Update() {
  // Its screen closed by another way than the guided tap, the control is gone and cannot be tapped, and the veil
  // would take every tap. A moment's absence, as while a screen swaps its parts, is waited out.
  constexpr int kFramesToWaitOut = 30;
  if (!isGuide_ || !hasTarget_) return;
  // Standing aside hides a control that the guide has borrowed: that one goes with its screen.
  const UIPanel* screen = targetPanel_.Get();
  const bool hiddenHere = yielded_ && target_ && target_->IsWithin(*content_);
  const bool gone =
      !target_ || (hiddenHere ? !screen || !screen->IsOpen() || screen->IsClosing() : !target_->IsActiveInHierarchy());
  framesWithoutTarget_ = gone ? framesWithoutTarget_ + 1 : 0;
  if (framesWithoutTarget_ >= kFramesToWaitOut) {
    isGuide_ = false;
    return Close();
  }
  // A control that cannot be tapped, as under a pop-up that came over its screen, leaves the veil keeping every tap
  // from that pop-up too: the guide stands aside until the control can be tapped again.
  if (const bool outOfReach = IsTargetOutOfReach(); outOfReach != yielded_) {
    yielded_ = outOfReach;
    content_->SetActive(!outOfReach);
  }
}

bool GuidePanelTool::IsTargetOutOfReach() const {
  if (!target_) return false;
  const Vec2 spot = target_->WorldPosition();
  // Slid away with its page, as those of the home page do, or scrolled out of its list's box.
  if (!Scene::Root().WorldRect().Contains(spot)) return true;
  for (const Node* holder = target_->Parent(); holder; holder = holder->Parent()) {
    if (holder->IsClipping() && !holder->WorldRect().Contains(spot)) return true;
    if (holder->OwnSorting()) break;  // lifted out of the tree's order, it leaves the masks above
  }
  // Or under a panel over its screen that takes its taps, which a toast or a flight of coins does not; a pop-up's
  // backdrop takes them for it.
  const UIPanel* screen = targetPanel_.Get();
  const auto panels = UI().OpenPanels();
  const auto above = std::ranges::find(panels, screen);
  if (!screen || above == panels.end()) return false;
  const auto covering = [&](const UIPanel* panel) {
    return panel != this && !panel->IsClosing() && std::find(std::next(above), panels.end(), panel) != panels.end();
  };
  if (std::none_of(std::next(above), panels.end(), covering)) return false;
  Node* hit = Scene::HitTest(spot, this);
  const UIPanel* over = hit ? hit->GetInParents<UIPanel>() : nullptr;
  if (const auto* backdrop = dynamic_cast<const EffectPanel*>(over)) over = backdrop->Panel();
  return over && covering(over);
}

bool GuidePanelTool::Guide(Node* target, const GuideOptions& options) {
  Reset();
  callBack_.Clear();
  if (std::exchange(fadingOut_, false)) PlayClip(*this, "show", [this] { ResumeUIClick(); });

  if (UIPanel* screen = target ? target->GetInParents<UIPanel>() : nullptr; screen != this) targetPanel_ = screen;
  Button* button = target ? target->Get<Button>() : nullptr;
  const bool passesTouches = button != nullptr;
  if (button) {
    button->OnClick.Add(&guide_, [this] { OnClickButton(); });
    callBack_.Add(options.owner, options.clickCallBack);
  }
  if (target) Reveal(*target, options.targetDeepMask, passesTouches);
  target_ = target;
  hasTarget_ = target != nullptr;
  if (target && options.needHand) {
    hand_->SetActive(true);
    hand_->Follow(options.handTrans ? options.handTrans : target);
    if (options.needHandAni) hand_->Play();
  }
  if (!options.textKey.empty() && options.tipTrans) {
    tipText_->SetActive(true);
    tipText_->OnInit(options.tipTrans, options.textKey, {}, /*showBtn=*/false);
  }
  if (options.onShowCallBack) options.onShowCallBack(*elementParent_);
  weakGuideBtn_->SetActive(options.weakGuide);
  dismissButton_->SetActive(options.onDismiss != nullptr);
  dismiss_ = options.onDismiss;
  if (!dismiss_ && target) {
    dismiss_ = [this, owner = options.owner, onLeave = options.onLeave] {
      Leave([owner, onLeave] {
        if (onLeave && owner.IsAlive()) onLeave();
      });
    };
  }
  for (Node* subTarget : options.subTargets) maskBackground_->CutOut(*subTarget, passesTouches);
  isGuide_ = true;
  return passesTouches;
}

void GuidePanelTool::Reveal(Node& target, bool deep, bool passesTouches) {
  const auto cutOut = [&](Node& node) { maskBackground_->CutOut(node, passesTouches); };
  deep ? target.ForEach(cutOut) : cutOut(target);
  if (maskBackground_->HasCutOuts()) return;
  const auto animated = target.GetInChildren<Animator>();
  if (!animated.empty()) borrowed_.emplace(animated.front()->GetNode()).ChangeParent(elementParent_);
}

GuidePanelTool& GuidePanelTool::SetMaskInvisible() {
  maskBackground_->SetAlpha(0);
  return *this;
}

GuidePanelTool& GuidePanelTool::SetGuideCloseWithoutTween() {
  guideCloseWithoutTween_ = true;
  return *this;
}

void GuidePanelTool::OnClickButton() {
  if (!std::exchange(isGuide_, false)) return;
  hand_->Stop();
  const auto finish = [this] {
    TryInvokeCallBack();
    if (!isGuide_) Close();  // The callback may have begun the next guide.
  };
  guideCloseWithoutTween_ ? finish() : FadeOut(finish);
}

void GuidePanelTool::Dismiss() {
  if (!dismiss_ || fadingOut_ || IsClosing()) return;
  dismiss_();
}

void GuidePanelTool::Leave(Action onLeave) {
  if (!std::exchange(isGuide_, false)) return;
  hand_->Stop();
  callBack_.Clear();
  FadeOut([this, onLeave = std::move(onLeave)] {
    if (!isGuide_) Close();  // Unless the next guide has begun meanwhile.
    onLeave();
  });
}

void GuidePanelTool::FadeOut(Action onHidden) {
  // Already closing, as when the tapped target's own handler hid the guide: its "hide" plays, and a second one would
  // cut it short, so that it never ended and its veil took every tap.
  if (IsClosing()) return onHidden();
  DisableUIClick();
  fadingOut_ = true;
  PlayClip(*this, "hide", std::move(onHidden));
}

// ---- GuideTool

GuideTool* GuideTool::Instance() { return UINodes::Instance().GuideToolRoot().Get<GuideTool>(); }

void GuideTool::Build() {
  Stretch();
  bg_ = &Add<GuideVeil>("bg");
  screenButton_ = &Add<Button>("screen");
  screenButton_->Stretch();
  hand_ = &Add<GuideHand>("hand");
  hand_->SetSorting(NameOf(PanelLayer::Top), kLiftedOrder + 1);
}

void GuideTool::StartGuide(Button* button, OwnerRef owner, Action callBack, const std::vector<Node*>& objects,
                           bool showBg, bool showHand) {
  Reset();
  SetActive(true);
  screenButton_->SetActive(true);
  bg_->SetActive(showBg);
  Button& guided = button ? *button : *screenButton_;
  guided.OnClick.Add(&guide_, [this] {
    guide_.Renew();
    hand_->Follow(nullptr);
    Timer::After(&guide_, 0.1s, [this] { CallBack(); });
  });
  objects_.assign(objects.begin(), objects.end());
  objects_.emplace_back(&guided);
  for (const Weak<Node>& object : objects_) object->SetSorting(NameOf(PanelLayer::Top), kLiftedOrder);
  callBack_.Add(std::move(owner), std::move(callBack));
  hand_->SetActive(showHand);
  hand_->Follow(&guided);
  if (showHand) hand_->Play();
}

void GuideTool::Reset() {
  guide_.Renew();
  callBack_.Clear();
  screenButton_->SetActive(false);
  for (const Weak<Node>& object : std::exchange(objects_, {})) {
    if (object) SortingLayerExtension::RemoveCanvasSortingLayer(*object);
  }
}
