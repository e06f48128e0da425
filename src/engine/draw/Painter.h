#pragma once

#include <optional>
#include <span>
#include <unordered_map>

#include "engine/draw/Font.h"
#include "engine/draw/Picture.h"

namespace engine {

struct CornerShape;
class RenderStore;
namespace painting {
struct MovingLayer;
struct MovingLook;
}  // namespace painting

/// One colour, or a gradient from top to bottom.
struct Fill {
  constexpr Fill(Color color = kWhite) : top(color), bottom(color) {}
  constexpr Fill(Color top, Color bottom) : top(top), bottom(bottom) {}

  Color At(const Rect& box, float y) const {
    return box.max.y > box.min.y ? Lerp(bottom, top, Clamp01((y - box.min.y) / (box.max.y - box.min.y))) : top;
  }

  Color top, bottom;
};

struct Vertex {
  Vec2 position;
  Color color;
  /// Within the picture, from its upper left corner.
  Vec2 uv;
};

/// A box with rounded corners, in a node's local frame.
struct RoundedBox {
  Rect box;
  float radius = 0;

  bool Contains(Vec2 point) const;
};

/// Draws smooth-edged geometry in a node's local frame, batching it into few calls.
class Painter {
 public:
  /// The whole picture: `min` is what shows at the lower left of a box, `max` at the upper right.
  static constexpr Rect kWholePicture{{0, 1}, {1, 0}};

  struct Style {
    Transform toWorld;
    Color tint;
    Rect clip;
    Vec2 clipSoftness;
    PictureLook look = PictureLook::Plain;
    bool additive = false;
  };

  /// Draws with `renderer`, with a store of its own for what it holds on it (`RenderStore`): the textures of what it
  /// draws go with the painter.
  explicit Painter(SDL_Renderer* renderer);
  ~Painter();

  RenderStore& Store() { return *store_; }

  void SetStyle(const Style& style);
  const Style& GetStyle() const { return style_; }

  /// `feather` blurs the edge over that distance. With a picture, the fill tints it.
  void RoundRect(const Rect& box, float radius, Fill fill, float feather = 0, const Picture* picture = nullptr,
                 const Rect& uv = kWholePicture);
  /// A `RoundRect` that something drawn next will hide within `hidden`, where it need not be drawn.
  void RoundRectBelow(const Rect& box, float radius, Fill fill, float feather, const RoundedBox& hidden);
  /// The part of a `RoundRect` of this box, radius and feather that it draws at the fill's full opacity.
  RoundedBox SolidPart(const Rect& box, float radius, float feather = 0) const;
  /// A frame lying inside the box.
  void RoundRectOutline(const Rect& box, float radius, float width, Color color);
  /// A convex polygon, in either winding.
  void Polygon(std::span<const Vec2> points, Fill fill);
  /// A line with round ends.
  void Segment(Vec2 from, Vec2 to, float width, Color color);
  void Image(const Picture& picture, const Rect& box, const Rect& uv = kWholePicture, Fill fill = {});
  /// Three vertices to a triangle. `picture` may be null; `drawnSize` is how large the whole of it appears.
  void Triangles(std::span<const Vertex> vertices, const Picture* picture = nullptr, Vec2 drawnSize = {});
  /// One character with its pen at `pen`; the fill runs over the height of a capital.
  void Character(FontWeight weight, char32_t character, Vec2 pen, float size, Fill fill);

