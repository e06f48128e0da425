/*
 * Builds a prize wheel out of a still rim and hub, blinking lights and a turning disc of wedge
 * cells, and plays their animations. WheelVisual creates the cells from a list of looks, turns the
 * disc to a given angle, and staggers the cells' own clips with timers. Clips are registered under
 * names at build time and started by those names later, so both sides must be spelled alike. The
 * special_ flag chooses between the two wheels' pictures and clip names. AddFinishCover builds the
 * separate cover that the panel lays over the disc.
 */
#include "activities/wheel/WheelVisual.h"

#include <algorithm>
#include <cmath>

#include "core/Tools.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Restless.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "platform/Text.h"
#include "resources/sound/SoundManager.h"
#include "ui/kit/Kit.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 icon{0, 14};
  Vec2 numText{0, -46};
  Vec2 raiseFrom{0, 40};
  Vec2 raiseArrow{-34, 0};
  Vec2 raiseGain{22, 0};
} kPlaces;

/// A wedge reaches from the middle of the disc out to the rim.
constexpr float kWedgeRadius = 280;
/// The card of the finish face's texts over the middle of the wheel.
constexpr Vec2 kFinishCard{470, 250};
/// The eight-cell wheels' span, and the six-cell golden wheel's, which has pictures of its own.
constexpr float kNarrowSpan = 45, kWideSpan = 60;

/// The box of a wedge of that many degrees.
Vec2 WedgeSize(float span) { return {2 * kWedgeRadius * std::sin(span / 2 * kDegToRad), kWedgeRadius}; }

float Order360(float angle) { return Tools::GetOrder360(angle); }

/// The rim's lights: a picture of eight bulbs with nothing between them, drawn bulb by bulb, so that their blinking
/// costs the bulbs' pixels and not those of a square the size of the wheel.
class RimLights : public Image {
 public:
  using Image::Image;

 protected:
  void Draw(engine::Painter& painter, const Rect& box) const override {
    const Sprite& sprite = GetSprite();
    if (!sprite || !IsVisible() || box.IsEmpty()) return;
    // Where the bulbs' middles lie in the picture, from its lower left corner, and how far their glow reaches.
    constexpr float kReach = 0.034f;
    constexpr std::array<Vec2, 8> kBulbs{{{0.590f, 0.955f},
                                          {0.885f, 0.758f},
                                          {0.955f, 0.410f},
                                          {0.758f, 0.115f},
                                          {0.410f, 0.045f},
                                          {0.115f, 0.242f},
                                          {0.045f, 0.590f},
                                          {0.242f, 0.885f}}};
    for (const Vec2 bulb : kBulbs) {
      // Each bulb is a square 0.068 of the picture's side, so the eight together cover about 4% of
      // its area.
      const Vec2 from = bulb - Vec2{kReach, kReach}, to = bulb + Vec2{kReach, kReach};
      // The same fractions are taken of the box and of the picture, so each bulb lands where the
      // whole picture would have put it.
      painter.Image(*sprite, {box.At(from), box.At(to)},
                    {engine::Painter::kWholePicture.At(from), engine::Painter::kWholePicture.At(to)});
    }
  }
};

}  // namespace

// ---- A cell

void NormalGridVisual::Build() {
  cell_ = &Add("cell");
  bg_ = &cell_->Add<Image>("bg");
  select_ = &cell_->Add<Image>("select");
  select_->SetAdditive(true);
  unSelect_ = &cell_->Add<Image>("unselect");
  unSelect_->SetColor(Color::Hex(0x1b1030)).SetAlpha(0.45f);
  // Gives the wedge images a size and picture from the start; CreateGrids sets the real span
  // later. It must follow the creation of all three images.
  SetSpan(kNarrowSpan);
  sweep_ = &cell_->Add<Image>("sweep", "Kit/glow");
  sweep_->Sized(200, 200).At(0, kRadius).SetAdditive(true);
  // The icon, count and glow hang under this node, so the item clips can scale or shake them
  // without the wedge. It stands out along the cell's own axis, and turning the cell carries it
  // round the disc.
  item_ = &cell_->Add("item").At(0, kRadius);
  icon_ = &kit::Icon(*item_, "icon", "", 96);
  icon_->SetPosition(kPlaces.icon);
  numText_ = &kit::Text(*item_, "count", "", kit::Light(30), 120);
  numText_->SetPosition(kPlaces.numText);
  glow_ = &item_->Add<Image>("glow", "Kit/sparkle");
  glow_->Sized(170, 170).SetAdditive(true);
  // Hidden until RefreshView has given them their pictures.
  bg_->SetActive(false);
  icon_->SetActive(false);
  // Comes last because the clips are attached to the cell, item and sweep nodes made above.
  AddClips();
}

