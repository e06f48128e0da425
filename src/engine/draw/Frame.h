#pragma once

// What the painter keeps of a frame and of the pictures that stand in for its
// parts, shared by the files that draw a frame (Painter.cpp), keep pictures of
// its parts (Kept.cpp, Lasting.cpp), find what changed (Damage.cpp) and send it
// to the window (Present.cpp). Nothing outside engine/draw includes it.

#include <SDL.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/draw/Painter.h"
#include "engine/draw/RenderStore.h"

namespace engine {
namespace painting {

/// The whole of a texture, `min` at the upper left.
constexpr Rect kWholeTexture{{0, 0}, {1, 1}};

/// Blends premultiplied colours, or rubs out what lies below by the source's
/// alpha.
SDL_BlendMode BlendMode(bool erasing);

template <typename T>
void AppendBytes(std::string& key, const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

/// A call to the renderer, kept until the frame is sent; those that drew into a
/// picture went at once.
struct Command {
  SDL_Texture* texture = nullptr;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  size_t first = 0, count = 0;
  bool sent = false;

  bool operator==(const Command&) const = default;
};

struct Record {
  std::vector<SDL_Vertex> vertices;
  std::vector<Command> commands;

  bool operator==(const Record& other) const {
    return commands == other.commands && vertices.size() == other.vertices.size() &&
           std::memcmp(vertices.data(), other.vertices.data(), vertices.size() * sizeof(SDL_Vertex)) == 0;
  }
  void Clear() {
    vertices.clear();
    commands.clear();
  }
};

/// An opaque box, in window pixels, that hides whatever was drawn before its
/// vertex `before`.
struct Cover {
  Rect pixels;
  size_t before = 0;

  bool Hides(const SDL_Vertex* triangle) const {
    for (int i = 0; i < 3; ++i) {
      const SDL_FPoint at = triangle[i].position;
      if (at.x < pixels.min.x || at.x > pixels.max.x || at.y < pixels.min.y || at.y > pixels.max.y) return false;
    }
    return true;
  }
};

/// The pixels that an opaque box surely covers: from a pixel in from each side,
/// where the smoothing of its edges and the filtering of its picture end; at
/// the window's own edges, all the way out, for nothing shows beyond them.
Rect CoveredBy(const Rect& bounds, Vec2 window);

/// Smaller boxes hide too little to pay for looking.
constexpr float kSmallestCover = 24;
constexpr size_t kMostCovers = 48;
/// A part of the window that a frame draws over costs the cutting of the
/// triangles that reach into it; the pixels that it leaves out of the box it
/// was cut from pay for that from about this many.
constexpr float kLeastSavedByAPart = 2048;

Rect BoundsOf(std::span<const SDL_Vertex> vertices);
/// The part of a triangle that lies within `box`, as a convex polygon, its
/// colours and picture places carried along its edges as the renderer would
/// shade them.
void CutTo(const SDL_Vertex* triangle, const Rect& box, std::vector<SDL_Vertex>& polygon);
/// Twice the signed area of a polygon.
float TwiceArea(std::span<const SDL_Vertex> polygon);
/// The pixels that the triangles cover within `box`.
double AreaWithin(const SDL_Vertex* vertices, size_t count, const Rect& box);
/// Sends the triangles to the renderer's target, counting them and the pixels
/// that they shade.
void Send(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode mode, const SDL_Vertex* vertices, size_t count,
          Painter::Counts& counts);

/// A quad of two triangles, a b c and a c d, that is an upright box of one
/// colour with its picture laid straight on it, such as a backdrop: what a
/// cover hides of it can be cut out.
struct UprightQuad {
  Rect box;
  /// The picture's place at `box.min` and at `box.max`.
  Vec2 uvAtMin, uvAtMax;
  SDL_Color color;

  /// The quad of the six vertices from `v` on, if they are one.
  static std::optional<UprightQuad> At(const SDL_Vertex* v);
  /// Adds the quad's part within `part`, as two triangles.
  void Emit(std::vector<SDL_Vertex>& out, const Rect& part) const;
};

/// The box around both, either of which may be empty.
Rect Joined(const Rect& a, const Rect& b);
/// How far `now` lies from `before` in the window, when it draws the same as
/// `before` moved as one.
std::optional<Vec2> ShiftOf(const Record& before, const Record& now);
/// The whole pixels of the window that what `drawn` draws lies on, within
/// `window` when it is not empty.
Rect PixelsOf(const Record& drawn, const Rect& window = {});
/// A hash of what a record draws: its vertices and its commands.
size_t HashOf(const Record& drawn);
/// Draws what `drawn` draws within `pixels` of the window into `picture`, texel
/// for pixel, or into a new picture when it is null or of another size.
std::shared_ptr<SDL_Texture> Compose(RenderStore& store, const Record& drawn, const Rect& pixels,
                                     std::shared_ptr<SDL_Texture> picture, Painter::Counts& counts,
                                     const std::function<bool(SDL_Texture*)>& target);

// The parts of the window that a frame changes (Damage.cpp).

/// Boxes of whole pixels of the window, outside which `now` shows as `before`
/// did, when both draw from pictures that kept their pixels. The triangles that
/// both draw in the same order show the same wherever no other lies; so they
/// are the boxes around the others, those of either that the other lacks. Boxes
/// that meet become one.
std::vector<Rect> Damage(const Record& before, const Record& now);
/// Adds the boxes of whole pixels around a triangle to `damage`: one, or for a
/// large slanting triangle, one for each band of its rows.
void AddTriangleBoxes(std::vector<Rect>& damage, const SDL_Vertex* corners);
/// Boxes that overlap or touch become one.
void Merge(std::vector<Rect>& boxes);
/// The boxes, within `window`, as at most `most` boxes that do not meet, each
/// around some of them.
std::vector<Rect> Clustered(std::vector<Rect> boxes, const Rect& window, size_t most);
/// The boxes, within `window`, as at most `most` boxes that do not meet and lie
/// close around them: joined as `Clustered` joins them, then cut, each part
/// shrunk to what lies in it, where a cut leaves out the most pixels, for as
/// long as one leaves out at least `least` of them.
std::vector<Rect> Covering(std::vector<Rect> boxes, const Rect& window, size_t most, float least);
/// The parts of `box` outside all of `holes`, which do not overlap, as boxes
/// that do not overlap either: slabs across between the holes' edges, those of
/// the same height side by side joined into one.
std::vector<Rect> Without(const Rect& box, std::span<const Rect> holes);
/// The boxes of whole pixels within `pixels` where what `drawn` draws can
/// change the pixels it is drawn over, at most `most` of them: triangles that
/// blend nothing onto them, all of their corners clear, are not counted. The
/// boxes are found on a grid of cells, so they lie at most a cell further out
/// than the triangles.
std::vector<Rect> PartsDrawn(const Record& drawn, const Rect& pixels, size_t most);

/// A picture drawn from, in a look and at a scale.
struct PictureUse {
  const Picture* picture = nullptr;
  PictureLook look = PictureLook::Plain;
  float scale = 1;

  bool operator==(const PictureUse&) const = default;
};

/// A layer drawn by `Still`: what it drew last, and the picture of that.
struct StillLayer {
  Record drawn;
  int frame = 0;
  /// Told a count: the count and the window's size when it was last drawn, and
  /// the frames in a row since then that it waited for shapes kept within it,
  /// drawn as shapes for a passing reason, to become pictures of their own.
  uint64_t drawnFor = 0;
  Vec2 drawnAt;
  int waited = 0;
  bool made = false, opaque = false;
  std::shared_ptr<SDL_Texture> picture;
  /// The window's size when it was made.
  Vec2 size;
  /// The part of the window that the picture covers, in whole pixels.
  Rect pixels;
  /// Which picture it shows, of all that the stills have made, for one may be
  /// made again in the same texture.
  int version = 0;
  /// Where within `pixels` it has any, for what lies elsewhere in its box is
  /// clear and is not drawn; empty when it is opaque or has them all over.
  std::vector<Rect> parts;
  /// What the layer draws, as `Painter::Still` was told, when the picture last
  /// stood in for it, and `Picture::Changes` then: while both stay so, the
  /// picture stands in again without the layer being drawn. What the frame
  /// needs of the layer then: the pictures that it draws from, which are kept
  /// as if drawn; the owners of the shapes kept as pictures within it; the
  /// boxes that it covers, the sheets that it uses, and the names of its nodes.
  uint64_t standsFor = 0;
  int64_t picturesAt = -1;
  std::vector<PictureUse> uses;
  std::vector<const void*> keptOwners;
  std::vector<Rect> inside;
  size_t sheets = 0;
  std::string names;
};

/// How many boxes the pixels of a still are drawn within, at most.
constexpr size_t kMostStillParts = 16;

/// A look of a layer drawn by `Moving`, where it was when it was first drawn,
/// and its picture once it has one.
struct MovingLook {
  /// What the scene says it shows (`Painter::Moving`), or zero.
  uint64_t key = 0;
  Record drawn;
  int frame = 0;
  std::shared_ptr<SDL_Texture> picture;
  /// The part of the window that the picture covers where the look was first
  /// drawn, in whole pixels.
  Rect pixels;
};

struct MovingLayer {
  /// When it was last drawn, and when it last had a picture made.
  int frame = 0, made = -1000;
  std::vector<MovingLook> looks;
  /// What the atlas had put on its pages when the pictures were made, for a
  /// place given back may be given again with other pixels under the same
  /// corners.
  int64_t atlasPuts = -1;
};

/// Where a frame is sent: over the boxes of `damage`, into the picture of the
/// window or, with `intoWindow`, straight into the window; or whole, into the
/// window. `little` when it changed a small part of the window.
struct Route {
  std::vector<Rect> damage;
  bool intoPicture = false, intoWindow = false, little = false;
};

/// From the vertex `first` of a frame on, what the node `node` drew, which
/// draws what `changes` says (`Painter::Mark`); a null node drew what follows
/// unmarked.
struct NodeMark {
  size_t first = 0;
  const void* node = nullptr;
  uint64_t changes = 0;
};

/// A frame's marks, each with the vertices that it holds, from `first` to
/// `end`, and how they are drawn: how many, from which pictures and how
/// blended. Two frames draw the same triangles there when a span of each has
/// the same node, changes and drawing.
struct Span {
  const void* node = nullptr;
  uint64_t changes = 0, drawing = 0;
  size_t first = 0, end = 0;

  bool SameAs(const Span& other) const {
    return node && node == other.node && changes == other.changes && drawing == other.drawing;
  }
  bool operator==(const Span&) const = default;
};

/// The spans of a frame's marks over its vertices; none when it has no marks.
std::vector<Span> SpansOf(const Record& record, const std::vector<NodeMark>& marks);
/// Boxes of whole pixels of the window, outside which `now` shows as `before`
/// did, when both draw from pictures that kept their pixels: those around the
/// triangles of the spans of either that the other lacks, in order.
std::vector<Rect> MarkedDamage(const Record& before, std::span<const Span> was, const Record& now,
                               std::span<const Span> is);
/// The vertices from the first on of the spans of `is` that `was` has at the
/// same place: what a frame draws as the one before did.
std::vector<std::pair<size_t, size_t>> UnchangedSpans(std::span<const Span> was, std::span<const Span> is);
/// How many of its first vertices `is` marks as `was` does, span by span.
size_t SameMarkedStart(std::span<const Span> was, std::span<const Span> is);
/// The spans that lie within the vertices from `start` to `end`, cut to them,
/// from `start` on.
std::vector<Span> SpansWithin(std::span<const Span> spans, size_t start, size_t end);
/// A hash of what spans hold.
size_t HashOfSpans(std::span<const Span> spans);

/// A picture that stands in for the vertices of a frame from `start` to `end`.
struct StandInPicture {
  size_t start, end;
  StillLayer* still;
};

}  // namespace painting

using namespace painting;

struct Painter::Batch {
  std::vector<SDL_Vertex> vertices;
  SDL_Texture* texture = nullptr;
  /// Where the picture being drawn lies in the texture: a vertex's place in it
  /// is scaled, then moved by the origin.
  Vec2 uvOrigin, uvScale{1, 1};
  bool erasing = false;
  /// The texture's pixels are all opaque.
  bool opaque = false;
};

struct Painter::Frames {
  /// The painter's.
  RenderStore* store = nullptr;
  bool recording = false, inStill = false;
  /// Within a layer of `Moving`, whose pictures stand in for those that its
  /// shapes would have of their own.
  bool inMoving = false;
  /// What the layer of `Moving` being drawn shows beyond what the scene's
  /// counts say, mixed in as it is drawn: which textures it draws from, where
  /// on them and how often they were filled, and what its nodes add to their
  /// marks, as a label adds the size it shares with its kind.
  uint64_t movingDrawn = 0;
  /// Mixes the bytes of `value`, which has no padding, into `movingDrawn`.
  template <typename T>
  void MixIntoMoving(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (size_t i = 0; i < sizeof(T); i += sizeof(uint64_t)) {
      uint64_t word = 0;
      std::memcpy(&word, bytes + i, std::min(sizeof(uint64_t), sizeof(T) - i));
      movingDrawn = (movingDrawn ^ word) * 0x100000001b3u + 0x9e3779b97f4a7c15u;
    }
  }
  /// Whether a clip cut, faded or left out a part of the layer, whose look
  /// then depends on where it lies against that clip along the axes it was cut
  /// across (1 across x, 2 across y), and the clips that did.
  bool cutInMoving = false;
  int cutAxes = 0;
  uint64_t movingCuts = 0;
  Rect lastCut;
  Vec2 lastCutSoftness;
  /// Notes that the clip `clip`, softened by `softness`, cut or faded across
  /// `axes` what the layer of `Moving` being drawn draws.
  void CutInMoving(const Rect& clip, Vec2 softness, int axes);
  /// Notes that the clip left out a part whose bounds within it are `seen`.
  void LeftOutInMoving(const Rect& seen, const Rect& clip, Vec2 softness) {
    CutInMoving(clip, softness, (seen.max.x <= seen.min.x ? 1 : 0) | (seen.max.y <= seen.min.y ? 2 : 0));
  }
  /// Some texture changed its pixels under the same vertices, as a clip's does.
  bool repainted = false;
  /// The frame being drawn, and the last one sent to the window.
  Record kept, sent;
  int sentGeneration = -1;
  /// What the frame being drawn shows and what the one on the screen showed,
  /// as the scene says (`SetChanges`), and the store's `PictureChanges` when
  /// that was sent.
  uint64_t changes = 0, sentChanges = 0;
  int64_t sentPictures = -1;
  std::vector<Cover> covers;
  std::unordered_map<const void*, StillLayer> stills;
  std::unordered_map<const void*, MovingLayer> moving;
  /// The stills shown this frame, each by the command that draws its picture.
  std::vector<std::pair<size_t, const StillLayer*>> placed;
  int stillPictures = 0;
  /// The backdrop with the stills above it drawn in, which of their pictures it
  /// shows, and those that the last frame would have had it show.
  std::shared_ptr<SDL_Texture> composite;
  std::vector<std::pair<const StillLayer*, int>> composed, wanted;
  /// What `Layered` found: the command of the backdrop, those of the stills
  /// drawn into it, and the parts of the window where something that moves lies
  /// under them.
  size_t backdrop = SIZE_MAX;
  std::vector<size_t> drawnIn;
  std::vector<Rect> under;
  std::vector<SDL_Vertex> parts;
  /// Sheets of `WithHoles`, one for each use in a frame, since the frame is
  /// sent only at its end, each with what it was drawn with: one drawn the same
  /// as before is not drawn again.
  std::vector<std::shared_ptr<SDL_Texture>> sheets;
  struct SheetShown {
    /// What it was drawn with, kept only for a sheet drawn with no mark under
    /// way, which is held against it.
    Record drawn;
    /// That of the atlas, whose pages it may show.
    int generation = 0;
    /// The mark of the node that drew it (`Painter::Mark`), or zero.
    uint64_t mark = 0;
  };
  std::vector<std::optional<SheetShown>> sheetsDrawn;
  size_t sheetsUsed = 0;
  /// The sheets drawn again this frame: their quads are the same, but not what
  /// they show, so no picture is made of a run through one.
  std::vector<const SDL_Texture*> sheetsRedrawn;
  Vec2 sheetSize;
  /// Where what is drawn goes while a sheet is drawn: kept, to be compared with
  /// what the sheet shows.
  Record* capturing = nullptr;
  /// The parts of the window whose pixels changed under the same vertices, as a
  /// sheet's do when it is drawn again.
  Rect repaintedAt;
  /// The pixels of the frame on the screen when it was drawn into this picture,
  /// rather than into the window, so that the next frame, when it changes only
  /// a part of them, draws just that part and copies the picture to the window.
  std::shared_ptr<SDL_Texture> onScreen;
  bool onScreenHolds = false;
  /// Whether the window keeps its pixels between presents, and holds those of
  /// the last frame sent, at this size.
  bool windowKept = false, windowHolds = false;
  Vec2 sentSize;
  /// The last frame changed so little that the next, if it changes as little,
  /// is drawn over the window it holds; and the last frame sent did.
  bool changedLittle = false, sentLittle = false;
  std::vector<SDL_Vertex> shown;
  Record queued;
  Color background;
  /// The quad of the backdrop's copy in the last frame sent, if it had one;
  /// whether `SendBackdropAhead` sent it for the frame being drawn; and how
  /// many copies have been made, for a copy made during the frame shows
  /// otherwise.
  std::vector<SDL_Vertex> sentBackdrop;
  /// The picture whose quad `sentBackdrop` is, as it was then: the frame's own
  /// backdrop is the copy sent ahead while it places that still in that
  /// version.
  std::pair<const StillLayer*, int> sentBackdropOf{nullptr, 0};
  /// Where the last frame drew the backdrop alone, which the copy sent ahead
  /// leaves out, for the frame draws there.
  std::vector<Rect> aheadHoles;
  /// Pieces of pictures cut to where they are drawn.
  std::vector<SDL_Vertex> pieces;
  bool ahead = false;
  int compositions = 0;
  /// The covers within the pictures of `Kept`, in window pixels, and those of
  /// the one being made.
  std::unordered_map<const void*, std::vector<Rect>> keptCovers;
  std::vector<Rect> makingCovers;
  bool makingLayer = false;
  /// The last frame and this one as they were drawn, before what they began
  /// with was put in a picture, which shows the same pixels: the parts of the
  /// window that changed are found between these. The versions of the stills
  /// that the last frame placed, and how many of its first vertices it drew as
  /// the frame before it did.
  Record previous, drawn;
  /// The marks of the frame being drawn (`Painter::Mark`), and those of the
  /// nodes whose drawing is under way, the innermost last; the spans of the
  /// marks of `previous` and `drawn`, and of what the picture of what the
  /// frames begin with shows. Frames without marks, as a painter driven by no
  /// scene draws, are held against each other by their calls.
  std::vector<NodeMark> marks, marking;
  std::vector<Span> previousSpans, drawnSpans, lastingSpans;
  std::vector<std::pair<size_t, int>> previousStills;
  size_t previousLasting = 0;
  /// A picture of what the frames begin with, over the background, which stands
  /// in for it as a still that covers the window; how many vertices it shows,
  /// and the stills drawn into it.
  StillLayer lasting;
  size_t lastingVertices = 0;
  std::vector<std::pair<size_t, int>> lastingStills;
  Color lastingBackground;
  /// Pictures of runs of triangles that lie between what changes, each by what
  /// it draws, so that what comes before a run and draws more or fewer
  /// triangles from frame to frame, as particles do, leaves its picture as it
  /// is; and what the runs of the last frame drew.
  struct Run {
    StillLayer still;
    std::vector<int> versions;
    /// The spans of the marks within it, from its first vertex on.
    std::vector<Span> spans;
  };
  std::unordered_map<size_t, Run> runs;
  std::vector<size_t> previousRuns;
  /// The vertices of the frame that parts which change by themselves drew, from
  /// each one's first to past its last, in order; and whether one is being
  /// drawn.
  std::vector<std::pair<size_t, size_t>> changing;
  bool inChanging = false;
  /// The owner of each of `changing`, if it has one, with its count of changes;
  /// and each owner's count when it last drew, for how many frames running it
  /// has drawn with that count, and in which frame it last drew.
  std::vector<std::pair<const void*, uint64_t>> changingOwners;
  struct Quiet {
    uint64_t changes = 0;
    int same = 0, frame = 0;
  };
  std::unordered_map<const void*, Quiet> quiet;
  /// While a still is drawn, the pictures that it draws from and the owners of
  /// the shapes kept within it.
  std::vector<PictureUse> stillUses;
  std::vector<const void*> stillKept;
  /// While a still is drawn, whether a shape kept within it was drawn as
  /// shapes for a reason that passes: its look is new, the frame's pictures of
  /// shapes are all made, or the picture to draw it into could not be had.
  bool stillWaits = false;
  /// A render target was refused in this frame, and since one was last
  /// granted: the frame is drawn whole, straight into the window, and a run of
  /// refusals is logged once.
  bool refused = false, refusing = false;
  /// The driver's own flush, for `SendBackdropAhead`, once looked for.
  std::optional<void (*)()> glFlush;

