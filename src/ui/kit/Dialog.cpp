#include "ui/kit/Dialog.h"

#include "ui/kit/Buttons.h"
#include "ui/kit/Motion.h"
#include "ui/panel/UIPanel.h"
#include "ui/popups/ButtonPopClose.h"

namespace kit {
namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 close{-24, -24}; } kPlaces;

constexpr float kBorder = 18, kTitleHeight = 108, kLip = 10;
/// Kept free around the frame, for its close button.
constexpr float kMargin = 24;

/// Scales its node down until the frame fits in the panel.
class FitInPanel : public Component {
 public:
  explicit FitInPanel(Node& frame) : frame_(frame) {}

 protected:
  void UpdateLayout() override {
    GetNode().SetScale(std::min(1.0f, (GetNode().Size().y - 2 * kMargin) / frame_.Size().y));
  }

 private:
  Node& frame_;
};

}  // namespace

Node& Dialog(UIPanel& panel, const Caption& title, DialogOptions options) {
  // Drawn as one picture while it stands still, up to what turns or flickers within it.
  Node& holder = panel.Add("dialog").Stretch().SetStill(true);
  ShapeStyle frameStyle = Raised(options.tone, 48, kLip);
  frameStyle.gloss = 0;
  frameStyle.shadowBlur = 40;
  Node& frame = Plate(holder, "frame", frameStyle, {options.width, 0}).SetHitTarget(true);
  frame.AddComponent<Stack>(StackLayout{.padding = {.top = kTitleHeight, .bottom = kBorder + kLip}, .fitHeight = true});
  holder.AddComponent<FitInPanel>(frame);
  AddPopClips(panel, frame);

  // White fades into gold, so a gold frame's title is brown, as text on gold is everywhere.
  // Bounded by the band, so that a long title takes two smaller lines inside it rather than spilling over its edges.
  Text(frame, "title", title, options.tone.top == Gold.top ? Brown(52) : Light(52), options.width - 170)
      .Sized(options.width - 170, kTitleHeight - 12)
      .At(Align::Top, 0, -kTitleHeight / 2 - 2)
      .AddComponent<IgnoreLayout>();
  Node& body = Plate(frame, "body", Flat(kCream, 34), {options.width - 2 * kBorder, 0});
  body.AddComponent<Stack>(StackLayout{.spacing = 26, .padding = {26, 26, 32, 32}, .fitHeight = true});
  if (options.closeButton) {
    Node& close = CloseButton(frame, options.onClose).SetAnchor(Align::TopRight).SetPosition(kPlaces.close);
    close.AddComponent<IgnoreLayout>();
    if (!options.onClose) close.AddComponent<ButtonPopClose>();
  }
  return body;
}

}  // namespace kit
