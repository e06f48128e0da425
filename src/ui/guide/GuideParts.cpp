/*
 * Supplies the pieces that guides are put together from: a veil with holes, a tapping hand, a
 * bobbing arrow and a girl who speaks. The veil keeps a pool of units, each a white copy of its
 * target's look, and fits them to their targets again at every layout; the hand follows its own
 * target in the same way. The same units decide about touches: a point belongs to the veil unless
 * a unit that passes touches covers it. Targets are held weakly, so a destroyed one leaves its
 * unit free for the next guide.
 */
#include "ui/guide/GuideParts.h"

#include "engine/Engine.h"
#include "resources/sound/SoundManager.h"
#include "ui/MultiLanguageText.h"
#include "ui/kit/Kit.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 portrait{52, 4};
  Vec2 girl{0, 2};
} kPlaces;

constexpr float kVeilAlpha = 0.7f;
constexpr float kHandSize = 130, kHandTilt = 24;
constexpr float kBubbleWidth = 620, kPortraitSize = 128;

float WorldRotation(const Node& node) { return node.LocalToWorld().xAxis.Angle(); }

/// A see-through surface or a shadow would make only half a hole.
void MakeSolid(Node& part) {
  // Only the corner radius is kept from the old style, so the hole has the outline of its target.
  if (auto* shape = dynamic_cast<Shape*>(&part)) shape->Style() = kit::Flat(kWhite, shape->Style().radius);
  part.SetColor(kWhite);
}

}  // namespace

bool GuideUnit::CanCutOut(Node& node) {
  // The answer for an image is final here: one that is not visible gives no hole.
  if (const auto* image = dynamic_cast<Image*>(&node)) return image->IsVisible();
  return dynamic_cast<Shape*>(&node) || dynamic_cast<Button*>(&node);
}

// Makes the unit a silhouette of the target. The copied look is stretched over the unit and loses
// its own scale and rotation, because `Fit` gives the target's to the unit itself and they would
// otherwise count twice.
void GuideUnit::Take(Node& target, bool passesTouches) {
  fitTarget_ = &target;
  passesTouches_ = passesTouches;
  DestroyChildren();
  SetActive(true);
  Node& look = target.CopyLook(*this);
  // Only a button's copy keeps its children. For an image or a shape the hole is that of the node
  // alone, whatever is laid on top of it.
  if (!dynamic_cast<Button*>(&target)) look.DestroyChildren();
  look.SetPivot(Align::Center).Stretch().SetScale(1).SetRotation(0).SetAlpha(1);
  look.ForEach(MakeSolid);
  Fit();
}

// Having no target is what marks the unit as free. The copied look stays inside, hidden, until the
// next `Take` destroys it.
void GuideUnit::Release() {
  fitTarget_ = {};
  SetActive(false);
}

void GuideUnit::Fit() {
  if (!fitTarget_) {
    // With its target gone the unit shrinks to nothing, so that no hole stays behind.
    SetSize({});
    return;
  }
  const Vec2 scale = fitTarget_->WorldScale(), parentScale = Parent()->WorldScale();
  // The pivot is the target's as well; only then do equal world positions mean equal rectangles.
  SetPivot(fitTarget_->Pivot()).SetSize(fitTarget_->Size()).SetWorldPosition(fitTarget_->WorldPosition());
  // A node's scale is relative to its parent, hence the division: a target at world scale 1.5
  // under a veil at 0.5 needs 3. The rotation is taken over undivided, which supposes that the
  // veil itself is not turned.
  SetScale({scale.x / parentScale.x, scale.y / parentScale.y}).SetRotation(WorldRotation(*fitTarget_));
}

void GuideVeil::Build() { SetColor(kit::kNight.WithAlpha(kVeilAlpha)).SetHitTarget(true); }

void GuideVeil::CutOut(Node& target, bool passesTouches) {
  if (!GuideUnit::CanCutOut(target)) return;
  // Units without a target are used up before a new one is added, so the pool grows only to the
  // largest number of holes open at once.
  const auto free = std::ranges::find(units_, nullptr, &GuideUnit::FitTarget);
  GuideUnit* unit = free != units_.end() ? *free : units_.emplace_back(&Add<GuideUnit>("cut_out"));
  unit->Take(target, passesTouches);
}

bool GuideVeil::HasCutOuts() const { return std::ranges::any_of(units_, &GuideUnit::FitTarget); }

void GuideVeil::Clear() {
  for (GuideUnit* unit : units_) unit->Release();
}

void GuideVeil::UpdateLayout() {
  SetSize(Screen::CanvasSize()).SetWorldPosition({});
  // Comes after the veil has taken its own place, since moving the veil later would carry its
  // children off their targets.
  for (GuideUnit* unit : units_) unit->Fit();
}

bool GuideVeil::ContainsPoint(Vec2 local) const {
  // The test goes by a unit's rectangle and not by its drawn outline, so the corners around a
  // round hole let taps through too.
  return std::ranges::none_of(units_, [world = ToWorld(local)](const GuideUnit* unit) {
    return unit->FitTarget() && unit->PassesTouches() && unit->WorldRect().Contains(world);
  });
}