void NormalGridVisual::LateUpdate() {
  // A cell lying on its side keeps its count as it is: only one whose top points down reads upside down.
  constexpr float kOnItsSide = 0.05f;
  const Vec2 up = item_->LocalToWorld().yAxis;
  // Scaling the limit by the axis's length keeps the test the same while a clip resizes the item.
  // A cell turned by 90 degrees has up.y near 0 and stays as it is; at 120 degrees it is -0.5 of
  // the length, and the count flips. At scale 0 the test is false and the count is not flipped.
  const float turned = up.y < -kOnItsSide * up.Length() ? 180.0f : 0.0f;
  if (numText_->Rotation() != turned) numText_->SetRotation(turned);
}

void NormalGridVisual::SetSpan(float degrees) {
  // The limit lies at 52.5 degrees, halfway between the two sets of pictures: eight cells give 45
  // and take the narrow one, six give 60 and take the wide one.
  const bool wide = degrees > (kNarrowSpan + kWideSpan) / 2;
  // The width is the chord at the rim: 2 * 280 * sin(22.5) is about 214 for the narrow wedge, and
  // exactly 280 for the wide one.
  const Vec2 wedge = WedgeSize(wide ? kWideSpan : kNarrowSpan);
  // The wedges' pictures fill their boxes: they are the cell's backing, not pictures laid on it.
  for (Image* image : {bg_, select_, unSelect_})
    image->SetMode(ImageMode::Stretch).Sized(wedge.x, wedge.y).At(0, wedge.y / 2);
  select_->SetPicture(wide ? "Wheel/cell_select_60" : "Wheel/cell_select");
  unSelect_->SetPicture(wide ? "Wheel/cell_select_60" : "Wheel/cell_select");
}

void NormalGridVisual::AddClips() {
  AddClip(*cell_, "Grid_Show", [this](Tween clip) { clip.Append(Tween::Fade(*cell_, 1, 0.15s)); });
  AddClip(*cell_, "Grid_Hide", [this](Tween clip) { clip.Append(Tween::Fade(*cell_, 0, 0.15s)); });
  AddClip(*cell_, "Grid_Appear", [this](Tween clip) {
    clip.Append(Tween::Scale(*cell_, 1, 0.3s).From(0.6f).SetEase(Ease::OutBack))
        .Join(Tween::Fade(*cell_, 1, 0.2s).From(0));
  });
  AddClip(*cell_, "Grid_Up", [this](Tween clip) {
    clip.Append(Tween::Shift(*cell_, {0, 60}, 0.3s).SetEase(Ease::InQuad)).Join(Tween::Fade(*cell_, 0, 0.3s));
  });
  // Fades both overlays at once, because PlaySelectAnim leaves just one of them active; the same
  // clip thus serves the chosen cell and the others.
  AddClip(*cell_, "Grid_Select", [this](Tween clip) {
    clip.Append(Tween::Fade(*select_, 1, 0.12s).From(0))
        .Join(Tween::Fade(*unSelect_, 0.45f, 0.12s).From(0))
        .AppendInterval(0.5s)
        .Append(Tween::Fade(*select_, 0, 0.2s))
        .Join(Tween::Fade(*unSelect_, 0, 0.2s));
  });
  AddClip(*cell_, "Grid_UnSelect_Disappear", [this](Tween clip) {
    clip.Append(Tween::Fade(*unSelect_, 0.5f, 0.1s).From(0))
        .AppendInterval(0.2s)
        .Append(Tween::Fade(*unSelect_, 0, 0.2s));
  });
  AddClip(*item_, "Normal_Item_Appear",
          [this](Tween clip) { clip.Append(Tween::Scale(*item_, 1, 0.3s).From(0).SetEase(Ease::OutBack)); });
  AddClip(*item_, "Special_Item_Appear", [this](Tween clip) {
    clip.Append(Tween::Scale(*item_, 1, 0.35s).From(0).SetEase(Ease::OutBack))
        .Join(Tween::Flash(*item_, 0, 0.35s).From(1));
  });
  AddClip(*item_, "Item_Get_Coins", [this](Tween clip) { clip.Append(Tween::Punch(*item_, 0.3f, 0.4s)); });
  AddClip(*item_, "Item_Get_Props", [this](Tween clip) {
    clip.Append(Tween::Scale(*item_, 1.35f, 0.2s).SetEase(Ease::OutQuad)).Append(Tween::Scale(*item_, 1, 0.25s));
  });
  AddClip(*item_, "Item_Get_Box", [this](Tween clip) {
    clip.Append(Tween::Shake(*item_, {10, 0}, 0.4s, 6))
        .Append(Tween::Scale(*item_, 1.3f, 0.15s))
        .Append(Tween::Scale(*item_, 1, 0.15s));
  });
  AddClip(*item_, "Item_Raise", [this](Tween clip) {
    clip.Append(Tween::Scale(*item_, 1.3f, 0.18s).SetEase(Ease::OutQuad))
        .Join(Tween::Flash(*item_, 0, 0.45s).From(0.8f))
        .Append(Tween::Scale(*item_, 1, 0.3s).SetEase(Ease::OutBack));
  });
  // Both names get the same motion, so PlayLightSweepAnim finds a clip whichever wheel the cell
  // belongs to.
  for (const char* name : {"Normal_Grid_Sweep", "Special_Grid_Sweep"}) {
    AddClip(*sweep_, name, [this](Tween clip) {
      clip.Append(Tween::Fade(*sweep_, 1, 0.1s).From(0))
          .Join(Tween::Scale(*sweep_, 1.4f, 0.45s).From(0.4f))
          .Append(Tween::Fade(*sweep_, 0, 0.2s));
    });
  }
}