  /// Leaves out of `changing` each part whose count has stayed the same for as
  /// long as a step never lasts: it is held, as one whose tween waits or has
  /// ended is, and what lies around it may be pictures until it changes again,
  /// when it is one of `changing` again from that frame on.
  void LeaveOutHeld(int frame);
  /// Stands the picture of a still in for it once more, without its layer being
  /// drawn, when `changes` says that it draws what it drew when the picture
  /// last stood in for it, in a window of the same size, and no picture has
  /// changed its pixels since. What the layer draws from is kept as if it was
  /// drawn.
  bool StandsAgain(Painter& painter, StillLayer& layer, uint64_t changes);

  /// The pictures made since the counts were last taken.
  int pictures = 0;
  /// While the painter names them, the nodes that drew from each vertex of
  /// `kept` on, in order.
  std::vector<std::pair<size_t, std::string>> names;

  /// Whether drawing what was kept over just `parts` of the window's picture
  /// and copying the picture to the window costs fewer pixels than drawing it
  /// whole.
  bool PartsCostLess(std::span<const Rect> parts, const Rect& window) const;
  /// Where the frame kept goes: over which parts of the window, into what.
  /// `mayChangeLittle` when it may be drawn over just the parts that changed,
  /// its pictures and its background as those of the frame on the screen.
  Route RouteOf(Painter& painter, Color background, bool mayChangeLittle);
  /// Sends the frame kept along `route`, and keeps it as the one on the screen.
  void SendFrame(Painter& painter, Color background, const Route& route);
  /// Has the frame's commands queued as they are to be sent, with what the
  /// covers hide of them left out. True when the backdrop's copy, sent first,
  /// sets every pixel of the window.
  bool QueueFrame(Painter& painter, bool onAhead, std::vector<Sent>& named);
  bool QueueBackdrop(Painter& painter, bool onAhead, std::vector<Sent>& named);
  void QueueCommand(Painter& painter, size_t at, std::vector<Sent>& named);
  /// Queues triangles for the command `sending` of the frame kept, and while
  /// naming, what they draw.
  void Queue(const Painter& painter, size_t sending, SDL_Texture* texture, SDL_BlendMode mode,
             const SDL_Vertex* vertices, size_t count, std::vector<Sent>& named, std::string_view what = {});
  /// Sends what was queued over the whole window.
  void SendWhole(Painter& painter, std::vector<Sent>& named);
  /// Sends what was queued over the parts of the window that changed, into its
  /// picture or straight into it.
  void SendInParts(Painter& painter, const Route& route, bool backdropCovers, std::vector<Sent>& named);
  /// Has `shown` hold the triangles cut to the parts, which lie within `reach`.
  void CutToParts(const SDL_Vertex* vertices, size_t count, std::span<const Rect> damage, const Rect& reach);
  /// Forgets what the frame kept once it is sent or found the same.
  void EndSending();
  /// Whether the frame being drawn shows what the one on the screen does: as
  /// the scene says, when it says, or else by its calls.
  bool ShowsWhatIsSent() const;
  /// Whether the scene's counts already say, while the frame is drawn, that it
  /// shows what the one on the screen does, so that it will not be sent unless
  /// a picture under it changes its pixels meanwhile. Told no count, that is
  /// known only from its calls, at its end.
  bool WillShowWhatIsSent() const { return changes != 0 && !repainted && ShowsWhatIsSent(); }
  /// Notes that the frame being drawn is the one on the screen.
  void NoteSent();

