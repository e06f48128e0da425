#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"

struct SDL_Texture;

namespace engine {

struct Pixels;
class RenderStore;

/// Pages of texture that hold the glyphs and the small pictures side by side, each with a white block for plain shapes,
/// so that the painter draws a frame from few textures and joins its draws into few batches.
///
/// Space on a page is held by whatever draws from it, and comes back when the last holder lets go of it. When the pages
/// are full, the atlas also takes back space that nothing has drawn from for a while, oldest first, and its holder puts
/// its pixels again when it next needs them; so a long session keeps within `kPages` however much it shows. A page
/// opened past them, for what one frame drew, gives back what is not drawn from for a while, and goes once empty.
///
/// Each painter has its own, made with its renderer (`RenderStore`), whose textures no other renderer can draw; its
/// pages go with it, and a lease that outlives it holds nothing.
class Atlas {
  struct Sheet;

 public:
  /// The pages that the atlas fills: 12 MiB each, whether it holds a glyph or is full. A screen's glyphs and small
  /// pictures take 2-6 MiB of one; a square page of 16 MiB was mostly empty, and one of 8 MiB had to take back space
  /// too often, and opened a second page for one frame of a long session.
  static constexpr int kPageWidth = 2048, kPageHeight = 1536;
  /// A picture larger than this on either side keeps a texture of its own.
  static constexpr int kLargestSide = 512;
  /// Pages that the atlas fills before it takes back space. Only what a single frame draws can need more.
  static constexpr size_t kPages = 1;

  /// A place on a page.
  class Region {
   public:
    SDL_Texture* page = nullptr;
    /// The pixels' corners as fractions of the page, `min` at the upper left.
    Rect uv;
    /// In texels of the page, the place without its border.
    int x = 0, y = 0, width = 0, height = 0;

    /// True while it holds what was put there, and then it is not taken back before the next frame. Call it each time
    /// it is drawn from; when false, put the pixels again.
    bool Use();

   private:
    friend class Atlas;
    Atlas* atlas_ = nullptr;
    Sheet* sheet_ = nullptr;
    int border_ = 0;
    int used_ = 0;
    bool live_ = true;
  };
  /// Shared by those that draw from it; the space comes back between frames once they have all let go.
  using Lease = std::shared_ptr<Region>;

  explicit Atlas(RenderStore& store);
  ~Atlas();
  Atlas(const Atlas&) = delete;
  Atlas& operator=(const Atlas&) = delete;

  /// Copies the pixels onto a page, with their edges repeated `border` texels around them so that nothing from a
  /// neighbour bleeds in when they are scaled. Too large ones get no page.
  Lease Put(const Pixels& pixels, int border);
  /// Space with a clear texel around it, to be drawn into with the page as the renderer's target. Its pixels are not
  /// defined until then. Too large ones get no page.
  Lease Reserve(int width, int height);
  /// A page to draw plain shapes from when no page is in use yet.
  SDL_Texture* AnyPage();
  bool IsPage(const SDL_Texture* texture) const;
  /// Where every page is white, as a fraction of it.
  static constexpr Vec2 kWhite{2.0f / kPageWidth, 2.0f / kPageHeight};
  /// Gives back the space let go of during the frame, and lets go of pages beyond `kPages` that hold nothing. Call it
  /// between frames.
  void Trim();
  /// Grows each time space that was held is taken back, after which a frame that draws the same as before may show
  /// other pixels where it was.
  int Generation() const { return generation_; }

  struct Counts {
    size_t pages = 0, largestPages = 0;
    /// Pixels copied onto pages, and places drawn into; places taken back while held.
    int64_t uploads = 0, reserved = 0, takenBack = 0;
    /// Texels held, of all pages.
    int64_t texels = 0;
  };
  Counts Count() const;
  size_t PageCount() const { return sheets_.size(); }

 private:
  Sheet& NewSheet();
  /// Takes back what is held on the pages from `firstSheet` on and was last drawn from before that frame.
  void TakeBack(int usedBefore, size_t firstSheet = 0);
  Lease Place(int width, int height, int border);

  RenderStore& store_;
  std::vector<std::unique_ptr<Sheet>> sheets_;
  /// The width and height of the next page to open, when it is one past those that the atlas fills.
  struct Size {
    int width = 0, height = 0;
  };
  std::optional<Size> nextSize_;
  int frame_ = 1, generation_ = 0;
  Counts counts_;
};

}  // namespace engine