// Switches off the overlays that a clip or timer turns on for a while, so that one cut short does
// not leave them lit when the cell is shown again.
void NormalGridVisual::OnEnable() {
  select_->SetActive(false);
  unSelect_->SetActive(false);
  sweep_->SetActive(false);
  glow_->SetActive(false);
}

void NormalGridVisual::Setup(const WheelCellLook& look) {
  // All cells share the disc's middle as their position; the angle alone spreads them round it.
  At(0, 0).SetRotation(look.angle);
  RefreshView(look);
}

void NormalGridVisual::RefreshView(const WheelCellLook& look) {
  // An empty path keeps the picture already there, while the count is replaced even by an empty
  // text.
  if (!look.bg.empty()) bg_->SetPicture(look.bg);
  bg_->SetActive(true);
  if (!look.icon.empty()) icon_->SetPicture(look.icon);
  icon_->SetActive(true);
  kit::SetCaption(*numText_, look.count);
  // Kept as the earlier look that PlayRaiseAnimation compares the next count with.
  look_ = look;
}

Vec2 NormalGridVisual::GetIconPosition() const { return icon_->WorldPosition(); }
void NormalGridVisual::SetItemActive(bool active) { item_->SetActive(active); }

void NormalGridVisual::Show() { PlayClip(*cell_, "Grid_Show"); }
void NormalGridVisual::Hide() { PlayClip(*cell_, "Grid_Hide"); }
void NormalGridVisual::PlayGridAppearAnim() { PlayClip(*cell_, "Grid_Appear"); }
void NormalGridVisual::PlayItemAppearAnim() {
  PlayClip(*item_, special_ ? "Special_Item_Appear" : "Normal_Item_Appear");
}
void NormalGridVisual::PlayToSpecialAnim() { PlayClip(*cell_, "Grid_Up"); }

void NormalGridVisual::PlaySelectAnim(bool isSelect, Action complete) {
  select_->SetActive(isSelect);
  unSelect_->SetActive(!isSelect);
  PlayClip(*cell_, "Grid_Select", [this, complete] {
    // Both overlays are off before the caller hears of the end, so a clip it starts from there is
    // not undone by this cleanup.
    select_->SetActive(false);
    unSelect_->SetActive(false);
    if (complete) complete();
  });
}

void NormalGridVisual::PlayUnSelectHideAnim(Action complete) {
  unSelect_->SetActive(true);
  PlayClip(*cell_, "Grid_UnSelect_Disappear", [this, complete] {
    select_->SetActive(false);
    unSelect_->SetActive(false);
    if (complete) complete();
  });
}