  /// Draws `content` as a sheet of its own, then rubs out of that sheet whatever `holes` draws.
  void WithHoles(const Action& content, const Action& holes);
  /// Draws what `content` draws, which lies within `bounds` in the local frame. Once `owner` has drawn it with the
  /// same `look` and style two frames running, it is drawn into a picture, which stands in for it from then on: two
  /// triangles where it would be dozens or hundreds. Small pictures go onto the pages, so they join the batch of what
  /// lies around them; a few are made a frame, so that a screen that opens takes no longer to draw.
  void Kept(const void* owner, std::string_view look, const Rect& bounds, const Action& content);
  /// Draws what `content` draws, a layer that seldom changes, such as the landscape behind a screen. Once `changes`
  /// has held two frames running and the shapes kept within it are pictures, it is composed into one picture the size
  /// of the window, which is drawn as one quad from then on, until the layer draws something else. `changes` says
  /// what the layer draws, as `Scene::ChangesOf` does: while it stays as it was when the picture stood in for the
  /// layer, and no picture changed its pixels, the picture stands in again without `content` being drawn. Zero says
  /// nothing: the layer is drawn each frame, and composed once it has drawn the same calls two frames running.
  void Still(const void* owner, uint64_t changes, const Action& content);
  /// Draws what `content` draws, a layer that moves as one, such as a floating card or a breathing button. A look that
  /// it has drawn before, in the same place or shifted, is drawn into a picture, which stands in for it from then on,
  /// shifted to the nearest whole pixel, so that its texels still lie on the window's pixels. `changes` is its count,
  /// as for `Changing`. `look` says what it shows apart from where it lies, as the scene counts it: a look drawn before
  /// under the same number is that one, wherever it now lies, unless a clip cuts or fades it, for then what it shows
  /// depends on where it lies. Zero says nothing, and a look is known from those before by its triangles, shifted.
  void Moving(const void* owner, uint64_t changes, const Action& content, uint64_t look = 0);
  /// Draws what `content` draws, a part that changes by itself, every frame or in steps, such as a turning sunburst or
  /// a layer of `Moving`. Between two of its steps it draws the same for a few frames, but its next step is sure to
  /// come: no picture is made of what the frames begin with past it, nor of a run of shapes that takes it in, for that
  /// step would throw the picture away. Its step then redraws the part and nothing between two steps. One of an
  /// `owner` whose count of changes (`Node::Changes`) has stayed the same for a second, as one whose tween waits or has
  /// ended, is taken as still until it changes.
  void Changing(const Action& content, const void* owner = nullptr, uint64_t changes = 0);

  /// From here to `Present`, what is drawn to the window is kept in a list rather than sent, so that a frame that is
  /// the same as the one on the screen need not be drawn at all.
  void BeginFrame();
  /// What the frame being drawn shows, as the scene's counts say (`Node::Changes` of the root). While that, the
  /// window's size, the background and every picture's pixels stay as they were for the frame on the screen, the frame
  /// is that one, whatever calls it made, and is not sent. Zero, or no call, says nothing: the frame's calls are then
  /// held against those of the frame on the screen.
  void SetChanges(uint64_t changes);
  /// Marks what is drawn from here to `EndMark` as `node`'s, which draws what `changes` says, as `Scene::DrawOne` says
  /// it of a node: its count, its place and the looks it inherits. Marks nest: past `EndMark`, what is drawn is
  /// the enclosing node's again; a node that marks its drawing again within its own mark adds `changes` to it, as a
  /// label adds the size that it shares with others of its kind. Two frames that both mark what they draw are held
  /// against each other by their marks: the triangles of a node marked the same in both are taken to be the same, so
  /// that the parts of the window that changed are the boxes of the nodes marked otherwise, and what the frames begin
  /// with and the runs between what changes are the spans marked the same. Frames without marks are held against each
  /// other by their calls.
  void Mark(const void* node, uint64_t changes);
  void EndMark();
  /// Sends the frame kept since `BeginFrame` over `background`, unless it is the same as the last one sent, nothing
  /// that it shows has changed its pixels and `always` is false. Shapes that an opaque box drawn after them hides whole
  /// are left out. True when it was sent and is to be presented.
  bool Present(Color background, bool always = false);
  /// Before a frame is laid out: when the last frame was drawn over its backdrop's copy, as a screen in motion is,
  /// sends that copy at once and starts the renderer on it, so that it shades the window's largest picture while the
  /// frame is stepped and laid out. `Present` then draws on it, or over it when the frame turns out otherwise.
  void SendBackdropAhead();
  /// Whether the window holds the last frame sent and keeps its pixels from one present to the next, as a driver that
  /// copies its back buffer to the screen leaves it. While it does, a frame that changes a little is drawn over just
  /// those pixels of the window, with no picture of it to copy.
  void SetWindowKept(bool kept);
  /// Forgets the pictures of those that were not drawn since the last call. Call it after each frame.
  void EndFrame();
  void Flush();

  struct Counts {
    /// `hidden` were left out, under an opaque box.
    int batches = 0, triangles = 0, hidden = 0;
    /// The batches of the frames sent, each once: a frame that changes a little sends each again for every part of the
    /// window that it reaches into, and `batches` counts each of those.
    int listed = 0;
    /// The pixels of the window that frames drew over.
    double pixels = 0;
    /// The pixels that the renderer shaded, into the window and into pictures: the summed area of the triangles
    /// sent, each within its target and clip, so that a pixel drawn over twice counts twice.
    double shaded = 0;
    /// The pixels of the window cleared before a frame was drawn over parts of it.
    double cleared = 0;
    /// The pictures made of what was drawn, to stand in for it: of stills, kept and moving shapes, what the frames
    /// begin with, runs between what changes, and the backdrop with the stills above it.
    int pictures = 0;
  };
  /// What was sent to the renderer since the last call.
  Counts TakeCounts();

