#pragma once

#include "core/Prelude.h"
#include "engine/Audio.h"
#include "engine/draw/Picture.h"
#include "engine/scene/Node.h"

enum class OperationStatus { None, Succeeded, Failed };

/// How far a download has come.
struct WzResToolDownLoadStatus {
  int64_t TotalBytes = 0, DownloadedBytes = 0;
  bool IsDone = false;

  /// From 0 to 1.
  float Percent() const;
};

/// Answers the status of a running download, and an empty status once that has ended.
using DownloadPoller = std::function<WzResToolDownLoadStatus()>;

/// The content of a file of bytes.
using TextAsset = std::shared_ptr<const std::string>;

/// The game's door to its assets. A failure is answered with null and is not logged. Assets are shared pointers, so
/// letting go of one releases it. Main thread only.
class WzResTool {
 public:
  /// T is `Sprite`, `AudioClip` or `TextAsset`.
  template <class T>
  static T LoadAssetSync(std::string_view address);
  /// Calls back in the next frame.
  template <class T>
  static void LoadAssetAsync(OwnerRef owner, std::string address, std::function<void(T asset)> loadComplete) {
    Timer::NextFrame(std::move(owner), [address = std::move(address), loadComplete = std::move(loadComplete)] {
      T asset = LoadAssetSync<T>(address);
      if (loadComplete) loadComplete(std::move(asset));
    });
  }
  /// A sprite that stays loaded for good.
  static Sprite GetSprite(std::string_view path);
  /// "UIImage/a/b/name" lies in an atlas, as "UIImageAtlas/a_b[name]", unless its path says "nopack". Throws
  /// std::invalid_argument for such a path without a folder.
  static std::string GetSpritePath(std::string_view path);

  /// Builds a template under `parent`; null when the address is unknown or the result has no T.
  template <class T = Node>
  static T* InstantiateSync(std::string_view address, Node& parent, std::optional<Vec2> worldPosition = {}) {
    Node* instance = Instantiate(address, parent, worldPosition);
    return instance ? instance->Get<T>() : nullptr;
  }
  /// The same in the next frame; null too when the parent has gone by then.
  static void InstantiateAsync(OwnerRef owner, std::string address, Node& parent,
                               std::function<void(Node* instance)> insComplete, std::optional<Vec2> worldPosition = {});
  /// Null is ignored.
  static void Destroy(Node* instance);

  /// True when the address is known and nothing of it remains to download.
  static bool AssetExists(std::string_view address);
  static DownloadPoller DownLoadAsset(OwnerRef owner, const std::vector<std::string>& keys,
                                      std::function<void(OperationStatus)> completed = {});

 private:
  static Node* Instantiate(std::string_view address, Node& parent, std::optional<Vec2> worldPosition);
};

template <>
Sprite WzResTool::LoadAssetSync(std::string_view address);
template <>
AudioClip WzResTool::LoadAssetSync(std::string_view address);
template <>
TextAsset WzResTool::LoadAssetSync(std::string_view address);