  /// Notes that what is drawn from the vertex `at` of `kept` on is the node's.
  void MarkAt(size_t at, const void* node, uint64_t changes);
  /// The marks of what `kept` drew from `first` on, now drawn by one picture
  /// from `first`, become one: the node's, keyed on `changes`, or when that is
  /// zero on the marks that it stands in for. What follows is the node's whose
  /// drawing is under way.
  void MarksStoodIn(size_t first, const void* node, uint64_t changes);
  /// Whether the frame and the last one both have marks, to be held against
  /// each other by them.
  bool Marked() const { return !drawnSpans.empty() && !previousSpans.empty(); }

  /// The nodes that drew the vertices of `kept` from `first` to `end`, the one
  /// that was drawing at `first` among them.
  std::string NamesBetween(size_t first, size_t end) const;

  /// The nodes that drew the vertices of `kept` from `first` to `end`, each
  /// with the windows of pixels that its triangles come to, the largest first.
  std::string NodesShading(size_t first, size_t end) const;

  /// The names of what `kept` drew from `first` to `end`, now drawn by one
  /// picture from `first`, become one.
  void NamesStoodIn(size_t first, size_t end, size_t shift = 0);

  /// What was kept from the vertex `firstVertex` and the command `firstCommand`
  /// on, as a record of its own.
  Record KeptSince(size_t firstVertex, size_t firstCommand) const;

