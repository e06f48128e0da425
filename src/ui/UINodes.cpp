/*
 * Gives each overlay an empty node under the UI root, then swaps the pointer to it for the built
 * template once that arrives, so the accessors have a node to return from the start.
 */
#include "ui/UINodes.h"

#include "engine/scene/Templates.h"
#include "resources/WzResTool.h"
#include "ui/kit/Parts.h"
#include "ui/panel/UIManager.h"

REGISTER_TEMPLATE(UIMask, "UIPrefab/Elements/Mask");

namespace {

Node* Placeholder(std::string name, std::string_view layer) {
  return &UI().UIRoot().Add(std::move(name)).Stretch().SetSorting(layer);
}

}  // namespace

UINodes::UINodes()
    : viewMaskRoot_(Placeholder("ViewMaskRoot", "Func")),
      rewardFlyRoot_(Placeholder("RewardFlyRoot", "Top")),
      coinFlyRoot_(Placeholder("CoinFlyRoot", "Top")),
      guideToolRoot_(Placeholder("GuideToolRoot", "Top")),
      loadingAdRoot_(Placeholder("LoadingAdRoot", "Top")),
      gmListenerRoot_(Placeholder("GmListenerRoot", "Top")) {
  Fill(viewMaskRoot_, "UIPrefab/Elements/Mask", false);
  Fill(rewardFlyRoot_, "UIPrefab/Elements/Common/RewardFlyLayer", true);
  Fill(coinFlyRoot_, "UIPrefab/Panels/CoinFlyLayer", true);
  Fill(guideToolRoot_, "UIPrefab/Elements/Common/GuideTool", false);
  Fill(loadingAdRoot_, "UIPrefab/Elements/Common/LoadingAd", false);
}

// `root` is captured by reference, so it must be a member that lives as long as this object. The
// instance is built under the placeholder and replaces only the pointer: a reference fetched
// earlier still means the placeholder.
void UINodes::Fill(Node*& root, std::string address, bool active) {
  WzResTool::InstantiateAsync(this, std::move(address), *root, [&root, active](Node* instance) {
    if (instance) root = &instance->SetActive(active);
  });
}

void UIMask::Build() {
  Stretch().SetColor(kit::kNight.WithAlpha(0.76f)).SetHitTarget(true);
  unmask_ = &Add("unmask").Sized(140, 140);
  unmaskChild_ = &kit::Backing(*unmask_, {.radius = ShapeStyle::kRound, .feather = 6});
}
