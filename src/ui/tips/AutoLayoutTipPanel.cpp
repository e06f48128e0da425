/*
 * Fills one reused bubble from settings, sizes it to its content, and places it so that its
 * arrow's tip meets the target. The setters switch parts on and hang pooled items in them, and
 * Apply then waits for the end of the frame, when Appear lays the bubble out, places it, flips or
 * slides it into its area and plays the opening tween. An active container, or a filled basic_,
 * marks a setting as already given for this visit. OnClose gives the items back and clears those
 * marks, so the next visit starts from the usual look.
 */
#include "ui/tips/AutoLayoutTipPanel.h"

#include "core/ObjectPool.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Templates.h"
#include "resources/WzResTool.h"
#include "resources/tweengraph/TweenGraphView.h"
#include "ui/kit/Kit.h"

REGISTER_PANEL(AutoLayoutTipPanel, .Layer = PanelLayer::Top, .PauseCoverPanel = false);

namespace {

// Counts for a pool that TakeFromPool has to create; a pool that exists already is used as it is.
constexpr int kPoolCapacity = 32;
constexpr Vec2 kArrowSize{44, 24}, kRewardSpacing{16, 12};
/// The arrow reaches this far into the bubble, so that no seam shows.
constexpr float kArrowOverlap = 2;
constexpr float kRadius = 26, kMaxTextWidth = 440, kScreenMargin = 12;
constexpr Insets kRewardPadding{14, 14, 8, 8};
constexpr StackLayout kBubbleLayout{
    .axis = Axis::Horizontal, .spacing = 8, .padding = Insets::All(12), .fitWidth = true, .fitHeight = true};
constexpr StackLayout kTextLayout{.padding = {16, 16, 10, 10}, .fitWidth = true, .fitHeight = true};

/// As wide as its text, until that has to wrap.
class TipText : public Label {
 public:
  TipText() : Label("", kit::Ink(30)) { EditStyle().wrap = true; }

 protected:
  // Runs the fitting again only after the text has changed. The width is released first, so that
  // the new text is measured unwrapped and not at the width fixed for the last one. A text 300
  // wide keeps its own width; one 600 wide is fixed at 440 and wraps.
  void UpdateLayout() override {
    if (std::exchange(fitted_, GetText()) == GetText()) return;
    Sized(0, 0);
    if (PreferredSize().x > kMaxTextWidth) Sized(kMaxTextWidth, 0);
  }

 private:
  std::string fitted_;
};

struct TipReward : kit::RewardCell {
  TipReward() : RewardCell(84) {}
};

REGISTER_TEMPLATE(TipText, AutoLayoutTipPanel::kPlainText);
REGISTER_TEMPLATE(TipReward, AutoLayoutTipPanel::kPlainReward);

}  // namespace

void AutoLayoutTipPanel::Build() {
  // Covers the whole panel, and stays inactive until SetBasic asks for TouchClose.
  closeButton_ = &Add<kit::Tappable>("close", Vec2{}, [this] { Close(); }).SetSound("").Stretch();
  root_ = &Add("root").Stretch();
  bubble_ = &root_->Add("bubble");
  bubble_->AddComponent<Stack>();
  graph_ = &bubble_->AddComponent<TweenGraphView>("TipBubble");

  background_ = &bubble_->Add("bg").Stretch();
  kit::Backing(*background_, kit::Paper(kRadius));
  background_->Add<Image>("picture").SetMode(ImageMode::Sliced, Insets::All(kRadius)).Stretch();

  // It points down from its pivot's far side; above the bubble it is mirrored.
  arrow_ = &bubble_->Add("arrow").SetPivot(Align::Bottom).SetSize(kArrowSize);
  // The arrow hangs outside the bubble's edge and must not take a place in the row of text and
  // rewards.
  arrow_->AddComponent<IgnoreLayout>();
  const Vec2 half = kArrowSize / 2;
  // The flat side is up and the tip is at the bottom middle, right on the pivot. The arrow's
  // position is therefore the position of its tip, which PlaceByDirection relies on.
  arrow_->Add<PolygonShape>("backing", std::vector<Vec2>{{-half.x, half.y}, {half.x, half.y}, {0, -half.y}}, kWhite);
  arrow_->Add<Image>("picture").Stretch();

  textContainer_ = &bubble_->Add("text");
  textContainer_->AddComponent<Stack>();
  rewardContainer_ = &bubble_->Add("rewards");
  ResetLook();
}

