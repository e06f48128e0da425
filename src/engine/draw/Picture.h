#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"
#include "engine/draw/Atlas.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class RenderStore;

enum class PictureLook { Plain, Grey, White };

/// RGBA bytes with the alpha multiplied in, top row first.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

/// A clip's picture as its decoder gives it, at 12 bits a pixel where RGBA takes 32: a byte of brightness for each
/// pixel, then the two planes of colour at half the width and height, each rounded up (I420, BT.601's limited range).
struct Planes {
  int width = 0, height = 0;
  std::vector<uint8_t> bytes;

  static size_t BytesFor(int width, int height) {
    const size_t colour = static_cast<size_t>((width + 1) / 2) * static_cast<size_t>((height + 1) / 2);
    return static_cast<size_t>(width) * static_cast<size_t>(height) + 2 * colour;
  }
  /// Opaque black.
  static Planes Black(int width, int height);
  Pixels ToPixels() const;
};

/// A bitmap that nodes can show. It is decoded when first drawn, so a run that never draws never pays for it.
class Picture : public std::enable_shared_from_this<Picture> {
 public:
  Picture();
  Picture(const Picture& other);
  Picture& operator=(const Picture&) = delete;
  ~Picture();

  /// Null when the file is no PNG or JPEG.
  static std::shared_ptr<Picture> FromFile(const std::filesystem::path& file);
  static std::shared_ptr<Picture> FromPixels(Pixels pixels);
  /// A picture whose pixels change from frame to frame, such as a clip's: one texture, filled again when it is drawn
  /// after a change. Black until the first `SetFrame`.
  static std::shared_ptr<Picture> Streaming(int width, int height);
  /// Starts decoding these files on worker threads, for pictures about to be drawn. With `covering`, for pictures drawn
  /// to cover a box of that many window pixels, as a backdrop covers the window: each is decoded into the form that it
  /// is kept in at that size, halved or reduced, so that the draw neither decodes nor holds it whole.
  static void DecodeAhead(const std::vector<std::filesystem::path>& files, std::optional<Vec2> covering = {});

  Vec2 Size() const { return size_; }
  /// A clip's picture, whose pixels change by themselves (`Streaming`).
  bool IsStreaming() const { return streaming_; }
  /// The same picture out of focus. Made once.
  std::shared_ptr<Picture> Blurred();
  /// Replaces the content of a picture that is painted at run time.
  void SetPixels(Pixels pixels);
  Pixels ReadPixels() const;
  /// For a streaming picture: a picture of its size, shown from the next draw on. It holds it until it is in its
  /// texture, and `ReadPixels` gives it until then.
  void SetFrame(std::shared_ptr<const Planes> frame);
  /// A stamp of what it shows, raised with every change of its pixels: painted again (`SetPixels`), a streaming
  /// picture's next frame, or the picture that a blurred copy is made from painted again. Stamps come from one
  /// sequence for all pictures, so a picture made later never repeats one. The scene raises the count of every node
  /// that drew from a picture whose stamp moved (`Scene::Draw`).
  uint64_t Changes() const { return changes_; }
  /// Rises with the stamp of any picture.
  static uint64_t AnyChanges();
  /// How often its texture was filled anew: a streaming picture's at each new frame, another's when it was made again
  /// after it was let go of, so that what was drawn with it is drawn again.
  int64_t Uploads() const { return uploads_; }

  /// A texture and the part of it that holds the picture.
  struct Drawn {
    SDL_Texture* texture = nullptr;
    /// `min` at the upper left, as fractions of the texture.
    Rect uv{{0, 0}, {1, 1}};
    /// Every pixel is opaque, so the texture may be drawn without blending.
    bool opaque = false;
  };

  /// Where to draw from at `scale` screen pixels to one of its own; smaller copies keep reductions smooth. Small
  /// pictures share the pages of the store's atlas; large ones and those painted at run time have textures of their
  /// own. The textures are the store's, and go with it.
  Drawn Texture(RenderStore& store, PictureLook look, float scale) const;

  /// A texture of its own, and so its pixels, that a picture has not been drawn from for this many frames is let go of
  /// (`RenderStore::Trim`): that of a screen that is covered or gone, or of a size no longer drawn. A picture makes its
  /// texture again when it is next drawn.
  static constexpr int kQuietFrames = 240;
  /// Has every painter let go of the textures of their own that the next frame it draws does not draw from, once it is
  /// drawn, as after `kQuietFrames`: for a moment that needs the room, such as the start of a clip that covers the
  /// window, which would otherwise be held beside the pictures of the screens that it covers.
  static void LetGoOfUndrawn();
  struct Counts {
    /// Textures of their own held now, their bytes, and how many were let go of since the start.
    int64_t held = 0, bytes = 0, letGo = 0;
  };

 private:
  /// Takes a new stamp, for pixels that changed.
  void ChangedPixels();
  /// A blurred copy takes the pixels of its picture again.
  void Follow(const Picture& source);

  Vec2 size_;
  std::filesystem::path file_;
  bool blur_ = false;
  Pixels pixels_;
  std::shared_ptr<Picture> blurred_;
  /// Painted again since it was made: it would fill the atlas with its old states.
  bool repainted_ = false;
  struct Copy {
    std::shared_ptr<SDL_Texture> own;
    /// A place on a page of the atlas, held for as long as the picture lives.
    Atlas::Lease region;
    Drawn drawn;
    /// The frame it was last drawn from, by the count that `Trim` keeps.
    int used = 0;
    /// For one from a file, its pixels at a quarter of its size (soft, not blocky, for the few frames it shows), drawn
    /// while it is decoded again after it was let go.
    Pixels standIn;
    std::shared_ptr<SDL_Texture> standInTexture;
  };
  /// What a store holds of the picture: its copies by look and form, and a streaming picture's texture.
  struct Held {
    std::map<std::pair<PictureLook, int>, Copy> copies;
    std::shared_ptr<SDL_Texture> stream;
    bool frameUploaded = false;
  };
  friend class RenderStore;
  /// How often `LetGoOfUndrawn` was called.
  static int64_t LetGoAsked();
  /// The stores that hold textures of it.
  mutable std::vector<RenderStore*> stores_;
  bool streaming_ = false;
  /// Until it is in the texture.
  mutable std::shared_ptr<const Planes> frame_;
  mutable int64_t uploads_ = 0;
  uint64_t changes_;
};

using Sprite = std::shared_ptr<Picture>;

/// An empty texture for premultiplied pixels, smoothly filtered. One to draw into is made by `RenderStore::Target`.
std::shared_ptr<SDL_Texture> CreateTexture(SDL_Renderer* renderer, int width, int height);

}  // namespace engine