  /// Has what is drawn go into `texture`. A texture that could not be made, or
  /// a target that the renderer refuses, leaves the picture unmade and has the
  /// frame drawn whole; the first of a run of refusals is logged.
  bool Target(SDL_Renderer* renderer, SDL_Texture* texture);

  /// Whether a picture of what was drawn shows it as the next frame would: what
  /// drew into a picture of its own this frame may draw otherwise the next. A
  /// sheet with holes that changes tells so by `repaintedAt`.
  bool Lasting(const Record& drawn) const;
  /// Whether a still's picture may be made from what it drew: told a count,
  /// once that and the window's size hold from the frame before and no shape
  /// kept within it waits to become a picture (for a few frames at most); told
  /// none, once it drew the same calls two frames running.
  bool DrawsAsBefore(StillLayer& layer, const Record& drawn, uint64_t changes) const;

  /// Replaces what was kept from `firstVertex` and `firstCommand` on with the
  /// picture, drawn over `at`, and their marks with one of `node`, keyed on
  /// `changes` as `MarksStoodIn` keys it.
  void StandIn(size_t firstVertex, size_t firstCommand, SDL_Texture* picture, bool opaque, const Rect& at,
               const void* node, uint64_t changes);

  /// The stills that the frame places within its first `vertices`, each by its
  /// command and version.
  std::vector<std::pair<size_t, int>> StillsWithin(size_t vertices) const;

