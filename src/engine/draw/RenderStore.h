#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/draw/Atlas.h"
#include "engine/draw/CornerTile.h"
#include "engine/draw/Font.h"
#include "engine/draw/Picture.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// What a painter holds on its renderer, whose textures no other renderer can draw: the atlas's pages, the pictures'
/// textures and the count of their changes, the glyphs and the corners of rounded shapes on the pages, the faces that
/// draw the glyphs, and how the renderer's framebuffers let go of a texture. The painter makes it with its renderer;
/// another painter, or a new window's, has its own, and what one held goes with it.
class RenderStore {
 public:
  explicit RenderStore(SDL_Renderer* renderer);
  ~RenderStore();
  RenderStore(const RenderStore&) = delete;
  RenderStore& operator=(const RenderStore&) = delete;

  SDL_Renderer* Renderer() const { return renderer_; }
  /// In pixels, what the renderer draws into when no texture is its target: its own window, as it knows it.
  Vec2 OutputSize() const;
  class Atlas& Pages() {
    return atlas_;
  }
  const class Atlas& Pages() const { return atlas_; }
  /// An empty texture to draw into, for premultiplied pixels, smoothly filtered. When it goes, the renderer's
  /// framebuffers let go of it too.
  std::shared_ptr<SDL_Texture> Target(int width, int height);

  /// Gives back the space on the pages let go of during the frame, and the pictures' textures of their own that were
  /// not drawn from for a while (`Picture::kQuietFrames`), or in the frame after `Picture::LetGoOfUndrawn`. Call it
  /// between frames.
  void Trim();
  /// Counts the changes of the pixels of the pictures drawn with this renderer, and those of them gone: what was drawn
  /// from pictures as they were when this was last read shows them as they are while it stays the same.
  int64_t PictureChanges() const { return pictures_.changes; }
  /// While set, a picture made again waits for its pixels rather than drawing its small copy: for a frame that is
  /// kept as a picture of the window rather than shown for a moment.
  void WaitWhenMadeAgain(bool wait) { pictures_.wait = wait; }
  bool WaitsWhenMadeAgain() const { return pictures_.wait; }
  /// The pictures' textures of their own held now, their bytes, and how many were let go of since the start.
  Picture::Counts PictureCount() const;

 private:
  friend class Picture;
  friend class Font;
  friend struct CornerTile;
  struct Framebuffers;

  /// The textures of `picture`, which learns that they are here.
  Picture::Held& HeldFor(const Picture& picture);
  /// Lets go of them, as when the picture is painted again or gone.
  void Forget(const Picture& picture);
  /// Lets go of the textures of their own that were last drawn from `quiet` frames or more before `now`.
  void LetGoOfQuiet(int now, int quiet);

  SDL_Renderer* renderer_;
  mutable Vec2 outputSize_;
  std::shared_ptr<Framebuffers> framebuffers_;
  class Atlas atlas_;
  std::unordered_map<uint64_t, Font::Glyph> glyphs_;
  /// The size of glyph that the last glyph's pixels asked for, which the glyphs of one label share.
  std::pair<float, int> glyphSize_{-1, 0};
  std::unordered_map<std::string, CornerTile> tiles_;
  /// The faces that draw the glyphs of each weight, whose size changes with each glyph; null until opened.
  TTF_Font* faces_[2] = {};
  bool facesOpened_[2] = {};
  struct Pictures {
    std::unordered_map<const Picture*, Picture::Held> held;
    /// The frame, by the count that `Trim` keeps.
    int frame = 1;
    int64_t changes = 0, letGo = 0;
    bool wait = false;
    /// The frame at whose trim what the frame before it did not draw from is let go of; 0 for none.
    int letGoAt = 0;
    /// The asks of `Picture::LetGoOfUndrawn` answered.
    int64_t asked = 0;
  } pictures_;
};

}  // namespace engine