  /// A batch that a frame sent, or a picture made for it, to tell where the frame's cost goes: what it draws from,
  /// the windows of pixels that it shaded and the nodes whose drawing it holds.
  struct Sent {
    std::string what;
    double shaded = 0;
    std::string nodes;
  };
  /// While set, each picture drawn from is added to `into`, as the scene notes what a node drew from; null stops.
  void NotePictures(std::vector<const Picture*>* into) { notedPictures_ = into; }
  std::vector<const Picture*>* NotedPictures() const { return notedPictures_; }

  /// While on, `Name` notes which node draws what follows, and `TakeSent` gives what the frames sent.
  void SetNaming(bool on);
  bool Naming() const { return naming_; }
  void Name(std::string node);
  std::vector<Sent> TakeSent();

 private:
  struct Batch;
  void Use(const Picture* picture, Vec2 drawnSize, const Rect& uv);
  void UsePlain();
  /// `part` is where the picture lies in the texture, `min` at the upper left.
  void UsePart(SDL_Texture* texture, const Rect& part, bool opaque = false);
  void UseTexture(SDL_Texture* texture, bool opaque = false);
  void Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d);
  void TexturedQuad(const Rect& box, const Rect& uv, Fill fill);
  void Triangle(const Vertex& a, const Vertex& b, const Vertex& c);
  /// The inside of a convex outline, given in order.
  void ConvexFill(std::span<const Vertex> outline);
  /// A rounded box, or its frame without `middle`, as nine quads: the corners from a tile of their shape, the sides
  /// from its first row and column, and the middle plain. False when the tile would be too large for a page.
  bool Tiled(const Rect& box, float radius, const CornerShape& shape, float outerPixels, Fill fill, bool middle);
  void Clip(const std::vector<Vertex>& polygon, int edge);
  void Emit(const Vertex& world, float alpha);
  /// A picture drawn by `Kept`, and the pixels of the window that it covers.
  struct Layer {
    /// That of the last frame, and that of the picture, which may be of a look from before.
    std::string look, pictured;
    int frame = 0;
    /// Where the picture lies: a texture of its own, or a place on a page of the atlas.
    std::shared_ptr<SDL_Texture> own;
    Atlas::Lease region;
    SDL_Texture* texture = nullptr;
    Rect uv;
    Rect pixels;
  };
  bool MakeLayer(Layer& layer, const Rect& bounds, const Action& content);
  /// Draws `content` as a layer of its own, kept in the frame's list, `moving` or still. True when a picture that it
  /// drew from changed its pixels.
  bool DrawApart(const Action& content, bool moving = false);
  void DrawMoving(const void* owner, uint64_t look, const Action& content);
  /// Shows `look` of `layer` from its picture, shifted by `shift`, in place of what was drawn from `firstVertex` and
  /// `firstCommand` on; makes the picture first if need be. False when it has none.
  bool ShowLook(const void* owner, painting::MovingLayer& layer, painting::MovingLook& look, Vec2 shift,
                size_t firstVertex, size_t firstCommand);

  /// The frames kept by `BeginFrame`, the boxes that hide what lies below, and the layers of `Still`.
  struct Frames;
  /// Notes the quad of the batch's six vertices from `first` on as a box that hides what lies below, if it is one.
  void NoteCover(size_t first);

  SDL_Renderer* renderer_;
  /// First, so that it outlives what holds its textures.
  std::unique_ptr<RenderStore> store_;
  std::unique_ptr<Batch> batch_;
  Counts counts_;
  Style style_;
  Transform toWindow_;
  /// The part of the clip where nothing fades.
  Rect clear_;
  /// Triangles that lie wholly inside are left out.
  std::optional<RoundedBox> hidden_;
  /// One screen pixel in local units.
  float pixel_ = 1;
  std::unordered_map<const void*, Layer> layers_;
  int frame_ = 1;
  int layersMade_ = 0, movingMade_ = 0;
  /// Where the picture being drawn by `Kept` lies in the window.
  Vec2 layerOrigin_;

  std::unique_ptr<Frames> frames_;
  bool naming_ = false;
  std::vector<Sent> sent_;
  std::vector<const Picture*>* notedPictures_ = nullptr;
};

}  // namespace engine