  /// How many of its first vertices `now` draws as `before` does, with the same
  /// pictures and blending, in whole triangles; what was drawn into a picture
  /// of its own this frame ends them.
  static size_t SameStart(const Record& before, std::span<const Span> wasMarked, const Record& now,
                          std::span<const Span> isMarked);

  /// The first `vertices` of `kept`, with their commands, the last of which may
  /// end there.
  Record KeptUpTo(size_t vertices) const;

  /// Has what the frame begins with drawn from one picture of it over the
  /// background, a still that covers the window, once it has drawn the same for
  /// three frames and costs more than a copy of the window and a half, much of
  /// it in shapes outside any still: what stands still outside the stills, such
  /// as a page under a pop-up's veil, costs one copy then. `held` is false when
  /// a texture changed its pixels under the same vertices.
  /// `mayMake` is false in a frame that will not be sent, which makes no new
  /// picture.
  void PictureLastingStart(SDL_Renderer* renderer, Color background, bool held, bool mayMake = true);
  /// Makes the picture of the frame's first `same` vertices over the
  /// background, when they cost enough to pay for it.
  bool MakeLasting(SDL_Renderer* renderer, Color background, size_t same);
  /// Replaces what the pictures stand in for with their quads, and the stills
  /// and covers among it.
  void StandInPictures(const std::vector<StandInPicture>& stands);