void NormalGridVisual::PlayLightSweepAnim(Seconds delay, Action complete) {
  Timer::After(this, delay, [this, complete] {
    SoundManager::PlaySound("luck_select_02", false, soundLightSweepDelay);
    sweep_->SetActive(true);
    PlayClip(*sweep_, special_ ? "Special_Grid_Sweep" : "Normal_Grid_Sweep", [this, complete] {
      // Hidden before complete runs, so that complete may start another sweep on this cell.
      sweep_->SetActive(false);
      if (complete) complete();
    });
  });
}

void NormalGridVisual::PlayLightGlowAnim(Seconds delay, bool audio, Action complete) {
  Timer::After(this, delay, [this, audio, complete] {
    if (audio) SoundManager::PlaySound("luck_select_01", false, soundLightGlowDelay);
    glow_->SetActive(true);
    // The fade-out is placed to end together with the turn: a glow of 1 s would begin to fade at
    // 0.8 s. This needs glowDuration to be at least the 0.2 s of the fade.
    Tween::Sequence(this)
        .Append(Tween::Fade(*glow_, 1, 0.15s).From(0))
        .Join(Tween::Rotate(*glow_, 90, glowDuration).From(0))
        .Insert(glowDuration - 0.2s, Tween::Fade(*glow_, 0, 0.2s));
    // A timer of the glow's full length, not the sequence, hides it and reports the end.
    Timer::After(this, glowDuration, [this, complete] {
      glow_->SetActive(false);
      if (complete) complete();
    });
  });
}

void NormalGridVisual::PlayGetCoinAnim() { PlayClip(*item_, "Item_Get_Coins"); }

void NormalGridVisual::PlayItemScaleAnim() {
  PlayClip(*item_, "Item_Get_Props");
  if (special_) return;
  // The icon's position is read when the timer fires, so the sparkles start from where the icon is
  // by then.
  Timer::After(this, itemShineDelay, [this] { kit::Sparkle(*this, icon_->WorldPosition(), 10, 140); });
}

void NormalGridVisual::PlayGetBoxAnim(Action complete) { PlayClip(*item_, "Item_Get_Box", std::move(complete)); }

void NormalGridVisual::PlayRaiseAnimation(const WheelCellLook& look) {
  // A count that grew shows by how much; a prize that turned into a better one shows the arrow alone.
  std::string gain;
  // Must come before RefreshView, which overwrites look_. Going from "10" to "25" gives "+15"; a
  // count that fell, stayed equal or is not a number gives no text.
  const auto before = platform::Text::ParseInt(look_.count), after = platform::Text::ParseInt(look.count);
  if (before && after && *after > *before) gain = fmt::format("+{}", *after - *before);
  RefreshView(look);
  PlayClip(*item_, "Item_Raise");
  // Hangs on the cell rather than the item, so the item's raise clip does not scale it as well.
  auto& rise = cell_->Add("raise").At(kPlaces.raiseFrom.x, kRadius + kPlaces.raiseFrom.y);
  kit::Icon(rise, "arrow", "Kit/arrow", 44)
      .SetRotation(90)
      .SetColor(kit::Green.top)
      .SetPosition(gain.empty() ? Vec2{} : kPlaces.raiseArrow);
  if (!gain.empty()) kit::Text(rise, "gain", gain, kit::Headline(36, kit::Green), 100).SetPosition(kPlaces.raiseGain);
  // The fade-out starts at 0.75 s and lasts 0.35 s, ending with the 1.1 s rise; the node then
  // destroys itself, so raises do not pile up on the cell.
  Tween::Sequence(&rise)
      .Append(Tween::Shift(rise, {0, 50}, 1.1s).SetEase(Ease::OutQuad))
      .Join(Tween::Fade(rise, 1, 0.15s).From(0))
      .Insert(0.75s, Tween::Fade(rise, 0, 0.35s))
      .AppendCallback([&rise] { rise.Destroy(); });
}

// ---- The disc