// Build and OnClose share this, so a first visit and a later one start alike. The layouts are
// assigned whole because SetBasic and SetTextTip write into them. Switching the containers off
// also lets SetTextTip and SetRewardTip work again.
void AutoLayoutTipPanel::ResetLook() {
  closeButton_->SetActive(false);
  root_->SetActive(false);
  bubble_->Get<Stack>()->Layout() = kBubbleLayout;
  textContainer_->SetActive(false).Get<Stack>()->Layout() = kTextLayout;
  rewardContainer_->SetActive(false).SetSize({});
  Reskin(*background_, "");
  Reskin(*arrow_, "");
}

// Expects children named "picture" and "backing" in the part. The backing hides only when a sprite
// was really loaded, so a path that yields none still leaves a visible shape.
void AutoLayoutTipPanel::Reskin(Node& part, const std::string& path) {
  const Sprite picture = path.empty() ? nullptr : WzResTool::LoadAssetSync<Sprite>(path);
  part.Find<Image>("picture")->SetSprite(picture);
  part.Find("backing")->SetActive(!picture);
}

AutoLayoutTipPanel& AutoLayoutTipPanel::SetTarget(Node& target) {
  target_ = &target;
  return *this;
}

// The first call of a visit wins; later ones return unchanged until OnClose empties basic_.
AutoLayoutTipPanel& AutoLayoutTipPanel::SetBasic(BasicSetting setting) {
  if (basic_) return *this;
  closeButton_->SetActive(setting.TouchClose);
  StackLayout& layout = bubble_->Get<Stack>()->Layout();
  layout.padding = setting.Padding.value_or(layout.padding);
  // A spacing within 0.1 of zero counts as not given: 0 keeps the usual 8, while 20 replaces it.
  if (std::abs(setting.Spacing) > 0.1f) layout.spacing = setting.Spacing;
  Reskin(*background_, setting.BgPath);
  Reskin(*arrow_, setting.ArrowPath);
  // Moved last, as the lines above still read the setting.
  basic_ = std::move(setting);
  return *this;
}

// Books what it takes in two lists: poolObjs_ holds the items that OnClose gives back, and
// poolPaths_ names each pool once for OnDestroy. Answers null for an empty path or when the pool
// has no item to give, so callers must check.
Node* AutoLayoutTipPanel::TakeFromPool(const std::string& path, Node& parent) {
  if (path.empty()) return nullptr;
  if (!Word::ObjectPool::HasPool(path)) Word::ObjectPool::CreatePool(path, kPoolCapacity);
  if (std::ranges::count(poolPaths_, path) == 0) poolPaths_.push_back(path);
  Node* item = Word::ObjectPool::Get(path);
  if (!item) return nullptr;
  poolObjs_.emplace_back(path, item);
  // A pooled item may come from an earlier use, so its parent, scale and position are set afresh.
  return &item->SetParent(parent).SetScale(1).SetPosition({}).SetActive(true);
}

AutoLayoutTipPanel& AutoLayoutTipPanel::SetTextTip(const TextTipSetting& setting) {
  if (textContainer_->IsActive()) return *this;
  textContainer_->SetActive(true).Get<Stack>()->Layout().padding = setting.Padding.value_or(kTextLayout.padding);
  if (Node* item = TakeFromPool(setting.TextPath, *textContainer_)) {
    // A template without a Label is allowed; its CallBack can then put the text where it belongs.
    if (auto* label = item->Get<Label>()) kit::SetCaption(*label, setting.Text);
    if (setting.CallBack) setting.CallBack(setting.Text, *item);
  }
  return *this;
}