  /// The record of what `kept` draws from the vertex `start` to `end`, from its
  /// own first vertex.
  Record KeptBetween(size_t start, size_t end) const;

  /// Finds the runs of triangles after the vertex `from` that this frame draws
  /// as the last one did, where both send the same commands, and has each that
  /// holds a frame and costs more pixels than a picture of it drawn from one, a
  /// still of its own, in order after `stands`: the page between a part that
  /// moves under a veil and the veil. The versions of the stills that the frame
  /// places between its vertices `start` and `end`.
  std::vector<int> VersionsBetween(size_t start, size_t end) const;
  /// Makes the picture of a run of triangles, under `key`, that stands for the
  /// stills of `versions` within it.
  bool MakeRun(SDL_Renderer* renderer, size_t key, Record drawn, const Rect& pixels, std::vector<int> versions);
  /// The runs of triangles from the vertex `from` on that this frame draws as
  /// the last one did, where both send the same commands, and that cost enough
  /// to pay for a picture.
  std::vector<std::pair<size_t, size_t>> RunsSince(size_t from) const;
  /// Whether what changes by itself below the still drawn from the vertex
  /// `first` lies under much of it.
  bool OverMuchOfWhatChanges(const StillLayer& still, size_t first) const;
  void PictureLastingRuns(SDL_Renderer* renderer, size_t from, std::vector<StandInPicture>& stands, bool mayMake);

