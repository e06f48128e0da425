/*
 * Helpers for pictures, sorting orders, group visibility and walks over child nodes. What they
 * must remember between calls is kept on the nodes themselves, as small components: the load an
 * image waits for, and marks on nodes already changed.
 */
#include "ui/UGUIExtensions.h"

#include "engine/Timer.h"
#include "resources/WzResTool.h"

namespace {

/// Owns the load that an image is waiting for.
struct SpriteRequest : Component {
  Owner latest;
};

struct MarkAddedOrderInLayer : Component {};
struct MarkCanvasGroupSetIgnore : Component {};

}  // namespace

void UGUIExtensionImage::SetSprite(Image& image, const std::string& path, SpriteOptions options) {
  if (path.empty()) return;
  Owner& request = image.GetOrAdd<SpriteRequest>().latest;
  // Drops a load still under way, so that a slow earlier picture cannot replace a later one.
  request.Renew();
  const auto show = [&image, options](Sprite sprite) {
    // A destroyed image lasts until the end of its frame, and so does this request; the picture is not for it.
    if (!image.IsAlive()) return;
    if (!sprite) {
      // The fallback is given no default path of its own, so a default that is missing too ends
      // the attempts instead of repeating them.
      SetSprite(image, options.defaultPath, {.isNativeSize = options.isNativeSize, .useAsync = options.useAsync});
      if (options.failCallback) options.failCallback();
      return;
    }
    image.SetSprite(std::move(sprite)).SetVisible(true);
    if (options.isNativeSize) image.SetNativeSize();
    if (options.callBack) options.callBack();
  };
  if (!options.useAsync) return show(WzResTool::LoadAssetSync<Sprite>(path));
  image.SetVisible(false);
  WzResTool::LoadAssetAsync<Sprite>(&request, path, show);
}

void UGUIExtensionImage::RemoveSprite(Image& image) {
  if (auto* request = image.Get<SpriteRequest>()) request->latest.Renew();
  image.SetSprite(nullptr).SetVisible(true);
}

void AutoReleaseImageOnDisable::OnDisable() {
  if (auto* image = GetNode().Get<Image>()) UGUIExtensionImage::RemoveSprite(*image);
}

void SortingLayerExtension::AddOrderInLayer(Node& node, int addOrder) {
  node.ForEach([addOrder](Node& each) {
    // The mark makes the addition happen once: order 3 with 10 added is 13, and stays 13 on a
    // second call.
    if (!each.OwnSorting() || each.Get<MarkAddedOrderInLayer>()) return;
    each.AddComponent<MarkAddedOrderInLayer>();
    each.SetSorting(Sorting{each.OwnSorting()->layer, each.OwnSorting()->order + addOrder});
  });
}

// A node that ignores its parent's alpha would stay visible, so hiding suspends that and marks the
// node, and showing restores just the marked ones.
void CanvasGroupExtension::SetVisibleWithIgnoreCase(Node& group, bool visible) {
  group.ForEach([visible](Node& each) {
    if (auto* mark = each.Get<MarkCanvasGroupSetIgnore>(); mark && visible) {
      each.SetIgnoreParentAlpha(true);
      mark->Destroy();
    } else if (!visible && each.IgnoresParentAlpha()) {
      each.SetIgnoreParentAlpha(false).AddComponent<MarkCanvasGroupSetIgnore>();
    }
  });
  group.SetAlpha(visible ? 1 : 0);
}

// Visits all children of a node before going down into the first of them; the node itself is not
// visited. With children A and B, where A holds C, C holds D and B holds E, the order is A, B, C,
// D, E.
void TransformExtension::BFSGetChildren(Node& node, const std::function<void(Node&)>& visit) {
  for (Node* child : node.Children()) visit(*child);
  for (Node* child : node.Children()) BFSGetChildren(*child, visit);
}