void WheelVisual::Build() {
  Sized(kSize, kSize);
  const std::string look = special_ ? "special" : "normal";
  Add<Image>("rim", "Wheel/rim_" + look).Sized(kSize + 70, kSize + 70);
  // SpinTo turns this node alone, which is why the rim, lights and hub are its siblings and not
  // its children.
  center_ = &Add("center");
  lights_ = &Add<RimLights>("lights", "Wheel/lights").Sized(kSize + 70, kSize + 70);
  // They blink all the time: the rim and the prizes under them, and the hub over them, stay pictures.
  lights_->AddComponent<engine::Restless>();
  Add<Image>("hub", "Wheel/hub_" + look).Sized(130, 130);
  const std::string prefix = special_ ? "Special" : "Normal";
  AddClip(*lights_, prefix + "_Lights_Standby", [this](Tween clip) {
    clip.Append(Tween::Fade(*lights_, 0.35f, 0.6s)).Append(Tween::Fade(*lights_, 1, 0.6s)).SetLoops(-1);
  });
  // The bulbs stand 45 degrees apart, so each pass carries them halfway to the next bulb's place
  // and then starts again from 0, which reads as running lights.
  AddClip(*lights_, prefix + "_Light_Play",
          [this](Tween clip) { clip.Append(Tween::Rotate(*lights_, 22.5f, 0.12s).From(0)).SetLoops(-1); });
  AddClip(*this, special_ ? "Special_Appear" : "Wheel_Appear", [this](Tween clip) {
    clip.Append(Tween::Scale(*this, 1, 0.45s).From(0.3f).SetEase(Ease::OutBack))
        .Join(Tween::Fade(*this, 1, 0.3s).From(0));
  });
}

void WheelVisual::CreateGrids(const std::vector<WheelCellLook>& cells) {
  // The pointers are dropped before their nodes are destroyed. Any cell pointer a caller got
  // earlier from GetGrid is stale after this.
  cells_.clear();
  center_->DestroyChildren();
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
    auto& cell = center_->Add<NormalGridVisual>(fmt::format("cell_{}", i + 1), special_);
    // Eight cells give 45 degrees each and six give 60.
    cell.SetSpan(360.0f / static_cast<float>(cells.size()));
    cell.Setup(cells[i]);
    cells_.push_back(&cell);
  }
}

NormalGridVisual* WheelVisual::GetGrid(int index) const {
  // An index out of range gives null, so callers must check, as RefreshGrid does.
  return index >= 0 && index < GridCount() ? cells_[index] : nullptr;
}

void WheelVisual::RefreshGrid(int index, const WheelCellLook& look) {
  if (auto* cell = GetGrid(index)) cell->RefreshView(look);
}

void WheelVisual::ShowGrids() {
  for (auto* cell : cells_) cell->Show();
}

void WheelVisual::HideGrids() {
  for (auto* cell : cells_) cell->Hide();
}

void WheelVisual::ForeachGridDic(const std::function<void(int, NormalGridVisual&)>& action) const {
  for (int i = 0; i < GridCount(); ++i) action(i, *cells_[i]);
}

// Visits the cells by the angle at which they stand now, the disc's turn included. The number
// handed to the action is the place in that order, not the cell's index as in ForeachGridDic.
void WheelVisual::OrderForeachGridDic(const std::function<void(int, NormalGridVisual&)>& action) const {
  const float offset = Order360(center_->Rotation());
  std::vector<std::pair<float, NormalGridVisual*>> keyed;
  // The extra degree keeps a cell that rounding left just below a full turn at the front: 359.9995
  // becomes 0.9995 instead of sorting last. With the disc at 270, cells at 0, 45 and 90 get the
  // keys 271, 316 and 1, so the third one comes first.
  for (auto* cell : cells_) keyed.emplace_back(std::fmod(Order360(cell->Rotation()) + offset + 1, 360.0f), cell);
  // Sorting downwards and then reversing gives ascending angles, with equal ones in the reverse of
  // their creation order.
  std::ranges::stable_sort(keyed, std::greater{}, &std::pair<float, NormalGridVisual*>::first);
  std::ranges::reverse(keyed);
  for (int i = 0; i < static_cast<int>(keyed.size()); ++i) action(i, *keyed[i].second);
}

void WheelVisual::SpinTo(float rotation, Action onStop) {
  SoundManager::PlaySound("luck_turn", false, soundDrawDelay);
  Tween::Rotate(*center_, rotation, rotateTime).SetEase(Ease::OutCubic).OnComplete(std::move(onStop));
  // These lights loop without end and the stop of the disc does not end them; onStop or a later
  // step has to change them.
  PlayDrawLights();
}