  /// The parts of the window where something that a frame draws lies under one
  /// of the stills of `above`, each by its command, all after the backdrop's
  /// `from`; what an opaque box of a still above hides is not counted. Parts
  /// that meet become one, so that no pixel is drawn twice. `lowest` is where
  /// the first still with something under it lies in `above`, or its size.
  std::vector<Rect> PartsUnderStills(size_t from, std::span<const size_t> above, size_t& lowest) const;

  /// The boxes of the window where the still placed by the command has pixels.
  std::vector<Rect> PartsOfStill(size_t command) const;

  /// Finds the backdrop and the stills above it, and has `composite` show them
  /// together, once they have held for a frame. What moves between them is
  /// drawn over that as before; where it lies under a still, the backdrop and
  /// the stills are drawn again around it, in their order, so that every pixel
  /// comes out as it would have. Where it lies under much of them, as a
  /// sunburst under a dialog does, the stills from the first over it on are
  /// left out of the copy and drawn as their own pictures over it, for drawing
  /// them all again there would cost more.
  void Layered(SDL_Renderer* renderer, Painter::Counts& counts);
  /// Draws the backdrop and the stills `above` it into `composite`, which then shows `now`.
  bool ComposeBackdrop(SDL_Renderer* renderer, Painter::Counts& counts, size_t backdropCommand,
                       std::span<const size_t> above, const std::vector<std::pair<const StillLayer*, int>>& now);

  /// The parts of the picture of the command that lie where something moves
  /// under the stills, and within `within` when it is given.
  const std::vector<SDL_Vertex>& PartsUnder(const Command& command, std::span<const Rect> within = {});

  /// The still placed by the command, if one is.
  const StillLayer* StillAt(size_t command) const;

  /// Notes a box of the window that an opaque shape covers, before the vertex
  /// `inBatch` of the batch being drawn.
  void NoteBox(const Rect& window, bool toWindow, size_t inBatch);

  /// Sends the part of an upright quad that no cover after `index` hides,
  /// cutting out the largest hidden boxes.
  void Uncovered(const UprightQuad& quad, const Rect& part, size_t index, int depth);
};

}  // namespace engine
