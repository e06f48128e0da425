/*
 * Finds files by address, shipped folder first and download folder second, and shares loaded
 * pictures through one cache. A picture's address is first turned from atlas form into a plain
 * one, then tried as .png and .jpg. The cache holds large pictures weakly and small ones for good,
 * so both LoadPicture and DecodeAhead must check that an entry is still alive.
 */
#include "engine/Assets.h"

#include "platform/Paths.h"
#include "platform/Text.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// Pictures up to this many pixels stay loaded: icons come and go with every screen.
constexpr float kKeepArea = 512 * 512;
constexpr std::string_view kAtlasSuffix = "Atlas";

/// "UIImageAtlas/a_b[name]" as the plain address of that picture; any other address unchanged.
std::string UnmapAtlas(std::string_view address) {
  const size_t slash = address.find('/'), bracket = address.find('[');
  if (slash == address.npos || bracket == address.npos || bracket < slash || !address.ends_with(']')) {
    return std::string(address);
  }
  // For "UIImageAtlas/home_bar[icon]" the root becomes "UIImage", the atlas "home_bar" and the
  // member "icon".
  std::string_view root = address.substr(0, slash);
  if (root.ends_with(kAtlasSuffix)) root.remove_suffix(kAtlasSuffix.size());
  const auto atlas = address.substr(slash + 1, bracket - slash - 1);
  const std::string member(address.substr(bracket + 1, address.size() - bracket - 2));

  const auto folder = Paths::Inside(Paths::AssetDir(), root);
  if (!folder) return {};
  std::error_code error;
  for (const auto& entry : fs::recursive_directory_iterator(*folder, error)) {
    if (!entry.is_directory(error)) continue;
    const std::string relative = entry.path().lexically_relative(*folder).string();
    // An underscore may stand for a folder boundary or belong to a name, so the atlas name cannot
    // simply be split. Each folder's path is flattened and compared instead: "home/bar" becomes
    // "home_bar".
    if (Text::Replace(relative, "/", "_") == atlas) return fmt::format("{}/{}/{}", root, relative, member);
  }
  return {};
}

}  // namespace

fs::path Assets::CacheDir() { return Paths::DataDir() / "downloads"; }

std::optional<fs::path> Assets::Find(std::string_view address, std::string_view extension) {
  const std::string name = std::string(address).append(extension);
  const auto in = [&](const fs::path& folder) -> std::optional<fs::path> {
    std::error_code error;
    const auto file = Paths::Inside(folder, name);
    return file && fs::is_regular_file(*file, error) ? file : std::nullopt;
  };
  const auto shipped = in(Paths::AssetDir());
  // A shipped file hides a downloaded one of the same name.
  return shipped ? shipped : in(CacheDir());
}

std::optional<std::string> Assets::LoadBytes(std::string_view address) {
  const auto file = Find(address, ".bytes");
  return file ? Paths::ReadFile(*file) : std::nullopt;
}

namespace {

// The weak pointer finds a picture as long as somebody uses it; `kept` is set for small pictures
// only and keeps them alive without users.
struct Loaded {
  std::weak_ptr<Picture> picture;
  Sprite kept;
};

std::map<std::string, Loaded, std::less<>>& LoadedPictures() {
  // Never deleted, so the kept pictures are not destroyed among the other statics at exit.
  static auto& cache = *new std::map<std::string, Loaded, std::less<>>;
  return cache;
}

std::optional<fs::path> PictureFile(std::string_view address) {
  const std::string plain = UnmapAtlas(address);
  auto file = Assets::Find(plain, ".png");
  return file ? file : Assets::Find(plain, ".jpg");
}

}  // namespace

Sprite Assets::LoadPicture(std::string_view address) {
  auto& cache = LoadedPictures();
  if (const auto found = cache.find(address); found != cache.end()) {
    // The entry of a large picture outlives it; when the lock fails, the picture is loaded again
    // and the entry overwritten.
    if (Sprite picture = found->second.picture.lock()) return picture;
  }

  const auto file = PictureFile(address);
  Sprite picture = file ? Picture::FromFile(*file) : nullptr;
  // A failure is not remembered, so a picture downloaded later is found by the next call.
  if (!picture) return nullptr;
  // The limit is an area, not a side: 1024 by 256 is just kept, 1024 by 512 is not.
  const bool small = picture->Size().x * picture->Size().y <= kKeepArea;
  cache[std::string(address)] = {picture, small ? picture : nullptr};
  return picture;
}

void Assets::DecodeAhead(const std::vector<std::string_view>& addresses, std::optional<Vec2> covering) {
  std::vector<fs::path> files;
  for (const std::string_view address : addresses) {
    const auto loaded = LoadedPictures().find(address);
    if (loaded != LoadedPictures().end() && !loaded->second.picture.expired()) continue;
    if (auto file = PictureFile(address)) files.push_back(std::move(*file));
  }
  Picture::DecodeAhead(files, covering);
}

}  // namespace engine