void WheelVisual::PlayIdleLights() {
  // The spin's clip may be cut off anywhere within its 22.5 degrees, so the bulbs are put back in
  // place first.
  lights_->SetRotation(0);
  PlayClip(*lights_, special_ ? "Special_Lights_Standby" : "Normal_Lights_Standby");
}

void WheelVisual::PlayDrawLights() {
  // The standby clip may have left the lights as faint as 0.35, and the spin's clip does not touch
  // their alpha.
  lights_->SetAlpha(1);
  PlayClip(*lights_, special_ ? "Special_Light_Play" : "Normal_Light_Play");
}

void WheelVisual::PlayAppearAnim(Action onComplete) {
  if (!special_) SoundManager::PlaySound("luck_appear", false, soundAppearDelay);
  // The completion belongs to the disc's own clip; it does not wait for the cells' timers below.
  PlayClip(*this, special_ ? "Special_Appear" : "Wheel_Appear", std::move(onComplete));
  // Items are hidden at once and come back one at a time as their timers fire, or they would show
  // before their wedge has appeared.
  for (auto* cell : cells_) cell->SetItemActive(false);
  OrderForeachGridDic([](int i, NormalGridVisual& cell) {
    // The index follows the angle, so the cells appear as a wave round the disc: at an interval of
    // 50 ms the third one starts 100 ms after the first.
    Timer::After(&cell, gridAppearDelay + gridAppearInterval * i, [&cell] { cell.PlayGridAppearAnim(); });
    Timer::After(&cell, itemAppearDelay + itemAppearInterval * i, [&cell] {
      cell.SetItemActive(true);
      cell.PlayItemAppearAnim();
    });
  });
}

void WheelVisual::PlayAppearAnimAuto() {
  // Brings the cells straight to their shown state without the wave, for a panel that opens on the
  // finish cover. Items are switched on too, since PlayAppearAnim may have left them hidden.
  for (auto* cell : cells_) {
    cell->Show();
    cell->SetItemActive(true);
  }
}

void WheelVisual::PlayToSpecialAnim() {
  // The cells leave in index order, whatever angle the disc rests at.
  ForeachGridDic([](int i, NormalGridVisual& cell) {
    Timer::After(&cell, gridUpDelay + gridUpInterval * i, [&cell] { cell.PlayToSpecialAnim(); });
  });
}

// Hands the countdown's label back through timeText; it starts empty and shows a time only once
// the caller fills it, as WheelPanel::RefreshFinishTime does.
Node& AddFinishCover(Node& parent, Label*& timeText) {
  Node& cover = parent.Add("finish");
  kit::Plate(cover, "veil", kit::Flat(Color::Hex(0x1b1030).WithAlpha(0.78f), ShapeStyle::kRound),
             {WheelVisual::kSize - 40, WheelVisual::kSize - 40});
  // The texts stand on a card of their own, which hides the cells' icons and counts behind them in every language,
  // however long its lines.
  auto& card = kit::Plate(cover, "card", kit::Flat(Color::Hex(0x1b1030), 40), kFinishCard);
  auto& finishText = kit::Column(card, 12);
  // Leaves 20 on either side of the card: 470 - 40 = 430.
  const float width = kFinishCard.x - 40;
  kit::Text(finishText, "finish_title", kit::Key("wheel_finish"), kit::Light(40), width);
  kit::Text(finishText, "finish_next", kit::Key("wheel_next"), kit::Light(30), width);
  timeText = &kit::Text(finishText, "finish_time", "", kit::Headline(52), width);
  // ShowFinishWheel starts this clip and the next by these exact names, so a change of spelling
  // must be made in both places.
  AddClip(cover, "Finsh_Appear", [&cover](Tween clip) {
    clip.Append(Tween::Scale(cover, 1, 0.4s).From(0.5f).SetEase(Ease::OutBack))
        .Join(Tween::Fade(cover, 1, 0.3s).From(0));
  });
  // A plain fade without the growth, for a panel that opens with the day already finished.
  AddClip(cover, "Finsh_Appear_02", [&cover](Tween clip) { clip.Append(Tween::Fade(cover, 1, 0.2s).From(0)); });
  return cover;
}
