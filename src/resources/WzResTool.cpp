/*
 * Turns asset addresses into sprites, sounds, bytes and nodes through the engine's loaders. Sprite
 * paths first pass GetSpritePath, which picks between an atlas member and the path as given, and
 * GetSprite puts a lasting cache on top of that. Nodes are built by Instantiate, at once or a
 * frame later, and DownLoadAsset hands back a function that reads the progress on demand.
 */
#include "resources/WzResTool.h"

#include "engine/Assets.h"
#include "engine/Download.h"
#include "engine/scene/Templates.h"
#include "platform/Text.h"

float WzResToolDownLoadStatus::Percent() const {
  // A total below 1 cannot be divided by, so IsDone decides between 0 and 1. Otherwise 25 of 100
  // bytes give 0.25; without the casts, integer division would give 0 until the end.
  if (TotalBytes < 1) return IsDone ? 1 : 0;
  return static_cast<float>(DownloadedBytes) / static_cast<float>(TotalBytes);
}

template <>
Sprite WzResTool::LoadAssetSync(std::string_view address) {
  return Assets::LoadPicture(GetSpritePath(address));
}

template <>
AudioClip WzResTool::LoadAssetSync(std::string_view address) {
  return Sound::Load(address);
}

template <>
TextAsset WzResTool::LoadAssetSync(std::string_view address) {
  auto bytes = Assets::LoadBytes(address);
  return bytes ? std::make_shared<std::string>(std::move(*bytes)) : nullptr;
}

Sprite WzResTool::GetSprite(std::string_view path) {
  // Allocated and never freed, so the cache is not torn down at exit. std::less<> lets find take
  // the string_view without building a string.
  static auto& spriteCache = *new std::map<std::string, Sprite, std::less<>>;
  if (path.empty()) return nullptr;
  if (const auto found = spriteCache.find(path); found != spriteCache.end()) return found->second;
  Sprite sprite = LoadAssetSync<Sprite>(path);
  // A failed load is not stored, so a later call tries again.
  if (sprite) spriteCache.emplace(path, sprite);
  return sprite;
}

std::string WzResTool::GetSpritePath(std::string_view path) {
  if (path.find("nopack") != path.npos || path.find("UIImage") == path.npos) return std::string(path);
  const size_t slash = path.rfind('/');
  if (slash == path.npos) throw std::invalid_argument(fmt::format("The sprite \"{}\" is in no folder", path));
  const std::string member = fmt::format("{}[{}]", path.substr(0, slash), path.substr(slash + 1));
  // Slashes go first: "UIImage/a/b[c]" becomes "UIImage_a_b[c]", then "UIImageAtlas/a_b[c]". In
  // the other order "UIImage_" would not be there to find.
  return Text::Replace(Text::Replace(member, "/", "_"), "UIImage_", "UIImageAtlas/");
}

Node* WzResTool::Instantiate(std::string_view address, Node& parent, std::optional<Vec2> worldPosition) {
  Node* instance = Templates::Instantiate(address, parent);
  if (instance && worldPosition) instance->SetWorldPosition(*worldPosition);
  return instance;
}

void WzResTool::InstantiateAsync(OwnerRef owner, std::string address, Node& parent,
                                 std::function<void(Node*)> insComplete, std::optional<Vec2> worldPosition) {
  Timer::NextFrame(std::move(owner), [=, parent = Weak(&parent)] {
    Node* instance = parent ? Instantiate(address, *parent, worldPosition) : nullptr;
    if (insComplete) insComplete(instance);
  });
}

void WzResTool::Destroy(Node* instance) {
  if (instance) instance->Destroy();
}

bool WzResTool::AssetExists(std::string_view address) { return Download::IsPresent(address); }

DownloadPoller WzResTool::DownLoadAsset(OwnerRef owner, const std::vector<std::string>& keys,
                                        std::function<void(OperationStatus)> completed) {
  const Download download = Download::Start(std::move(owner), keys, [completed = std::move(completed)](bool succeeded) {
    if (completed) completed(succeeded ? OperationStatus::Succeeded : OperationStatus::Failed);
  });
  // The lambda keeps its own copy of the handle, so it can be polled after this function has
  // returned.
  return [download] {
    const Download::Progress progress = download.GetProgress();
    return WzResToolDownLoadStatus{.TotalBytes = progress.totalBytes, .DownloadedBytes = progress.downloadedBytes};
  };
}