// Lays the rewards out row by row from the top left. Five rewards with at most 3 in a row make 3
// columns and 2 rows. With a count of 0 the loop does not run, so the division by columns is not
// reached and the container keeps its empty size.
AutoLayoutTipPanel& AutoLayoutTipPanel::SetRewardTip(const RewardTipSetting& setting) {
  if (rewardContainer_->IsActive()) return *this;
  rewardContainer_->SetActive(true);
  const int count = setting.RewardCount;
  const int columns = setting.MaxRewardCountOneRow < 1 ? count : std::min(setting.MaxRewardCountOneRow, count);
  const Insets padding = setting.RewardPadding.value_or(kRewardPadding);
  // A spacing of exactly zero on both axes means the usual one.
  const Vec2 spacing = setting.RewardSpacing == Vec2{} ? kRewardSpacing : setting.RewardSpacing;

  Vec2 cell;
  // Turns a grid place into the item's centre; y is negated because rows count downwards. With
  // cells 80 wide, a spacing of 16 and a left padding of 14, columns 0 and 1 have their centres at
  // 54 and 150. A separator at column 0.5 gets 102, the middle of the gap.
  const auto place = [&](Node& item, float column, int row) {
    const Vec2 corner = (cell + spacing) * Vec2{column, static_cast<float>(row)} + Vec2{padding.left, padding.top};
    item.SetPivot(Align::Center).At(Align::TopLeft, corner.x + cell.x / 2, -corner.y - cell.y / 2);
  };
  for (int index = 0, separators = 0; index < count; ++index) {
    Node* item = TakeFromPool(setting.RewardPath, *rewardContainer_);
    // The first reward that cannot be had ends the grid, and the container keeps the size set for
    // those before it.
    if (!item) return *this;
    // The first item's size serves as the cell for the whole grid, so the rewards should be
    // equally large.
    if (index == 0) cell = item->Size();
    const int column = index % columns, row = index / columns;
    place(*item, static_cast<float>(column), row);
    if (setting.RewardCallBack) setting.RewardCallBack(index, *item);

    // The first reward of a row has no separator before it. Separators have their own running
    // index: five rewards in 3 columns give separators 0 and 1 in the first row and 2 in the
    // second.
    if (Node* separator = column > 0 ? TakeFromPool(setting.RewardDecPath, *rewardContainer_) : nullptr) {
      place(*separator, static_cast<float>(column) - 0.5f, row);
      if (setting.RewardDecCallBack) setting.RewardDecCallBack(separators++, *separator);
    }
    const Vec2 grid{static_cast<float>(columns), static_cast<float>(row + 1)};
    const Vec2 margins{padding.left + padding.right, padding.top + padding.bottom};
    // The last column and row have no gap after them, hence the one spacing taken off. Three cells
    // 80 wide with a spacing of 16 and 28 of margins make 3 * 96 - 16 + 28 = 300.
    rewardContainer_->SetSize((cell + spacing) * grid - spacing + margins);
  }
  return *this;
}

void AutoLayoutTipPanel::Apply() {
  if (!target_) return;
  // Active but transparent: the bubble can be laid out without being seen at its old place.
  root_->SetAlpha(0).SetActive(true);
  // Drops an Appear that still waits, so that several calls in a frame end in one.
  layoutRun_.Renew();
  Timer::EndOfFrame(&layoutRun_, [this] { Appear(); });
}

