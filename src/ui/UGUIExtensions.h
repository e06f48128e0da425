#pragma once

#include "core/Prelude.h"
#include "engine/widgets/Image.h"

/// Sorting orders that several screens must agree on.
namespace OrderInLayerConstent {
constexpr int Game_Grid_Collect = 2500;
constexpr int Game_Grid_Fly_Add = 2000;
constexpr int Top_Icon_Fly = 351;
constexpr int Top_Icon_Trail_Fly = 350;
constexpr int Top_Loading_Pop_Effect = 999;
constexpr int Top_Loading_Pop = 1000;
constexpr int Spelt_Guide_MenuNode = 200;
constexpr int Default_MenuNode = 203;
constexpr int Spelt_Guide_UnMask_Area = 202;
/// Over the menu, and under the sheet that blocks clicks.
constexpr int Game_Guide = 250;
constexpr int Game_Forbid_Button = 299;
constexpr int Common_Forbid_Button = 9999;
constexpr int Common_Story_Item = 51;
constexpr int Common_Pop_Reward = 1000;
}  // namespace OrderInLayerConstent

/// Pictures that may be missing or slow to load; for one that is shipped, `Image::SetPicture` will do. An image lets go
/// of its old picture by itself.
namespace UGUIExtensionImage {

struct SpriteOptions {
  /// Shown, without `callBack`, when the picture cannot be loaded.
  std::string defaultPath;
  bool isNativeSize = false;
  Action callBack, failCallback;
  /// The image shows nothing until the picture has arrived.
  bool useAsync = true;
};

/// Of two requests for one image the later wins. An empty path does nothing.
void SetSprite(Image& image, const std::string& path, SpriteOptions options = {});
/// Also drops a request that is on its way.
void RemoveSprite(Image& image);

}  // namespace UGUIExtensionImage

/// On an `Image`: lets go of the picture whenever it is hidden.
class AutoReleaseImageOnDisable : public Component {
 protected:
  void OnDisable() override;
};

/// Beside `Node::SetSorting`.
namespace SortingLayerExtension {

/// Raises every sorting order of its own at and under `node`. No node is raised twice in its life.
void AddOrderInLayer(Node& node, int addOrder);
/// Back into tree order.
inline void RemoveCanvasSortingLayer(Node& node) { node.SetSorting(std::nullopt); }

}  // namespace SortingLayerExtension

namespace CanvasGroupExtension {

/// Makes `group` opaque or invisible, along with the descendants that otherwise ignore their parents' alpha.
void SetVisibleWithIgnoreCase(Node& group, bool visible);

}  // namespace CanvasGroupExtension

namespace TransformExtension {

/// Like `Node::ForEach`, but without `node` itself, and with all children of a node before any of their descendants.
void BFSGetChildren(Node& node, const std::function<void(Node&)>& visit);

}  // namespace TransformExtension