void GuideHand::Build() {
  ripple_ = &kit::Icon(*this, "ripple", "Kit/ring", 150).SetAlpha(0);
  picture_ = &kit::Icon(*this, "picture", "Kit/hand", kHandSize).SetPivot(Align::Top).SetRotation(kHandTilt);
  AddClip(*this, "guide_hand0", [this](Tween clip) {
    constexpr Vec2 kLifted{16, -34};
    // `Join` runs beside the step before it. One round takes 0.95 s: 0.35 s to come in and shrink
    // to 0.9, then 0.6 s to lift off while the ring spreads and fades, as at t = 0.25 with scale
    // 0.25 and alpha 0.75.
    clip.Append(Tween::Shift(*picture_, {}, 0.35s).From(kLifted).SetEase(Ease::InQuad))
        .Join(Tween::Scale(*picture_, 0.9f, 0.35s).From(1))
        .Append(Tween::Shift(*picture_, kLifted, 0.6s).SetEase(Ease::InOutSine))
        .Join(Tween::Scale(*picture_, 1, 0.3s))
        .Join(Tween::Number(this, 0, 1, 0.6s, [this](float t) { ripple_->SetScale(t).SetAlpha(1 - t); }))
        .SetLoops(-1);
  });
}

void GuideHand::Play() { PlayClip(*this, "guide_hand0"); }

void GuideHand::Stop() {
  GetOrAdd<Animator>().StopAll();
  // The clip may be stopped while the ring is half spread, so the ring is hidden explicitly.
  ripple_->SetAlpha(0);
}

// Places the hand at once instead of at the next layout. Null leaves it where it last stood.
void GuideHand::Follow(Node* target) {
  target_ = target;
  UpdateLayout();
}

void GuideHand::UpdateLayout() {
  if (!target_) return;
  // Must come before the scale, which is chosen from the new position: on a canvas 1080 wide, the
  // hand is mirrored when x is above 270.
  SetWorldPosition(target_->WorldRect().Center());
  // It reaches in from the middle of the screen, so that it is never cut off at the side.
  SetScale({WorldPosition().x > Screen::CanvasSize().x / 4 ? -1.0f : 1.0f, 1});
}

Node& AddGuideArrow(Node& parent) {
  Node& arrow = parent.Add("arrow").Sized(96, 96);
  // It bobs as a picture shifted by whole pixels, so that a frame changes the window only where it has moved a pixel.
  Node& picture = kit::Icon(arrow, "picture", "Guide/arrow", 96).SetMoving(true);
  // The bob moves the picture and not the returned node, so a caller can place and turn the arrow
  // without disturbing it.
  Tween::Shift(picture, {-22, 0}, 0.45s).From(0).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  return arrow;
}

void GuideGirl::Build() {
  // The first inset, 128 + 8 = 136, keeps the text clear of the portrait, which itself takes no
  // part in the stack.
  constexpr Insets kPadding{kPortraitSize + 8, 24, 20, 22};
  bg_ = &kit::Plate(*this, "bubble", kit::Paper(36), {kBubbleWidth, 0});
  bg_->AddComponent<Stack>(StackLayout{.spacing = 18, .padding = kPadding, .fitHeight = true});
  Node& portrait =
      kit::Plate(*bg_, "portrait", kit::Raised(kit::Blue, ShapeStyle::kRound, 4), {kPortraitSize, kPortraitSize});
  portrait.SetAnchor(Align::Left).SetPosition(kPlaces.portrait).AddComponent<IgnoreLayout>();
  kit::Hover(kit::Icon(portrait, "girl", "Guide/girl", 92).SetPosition(kPlaces.girl).SetMoving(true), 4);
  text_ = &kit::Paragraph(*bg_, "", 32);
  text_->EditStyle().fill = Color::Hex(0x794a3c);
  gotItButton_ = &kit::Button(*bg_, "ok", kit::Green, kit::Key(kDefaultButtonKey), {}, {240, 84});
  ShowButton(false);
}

void GuideGirl::OnInit(const Node* trans, const std::string& textID, std::vector<std::string> args, bool showBtn) {
  if (trans) SetWorldPosition(trans->WorldPosition());
  Say(textID, std::move(args));
  ShowButton(showBtn);
}

void GuideGirl::Say(const std::string& textID, std::vector<std::string> args) {
  text_->GetOrAdd<MultiLanguageText>().SetLanguageKey(textID, std::move(args));
}

void GuideGirl::ShowButton(bool show) { gotItButton_->SetActive(show); }

void GuideGirl::SetButtonKey(const std::string& key) { gotItButton_->SetCaption(kit::Key(key)); }

void GuideGirl::SetLower() { bg_->SetPivot(Align::Bottom); }

void GuideGirl::BtnGotItAddListener(OwnerRef owner, Action callback) {
  gotItButton_->OnClick.Clear();
  // Clearing has removed the click sound too, so it is added again, ahead of the callback. It
  // belongs to the girl and not to `owner`, and so does not depend on how long the owner lives.
  gotItButton_->OnClick.Add(this, SoundManager::PlayButtonClick);
  gotItButton_->OnClick.Add(std::move(owner), std::move(callback));
}