void AutoLayoutTipPanel::Appear() {
  // The target is held weakly and may have gone since Apply.
  if (!target_) return Close();
  graph_->Finish("appear");
  graph_->Refresh();
  // The last Appear left the pivot at the arrow. Placing starts from full scale and a centred
  // pivot, so both are restored before the layout.
  bubble_->SetScale(1).SetPivot(Align::Center);
  Scene::Layout(*bubble_);
  const Direction direction = basic_ ? basic_->BestDirection : Direction::Bottom;
  PlaceByDirection(direction);
  KeepInsideArea(direction);

  // It grows out of its arrow.
  const Vec2 size = bubble_->Size();
  // The arrow's x counts from the bubble's middle: 50 to the right in a bubble 200 wide gives a
  // pivot of 0.75. The height comes from the arrow's anchor and not from the direction, as
  // KeepInsideArea may have flipped it.
  const Vec2 pivot{size.x > 0 ? 0.5f + arrow_->Position().x / size.x : 0.5f,
                   direction == Direction::Default ? 0.5f : arrow_->AnchorMin().y};
  // Moving the pivot alone would shift the bubble, so its position moves by the same share: 200 *
  // 0.25 = 50 in that case.
  bubble_->SetPosition(bubble_->Position() + size * (pivot - Align::Center)).SetPivot(pivot);
  graph_->Play("appear");
  root_->SetAlpha(1);
}

// Puts the arrow on the edge that faces the target, then moves the whole bubble by the distance
// from the arrow's tip to the wanted point. The arrow must be set first, as its world position is
// read for that. It also returns to the middle of the edge, which undoes an earlier slide.
void AutoLayoutTipPanel::PlaceByDirection(Direction direction) {
  const bool below = direction == Direction::Bottom;
  const float reach = kArrowSize.y - kArrowOverlap;
  arrow_->At(below ? Align::Top : Align::Bottom, 0, below ? reach : -reach).SetScale({1, below ? -1.0f : 1.0f});
  const Vec2 offset = basic_ ? basic_->ArrowTargetOffset : Vec2{};
  const Vec2 tip =
      root_->ToLocal(target_->WorldPosition()) + Vec2{offset.x, direction == Direction::Top ? offset.y : -offset.y};
  bubble_->SetPosition(bubble_->Position() + tip - root_->ToLocal(arrow_->WorldPosition()));
}

// The direction stays as passed in, so at most one flip happens and a bubble that fits on neither
// side is not flipped back.
void AutoLayoutTipPanel::KeepInsideArea(Direction direction) {
  const Rect area =
      basic_ && basic_->Constraint ? basic_->Constraint->WorldRect() : root_->WorldRect().Grown(-kScreenMargin);
  const Rect bubble = bubble_->WorldRect();
  if (direction == Direction::Bottom && bubble.min.y < area.min.y) PlaceByDirection(Direction::Top);
  if (direction == Direction::Top && bubble.max.y > area.max.y) PlaceByDirection(Direction::Bottom);

  // The rectangle was measured before the flip, but a flip changes only the height, so its x still
  // holds. A bubble from 600 to 740 in an area that ends at 708 slides by -32. If it sticks out on
  // both sides, the left edge wins.
  const Vec2 slide{bubble.min.x < area.min.x ? area.min.x - bubble.min.x : std::min(area.max.x - bubble.max.x, 0.0f)};
  bubble_->SetPosition(bubble_->Position() + slide);
  // The opposite move keeps the tip on the target.
  arrow_->SetPosition(arrow_->Position() - slide);
}

void AutoLayoutTipPanel::DoHideTween(PanelTween) {
  // An Appear still waiting for the end of the frame would bring the bubble back while it hides.
  layoutRun_.Renew();
  graph_->Finish("appear");
  // When the tween does not start, no callback will come, so the hiding ends here at once.
  if (!graph_->Play("disappear", [this] { OnHideEnd(); })) OnHideEnd();
}

void AutoLayoutTipPanel::OnClose(const PanelData&) {
  layoutRun_.Renew();
  if (graph_->IsPlaying("disappear")) graph_->Rewind("disappear");
  // The list is emptied as it is read, so no item goes back to its pool twice.
  for (const auto& [path, item] : std::exchange(poolObjs_, {})) Word::ObjectPool::Set(item.Get(), path);
  basic_.reset();
  target_ = {};
  ResetLook();
}

void AutoLayoutTipPanel::OnDestroy() {
  for (const std::string& path : poolPaths_) Word::ObjectPool::ReleasePool(path);
}
