#include "engine/draw/Painter.h"

#include <SDL.h>

#include <functional>
#include <span>
#include <string_view>
#include <unordered_map>

#include "engine/Engine.h"
#include "engine/draw/Atlas.h"
#include "engine/draw/CornerTile.h"
#include "platform/Log.h"

namespace engine {
namespace {

constexpr Rect kWholeTexture{{0, 0}, {1, 1}};

SDL_BlendMode BlendMode(bool erasing) {
  const auto source = erasing ? SDL_BLENDFACTOR_ZERO : SDL_BLENDFACTOR_ONE;
  const auto destination = SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
  return SDL_ComposeCustomBlendMode(source, destination, SDL_BLENDOPERATION_ADD, source, destination,
                                    SDL_BLENDOPERATION_ADD);
}

/// A point of a rounded outline: the centre of its corner, and the way out from there.
struct Spoke {
  Vec2 center, normal;
};

int StepsOf(float radiusInPixels) { return std::clamp(static_cast<int>(std::sqrt(radiusInPixels) * 1.5f) + 1, 1, 28); }

std::vector<Spoke> Spokes(const Rect& box, float radius, float radiusInPixels) {
  const int steps = StepsOf(radiusInPixels);
  const Rect inner = box.Grown(-radius);
  const Vec2 centers[] = {inner.max, {inner.min.x, inner.max.y}, inner.min, {inner.max.x, inner.min.y}};
  std::vector<Spoke> spokes(4 * (steps + 1));
  for (int i = 0; i <= steps; ++i) {
    Vec2 normal = Vec2::FromAngle(90.0f * i / steps);
    for (int corner = 0; corner < 4; ++corner, normal = {-normal.y, normal.x}) {
      spokes[corner * (steps + 1) + i] = {centers[corner], normal};
    }
  }
  return spokes;
}

float LargestRadius(const Rect& box) { return std::min(box.Size().x, box.Size().y) / 2; }

/// Sizes in pixels are rounded to steps of an eighth of a pixel, and from six pixels on of a fiftieth of themselves,
/// so that a shape growing in a tween draws few tiles. A tile stretched by that much looks the same.
float RoundedPixels(float pixels) {
  if (pixels < 6) return std::max(std::round(pixels * 8) / 8, 0.125f);
  constexpr float kStep = 1.02f;
  return std::pow(kStep, std::round(std::log(pixels) / std::log(kStep)));
}

/// The opacity of a smoothed edge at each of its rings, from the inside out.
std::vector<float> EdgeAlphas(int rings) {
  std::vector<float> alphas;
  for (int ring = 0; ring <= rings; ++ring) {
    const float t = static_cast<float>(ring) / rings;
    alphas.push_back(1 - t * t * (3 - 2 * t));
  }
  return alphas;
}

template <typename T>
void AppendBytes(std::string& key, const T& value) {
  static_assert(std::is_trivially_copyable_v<T>);
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

Vertex Faded(Vertex vertex, float alpha) {
  vertex.color.a *= alpha;
  return vertex;
}

}  // namespace

bool RoundedBox::Contains(Vec2 point) const {
  if (!box.Contains(point)) return false;
  const Rect inner = box.Grown(-radius);
  const Vec2 nearest{std::clamp(point.x, inner.min.x, std::max(inner.min.x, inner.max.x)),
                     std::clamp(point.y, inner.min.y, std::max(inner.min.y, inner.max.y))};
  return Distance(point, nearest) <= radius;
}

struct Painter::Batch {
  std::vector<SDL_Vertex> vertices;
  SDL_Texture* texture = nullptr;
  /// Where the picture being drawn lies in the texture: a vertex's place in it is scaled, then moved by the origin.
  Vec2 uvOrigin, uvScale{1, 1};
  bool erasing = false;
  /// The texture's pixels are all opaque.
  bool opaque = false;
};

namespace {

/// A call to the renderer, kept until the frame is sent; those that drew into a picture went at once.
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

/// An opaque box, in window pixels, that hides whatever was drawn before its vertex `before`.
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

/// The pixels that an opaque box surely covers: from a pixel in from each side, where the smoothing of its edges and
/// the filtering of its picture end; at the window's own edges, all the way out, for nothing shows beyond them.
Rect CoveredBy(const Rect& bounds, Vec2 window) {
  constexpr float kFar = 1e9f;
  Rect pixels = bounds.Grown(-1);
  if (bounds.min.x <= 0) pixels.min.x = -kFar;
  if (bounds.min.y <= 0) pixels.min.y = -kFar;
  if (bounds.max.x >= window.x) pixels.max.x = kFar;
  if (bounds.max.y >= window.y) pixels.max.y = kFar;
  return pixels;
}

/// Smaller boxes hide too little to pay for looking.
constexpr float kSmallestCover = 24;
constexpr size_t kMostCovers = 48;
/// A part of the window that a frame draws over costs the cutting of the triangles that reach into it; the pixels that
/// it leaves out of the box it was cut from pay for that from about this many.
constexpr float kLeastSavedByAPart = 2048;

Rect BoundsOf(std::span<const SDL_Vertex> vertices) {
  Rect bounds{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (const SDL_Vertex& vertex : vertices) {
    bounds.min = {std::min(bounds.min.x, vertex.position.x), std::min(bounds.min.y, vertex.position.y)};
    bounds.max = {std::max(bounds.max.x, vertex.position.x), std::max(bounds.max.y, vertex.position.y)};
  }
  return bounds;
}

/// The part of a triangle that lies within `box`, as a convex polygon, its colours and picture places carried along
/// its edges as the renderer would shade them.
void CutTo(const SDL_Vertex* triangle, const Rect& box, std::vector<SDL_Vertex>& polygon,
           std::vector<SDL_Vertex>& spare) {
  polygon.assign(triangle, triangle + 3);
  const auto lerp = [](const SDL_Vertex& from, const SDL_Vertex& to, float t) {
    const auto channel = [t](Uint8 a, Uint8 b) { return static_cast<Uint8>(std::lround(a + (b - a) * t)); };
    return SDL_Vertex{{from.position.x + (to.position.x - from.position.x) * t,
                       from.position.y + (to.position.y - from.position.y) * t},
                      {channel(from.color.r, to.color.r), channel(from.color.g, to.color.g),
                       channel(from.color.b, to.color.b), channel(from.color.a, to.color.a)},
                      {from.tex_coord.x + (to.tex_coord.x - from.tex_coord.x) * t,
                       from.tex_coord.y + (to.tex_coord.y - from.tex_coord.y) * t}};
  };
  for (int edge = 0; edge < 4 && polygon.size() >= 3; ++edge) {
    const auto depth = [&](const SDL_Vertex& v) {
      const float depths[] = {v.position.x - box.min.x, box.max.x - v.position.x, v.position.y - box.min.y,
                              box.max.y - v.position.y};
      return depths[edge];
    };
    spare.clear();
    for (size_t i = 0; i < polygon.size(); ++i) {
      const SDL_Vertex &from = polygon[i], &to = polygon[(i + 1) % polygon.size()];
      const float fromDepth = depth(from), toDepth = depth(to);
      if (fromDepth >= 0) spare.push_back(from);
      if ((fromDepth < 0) == (toDepth < 0)) continue;
      SDL_Vertex cut = lerp(from, to, fromDepth / (fromDepth - toDepth));
      // On the edge itself, so that the pixels on either side of it are shaded as the clip would leave them.
      const float edges[] = {box.min.x, box.max.x, box.min.y, box.max.y};
      (edge < 2 ? cut.position.x : cut.position.y) = edges[edge];
      spare.push_back(cut);
    }
    std::swap(polygon, spare);
  }
  if (polygon.size() < 3) polygon.clear();
}

/// Twice the signed area of a polygon.
float TwiceArea(std::span<const SDL_Vertex> polygon) {
  float area = 0;
  for (size_t i = 0; i < polygon.size(); ++i) {
    const SDL_FPoint a = polygon[i].position, b = polygon[(i + 1) % polygon.size()].position;
    area += a.x * b.y - b.x * a.y;
  }
  return area;
}

/// The pixels that the triangles cover within `box`.
double AreaWithin(const SDL_Vertex* vertices, size_t count, const Rect& box) {
  std::vector<SDL_Vertex> polygon, spare;
  double area = 0;
  for (size_t i = 0; i + 2 < count; i += 3) {
    const SDL_Vertex* triangle = vertices + i;
    const Rect bounds = BoundsOf({triangle, 3});
    if (bounds.min.x >= box.min.x && bounds.min.y >= box.min.y && bounds.max.x <= box.max.x &&
        bounds.max.y <= box.max.y) {
      area += std::abs(TwiceArea({triangle, 3})) / 2;
    } else if (!bounds.Intersection(box).IsEmpty()) {
      CutTo(triangle, box, polygon, spare);
      area += std::abs(TwiceArea(polygon)) / 2;
    }
  }
  return area;
}

void Send(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode mode, const SDL_Vertex* vertices, size_t count,
          Painter::Counts& counts) {
  if (count == 0) return;
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  Rect target{{}, {static_cast<float>(width), static_cast<float>(height)}};
  SDL_Rect clip{};
  SDL_RenderGetClipRect(renderer, &clip);
  if (clip.w > 0 && clip.h > 0) {
    target = target.Intersection({{static_cast<float>(clip.x), static_cast<float>(clip.y)},
                                  {static_cast<float>(clip.x + clip.w), static_cast<float>(clip.y + clip.h)}});
  }
  counts.shaded += AreaWithin(vertices, count, target);
  if (texture) SDL_SetTextureBlendMode(texture, mode);
  SDL_SetRenderDrawBlendMode(renderer, mode);
  SDL_RenderGeometry(renderer, texture, vertices, static_cast<int>(count), nullptr, 0);
  counts.batches += 1;
  counts.triangles += static_cast<int>(count / 3);
}

/// A quad of two triangles, a b c and a c d, that is an upright box of one colour with its picture laid straight on
/// it, such as a backdrop: what a cover hides of it can be cut out.
struct UprightQuad {
  Rect box;
  /// The picture's place at `box.min` and at `box.max`.
  Vec2 uvAtMin, uvAtMax;
  SDL_Color color;

  static std::optional<UprightQuad> At(const SDL_Vertex* v) {
    const auto same = [](const SDL_Vertex& p, const SDL_Vertex& q) {
      return p.position.x == q.position.x && p.position.y == q.position.y && p.tex_coord.x == q.tex_coord.x &&
             p.tex_coord.y == q.tex_coord.y && std::memcmp(&p.color, &q.color, sizeof p.color) == 0;
    };
    if (!same(v[3], v[0]) || !same(v[4], v[2])) return std::nullopt;
    const SDL_Vertex* corners[] = {&v[0], &v[1], &v[2], &v[5]};
    UprightQuad quad{.box = {{1e9f, 1e9f}, {-1e9f, -1e9f}}, .color = v[0].color};
    for (const SDL_Vertex* corner : corners) {
      if (std::memcmp(&corner->color, &quad.color, sizeof quad.color) != 0) return std::nullopt;
      quad.box.min = {std::min(quad.box.min.x, corner->position.x), std::min(quad.box.min.y, corner->position.y)};
      quad.box.max = {std::max(quad.box.max.x, corner->position.x), std::max(quad.box.max.y, corner->position.y)};
    }
    if (quad.box.min.x == quad.box.max.x || quad.box.min.y == quad.box.max.y) return std::nullopt;
    // Each corner on one of the box's, each of them once, and the picture's place following the corner's.
    bool seen[2][2] = {};
    bool placed[2][2] = {};
    float u[2] = {}, w[2] = {};
    for (const SDL_Vertex* corner : corners) {
      const int x = corner->position.x == quad.box.max.x, y = corner->position.y == quad.box.max.y;
      if ((!x && corner->position.x != quad.box.min.x) || (!y && corner->position.y != quad.box.min.y) || seen[x][y])
        return std::nullopt;
      seen[x][y] = true;
      if (std::exchange(placed[0][x], true) && u[x] != corner->tex_coord.x) return std::nullopt;
      if (std::exchange(placed[1][y], true) && w[y] != corner->tex_coord.y) return std::nullopt;
      u[x] = corner->tex_coord.x;
      w[y] = corner->tex_coord.y;
    }
    quad.uvAtMin = {u[0], w[0]};
    quad.uvAtMax = {u[1], w[1]};
    return quad;
  }

  void Emit(std::vector<SDL_Vertex>& out, const Rect& part) const {
    const auto along = [](float at, float low, float high, float from, float to) {
      return at == low ? from : at == high ? to : Lerp(from, to, (at - low) / (high - low));
    };
    const auto vertex = [&](float x, float y) {
      return SDL_Vertex{
          {x, y},
          color,
          {along(x, box.min.x, box.max.x, uvAtMin.x, uvAtMax.x), along(y, box.min.y, box.max.y, uvAtMin.y, uvAtMax.y)}};
    };
    const SDL_Vertex a = vertex(part.min.x, part.min.y), b = vertex(part.max.x, part.min.y),
                     c = vertex(part.max.x, part.max.y), d = vertex(part.min.x, part.max.y);
    out.insert(out.end(), {a, b, c, a, c, d});
  }
};

/// The box around both, either of which may be empty.
Rect Joined(const Rect& a, const Rect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
          {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

/// One triangle of a record as the window is sent it: its picture, its blending and its corners.
struct Drawn {
  SDL_Texture* texture;
  SDL_BlendMode mode;
  const SDL_Vertex* corners;

  bool operator==(const Drawn& other) const {
    return texture == other.texture && mode == other.mode &&
           std::memcmp(corners, other.corners, 3 * sizeof(SDL_Vertex)) == 0;
  }
};

struct DrawnHash {
  size_t operator()(const Drawn& drawn) const {
    const std::string_view bytes(reinterpret_cast<const char*>(drawn.corners), 3 * sizeof(SDL_Vertex));
    return std::hash<std::string_view>{}(bytes) ^ std::hash<const void*>{}(drawn.texture);
  }
};

/// The triangles that a record sends to its target, in order; those drawn into pictures of their own went already.
std::vector<Drawn> TrianglesOf(const Record& record) {
  std::vector<Drawn> triangles;
  for (const Command& command : record.commands) {
    if (command.sent) continue;
    for (size_t i = 0; i + 2 < command.count; i += 3)
      triangles.push_back({command.texture, command.mode, record.vertices.data() + command.first + i});
  }
  return triangles;
}

/// The whole pixels around a triangle lying within `pixels`, its box: that box, or for a large slanting triangle, such
/// as the length of a line drawn aslant, the rows of it in bands, each as wide as the triangle is within it.
std::vector<Rect> Bands(const SDL_Vertex* corners, const Rect& pixels) {
  constexpr float kLeast = 64, kBand = 24;
  constexpr int kMostBands = 8;
  const auto upright = [&](int i) {
    const SDL_FPoint a = corners[i].position, b = corners[(i + 1) % 3].position;
    return std::abs(a.x - b.x) < 0.5f || std::abs(a.y - b.y) < 0.5f;
  };
  if (pixels.Size().x < kLeast || pixels.Size().y < kLeast || upright(0) || upright(1) || upright(2)) return {pixels};
  const int count = std::min(kMostBands, static_cast<int>(pixels.Size().y / kBand));
  const float height = std::ceil(pixels.Size().y / static_cast<float>(count));
  std::vector<Rect> bands;
  for (float top = pixels.min.y; top < pixels.max.y; top += height) {
    const float bottom = std::min(top + height, pixels.max.y);
    float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
    const auto take = [&](float x) { left = std::min(left, x), right = std::max(right, x); };
    for (int i = 0; i < 3; ++i) {
      const SDL_FPoint a = corners[i].position, b = corners[(i + 1) % 3].position;
      if (a.y >= top && a.y <= bottom) take(a.x);
      for (const float y : {top, bottom}) {
        if ((a.y - y) * (b.y - y) < 0) take(a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y));
      }
    }
    if (left > right) continue;
    bands.push_back(
        {{std::max(pixels.min.x, std::floor(left) - 1), top}, {std::min(pixels.max.x, std::ceil(right) + 1), bottom}});
  }
  return bands;
}

/// Boxes of whole pixels of the window, outside which `now` shows as `before` did, when both draw from pictures that
/// kept their pixels. The triangles that both draw in the same order show the same wherever no other lies; so they are
/// the boxes around the others, those of either that the other lacks. Boxes that meet become one.
std::vector<Rect> Damage(const Record& before, const Record& now) {
  const std::vector<Drawn> was = TrianglesOf(before), is = TrianglesOf(now);
  size_t first = 0, wasEnd = was.size(), isEnd = is.size();
  while (first < wasEnd && first < isEnd && was[first] == is[first]) ++first;
  while (wasEnd > first && isEnd > first && was[wasEnd - 1] == is[isEnd - 1]) --wasEnd, --isEnd;
  // Between them, each triangle of the frame before is matched with the next like it of this one, in order: this
  // one's, by their hash and then their place, are searched for the first like it at or past the last matched.
  std::vector<std::pair<size_t, size_t>> places;
  places.reserve(isEnd - first);
  for (size_t i = first; i < isEnd; ++i) places.emplace_back(DrawnHash{}(is[i]), i);
  std::ranges::sort(places);
  std::vector<bool> matched(isEnd - first);
  std::vector<Rect> damage;
  const auto add = [&](const Drawn& triangle) {
    const Rect bounds = BoundsOf({triangle.corners, 3});
    const Rect pixels{{std::floor(bounds.min.x) - 1, std::floor(bounds.min.y) - 1},
                      {std::ceil(bounds.max.x) + 1, std::ceil(bounds.max.y) + 1}};
    // Runs of triangles of one shape lie together, and the same shape changes in both frames: a box within one of the
    // last few adds nothing.
    constexpr size_t kLooksBack = 8;
    for (size_t i = damage.size(); i-- > 0 && i + kLooksBack >= damage.size();) {
      if (damage[i].Contains(pixels.min) && damage[i].Contains(pixels.max)) return;
    }
    for (const Rect& band : Bands(triangle.corners, pixels)) damage.push_back(band);
  };
  size_t after = first;
  for (size_t i = first; i < wasEnd; ++i) {
    // Most of what lies between two changes is drawn as it was, one triangle after the other.
    if (after < isEnd && was[i] == is[after]) {
      matched[after++ - first] = true;
      continue;
    }
    const size_t hash = DrawnHash{}(was[i]);
    auto next = std::ranges::lower_bound(places, std::pair{hash, after});
    while (next != places.end() && next->first == hash && !(is[next->second] == was[i])) ++next;
    if (next == places.end() || next->first != hash) {
      add(was[i]);
      continue;
    }
    matched[next->second - first] = true;
    after = next->second + 1;
  }
  for (size_t i = first; i < isEnd; ++i) {
    if (!matched[i - first]) add(is[i]);
  }
  return damage;
}

/// How far `now` lies from `before` in the window, when it draws the same as `before` moved as one.
std::optional<Vec2> ShiftOf(const Record& before, const Record& now) {
  if (now.vertices.empty() || before.vertices.size() != now.vertices.size() || before.commands != now.commands)
    return std::nullopt;
  const SDL_FPoint from = before.vertices.front().position, to = now.vertices.front().position;
  const Vec2 shift{to.x - from.x, to.y - from.y};
  // Far less than the smoothing of an edge, which a look drawn elsewhere changes by rounding alone.
  constexpr float kNear = 1.0f / 32;
  for (size_t i = 0; i < now.vertices.size(); ++i) {
    const SDL_Vertex &was = before.vertices[i], &is = now.vertices[i];
    if (std::memcmp(&was.color, &is.color, sizeof was.color) != 0 || was.tex_coord.x != is.tex_coord.x ||
        was.tex_coord.y != is.tex_coord.y || std::abs(was.position.x + shift.x - is.position.x) > kNear ||
        std::abs(was.position.y + shift.y - is.position.y) > kNear) {
      return std::nullopt;
    }
  }
  return shift;
}

/// The whole pixels of the window that what `drawn` draws lies on, within `window` when it is not empty.
Rect PixelsOf(const Record& drawn, const Rect& window = {}) {
  const Rect bounds = BoundsOf(drawn.vertices);
  Rect pixels{{std::floor(bounds.min.x), std::floor(bounds.min.y)}, {std::ceil(bounds.max.x), std::ceil(bounds.max.y)}};
  return window.IsEmpty() ? pixels : pixels.Intersection(window);
}

/// A hash of what a record draws: its vertices and its commands.
size_t HashOf(const Record& drawn) {
  size_t hash = std::hash<std::string_view>{}(
      {reinterpret_cast<const char*>(drawn.vertices.data()), drawn.vertices.size() * sizeof(SDL_Vertex)});
  for (const Command& command : drawn.commands) {
    for (const size_t part : {reinterpret_cast<size_t>(command.texture), static_cast<size_t>(command.mode),
                              command.first, command.count, static_cast<size_t>(command.sent)}) {
      hash ^= part + 0x9e3779b97f4a7c15u + (hash << 6) + (hash >> 2);
    }
  }
  return hash;
}

/// Draws what `drawn` draws within `pixels` of the window into `picture`, texel for pixel, or into a new picture when
/// it is null or of another size.
std::shared_ptr<SDL_Texture> Compose(SDL_Renderer* renderer, const Record& drawn, const Rect& pixels,
                                     std::shared_ptr<SDL_Texture> picture, Painter::Counts& counts,
                                     const std::function<bool(SDL_Texture*)>& target) {
  const int width = static_cast<int>(pixels.Size().x), height = static_cast<int>(pixels.Size().y);
  int was[2] = {};
  if (picture) SDL_QueryTexture(picture.get(), nullptr, nullptr, &was[0], &was[1]);
  if (!picture || was[0] != width || was[1] != height) {
    picture = CreateTexture(renderer, width, height, true);
    // Its texels lie on the window's pixels, where the nearest is the same as a blend of four, at less cost.
    if (picture) SDL_SetTextureScaleMode(picture.get(), SDL_ScaleModeNearest);
  }
  if (!target(picture.get())) return nullptr;
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  std::vector<SDL_Vertex> moved;
  for (const Command& command : drawn.commands) {
    moved.assign(drawn.vertices.begin() + static_cast<std::ptrdiff_t>(command.first),
                 drawn.vertices.begin() + static_cast<std::ptrdiff_t>(command.first + command.count));
    for (SDL_Vertex& vertex : moved)
      vertex.position = {vertex.position.x - pixels.min.x, vertex.position.y - pixels.min.y};
    Send(renderer, command.texture, command.mode, moved.data(), moved.size(), counts);
  }
  SDL_SetRenderTarget(renderer, nullptr);
  return picture;
}

}  // namespace

/// Boxes that overlap or touch become one.
void Merge(std::vector<Rect>& boxes) {
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < boxes.size(); ++i) {
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const Rect &a = boxes[i], &b = boxes[j];
        if (a.min.x > b.max.x || b.min.x > a.max.x || a.min.y > b.max.y || b.min.y > a.max.y) continue;
        boxes[i] = {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
                    {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
        boxes[j] = boxes.back();
        boxes.pop_back();
        merged = true;
        --j;
      }
    }
  }
}

/// The boxes, within `window`, as at most `most` boxes that do not meet, each around some of them.
std::vector<Rect> Clustered(std::vector<Rect> boxes, const Rect& window, size_t most) {
  for (Rect& box : boxes) box = box.Intersection(window);
  std::erase_if(boxes, [](const Rect& box) { return box.IsEmpty(); });
  Merge(boxes);
  const auto area = [](const Rect& box) { return box.Size().x * box.Size().y; };
  while (boxes.size() > most) {
    // The two that grow least as one.
    size_t best[2] = {0, 1};
    float growth = std::numeric_limits<float>::max();
    for (size_t i = 0; i < boxes.size(); ++i) {
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        const float more = area(Joined(boxes[i], boxes[j])) - area(boxes[i]) - area(boxes[j]);
        if (more < growth) {
          growth = more;
          best[0] = i;
          best[1] = j;
        }
      }
    }
    boxes[best[0]] = Joined(boxes[best[0]], boxes[best[1]]);
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(best[1]));
    Merge(boxes);
  }
  return boxes;
}

namespace {
/// Where a box is best cut in two across one axis: the two parts, each shrunk to what of `inside` lies in it, and the
/// pixels that they leave out of `box`.
struct Cut {
  Rect first, second;
  float saved = 0;
};

/// The cut of `box` across either axis, at an edge of one of `inside` (boxes within it), that leaves out the most, if
/// the box is large enough for a cut to leave out `least`.
Cut BestCut(const Rect& box, std::span<const Rect> inside, float least) {
  const auto area = [](const Rect& part) { return part.IsEmpty() ? 0.0f : part.Size().x * part.Size().y; };
  Cut best;
  if (inside.size() < 2 || area(box) < least) return best;
  // Along x and then along y, the same with the axes swapped.
  for (const bool alongX : {true, false}) {
    const auto low = [&](const Rect& r) { return alongX ? r.min.x : r.min.y; };
    const auto high = [&](const Rect& r) { return alongX ? r.max.x : r.max.y; };
    const auto across = [&](const Rect& r) {
      return alongX ? std::pair{r.min.y, r.max.y} : std::pair{r.min.x, r.max.x};
    };
    const auto make = [&](float from, float to, float acrossFrom, float acrossTo) {
      return alongX ? Rect{{from, acrossFrom}, {to, acrossTo}} : Rect{{acrossFrom, from}, {acrossTo, to}};
    };
    // The boxes by where they begin, for the part before a cut; by where they end, for the part after it.
    std::vector<const Rect*> byLow, byHigh;
    for (const Rect& r : inside) byLow.push_back(&r), byHigh.push_back(&r);
    std::ranges::sort(byLow, {}, [&](const Rect* r) { return low(*r); });
    std::ranges::sort(byHigh, {}, [&](const Rect* r) { return high(*r); });
    // What lies after a cut at `byHigh[i]`'s end and on: those that end past it, gathered from the last back.
    struct Extent {
      float from, to, acrossFrom, acrossTo;
    };
    std::vector<Extent> after;
    after.assign(byHigh.size() + 1, {std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(),
                                     std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()});
    for (size_t i = byHigh.size(); i-- > 0;) {
      const Rect& r = *byHigh[i];
      const auto [a, b] = across(r);
      after[i] = {std::min(after[i + 1].from, low(r)), std::max(after[i + 1].to, high(r)),
                  std::min(after[i + 1].acrossFrom, a), std::max(after[i + 1].acrossTo, b)};
    }
    Extent before = after.back();
    size_t began = 0, ended = 0;
    // Each edge within the box is a place to cut, taken in order from both lists; the boxes that begin before it lie
    // before it, cut there.
    for (size_t nextLow = 0, nextHigh = 0; nextLow < byLow.size() || nextHigh < byHigh.size();) {
      const float lowAt = nextLow < byLow.size() ? low(*byLow[nextLow]) : std::numeric_limits<float>::max();
      const float highAt = nextHigh < byHigh.size() ? high(*byHigh[nextHigh]) : std::numeric_limits<float>::max();
      const float at = std::min(lowAt, highAt);
      while (nextLow < byLow.size() && low(*byLow[nextLow]) == at) ++nextLow;
      while (nextHigh < byHigh.size() && high(*byHigh[nextHigh]) == at) ++nextHigh;
      if (at <= low(box) || at >= high(box)) continue;
      for (; began < byLow.size() && low(*byLow[began]) < at; ++began) {
        const Rect& r = *byLow[began];
        const auto [a, b] = across(r);
        before = {std::min(before.from, low(r)), std::max(before.to, high(r)), std::min(before.acrossFrom, a),
                  std::max(before.acrossTo, b)};
      }
      while (ended < byHigh.size() && high(*byHigh[ended]) <= at) ++ended;
      const Extent& rest = after[ended];
      const Rect first = make(before.from, std::min(before.to, at), before.acrossFrom, before.acrossTo);
      const Rect second = make(std::max(rest.from, at), rest.to, rest.acrossFrom, rest.acrossTo);
      const float saved = area(box) - area(first) - area(second);
      if (saved > best.saved) best = {first, second, saved};
    }
  }
  return best;
}

/// The boxes, within `window`, as at most `most` boxes that do not meet and lie close around them: joined as
/// `Clustered` joins them, then cut, each part shrunk to what lies in it, where a cut leaves out the most pixels, for
/// as long as one leaves out at least `least` of them.
std::vector<Rect> Covering(std::vector<Rect> boxes, const Rect& window, size_t most, float least) {
  for (Rect& box : boxes) box = box.Intersection(window);
  std::erase_if(boxes, [](const Rect& box) { return box.IsEmpty(); });
  struct Part {
    std::vector<Rect> inside;
    Rect box;
    Cut cut;
  };
  std::vector<Part> parts;
  for (const Rect& joined : Clustered(boxes, window, most)) parts.push_back({{}, joined, {}});
  // Each box lies within one of the joined boxes, which do not meet.
  for (const Rect& box : boxes) {
    for (Part& part : parts) {
      if (!part.box.Intersection(box).IsEmpty()) {
        part.inside.push_back(box);
        break;
      }
    }
  }
  for (Part& part : parts) part.cut = BestCut(part.box, part.inside, least);
  while (parts.size() < most) {
    const auto best = std::ranges::max_element(parts, {}, [](const Part& part) { return part.cut.saved; });
    if (best == parts.end() || best->cut.saved < least) break;
    Part first{{}, best->cut.first, {}}, second{{}, best->cut.second, {}};
    for (const Rect& box : best->inside) {
      if (const Rect common = box.Intersection(first.box); !common.IsEmpty()) first.inside.push_back(common);
      if (const Rect common = box.Intersection(second.box); !common.IsEmpty()) second.inside.push_back(common);
    }
    first.cut = BestCut(first.box, first.inside, least);
    second.cut = BestCut(second.box, second.inside, least);
    *best = std::move(first);
    parts.push_back(std::move(second));
  }
  std::vector<Rect> covering;
  for (const Part& part : parts) covering.push_back(part.box);
  return covering;
}

/// The parts of `box` outside all of `holes`, which do not overlap, as boxes that do not overlap either: slabs across
/// between the holes' edges, those of the same height side by side joined into one.
std::vector<Rect> Without(const Rect& box, std::span<const Rect> holes) {
  std::vector<Rect> inside;
  for (const Rect& hole : holes) {
    if (const Rect common = hole.Intersection(box); !common.IsEmpty()) inside.push_back(common);
  }
  if (inside.empty()) return {box};
  std::vector<float> xs{box.min.x, box.max.x};
  for (const Rect& hole : inside) xs.insert(xs.end(), {hole.min.x, hole.max.x});
  std::ranges::sort(xs);
  xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
  std::vector<Rect> pieces;
  std::vector<std::pair<float, float>> spans;
  for (size_t i = 0; i + 1 < xs.size(); ++i) {
    const float left = xs[i], right = xs[i + 1];
    spans.clear();
    for (const Rect& hole : inside) {
      if (hole.min.x <= left && hole.max.x >= right) spans.emplace_back(hole.min.y, hole.max.y);
    }
    std::ranges::sort(spans);
    float y = box.min.y;
    const auto piece = [&](float top, float bottom) {
      if (bottom <= top) return;
      // The piece of the slab before, if it spans the same rows, grows across this one.
      for (Rect& before : pieces) {
        if (before.max.x == left && before.min.y == top && before.max.y == bottom) {
          before.max.x = right;
          return;
        }
      }
      pieces.push_back({{left, top}, {right, bottom}});
    };
    for (const auto& [top, bottom] : spans) {
      piece(y, top);
      y = std::max(y, bottom);
    }
    piece(y, box.max.y);
  }
  return pieces;
}

/// The boxes of whole pixels within `pixels` where what `drawn` draws can change the pixels it is drawn over, at most
/// `most` of them: triangles that blend nothing onto them, all of their corners clear, are not counted. The boxes are
/// found on a grid of cells, so they lie at most a cell further out than the triangles.
std::vector<Rect> PartsDrawn(const Record& drawn, const Rect& pixels, size_t most) {
  constexpr int kCell = 16;
  const int columns = static_cast<int>(std::ceil(pixels.Size().x / kCell)),
            rows = static_cast<int>(std::ceil(pixels.Size().y / kCell));
  if (columns <= 0 || rows <= 0) return {};
  std::vector<uint8_t> marked(size_t(columns) * rows);
  for (const Command& command : drawn.commands) {
    for (size_t i = 0; i + 2 < command.count; i += 3) {
      const SDL_Vertex* triangle = drawn.vertices.data() + command.first + i;
      const auto clear = [](const SDL_Vertex& v) { return (v.color.r | v.color.g | v.color.b | v.color.a) == 0; };
      if (command.mode != SDL_BLENDMODE_NONE && clear(triangle[0]) && clear(triangle[1]) && clear(triangle[2]))
        continue;
      const Rect bounds = BoundsOf({triangle, 3}).Intersection(pixels);
      if (bounds.IsEmpty()) continue;
      const int left = static_cast<int>((bounds.min.x - pixels.min.x) / kCell),
                right = std::min(columns - 1, static_cast<int>((bounds.max.x - pixels.min.x) / kCell));
      const int top = static_cast<int>((bounds.min.y - pixels.min.y) / kCell),
                bottom = std::min(rows - 1, static_cast<int>((bounds.max.y - pixels.min.y) / kCell));
      for (int row = top; row <= bottom; ++row) {
        std::fill(marked.begin() + row * columns + left, marked.begin() + row * columns + right + 1, 1);
      }
    }
  }
  // Runs of cells along each row, a run of the same columns in the row above growing down.
  std::vector<Rect> parts;
  std::vector<std::pair<std::pair<int, int>, size_t>> above, now;
  for (int row = 0; row < rows; ++row) {
    now.clear();
    for (int column = 0; column < columns;) {
      if (!marked[size_t(row) * columns + column]) {
        ++column;
        continue;
      }
      int end = column;
      while (end < columns && marked[size_t(row) * columns + end]) ++end;
      const std::pair<int, int> run{column, end};
      const Rect box = Rect{{pixels.min.x + column * kCell, pixels.min.y + row * kCell},
                            {pixels.min.x + end * kCell, pixels.min.y + (row + 1) * kCell}}
                           .Intersection(pixels);
      const auto same = std::ranges::find(above, run, &std::pair<std::pair<int, int>, size_t>::first);
      if (same != above.end()) {
        parts[same->second].max.y = box.max.y;
        now.emplace_back(run, same->second);
      } else {
        now.emplace_back(run, parts.size());
        parts.push_back(box);
      }
      column = end;
    }
    std::swap(above, now);
  }
  return parts.size() > most ? Clustered(std::move(parts), pixels, most) : parts;
}

}  // namespace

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
  bool made = false, opaque = false;
  std::shared_ptr<SDL_Texture> picture;
  /// The window's size when it was made.
  Vec2 size;
  /// The part of the window that the picture covers, in whole pixels.
  Rect pixels;
  /// Which picture it shows, of all that the stills have made, for one may be made again in the same texture.
  int version = 0;
  /// Where within `pixels` it has any, for what lies elsewhere in its box is clear and is not drawn; empty when it is
  /// opaque or has them all over.
  std::vector<Rect> parts;
  /// What the layer draws, as `Painter::Still` was told, when the picture last stood in for it, and `Picture::Changes`
  /// then: while both stay so, the picture stands in again without the layer being drawn. What the frame needs of the
  /// layer then: the pictures that it draws from, which are kept as if drawn; the owners of the shapes kept as pictures
  /// within it; the boxes that it covers, the sheets that it uses, and the names of its nodes.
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

/// A look of a layer drawn by `Moving`, where it was when it was first drawn, and its picture once it has one.
struct MovingLook {
  Record drawn;
  int frame = 0;
  std::shared_ptr<SDL_Texture> picture;
  /// The part of the window that the picture covers where the look was first drawn, in whole pixels.
  Rect pixels;
};

struct MovingLayer {
  /// When it was last drawn, and when it last had a picture made.
  int frame = 0, made = -1000;
  std::vector<MovingLook> looks;
  /// What the atlas had put on its pages when the pictures were made, for a place given back may be given again with
  /// other pixels under the same corners.
  int64_t atlasPuts = -1;
};

struct Painter::Frames {
  bool recording = false, inStill = false;
  /// Within a layer of `Moving`, whose pictures stand in for those that its shapes would have of their own.
  bool inMoving = false;
  /// Some texture changed its pixels under the same vertices, as a clip's does.
  bool repainted = false;
  /// The frame being drawn, and the last one sent to the window.
  Record kept, sent;
  int sentGeneration = -1;
  std::vector<Cover> covers;
  std::unordered_map<const void*, StillLayer> stills;
  std::unordered_map<const void*, MovingLayer> moving;
  /// The stills shown this frame, each by the command that draws its picture.
  std::vector<std::pair<size_t, const StillLayer*>> placed;
  int stillPictures = 0;
  /// The backdrop with the stills above it drawn in, which of their pictures it shows, and those that the last frame
  /// would have had it show.
  std::shared_ptr<SDL_Texture> composite;
  std::vector<std::pair<const StillLayer*, int>> composed, wanted;
  /// What `Layered` found: the command of the backdrop, those of the stills drawn into it, and the parts of the window
  /// where something that moves lies under them.
  size_t backdrop = SIZE_MAX;
  std::vector<size_t> drawnIn;
  std::vector<Rect> under;
  std::vector<SDL_Vertex> parts;
  /// Sheets of `WithHoles`, one for each use in a frame, since the frame is sent only at its end, each with what it
  /// was drawn with: one drawn the same as before is not drawn again.
  std::vector<std::shared_ptr<SDL_Texture>> sheets;
  struct SheetShown {
    Record drawn;
    /// That of the atlas, whose pages it may show.
    int generation = 0;
  };
  std::vector<std::optional<SheetShown>> sheetsDrawn;
  size_t sheetsUsed = 0;
  Vec2 sheetSize;
  /// Where what is drawn goes while a sheet is drawn: kept, to be compared with what the sheet shows.
  Record* capturing = nullptr;
  /// The parts of the window whose pixels changed under the same vertices, as a sheet's do when it is drawn again.
  Rect repaintedAt;
  /// The pixels of the frame on the screen when it was drawn into this picture, rather than into the window, so that
  /// the next frame, when it changes only a part of them, draws just that part and copies the picture to the window.
  std::shared_ptr<SDL_Texture> onScreen;
  bool onScreenHolds = false;
  /// Whether the window keeps its pixels between presents, and holds those of the last frame sent, at this size.
  bool windowKept = false, windowHolds = false;
  Vec2 sentSize;
  /// The last frame changed so little that the next, if it changes as little, is drawn over the window it holds; and
  /// the last frame sent did.
  bool changedLittle = false, sentLittle = false;
  std::vector<SDL_Vertex> shown;
  Record queued;
  Color background;
  /// The quad of the backdrop's copy in the last frame sent, if it had one; whether `SendBackdropAhead` sent it for
  /// the frame being drawn; and how many copies have been made, for a copy made during the frame shows otherwise.
  std::vector<SDL_Vertex> sentBackdrop;
  /// Where the last frame drew the backdrop alone, which the copy sent ahead leaves out, for the frame draws there.
  std::vector<Rect> aheadHoles;
  /// Pieces of pictures cut to where they are drawn.
  std::vector<SDL_Vertex> pieces;
  bool ahead = false;
  int compositions = 0;
  /// The covers within the pictures of `Kept`, in window pixels, and those of the one being made.
  std::unordered_map<const void*, std::vector<Rect>> keptCovers;
  std::vector<Rect> makingCovers;
  bool makingLayer = false;
  /// The last frame and this one as they were drawn, before what they began with was put in a picture, which shows the
  /// same pixels: the parts of the window that changed are found between these. The versions of the stills that the
  /// last frame placed, and how many of its first vertices it drew as the frame before it did.
  Record previous, drawn;
  std::vector<std::pair<size_t, int>> previousStills;
  size_t previousLasting = 0;
  /// A picture of what the frames begin with, over the background, which stands in for it as a still that covers the
  /// window; how many vertices it shows, and the stills drawn into it.
  StillLayer lasting;
  size_t lastingVertices = 0;
  std::vector<std::pair<size_t, int>> lastingStills;
  Color lastingBackground;
  /// Pictures of runs of triangles that lie between what changes, each by what it draws, so that what comes before a
  /// run and draws more or fewer triangles from frame to frame, as particles do, leaves its picture as it is; and what
  /// the runs of the last frame drew.
  struct Run {
    StillLayer still;
    std::vector<int> versions;
  };
  std::unordered_map<size_t, Run> runs;
  std::vector<size_t> previousRuns;
  /// The vertices of the frame that parts which change by themselves drew, from each one's first to past its last, in
  /// order; and whether one is being drawn.
  std::vector<std::pair<size_t, size_t>> changing;
  bool inChanging = false;
  /// The owner of each of `changing`, if it has one, with its count of changes; and each owner's count when it last
  /// drew, for how many frames running it has drawn with that count, and in which frame it last drew.
  std::vector<std::pair<const void*, uint64_t>> changingOwners;
  struct Quiet {
    uint64_t changes = 0;
    int same = 0, frame = 0;
  };
  std::unordered_map<const void*, Quiet> quiet;
  /// While a still is drawn, the pictures that it draws from and the owners of the shapes kept within it.
  std::vector<PictureUse> stillUses;
  std::vector<const void*> stillKept;
  /// A render target was refused in this frame, and in the frame before: the frame is drawn whole, straight into the
  /// window, and a run of refusals is logged once.
  bool refused = false, refusedBefore = false;
  /// The driver's own flush, for `SendBackdropAhead`, once looked for.
  std::optional<void (*)()> glFlush;

  /// Leaves out of `changing` each part whose count has stayed the same for as long as a step never lasts: it is held,
  /// as one whose tween waits or has ended is, and what lies around it may be pictures until it changes again, when it
  /// is one of `changing` again from that frame on.
  void LeaveOutHeld(int frame) {
    // A second: a step of what changes by itself lasts a few frames, and the pause at the end of a breath a dozen.
    constexpr int kHeldAfter = 60;
    std::vector<std::pair<size_t, size_t>> still;
    for (size_t i = 0; i < changing.size(); ++i) {
      const auto [owner, changes] = changingOwners[i];
      if (!owner || changes == 0) {
        still.push_back(changing[i]);
        continue;
      }
      Quiet& part = quiet[owner];
      const bool same = part.frame == frame - 1 && part.changes == changes;
      part.same = same ? part.same + 1 : 0;
      part.frame = frame;
      part.changes = changes;
      if (part.same < kHeldAfter) still.push_back(changing[i]);
    }
    changing = std::move(still);
    changingOwners.clear();
    std::erase_if(quiet, [&](const auto& entry) { return entry.second.frame < frame; });
  }
  /// Stands the picture of a still in for it once more, without its layer being drawn, when `changes` says that it
  /// draws what it drew when the picture last stood in for it, in a window of the same size, and no picture has
  /// changed its pixels since. What the layer draws from is kept as if it was drawn.
  bool StandsAgain(Painter& painter, StillLayer& layer, uint64_t changes) {
    const Vec2 size = Screen::WindowSize();
    if (changes == 0 || layer.standsFor != changes || !layer.made || layer.size != size ||
        layer.picturesAt != Picture::Changes()) {
      return false;
    }
    // Taken as drawn, a picture may yet make itself again, as one let go of does: the layer is drawn then.
    for (const PictureUse& use : layer.uses) use.picture->Texture(painter.renderer_, use.look, use.scale);
    if (layer.picturesAt != Picture::Changes()) {
      layer.standsFor = 0;
      return false;
    }
    for (const void* owner : layer.keptOwners) {
      if (const auto shape = painter.layers_.find(owner); shape != painter.layers_.end()) {
        shape->second.frame = painter.frame_;
        if (shape->second.region) shape->second.region->Use();
      }
    }
    sheetsUsed += layer.sheets;
    const size_t firstVertex = kept.vertices.size();
    if (painter.naming_) names.emplace_back(firstVertex, layer.names);
    StandIn(firstVertex, kept.commands.size(), layer.picture.get(), layer.opaque, layer.pixels);
    placed.emplace_back(kept.commands.size() - 1, &layer);
    for (const Rect& pixels : layer.inside) covers.push_back({pixels, firstVertex});
    if (layer.opaque) covers.push_back({CoveredBy(layer.pixels, size), firstVertex});
    return true;
  }

  /// The pictures made since the counts were last taken.
  int pictures = 0;
  /// While the painter names them, the nodes that drew from each vertex of `kept` on, in order.
  std::vector<std::pair<size_t, std::string>> names;

  /// Whether drawing what was kept over just `parts` of the window's picture and copying the picture to the window
  /// costs fewer pixels than drawing it whole.
  bool PartsCostLess(std::span<const Rect> parts, const Rect& window) const {
    double whole = 0, drawnOver = window.Size().x * window.Size().y;
    for (const Command& command : kept.commands) {
      if (command.sent) continue;
      const SDL_Vertex* vertices = kept.vertices.data() + command.first;
      whole += AreaWithin(vertices, command.count, window);
      for (const Rect& part : parts) drawnOver += AreaWithin(vertices, command.count, part);
    }
    return drawnOver < whole;
  }

  /// The nodes that drew the vertices of `kept` from `first` to `end`, the one that was drawing at `first` among them.
  std::string NamesBetween(size_t first, size_t end) const {
    constexpr size_t kMostNamed = 6;
    std::vector<std::string_view> within;
    for (size_t i = 0; i < names.size(); ++i) {
      const bool drawing = names[i].first <= first && (i + 1 == names.size() || names[i + 1].first > first);
      if (!drawing && (names[i].first < first || names[i].first >= end)) continue;
      if (std::ranges::find(within, names[i].second) == within.end()) within.emplace_back(names[i].second);
    }
    std::string joined;
    for (size_t i = 0; i < std::min(within.size(), kMostNamed); ++i) {
      if (i > 0) joined += ", ";
      joined += within[i];
    }
    if (within.size() > kMostNamed) joined += " and " + std::to_string(within.size() - kMostNamed) + " more";
    return joined;
  }

  /// The nodes that drew the vertices of `kept` from `first` to `end`, each with the windows of pixels that its
  /// triangles come to, the largest first.
  std::string NodesShading(size_t first, size_t end) const {
    constexpr size_t kMostNamed = 8;
    const double window = static_cast<double>(Screen::WindowSize().x) * Screen::WindowSize().y;
    std::vector<std::pair<double, std::string_view>> shares;
    for (size_t i = 0; i < names.size(); ++i) {
      const size_t from = std::max(names[i].first, first);
      const size_t to = std::min(i + 1 < names.size() ? names[i + 1].first : kept.vertices.size(), end);
      if (from >= to && !(names[i].first >= first && names[i].first < end)) continue;
      double area = 0;
      for (size_t v = from - (from - first) % 3; v + 2 < to; v += 3) {
        const SDL_FPoint a = kept.vertices[v].position, b = kept.vertices[v + 1].position,
                         c = kept.vertices[v + 2].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
      }
      if (area <= 0) continue;
      const auto same = std::ranges::find(shares, names[i].second, &std::pair<double, std::string_view>::second);
      if (same != shares.end()) {
        same->first += area / window;
      } else {
        shares.emplace_back(area / window, names[i].second);
      }
    }
    std::ranges::sort(shares, std::greater{});
    std::string joined;
    for (size_t i = 0; i < std::min(shares.size(), kMostNamed); ++i) {
      joined +=
          (i > 0 ? ", " : "") + std::string(shares[i].second) + " " + std::to_string(shares[i].first).substr(0, 5);
    }
    if (shares.size() > kMostNamed) joined += " and " + std::to_string(shares.size() - kMostNamed) + " more";
    return joined;
  }

  /// The names of what `kept` drew from `first` to `end`, now drawn by one picture from `first`, become one.
  void NamesStoodIn(size_t first, size_t end, size_t shift = 0) {
    if (names.empty()) return;
    std::string joined = NamesBetween(first, end);
    std::vector<std::pair<size_t, std::string>> now;
    for (auto& [at, name] : names) {
      if (at < first) {
        now.emplace_back(at, std::move(name));
      } else if (at >= end) {
        now.emplace_back(at - shift, std::move(name));
      }
    }
    const auto place = std::ranges::find_if(now, [&](const auto& mark) { return mark.first >= first; });
    now.insert(place, {first, std::move(joined)});
    names = std::move(now);
  }

  /// What was kept from the vertex `firstVertex` and the command `firstCommand` on, as a record of its own.
  Record KeptSince(size_t firstVertex, size_t firstCommand) const {
    Record drawn;
    drawn.vertices.assign(kept.vertices.begin() + static_cast<std::ptrdiff_t>(firstVertex), kept.vertices.end());
    for (size_t i = firstCommand; i < kept.commands.size(); ++i) {
      drawn.commands.push_back(kept.commands[i]);
      drawn.commands.back().first -= firstVertex;
    }
    return drawn;
  }

  /// Has what is drawn go into `texture`. A texture that could not be made, or a target that the renderer refuses,
  /// leaves the picture unmade and has the frame drawn whole; the first of a run of refusals is logged.
  bool Target(SDL_Renderer* renderer, SDL_Texture* texture) {
    if (texture && SDL_SetRenderTarget(renderer, texture) == 0) return true;
    if (!refused && !refusedBefore) Log::Warning("The renderer refused a picture to draw into: {}", SDL_GetError());
    refused = true;
    return false;
  }

  /// Whether a picture of what was drawn shows it as the next frame would: what drew into a picture of its own this
  /// frame may draw otherwise the next. A sheet with holes that changes tells so by `repaintedAt`.
  bool Lasting(const Record& drawn) const {
    return !drawn.commands.empty() && std::ranges::none_of(drawn.commands, &Command::sent);
  }

  /// Replaces what was kept from `firstVertex` and `firstCommand` on with the picture, drawn over `at`.
  void StandIn(size_t firstVertex, size_t firstCommand, SDL_Texture* picture, bool opaque, const Rect& at) {
    NamesStoodIn(firstVertex, SIZE_MAX);
    kept.vertices.resize(firstVertex);
    kept.commands.resize(firstCommand);
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex corners[] = {{{at.min.x, at.min.y}, white, {0, 0}},
                                  {{at.max.x, at.min.y}, white, {1, 0}},
                                  {{at.max.x, at.max.y}, white, {1, 1}},
                                  {{at.min.x, at.max.y}, white, {0, 1}}};
    for (int i : {0, 1, 2, 0, 2, 3}) kept.vertices.push_back(corners[i]);
    kept.commands.push_back({picture, opaque ? SDL_BLENDMODE_NONE : BlendMode(false), firstVertex, 6, false});
  }

  /// The stills that the frame places within its first `vertices`, each by its command and version.
  std::vector<std::pair<size_t, int>> StillsWithin(size_t vertices) const {
    std::vector<std::pair<size_t, int>> within;
    for (const auto& [command, still] : placed) {
      if (kept.commands[command].first + kept.commands[command].count <= vertices)
        within.emplace_back(command, still->version);
    }
    return within;
  }

  /// How many of its first vertices `now` draws as `before` does, with the same pictures and blending, in whole
  /// triangles; what was drawn into a picture of its own this frame ends them.
  static size_t SameStart(const Record& before, const Record& now) {
    size_t same = 0;
    for (size_t i = 0; i < std::min(before.commands.size(), now.commands.size()); ++i) {
      const Command &was = before.commands[i], &is = now.commands[i];
      if (was.sent || is.sent || was.texture != is.texture || was.mode != is.mode || was.first != is.first) break;
      const size_t most = std::min(was.count, is.count) / 3 * 3;
      size_t equal = 0;
      while (equal < most && std::memcmp(before.vertices.data() + was.first + equal,
                                         now.vertices.data() + is.first + equal, 3 * sizeof(SDL_Vertex)) == 0) {
        equal += 3;
      }
      same = is.first + equal;
      if (equal < was.count || was.count != is.count) break;
    }
    return same;
  }

  /// The first `vertices` of `kept`, with their commands, the last of which may end there.
  Record KeptUpTo(size_t vertices) const {
    Record start;
    start.vertices.assign(kept.vertices.begin(), kept.vertices.begin() + static_cast<std::ptrdiff_t>(vertices));
    for (const Command& command : kept.commands) {
      if (command.first >= vertices) break;
      start.commands.push_back(command);
      start.commands.back().count = std::min(command.count, vertices - command.first);
    }
    return start;
  }

  /// Has what the frame begins with drawn from one picture of it over the background, a still that covers the window,
  /// once it has drawn the same for three frames and costs more than a copy of the window and a half, much of it in
  /// shapes outside any still: what stands still outside the stills, such as a page under a pop-up's veil, costs one
  /// copy then. `held` is false when a texture changed its pixels under the same vertices.
  void PictureLastingStart(SDL_Renderer* renderer, Color background, bool held) {
    std::swap(previous, drawn);
    const Vec2 size = Screen::WindowSize();
    const Rect window{{}, size};
    // What this frame begins with that the last one drew too, the stills among it as they were.
    size_t same = held ? SameStart(previous, kept) : 0;
    for (const auto& still : StillsWithin(same)) {
      if (!std::ranges::binary_search(previousStills, still)) same = std::min(same, kept.commands[still.first].first);
    }
    // What changes by itself ends it, though it drew the same as between two of its steps.
    if (!changing.empty()) same = std::min(same, changing.front().first);
    const bool steady = same == previousLasting;
    drawn = kept;
    previousStills = StillsWithin(kept.vertices.size());
    previousLasting = same;

    bool holds = held && lasting.made && lasting.size == size && lastingBackground == background &&
                 lastingVertices <= same && SameStart(lasting.drawn, kept) >= lastingVertices &&
                 StillsWithin(lastingVertices) == lastingStills;
    if ((!holds || same > lastingVertices) && steady && same > 0) {
      // The pixels that its triangles come to, and those of them outside the stills, which are pictures already.
      const auto stills = StillsWithin(same);
      double area = 0, apart = 0;
      for (size_t index = 0; index < kept.commands.size() && kept.commands[index].first < same; ++index) {
        const Command& command = kept.commands[index];
        double pixels = 0;
        for (size_t i = command.first; i + 2 < std::min(command.first + command.count, same); i += 3) {
          const SDL_FPoint a = kept.vertices[i].position, b = kept.vertices[i + 1].position,
                           c = kept.vertices[i + 2].position;
          pixels += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
        area += pixels;
        if (!std::ranges::any_of(stills, [&](const auto& still) { return still.first == index; })) apart += pixels;
      }
      const double windowPixels = static_cast<double>(size.x) * size.y;
      if (area > 1.5 * windowPixels && apart > windowPixels / 4) {
        int width = 0, height = 0;
        if (lasting.picture) SDL_QueryTexture(lasting.picture.get(), nullptr, nullptr, &width, &height);
        if (!lasting.picture || width != static_cast<int>(size.x) || height != static_cast<int>(size.y)) {
          lasting.picture = CreateTexture(renderer, static_cast<int>(size.x), static_cast<int>(size.y), true);
          if (lasting.picture) SDL_SetTextureScaleMode(lasting.picture.get(), SDL_ScaleModeNearest);
        }
        lasting.made = false;
        if (Target(renderer, lasting.picture.get())) {
          lasting.drawn = KeptUpTo(same);
          const auto byte = [](float channel) { return static_cast<Uint8>(Clamp01(channel) * 255 + 0.5f); };
          SDL_SetRenderDrawColor(renderer, byte(background.r), byte(background.g), byte(background.b), 255);
          SDL_RenderClear(renderer);
          // Not counted: it is made once, and the frames that it stands in for are what is measured.
          Painter::Counts made;
          for (const Command& command : lasting.drawn.commands) {
            Send(renderer, command.texture, command.mode, lasting.drawn.vertices.data() + command.first, command.count,
                 made);
          }
          SDL_SetRenderTarget(renderer, nullptr);
          lasting.made = true;
          ++pictures;
          lasting.opaque = true;
          lasting.size = size;
          lasting.pixels = window;
          lasting.version = ++stillPictures;
          lastingVertices = same;
          lastingStills = StillsWithin(same);
          lastingBackground = background;
          holds = true;
        }
      }
    }
    struct StandIn {
      size_t start, end;
      StillLayer* still;
    };
    std::vector<StandIn> stands;
    if (holds) stands.push_back({0, lastingVertices, &lasting});
    PictureLastingRuns(renderer, holds ? lastingVertices : same, stands);
    if (stands.empty()) return;

    // The pictures stand in for what they show, and for the stills and covers among it.
    Record rest;
    std::vector<std::pair<size_t, const StillLayer*>> stillsNow;
    // Where each vertex of the frame went, for the covers: at the picture's quad for those that it stands in for.
    const auto moved = [&](size_t vertex) {
      size_t shift = 0;
      for (const StandIn& stand : stands) {
        if (vertex < stand.start) break;
        if (vertex < stand.end) return stand.start - shift;
        shift += stand.end - stand.start - 6;
      }
      return vertex - shift;
    };
    size_t at = 0;
    const auto copy = [&](size_t until) {
      // The commands' parts from `at` to `until`.
      for (size_t index = 0; index < kept.commands.size(); ++index) {
        const Command& command = kept.commands[index];
        const size_t from = std::max(command.first, at), to = std::min(command.first + command.count, until);
        if (from >= to) continue;
        Command part = command;
        part.first = rest.vertices.size();
        part.count = to - from;
        if (const auto still = std::ranges::find(placed, index, &std::pair<size_t, const StillLayer*>::first);
            still != placed.end()) {
          stillsNow.emplace_back(rest.commands.size(), still->second);
        }
        rest.commands.push_back(part);
        rest.vertices.insert(rest.vertices.end(), kept.vertices.begin() + static_cast<std::ptrdiff_t>(from),
                             kept.vertices.begin() + static_cast<std::ptrdiff_t>(to));
      }
      at = until;
    };
    for (const StandIn& stand : stands) {
      copy(stand.start);
      const Rect& pixels = stand.still->pixels;
      const SDL_Color white{255, 255, 255, 255};
      const SDL_Vertex corners[] = {{{pixels.min.x, pixels.min.y}, white, {0, 0}},
                                    {{pixels.max.x, pixels.min.y}, white, {1, 0}},
                                    {{pixels.max.x, pixels.max.y}, white, {1, 1}},
                                    {{pixels.min.x, pixels.max.y}, white, {0, 1}}};
      stillsNow.emplace_back(rest.commands.size(), stand.still);
      rest.commands.push_back({stand.still->picture.get(), stand.still->opaque ? SDL_BLENDMODE_NONE : BlendMode(false),
                               rest.vertices.size(), 6, false});
      for (int i : {0, 1, 2, 0, 2, 3}) rest.vertices.push_back(corners[i]);
      at = stand.end;
    }
    copy(kept.vertices.size());
    // The names of what a picture stands in for become one, from the last stand in on.
    for (auto stand = stands.rbegin(); stand != stands.rend(); ++stand) {
      NamesStoodIn(stand->start, stand->end, stand->end - stand->start - 6);
    }
    // Covers within a picture hide only what it shows.
    std::erase_if(covers, [&](const Cover& cover) {
      return std::ranges::any_of(
          stands, [&](const StandIn& stand) { return cover.before > stand.start && cover.before <= stand.end; });
    });
    for (Cover& cover : covers) cover.before = moved(cover.before);
    kept = std::move(rest);
    placed = std::move(stillsNow);
  }

  /// The record of what `kept` draws from the vertex `start` to `end`, from its own first vertex.
  Record KeptBetween(size_t start, size_t end) const {
    Record part;
    part.vertices.assign(kept.vertices.begin() + static_cast<std::ptrdiff_t>(start),
                         kept.vertices.begin() + static_cast<std::ptrdiff_t>(end));
    for (const Command& command : kept.commands) {
      const size_t from = std::max(command.first, start), to = std::min(command.first + command.count, end);
      if (from >= to) continue;
      part.commands.push_back(command);
      part.commands.back().first = from - start;
      part.commands.back().count = to - from;
    }
    return part;
  }

  /// Finds the runs of triangles after the vertex `from` that this frame draws as the last one did, where both send
  /// the same commands, and has each that holds a frame and costs more pixels than a picture of it drawn from one, a
  /// still of its own, in order after `stands`: the page between a part that moves under a veil and the veil.
  template <typename StandIn>
  void PictureLastingRuns(SDL_Renderer* renderer, size_t from, std::vector<StandIn>& stands) {
    // Fewer triangles, unless they cover much of the window, as a veil does, cost less than the picture's making.
    constexpr size_t kFewest = 3 * 32;
    constexpr int kMadeAFrame = 2;
    std::vector<std::pair<size_t, size_t>> found;
    // Frames that send as many commands are held against each other command by command, and one that differs ends a
    // run, as a moving layer's look does when it steps to another picture. Others, such as one in which a picture was
    // made, find no runs, but the pictures of those found before are kept for the frames after them.
    const bool alike = previous.commands.size() == kept.commands.size();
    if (!alike) {
      previousRuns.clear();
      return;
    }
    {
      // Within what changes by itself, no triangle is the same, though it may draw so between two of its steps.
      auto changed = changing.begin();
      size_t start = SIZE_MAX;
      const double quarter = static_cast<double>(Screen::WindowSize().x) * Screen::WindowSize().y / 4;
      const auto close = [&](size_t end) {
        if (start != SIZE_MAX &&
            (end - start >= kFewest ||
             PixelsOf(KeptBetween(start, end)).Size().x * PixelsOf(KeptBetween(start, end)).Size().y > quarter)) {
          found.emplace_back(start, end);
        }
        start = SIZE_MAX;
      };
      const Rect window{{}, Screen::WindowSize()};
      for (size_t index = 0; index < kept.commands.size(); ++index) {
        const Command &was = previous.commands[index], &is = kept.commands[index];
        // A still under what changes by itself is a picture already, and the copy of the backdrop takes it in where it
        // can; as is one that covers the window, which hides all below it. Over what changes, stills and the shapes
        // between them become one picture, so that a step draws one where it would draw each.
        const StillLayer* still = StillAt(index);
        const bool over = still && !changing.empty() && is.first >= changing.front().second && [&] {
          // Over much of what changes below it, as a dialog over a sunburst, where the copy of the backdrop would
          // leave it out to be drawn as its own picture; over a glint in a corner, the copy takes it in.
          const auto area = [](const Rect& box) { return box.IsEmpty() ? 0.0f : box.Size().x * box.Size().y; };
          // Triangle by triangle, for a few glints scattered over a dialog lie under little of it.
          float covered = 0;
          for (const auto& [first, end] : changing) {
            if (end > is.first) break;
            for (size_t i = first; i + 2 < end; i += 3) {
              covered += area(BoundsOf({kept.vertices.data() + i, 3}).Intersection(still->pixels));
            }
          }
          return 2 * covered > area(still->pixels);
        }();
        const bool apart = still && (!over || (still->opaque && still->pixels == window));
        if (was.count != is.count || was.texture != is.texture || was.mode != is.mode || was.sent || is.sent || apart) {
          close(is.first);
          continue;
        }
        for (size_t i = 0; i + 2 < is.count; i += 3) {
          const size_t vertex = is.first + i;
          while (changed != changing.end() && changed->second <= vertex) ++changed;
          const bool steps = changed != changing.end() && changed->first <= vertex;
          const bool same = vertex >= from && !steps &&
                            std::memcmp(previous.vertices.data() + was.first + i, kept.vertices.data() + vertex,
                                        3 * sizeof(SDL_Vertex)) == 0;
          if (same && start == SIZE_MAX) start = vertex;
          if (!same) close(vertex);
        }
      }
      close(kept.vertices.size());
    }
    // A still within a run is drawn into its picture as it was when the picture was made.
    const auto versions = [&](size_t start, size_t end) {
      std::vector<int> within;
      for (const auto& [command, still] : placed) {
        const Command& drawn = kept.commands[command];
        if (drawn.first < end && drawn.first + drawn.count > start) within.push_back(still->version);
      }
      return within;
    };
    const Vec2 size = Screen::WindowSize();
    int made = 0;
    std::unordered_map<size_t, Run> used;
    std::vector<size_t> drew;
    for (const auto& [start, end] : found) {
      // Stills that begin or end within it are cut, and their pictures are shown whole or not at all.
      const bool cuts = std::ranges::any_of(placed, [&](const auto& still) {
        const Command& drawn = kept.commands[still.first];
        const size_t last = drawn.first + drawn.count;
        return (drawn.first < start && last > start) || (drawn.first < end && last > end);
      });
      if (cuts) continue;
      Record drawn = KeptBetween(start, end);
      const Rect pixels = PixelsOf(drawn, {{}, size});
      if (pixels.IsEmpty()) continue;
      const size_t key = HashOf(drawn);
      drew.push_back(key);
      const auto holding = [&](const Run& run) {
        return run.still.made && run.still.drawn == drawn && run.still.size == size &&
               run.versions == versions(start, end);
      };
      // The same run drawn twice in a frame shows the same picture.
      if (const auto again = used.find(key); again != used.end()) {
        if (holding(again->second)) stands.push_back({start, end, &again->second.still});
        continue;
      }
      auto known = runs.find(key);
      const bool holds = known != runs.end() && holding(known->second);
      if (!holds) {
        // Made once it has held for a frame, and only when its triangles cost more pixels than its picture would.
        if (made >= kMadeAFrame || !std::ranges::binary_search(previousRuns, key)) continue;
        double area = 0;
        for (size_t i = 0; i + 2 < drawn.vertices.size(); i += 3) {
          const SDL_FPoint a = drawn.vertices[i].position, b = drawn.vertices[i + 1].position,
                           c = drawn.vertices[i + 2].position;
          area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
        }
        if (area < pixels.Size().x * pixels.Size().y) continue;
        Run& run = runs[key];
        // Not counted, as the picture of what the frames begin with is not.
        Painter::Counts unused;
        run.still.picture = Compose(renderer, drawn, pixels, std::move(run.still.picture), unused,
                                    [&](SDL_Texture* texture) { return Target(renderer, texture); });
        if (!run.still.picture) continue;
        ++made;
        ++pictures;
        run.still.drawn = std::move(drawn);
        run.still.made = true;
        run.still.opaque = false;
        run.still.size = size;
        run.still.pixels = pixels;
        run.still.version = ++stillPictures;
        run.still.parts = PartsDrawn(run.still.drawn, pixels, kMostStillParts);
        run.versions = versions(start, end);
        known = runs.find(key);
      }
      // It stands in for them; its node, and so its place, stays the same as it moves between the maps.
      stands.push_back({start, end, &known->second.still});
      used.insert(runs.extract(known));
    }
    // The pictures of runs that are not drawn are forgotten.
    runs = std::move(used);
    std::ranges::sort(stands, {}, &StandIn::start);
    std::ranges::sort(drew);
    previousRuns = std::move(drew);
  }

  /// The parts of the window where something that a frame draws lies under one of the stills of `above`, each by its
  /// command, all after the backdrop's `from`; what an opaque box of a still above hides is not counted. Parts that
  /// meet become one, so that no pixel is drawn twice. `lowest` is where the first still with something under it lies
  /// in `above`, or its size.
  std::vector<Rect> PartsUnderStills(size_t from, std::span<const size_t> above, size_t& lowest) const {
    std::vector<Rect> found;
    lowest = above.size();
    if (above.empty()) return found;
    for (size_t index = from + 1; index < above.back(); ++index) {
      const Command& command = kept.commands[index];
      if (command.sent || std::ranges::binary_search(above, index)) continue;
      for (auto still = std::ranges::upper_bound(above, index); still != above.end(); ++still) {
        // Where the still has no pixels, the backdrop's copy shows what lies under it.
        const std::vector<Rect> stillParts = PartsOfStill(*still);
        for (size_t i = 0; i + 2 < command.count; i += 3) {
          const SDL_Vertex* triangle = kept.vertices.data() + command.first + i;
          if (std::ranges::any_of(covers, [&](const Cover& cover) {
                return cover.before > command.first + i && cover.Hides(triangle);
              })) {
            continue;
          }
          const Rect bounds = BoundsOf({triangle, 3});
          const Rect pixels{{std::floor(bounds.min.x), std::floor(bounds.min.y)},
                            {std::ceil(bounds.max.x), std::ceil(bounds.max.y)}};
          for (const Rect& part : stillParts) {
            const Rect common = pixels.Intersection(part);
            if (common.IsEmpty()) continue;
            lowest = std::min(lowest, static_cast<size_t>(still - above.begin()));
            // Runs of triangles of one shape lie together.
            if (found.empty() || !found.back().Contains(common.min) || !found.back().Contains(common.max))
              found.push_back(common);
          }
        }
      }
    }
    Merge(found);
    // Past this many, the quads of the parts cost more than the pixels that they save.
    constexpr size_t kMostParts = 48;
    if (found.size() > kMostParts) {
      Rect all = found.front();
      for (const Rect& part : found) all = Joined(all, part);
      found = {all};
    }
    return found;
  }

  /// The boxes of the window where the still placed by the command has pixels.
  std::vector<Rect> PartsOfStill(size_t command) const {
    const StillLayer* still = StillAt(command);
    if (still && !still->parts.empty()) return still->parts;
    return {BoundsOf({kept.vertices.data() + kept.commands[command].first, 6})};
  }

  /// Finds the backdrop and the stills above it, and has `composite` show them together, once they have held for a
  /// frame. What moves between them is drawn over that as before; where it lies under a still, the backdrop and the
  /// stills are drawn again around it, in their order, so that every pixel comes out as it would have. Where it lies
  /// under much of them, as a sunburst under a dialog does, the stills from the first over it on are left out of the
  /// copy and drawn as their own pictures over it, for drawing them all again there would cost more.
  void Layered(SDL_Renderer* renderer, Painter::Counts& counts) {
    backdrop = SIZE_MAX;
    drawnIn.clear();
    under.clear();
    const Rect window{{}, Screen::WindowSize()};
    // The last that covers the whole window, for it hides all that was drawn before it.
    const auto last = std::ranges::find_if(placed.rbegin(), placed.rend(), [&](const auto& still) {
      return still.second->opaque && still.second->pixels == window;
    });
    const auto first = last == placed.rend() ? placed.end() : std::prev(last.base());
    // It takes in no picture of a run of shapes: a run starts and ends where the frame changes, so it comes and goes
    // with what changes around it, and each change would make the copy again. Its picture is drawn over the copy as
    // anything else between the stills is, and the stills over it again where it lies under them.
    const auto isRun = [&](const StillLayer* still) {
      return std::ranges::any_of(runs, [&](const auto& run) { return &run.second.still == still; });
    };
    std::vector<size_t> above;
    if (first != placed.end()) {
      for (auto still = first + 1; still != placed.end(); ++still) {
        if (!isRun(still->second)) above.push_back(still->first);
      }
      size_t lowest = 0;
      under = PartsUnderStills(first->first, above, lowest);
      // The first still over which what moves under it covers much of it: from there on the stills are drawn as their
      // own pictures, for drawing each of them again around what moves would cost about twice those parts.
      const auto area = [](const Rect& box) { return box.IsEmpty() ? 0.0f : box.Size().x * box.Size().y; };
      for (size_t j = lowest; j < above.size(); ++j) {
        const Rect stillPixels = BoundsOf({kept.vertices.data() + kept.commands[above[j]].first, 6});
        float covered = 0;
        for (const Rect& part : under) covered += area(part.Intersection(stillPixels));
        if (2 * covered > area(stillPixels)) {
          above.resize(j);
          under = PartsUnderStills(first->first, above, lowest);
          break;
        }
      }
    }
    std::vector<std::pair<const StillLayer*, int>> now;
    if (first != placed.end()) {
      now.emplace_back(first->second, first->second->version);
      for (const size_t command : above) {
        const StillLayer* still = StillAt(command);
        now.emplace_back(still, still->version);
      }
    }
    const bool held = now == std::exchange(wanted, now);
    if (now.size() < 2 || (now != composed && !held)) {
      under.clear();
      return;
    }
    if (now != composed) {
      int width = 0, height = 0;
      if (composite) SDL_QueryTexture(composite.get(), nullptr, nullptr, &width, &height);
      if (!composite || width != static_cast<int>(window.max.x) || height != static_cast<int>(window.max.y)) {
        composite = CreateTexture(renderer, static_cast<int>(window.max.x), static_cast<int>(window.max.y), true);
        if (composite) SDL_SetTextureScaleMode(composite.get(), SDL_ScaleModeNearest);
      }
      composed.clear();
      if (!Target(renderer, composite.get())) {
        under.clear();
        return;
      }
      const auto draw = [&](size_t index) {
        const Command& command = kept.commands[index];
        Send(renderer, command.texture, command.mode, kept.vertices.data() + command.first, command.count, counts);
      };
      draw(first->first);
      for (const size_t command : above) draw(command);
      SDL_SetRenderTarget(renderer, nullptr);
      composed = now;
      ++compositions;
      ++pictures;
    }
    backdrop = first->first;
    drawnIn = std::move(above);
  }

  /// The parts of the picture of the command that lie where something moves under the stills, and within `within`
  /// when it is given.
  const std::vector<SDL_Vertex>& PartsUnder(const Command& command, std::span<const Rect> within = {}) {
    parts.clear();
    const auto quad = UprightQuad::At(kept.vertices.data() + command.first);
    if (!quad) return parts;
    for (const Rect& part : under) {
      const Rect common = part.Intersection(quad->box);
      if (common.IsEmpty()) continue;
      if (within.empty()) quad->Emit(parts, common);
      for (const Rect& drawn : within) {
        if (const Rect both = common.Intersection(drawn); !both.IsEmpty()) quad->Emit(parts, both);
      }
    }
    return parts;
  }

  /// The still placed by the command, if one is.
  const StillLayer* StillAt(size_t command) const {
    const auto found = std::ranges::find(placed, command, &std::pair<size_t, const StillLayer*>::first);
    return found == placed.end() ? nullptr : found->second;
  }

  /// Notes a box of the window that an opaque shape covers, before the vertex `inBatch` of the batch being drawn.
  void NoteBox(const Rect& window, bool toWindow, size_t inBatch) {
    if (!recording || (!toWindow && !makingLayer)) return;
    const Rect pixels = CoveredBy(window, Screen::WindowSize());
    if (pixels.IsEmpty() || pixels.Size().x < kSmallestCover || pixels.Size().y < kSmallestCover) return;
    if (toWindow) {
      covers.push_back({pixels, kept.vertices.size() + inBatch});
    } else {
      makingCovers.push_back(pixels);
    }
  }

  /// Sends the part of an upright quad that no cover after `index` hides, cutting out the largest hidden boxes.
  void Uncovered(const UprightQuad& quad, const Rect& part, size_t index, int depth) {
    // Smaller holes cost more triangles than the pixels that they save.
    constexpr float kSmallestHole = 32;
    constexpr int kDeepest = 3;
    Rect hole;
    float largest = kSmallestHole * kSmallestHole;
    for (const Cover& cover : covers) {
      if (cover.before <= index) continue;
      const Rect common = part.Intersection(cover.pixels);
      const float area = common.IsEmpty() ? 0 : common.Size().x * common.Size().y;
      if (area > largest && common.Size().x >= kSmallestHole / 2 && common.Size().y >= kSmallestHole / 2) {
        largest = area;
        hole = common;
      }
    }
    if (largest <= kSmallestHole * kSmallestHole) return quad.Emit(shown, part);
    const Rect pieces[] = {{part.min, {part.max.x, hole.min.y}},
                           {{part.min.x, hole.max.y}, part.max},
                           {{part.min.x, hole.min.y}, {hole.min.x, hole.max.y}},
                           {{hole.max.x, hole.min.y}, {part.max.x, hole.max.y}}};
    for (const Rect& piece : pieces) {
      if (piece.IsEmpty()) continue;
      if (depth < kDeepest) {
        Uncovered(quad, piece, index, depth + 1);
      } else {
        quad.Emit(shown, piece);
      }
    }
  }
};

Painter::Painter(SDL_Renderer* renderer)
    : renderer_(renderer), batch_(std::make_unique<Batch>()), frames_(std::make_unique<Frames>()) {}

Painter::~Painter() = default;

void Painter::SetStyle(const Style& style) {
  style_ = style;
  toWindow_ = Screen::WorldToWindow();
  clear_ = {style.clip.min + style.clipSoftness, style.clip.max - style.clipSoftness};
  const Vec2 scale = style.toWorld.Scale();
  pixel_ = 1 / std::max(std::max(scale.x, scale.y) * toWindow_.xAxis.x, 1e-4f);
}

void Painter::Flush() {
  auto& vertices = batch_->vertices;
  if (vertices.empty()) return;
  // An opaque picture drawn whole, such as a backdrop, covers what lies below it: blending it would come to the
  // same pixels at a greater cost.
  const bool covers = batch_->opaque && !batch_->erasing &&
                      std::ranges::all_of(vertices, [](const SDL_Vertex& vertex) { return vertex.color.a == 255; });
  const SDL_BlendMode mode = covers ? SDL_BLENDMODE_NONE : BlendMode(batch_->erasing);
  Frames& frames = *frames_;
  if (frames.capturing) {
    frames.capturing->commands.push_back({batch_->texture, mode, frames.capturing->vertices.size(), vertices.size()});
    frames.capturing->vertices.insert(frames.capturing->vertices.end(), vertices.begin(), vertices.end());
    vertices.clear();
    return;
  }
  const bool toWindow = !SDL_GetRenderTarget(renderer_);
  if (frames.recording) {
    // What goes into a picture is sent at once, and kept only to tell whether the frame is the same.
    frames.kept.commands.push_back({batch_->texture, mode, frames.kept.vertices.size(), vertices.size(), !toWindow});
    frames.kept.vertices.insert(frames.kept.vertices.end(), vertices.begin(), vertices.end());
  }
  if (!frames.recording || !toWindow) Send(renderer_, batch_->texture, mode, vertices.data(), vertices.size(), counts_);
  vertices.clear();
}

void Painter::BeginFrame() {
  Flush();
  frames_->recording = true;
  frames_->sheetsUsed = 0;
  frames_->placed.clear();
  frames_->changing.clear();
  frames_->changingOwners.clear();
  frames_->names.clear();
}

void Painter::SetNaming(bool on) {
  naming_ = on;
  frames_->names.clear();
  sent_.clear();
}

void Painter::Name(std::string node) {
  Frames& frames = *frames_;
  if (!naming_ || !frames.recording || frames.capturing || SDL_GetRenderTarget(renderer_)) return;
  frames.names.emplace_back(frames.kept.vertices.size() + batch_->vertices.size(), std::move(node));
}

std::vector<Painter::Sent> Painter::TakeSent() { return std::exchange(sent_, {}); }

bool Painter::Present(Color background, bool always) {
  Flush();
  Frames& frames = *frames_;
  frames.recording = false;
  const bool held = !frames.repainted && frames.repaintedAt.IsEmpty() && frames.sentGeneration == Atlas::Generation();
  frames.LeaveOutHeld(frame_);
  frames.PictureLastingStart(renderer_, background, held);
  const bool unchangedPixels = !frames.repainted && frames.sentGeneration == Atlas::Generation();
  const bool same = !always && unchangedPixels && frames.repaintedAt.IsEmpty() && frames.background == background &&
                    frames.kept == frames.sent;
  frames.repainted = false;
  // A frame that changes a small part of the window is drawn into a picture of the window, over just the pixels that
  // change, and the picture is copied to the window: all else of the frame costs its vertices and one copy. The first
  // such frame draws the picture whole; a frame that changes more is drawn straight into the window, in one pass.
  const Vec2 size = Screen::WindowSize();
  const Rect window{{}, size};
  std::vector<Rect> damage{window}, changed;
  bool intoPicture = false;
  if (!same && !always && unchangedPixels && frames.background == background) {
    // Past this share of the window the picture's copy costs more than the pixels that it saves; and past this many
    // parts, their triangles cost more than the pixels between them. Drawn straight into the window, the parts cost
    // only their pixels and the triangles that reach into them, so they pay for more of it, in more parts: a step of a
    // sunburst over most of the window leaves the rest of it as it was, each layer over it drawn only where it turns.
    const float mostChanged = frames.windowKept ? 0.9f : 0.3f;
    const size_t mostParts = frames.windowKept ? 24 : 6;
    auto boxes = Damage(frames.previous, frames.drawn);
    if (!frames.repaintedAt.IsEmpty()) boxes.push_back(frames.repaintedAt);
    changed = Covering(std::move(boxes), window, mostParts, kLeastSavedByAPart);
    float area = 0;
    for (const Rect& part : changed) area += part.Size().x * part.Size().y;
    intoPicture = area <= mostChanged * size.x * size.y;
  }
  // A window that keeps its pixels needs no picture of them: while it still shows the frame before, the parts that
  // change are drawn straight into it, and otherwise, as when the backdrop went ahead over it, the frame whole.
  const bool intoWindow =
      intoPicture && frames.windowKept && frames.windowHolds && !frames.ahead && frames.sentSize == size;
  frames.changedLittle = intoPicture;
  const bool little = intoPicture;
  // In a window that does not keep its pixels, a frame that changes more, as a step of a sunburst over most of it, is
  // drawn over its parts of the window's picture too while that holds the frame on the screen, when the frame before
  // changed little or the copy costs less than drawing it whole: drawn whole into the window, it would leave the
  // picture behind, and the next frame that changes little would draw the picture whole again.
  if (!intoPicture && !frames.windowKept && frames.onScreenHolds && !changed.empty()) {
    intoPicture = frames.sentLittle || frames.PartsCostLess(changed, window);
  }
  if (frames.windowKept && !intoWindow) intoPicture = false;
  if (intoPicture && (intoWindow || frames.onScreenHolds)) damage = std::move(changed);
  frames.repaintedAt = {};
  // A frame in which a picture could not be made is drawn whole.
  if (frames.refused) intoPicture = false;
  if (intoPicture && !intoWindow) {
    int width = 0, height = 0;
    if (frames.onScreen) SDL_QueryTexture(frames.onScreen.get(), nullptr, nullptr, &width, &height);
    if (!frames.onScreen || width != static_cast<int>(size.x) || height != static_cast<int>(size.y)) {
      frames.onScreen = CreateTexture(renderer_, static_cast<int>(size.x), static_cast<int>(size.y), true);
      if (frames.onScreen) SDL_SetTextureScaleMode(frames.onScreen.get(), SDL_ScaleModeNearest);
      damage = {window};
    }
    intoPicture = frames.Target(renderer_, frames.onScreen.get());
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!intoPicture) frames.onScreenHolds = false;
  }
  if (!same && intoPicture && damage.empty()) {
    // It draws the same triangles in the same order as the frame on the screen, only sent otherwise.
    std::swap(frames.kept, frames.sent);
    frames.ahead = false;
    frames.kept.Clear();
    frames.covers.clear();
    frames.placed.clear();
    frames.changing.clear();
    frames.refusedBefore = std::exchange(frames.refused, false);
    return false;
  }
  if (!same) {
    // Before the frame's target is set, for it draws into a picture of its own.
    const int compositions = frames.compositions;
    const double shadedBefore = counts_.shaded;
    frames.Layered(renderer_, counts_);
    if (naming_ && frames.compositions != compositions) {
      sent_.push_back({"the backdrop's copy with the stills over it, made",
                       (counts_.shaded - shadedBefore) / (size.x * size.y), ""});
    }
    // The copy sent ahead is the backdrop of this frame as well: the frame draws on it, with no clearing.
    const bool onAhead = !intoPicture && frames.ahead && frames.compositions == compositions &&
                         frames.backdrop < frames.kept.commands.size() && [&] {
                           const Command& command = frames.kept.commands[frames.backdrop];
                           return command.count == frames.sentBackdrop.size() &&
                                  std::memcmp(frames.kept.vertices.data() + command.first, frames.sentBackdrop.data(),
                                              command.count * sizeof(SDL_Vertex)) == 0;
                         }();
    frames.sentBackdrop.clear();
    const auto byte = [](float channel) { return static_cast<Uint8>(Clamp01(channel) * 255 + 0.5f); };
    SDL_SetRenderDrawColor(renderer_, byte(background.r), byte(background.g), byte(background.b), byte(background.a));
    if (!intoPicture && !onAhead) SDL_RenderClear(renderer_);
    // What the frame sends, kept until it is known where it goes.
    auto& queued = frames.queued;
    queued.Clear();
    // While naming, what each queued command draws and the nodes behind it.
    std::vector<Sent> named;
    size_t sending = 0;
    const auto send = [&](SDL_Texture* texture, SDL_BlendMode mode, const SDL_Vertex* vertices, size_t count,
                          std::string_view what = {}) {
      if (count == 0) return;
      queued.commands.push_back({texture, mode, queued.vertices.size(), count});
      queued.vertices.insert(queued.vertices.end(), vertices, vertices + count);
      if (!naming_) return;
      const Command& command = frames.kept.commands[sending];
      std::string kind(what);
      if (kind.empty()) {
        const StillLayer* still = frames.StillAt(sending);
        const bool run =
            still && std::ranges::any_of(frames.runs, [&](const auto& run) { return &run.second.still == still; });
        kind = still == &frames.lasting             ? "picture of what the frames begin with"
               : run                                ? "picture of a run of shapes"
               : still                              ? "still"
               : !texture || Atlas::IsPage(texture) ? "shapes, " + std::to_string(count / 3) + " triangles"
                                                    : "picture, " + std::to_string(count / 3) + " triangles";
      }
      const bool shapes = !frames.StillAt(sending) && (!texture || Atlas::IsPage(texture));
      named.push_back({std::move(kind), 0,
                       shapes ? frames.NodesShading(command.first, command.first + command.count)
                              : frames.NamesBetween(command.first, command.first + command.count)});
    };
    // The largest covers first, since they hide the most.
    auto& covers = frames.covers;
    const auto area = [](const Cover& cover) { return cover.pixels.Size().x * cover.pixels.Size().y; };
    if (covers.size() > kMostCovers) {
      std::ranges::nth_element(covers, covers.begin() + kMostCovers, std::greater{}, area);
      covers.resize(kMostCovers);
    }
    std::ranges::sort(covers, std::greater{}, area);
    // Whether the backdrop's copy is sent first and over the whole window, each of its pixels set as it is.
    bool backdropCovers = false;
    for (size_t at = 0; at < frames.kept.commands.size(); ++at) {
      const Command& command = frames.kept.commands[at];
      if (command.sent) continue;
      sending = at;
      const SDL_Vertex* vertices = frames.kept.vertices.data() + command.first;
      size_t count = command.count;
      if (at == frames.backdrop) {
        // The backdrop with the stills in it, and the backdrop alone where something moves under them: each pixel
        // once, the copy around those parts. What the copy sent ahead left out is drawn now, outside them.
        const auto quad = count == 6 ? UprightQuad::At(vertices) : std::nullopt;
        backdropCovers = quad && !onAhead && queued.commands.empty() && quad->box.Contains(window.min) &&
                         quad->box.Contains(window.max);
        auto& pieces = frames.pieces;
        pieces.clear();
        if (!quad) {
          if (!onAhead) pieces.assign(vertices, vertices + count);
        } else if (!onAhead) {
          for (const Rect& piece : Without(quad->box, frames.under)) quad->Emit(pieces, piece);
        } else {
          for (const Rect& hole : frames.aheadHoles) {
            for (const Rect& piece : Without(hole.Intersection(quad->box), frames.under)) {
              if (!piece.IsEmpty()) quad->Emit(pieces, piece);
            }
          }
        }
        send(frames.composite.get(), SDL_BLENDMODE_NONE, pieces.data(), pieces.size(),
             "the backdrop's copy with the stills over it");
        frames.sentBackdrop.assign(vertices, vertices + count);
        frames.aheadHoles = quad ? frames.under : std::vector<Rect>{};
        const auto& parts = frames.PartsUnder(command);
        send(command.texture, SDL_BLENDMODE_NONE, parts.data(), parts.size(),
             "the backdrop alone, where something lies under the stills");
        continue;
      }
      const bool drawnIn = std::ranges::binary_search(frames.drawnIn, at);
      // A still's picture is drawn only where it has pixels, as one that is clear around a dialog.
      const StillLayer* still = frames.StillAt(at);
      const bool cropped = still && !still->parts.empty();
      if (drawnIn) {
        vertices = frames.PartsUnder(command, cropped ? still->parts : std::span<const Rect>{}).data();
        count = frames.parts.size();
      } else if (const auto quad = cropped ? UprightQuad::At(vertices) : std::nullopt; quad && count == 6) {
        frames.pieces.clear();
        for (const Rect& part : still->parts) {
          if (const Rect common = part.Intersection(quad->box); !common.IsEmpty()) quad->Emit(frames.pieces, common);
        }
        vertices = frames.pieces.data();
        count = frames.pieces.size();
      }
      const bool whole = !drawnIn && vertices == frames.kept.vertices.data() + command.first;
      frames.shown.clear();
      for (size_t i = 0; i + 2 < count; i += 3) {
        const size_t index = command.first + (whole ? i : 0);
        const bool hidden = std::ranges::any_of(
            covers, [&](const Cover& cover) { return cover.before > index && cover.Hides(vertices + i); });
        counts_.hidden += hidden ? 1 : 0;
        if (hidden) continue;
        // A large box under covers, such as a backdrop under a card, is drawn around them.
        const auto quad = i + 5 < count && !covers.empty() ? UprightQuad::At(vertices + i) : std::nullopt;
        if (quad) {
          frames.Uncovered(*quad, quad->box, index, 0);
          i += 3;
          continue;
        }
        frames.shown.insert(frames.shown.end(), vertices + i, vertices + i + 3);
      }
      send(command.texture, command.mode, frames.shown.data(), frames.shown.size());
    }
    counts_.listed += static_cast<int>(queued.commands.size());
    const double windowPixels = static_cast<double>(size.x) * size.y;
    if (!intoPicture) {
      counts_.pixels += size.x * size.y;
      for (size_t index = 0; index < queued.commands.size(); ++index) {
        const Command& command = queued.commands[index];
        const double before = counts_.shaded;
        Send(renderer_, command.texture, command.mode, queued.vertices.data() + command.first, command.count, counts_);
        if (naming_) named[index].shaded = (counts_.shaded - before) / windowPixels;
      }
    } else {
      if (!intoWindow) SDL_SetRenderTarget(renderer_, frames.onScreen.get());
      std::vector<SDL_Rect> cleared;
      for (const Rect& part : damage) {
        counts_.pixels += part.Size().x * part.Size().y;
        cleared.push_back({static_cast<int>(part.min.x), static_cast<int>(part.min.y), static_cast<int>(part.Size().x),
                           static_cast<int>(part.Size().y)});
      }
      // The backdrop's copy sets every pixel of the parts, blending none: cleared first, each would be set twice.
      if (!backdropCovers) {
        for (const Rect& part : damage) counts_.cleared += part.Size().x * part.Size().y;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRects(renderer_, cleared.data(), static_cast<int>(cleared.size()));
      }
      // Each batch once, cut to the parts, which do not overlap: what a triangle draws in each is what the clip of
      // that part would have left of it.
      const bool wholeWindow = damage.size() == 1 && damage.front() == window;
      Rect reach;
      for (const Rect& part : damage) reach = Joined(reach, part);
      std::vector<SDL_Vertex> polygon, spare;
      for (size_t index = 0; index < queued.commands.size(); ++index) {
        const Command& command = queued.commands[index];
        const SDL_Vertex* vertices = queued.vertices.data() + command.first;
        const double before = counts_.shaded;
        const auto note = [&] {
          if (naming_) named[index].shaded = (counts_.shaded - before) / windowPixels;
        };
        if (wholeWindow) {
          Send(renderer_, command.texture, command.mode, vertices, command.count, counts_);
          note();
          continue;
        }
        frames.shown.clear();
        for (size_t i = 0; i + 2 < command.count; i += 3) {
          const Rect bounds = BoundsOf({vertices + i, 3});
          // Most of a frame lies outside the parts that change.
          if (bounds.Intersection(reach).IsEmpty()) continue;
          for (const Rect& part : damage) {
            if (bounds.Intersection(part).IsEmpty()) continue;
            if (part.Contains(bounds.min) && part.Contains(bounds.max)) {
              frames.shown.insert(frames.shown.end(), vertices + i, vertices + i + 3);
              continue;
            }
            CutTo(vertices + i, part, polygon, spare);
            for (size_t corner = 2; corner < polygon.size(); ++corner) {
              frames.shown.insert(frames.shown.end(), {polygon[0], polygon[corner - 1], polygon[corner]});
            }
          }
        }
        Send(renderer_, command.texture, command.mode, frames.shown.data(), frames.shown.size(), counts_);
        note();
      }
      if (!intoWindow) {
        SDL_SetRenderTarget(renderer_, nullptr);
        const SDL_Color white{255, 255, 255, 255};
        const SDL_Vertex corners[] = {{{0, 0}, white, {0, 0}},           {{size.x, 0}, white, {1, 0}},
                                      {{size.x, size.y}, white, {1, 1}}, {{0, 0}, white, {0, 0}},
                                      {{size.x, size.y}, white, {1, 1}}, {{0, size.y}, white, {0, 1}}};
        Send(renderer_, frames.onScreen.get(), SDL_BLENDMODE_NONE, corners, std::size(corners), counts_);
        if (naming_) named.push_back({"the window's picture, copied to it", 1, ""});
      }
      // The picture is drawn over the whole window, so a backdrop sent ahead would be lost; and a window that keeps
      // its pixels is to keep this frame's for the next, which may change as little.
      frames.sentBackdrop.clear();
    }
    if (naming_) std::ranges::move(named, std::back_inserter(sent_));
    // The picture of the window falls behind while the parts go straight into the window.
    frames.onScreenHolds = intoPicture && !intoWindow;
    frames.sentLittle = little;
    frames.windowHolds = true;
    frames.sentSize = size;
    std::swap(frames.kept, frames.sent);
    frames.sentGeneration = Atlas::Generation();
    frames.background = background;
  }
  // A frame that is the same leaves the window as it was shown; one that is not shows the copy sent ahead or over it.
  // The window shows what it did, but the backdrop sent ahead lies over what it keeps.
  if (same) frames.sentBackdrop.clear();
  if (same && frames.ahead) frames.windowHolds = false;
  frames.ahead = false;
  frames.kept.Clear();
  frames.covers.clear();
  frames.placed.clear();
  frames.changing.clear();
  frames.refusedBefore = std::exchange(frames.refused, false);
  return !same;
}

void Painter::SetWindowKept(bool kept) {
  frames_->windowKept = kept;
  frames_->windowHolds = kept;
}

void Painter::SendBackdropAhead() {
  Frames& frames = *frames_;
  frames.ahead = false;
  if (frames.sentBackdrop.empty() || !frames.composite || SDL_GetRenderTarget(renderer_)) return;
  if (frames.windowKept && frames.changedLittle) return;
  int width = 0, height = 0;
  SDL_QueryTexture(frames.composite.get(), nullptr, nullptr, &width, &height);
  if (Vec2{static_cast<float>(width), static_cast<float>(height)} != Screen::WindowSize()) return;
  // Around the parts where the last frame drew the backdrop alone, which this one is likely to as well.
  const auto quad = frames.sentBackdrop.size() == 6 ? UprightQuad::At(frames.sentBackdrop.data()) : std::nullopt;
  auto& pieces = frames.pieces;
  pieces.clear();
  if (quad) {
    for (const Rect& piece : Without(quad->box, frames.aheadHoles)) quad->Emit(pieces, piece);
  } else {
    pieces = frames.sentBackdrop;
  }
  Send(renderer_, frames.composite.get(), SDL_BLENDMODE_NONE, pieces.data(), pieces.size(), counts_);
  SDL_RenderFlush(renderer_);
  // An OpenGL renderer begins on what it was sent only once it is told to.
  if (!frames.glFlush) {
    SDL_RendererInfo info{};
    const bool gl = SDL_GetRendererInfo(renderer_, &info) == 0 && std::string_view(info.name).find("opengl") == 0;
    frames.glFlush = gl ? reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush")) : nullptr;
  }
  if (*frames.glFlush) (*frames.glFlush)();
  frames.ahead = true;
}

void Painter::NoteCover(size_t first) {
  Frames& frames = *frames_;
  // Within a sheet a box may yet be rubbed out; within a picture of `Kept`, it covers what lies below the picture.
  const bool toWindow = !SDL_GetRenderTarget(renderer_);
  if (!frames.recording || batch_->erasing || style_.additive || (!toWindow && !frames.makingLayer)) return;
  // Plain, from the white block of a page, or from a picture whose every pixel is opaque.
  if (!batch_->opaque && batch_->uvScale != Vec2{}) return;
  const SDL_Vertex* quad = batch_->vertices.data() + first;
  Rect bounds = BoundsOf({quad, 6});
  for (int i = 0; i < 6; ++i) {
    const SDL_FPoint at = quad[i].position;
    if (quad[i].color.a != 255 || (at.x != bounds.min.x && at.x != bounds.max.x) ||
        (at.y != bounds.min.y && at.y != bounds.max.y)) {
      return;
    }
  }
  // Two triangles that share a diagonal, with their corners on the box's four corners.
  const auto same = [&](int i, int j) {
    return quad[i].position.x == quad[j].position.x && quad[i].position.y == quad[j].position.y;
  };
  if (same(0, 1) || same(0, 2) || same(0, 5) || same(1, 2) || same(1, 5) || same(2, 5)) return;
  frames.NoteBox(bounds.Moved(layerOrigin_), toWindow, first);
}

Painter::Counts Painter::TakeCounts() {
  counts_.pictures = std::exchange(frames_->pictures, 0);
  return std::exchange(counts_, {});
}

void Painter::UseTexture(SDL_Texture* texture, bool opaque) {
  if (texture != batch_->texture) Flush();
  batch_->texture = texture;
  batch_->opaque = opaque;
}

void Painter::UsePart(SDL_Texture* texture, const Rect& part, bool opaque) {
  UseTexture(texture, opaque);
  batch_->uvOrigin = part.min;
  batch_->uvScale = part.Size();
}

void Painter::UsePlain() {
  // Any page has a white block, so plain shapes join the batch of the glyphs and pictures around them.
  UsePart(Atlas::IsPage(batch_->texture) ? batch_->texture : Atlas::AnyPage(renderer_), {Atlas::kWhite, Atlas::kWhite});
}

void Painter::Use(const Picture* picture, Vec2 drawnSize, const Rect& uv) {
  if (!picture) return UsePlain();
  const Vec2 texels = picture->Size() * uv.Size();
  const float scale = std::max(std::abs(drawnSize.x / texels.x), std::abs(drawnSize.y / texels.y)) / pixel_;
  const int64_t uploads = picture->Uploads();
  const Picture::Drawn drawn = picture->Texture(renderer_, style_.look, scale);
  if (picture->Uploads() != uploads) frames_->repainted = true;
  if (Frames& frames = *frames_; frames.inStill && !frames.inMoving) {
    const PictureUse use{picture, style_.look, scale};
    if (frames.stillUses.empty() || !(frames.stillUses.back() == use)) frames.stillUses.push_back(use);
  }
  UsePart(drawn.texture, drawn.uv, drawn.opaque);
}

void Painter::Emit(const Vertex& world, float alpha) {
  Color color = world.color;
  if (style_.look == PictureLook::White) color = kWhite.WithAlpha(color.a);
  color = color * style_.tint;
  if (style_.look == PictureLook::Grey)
    color.r = color.g = color.b = 0.3f * color.r + 0.59f * color.g + 0.11f * color.b;
  const float a = Clamp01(color.a * alpha) * 255;
  const auto byte = [a](float channel) { return static_cast<Uint8>(Clamp01(channel) * a + 0.5f); };
  const Vec2 at = toWindow_.Point(world.position) - layerOrigin_;
  // Colours are premultiplied, so leaving the alpha at zero adds light.
  const SDL_Color packed{byte(color.r), byte(color.g), byte(color.b), byte(style_.additive ? 0 : 1)};
  const Vec2 uv = batch_->uvOrigin + Vec2{Clamp01(world.uv.x), Clamp01(world.uv.y)} * batch_->uvScale;
  batch_->vertices.push_back({{at.x, at.y}, packed, {uv.x, uv.y}});
}

void Painter::Triangle(const Vertex& a, const Vertex& b, const Vertex& c) {
  if (hidden_ && hidden_->Contains(a.position) && hidden_->Contains(b.position) && hidden_->Contains(c.position))
    return;
  Vertex world[] = {a, b, c};
  bool inside = true;
  for (Vertex& vertex : world) {
    vertex.position = style_.toWorld.Point(vertex.position);
    inside &= clear_.Contains(vertex.position);
  }
  // Two corners in one place cover no pixel; a rounded box whose sides are all corner makes many of them.
  const Vec2 p = world[0].position, q = world[1].position, r = world[2].position;
  if (p == q || q == r || r == p) return;
  if (!inside) return Clip({world, world + 3}, 0);
  for (const Vertex& vertex : world) Emit(vertex, 1);
}

/// Edges 0 to 3 are the clip's and drop what lies outside; 4 to 7 are where the fade starts and keep both sides.
void Painter::Clip(const std::vector<Vertex>& polygon, int edge) {
  if (polygon.size() < 3) return;
  const Vec2 soft = style_.clipSoftness;
  if (edge == (soft == Vec2{} ? 4 : 8)) {
    for (size_t i = 2; i < polygon.size(); ++i) {
      for (const Vertex& vertex : {polygon[0], polygon[i - 1], polygon[i]}) {
        const Vec2 low = vertex.position - style_.clip.min, high = style_.clip.max - vertex.position;
        const auto fade = [](float depth, float over) { return over > 0 ? Clamp01(depth / over) : 1; };
        Emit(vertex, fade(std::min(low.x, high.x), soft.x) * fade(std::min(low.y, high.y), soft.y));
      }
    }
    return;
  }
  const Rect& box = edge < 4 ? style_.clip : clear_;
  const auto depth = [&](Vec2 p) {
    const float depths[] = {p.x - box.min.x, box.max.x - p.x, p.y - box.min.y, box.max.y - p.y};
    return depths[edge % 4];
  };
  std::vector<Vertex> sides[2];
  for (size_t i = 0; i < polygon.size(); ++i) {
    const Vertex &from = polygon[i], &to = polygon[(i + 1) % polygon.size()];
    const float fromDepth = depth(from.position), toDepth = depth(to.position);
    sides[fromDepth < 0].push_back(from);
    if ((fromDepth < 0) == (toDepth < 0)) continue;
    const float t = fromDepth / (fromDepth - toDepth);
    const Vertex cut{Lerp(from.position, to.position, t), Lerp(from.color, to.color, t), Lerp(from.uv, to.uv, t)};
    for (auto& side : sides) side.push_back(cut);
  }
  Clip(sides[0], edge + 1);
  if (edge >= 4) Clip(sides[1], edge + 1);
}

void Painter::ConvexFill(std::span<const Vertex> outline) {
  // The renderer shades the blocks of pixels along every edge of a triangle once for each side, so the inside is cut
  // with the shortest edges: one triangle across the middle, and each arc left beside it halved again and again. A fan
  // from a centre would run an edge the whole way out for every point of the outline.
  const size_t count = outline.size();
  if (count < 3) return;
  const size_t first = count / 3, second = count * 2 / 3;
  Triangle(outline[0], outline[first], outline[second]);
  std::vector<std::pair<size_t, size_t>> arcs{{0, first}, {first, second}, {second, count}};
  while (!arcs.empty()) {
    const auto [from, to] = arcs.back();
    arcs.pop_back();
    if (to - from < 2) continue;
    const size_t middle = (from + to) / 2;
    Triangle(outline[from], outline[middle], outline[to % count]);
    arcs.push_back({from, middle});
    arcs.push_back({middle, to});
  }
}

void Painter::Quad(const Vertex& a, const Vertex& b, const Vertex& c, const Vertex& d) {
  const size_t first = batch_->vertices.size();
  Triangle(a, b, c);
  Triangle(a, c, d);
  if (frames_->recording && batch_->vertices.size() == first + 6) NoteCover(first);
}

void Painter::TexturedQuad(const Rect& box, const Rect& uv, Fill fill) {
  const auto corner = [&](Vec2 at) { return Vertex{box.At(at), at.y > 0 ? fill.top : fill.bottom, uv.At(at)}; };
  Quad(corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1}));
}

void Painter::RoundRect(const Rect& box, float radius, Fill fill, float feather, const Picture* picture,
                        const Rect& uv) {
  if (box.IsEmpty() || style_.toWorld.Bounds(box.Grown(feather)).Intersection(style_.clip).IsEmpty()) return;
  Use(picture, box.Size(), uv);
  if (radius <= 0 && feather <= 0 && style_.toWorld.xAxis.y == 0) return TexturedQuad(box, uv, fill);
  // Upright and opaque, such as a card, a panel or the wheel's disc, it hides what lies below the box within it.
  const bool upright = style_.toWorld.xAxis.y == 0 && style_.toWorld.yAxis.x == 0;
  if (!picture && upright && fill.top.a >= 1 && fill.bottom.a >= 1 && style_.tint.a >= 1 && !style_.additive &&
      !batch_->erasing && frames_->recording) {
    const RoundedBox solid = SolidPart(box, radius, feather);
    const Rect within = solid.box.Grown(-solid.radius * (1 - std::sqrt(0.5f)));
    const Rect world = within.IsEmpty() ? Rect{} : style_.toWorld.Bounds(within).Intersection(clear_);
    if (!world.IsEmpty()) {
      frames_->NoteBox(toWindow_.Bounds(world), !SDL_GetRenderTarget(renderer_), batch_->vertices.size());
    }
  }

  const float edge = std::min(std::max(feather, pixel_) / 2, LargestRadius(box));
  radius = std::min(std::max(radius, edge), LargestRadius(box));
  if (!picture) {
    const int rings = feather > 3 * pixel_ ? 4 : 1;
    const float radiusPixels = RoundedPixels(radius / pixel_), edgePixels = RoundedPixels(edge / pixel_);
    CornerShape shape{StepsOf(feather > 0 ? radius / pixel_ / 4 : radius / pixel_), {}, EdgeAlphas(rings)};
    for (int ring = 0; ring <= rings; ++ring) {
      shape.radii.push_back(radiusPixels + Lerp(-edgePixels, edgePixels, static_cast<float>(ring) / rings));
    }
    if (Tiled(box, radius, shape, (radius + edge) / pixel_, fill, true)) return;
  }
  const Vec2 size = box.Size();
  const auto vertex = [&](Vec2 p) {
    return Vertex{p, fill.At(box, p.y), uv.At({(p.x - box.min.x) / size.x, (p.y - box.min.y) / size.y})};
  };
  const auto on = [&](const Spoke& spoke, float out) { return vertex(spoke.center + spoke.normal * (radius + out)); };
  const auto spokes = Spokes(box, radius, feather > 0 ? radius / pixel_ / 4 : radius / pixel_);
  const size_t count = spokes.size();
  std::vector<Vertex> rim;
  rim.reserve(count);
  for (const Spoke& spoke : spokes) rim.push_back(on(spoke, -edge));
  ConvexFill(rim);
  const int rings = feather > 3 * pixel_ ? 4 : 1;
  for (int ring = 0; ring < rings; ++ring) {
    const auto at = [&](const Spoke& spoke, int index) {
      const float t = static_cast<float>(index) / rings;
      return Faded(on(spoke, Lerp(-edge, edge, t)), 1 - t * t * (3 - 2 * t));
    };
    for (size_t i = 0; i < count; ++i) {
      const Spoke &a = spokes[i], &b = spokes[(i + 1) % count];
      Quad(at(a, ring), at(a, ring + 1), at(b, ring + 1), at(b, ring));
    }
  }
}

bool Painter::Tiled(const Rect& box, float radius, const CornerShape& shape, float outerPixels, Fill fill,
                    bool middle) {
  const CornerTile* tile = CornerTile::Of(renderer_, shape);
  if (!tile) return false;
  // The tile is stretched a little, so that its last ring lies where this shape's does.
  const float scale = outerPixels / shape.radii.back() * pixel_, reach = tile->extent * scale;
  std::vector<float> depths{0};
  std::vector<float> alphas{shape.alphas.front()};
  for (size_t ring = 0; ring < shape.radii.size(); ++ring) {
    depths.push_back(shape.radii[ring] * scale);
    alphas.push_back(shape.alphas[ring]);
  }
  const Rect inner = box.Grown(-radius);
  const float height = box.Size().y;
  const auto vertex = [&](Vec2 p, Vec2 uv) {
    // The fill runs on beyond the box, so that it stays straight across quads that reach out of it.
    const float t = height > 0 ? (p.y - box.min.y) / height : 1;
    return Vertex{p, Lerp(fill.bottom, fill.top, t), uv};
  };
  // Each corner is a square out to the last ring, a fan from its far corner through every point where a band of the
  // sides meets it, so that no edge ends in the middle of another, which would leave a pixel uncovered.
  UsePart(tile->page, tile->uv);
  const Vec2 centers[] = {inner.max, {inner.min.x, inner.max.y}, inner.min, {inner.max.x, inner.min.y}};
  const Vec2 ways[] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
  std::vector<Vertex> rim;
  for (int corner = 0; corner < 4; ++corner) {
    const Vec2 center = centers[corner], across{ways[corner].x, 0}, up{0, ways[corner].y};
    rim.clear();
    for (size_t i = depths.size(); i-- > 1;) rim.push_back(vertex(center + up * depths[i], {0, depths[i] / reach}));
    rim.push_back(vertex(center, {}));
    for (size_t i = 1; i < depths.size(); ++i) {
      rim.push_back(vertex(center + across * depths[i], {depths[i] / reach, 0}));
    }
    const float last = depths.back();
    const Vertex far = vertex(center + across * last + up * last, Vec2{last, last} / reach);
    for (size_t i = 0; i + 1 < rim.size(); ++i) Triangle(far, rim[i], rim[i + 1]);
  }
  // The sides are bands of plain geometry, whose opacity runs across each exactly as the rings say.
  UsePart(tile->page, {Atlas::kWhite, Atlas::kWhite});
  // Each runs the way round that the outline does, so that its quads split as those of a strip would.
  const auto side = [&](Vec2 from, Vec2 to, Vec2 out) {
    // A circle's sides, and a pill's ends, are of no length: their quads would cover nothing.
    if (from.x == to.x && from.y == to.y) return;
    for (size_t band = 0; band + 1 < depths.size(); ++band) {
      if (alphas[band] <= 0 && alphas[band + 1] <= 0) continue;
      const Vec2 near = out * depths[band], far = out * depths[band + 1];
      Quad(Faded(vertex(from + near, {}), alphas[band]), Faded(vertex(from + far, {}), alphas[band + 1]),
           Faded(vertex(to + far, {}), alphas[band + 1]), Faded(vertex(to + near, {}), alphas[band]));
    }
  };
  side(inner.max, {inner.min.x, inner.max.y}, {0, 1});
  side({inner.min.x, inner.max.y}, inner.min, {-1, 0});
  side(inner.min, {inner.max.x, inner.min.y}, {0, -1});
  side({inner.max.x, inner.min.y}, inner.max, {1, 0});
  if (!middle) return true;
  const auto plain = [&](const Rect& part) {
    if (part.IsEmpty()) return;
    Quad(vertex(part.min, {}), vertex({part.max.x, part.min.y}, {}), vertex(part.max, {}),
         vertex({part.min.x, part.max.y}, {}));
  };
  // A hole in the middle for what will hide it, with the pieces around it meeting along straight lines of the screen,
  // where shared edges leave no pixel out.
  const bool upright = style_.toWorld.xAxis.y == 0 && style_.toWorld.yAxis.x == 0;
  const Rect hole =
      hidden_ && upright ? inner.Intersection(hidden_->box.Grown(-hidden_->radius * (1 - std::sqrt(0.5f)))) : Rect{};
  if (hole.IsEmpty()) return plain(inner), true;
  plain({{inner.min.x, hole.max.y}, inner.max});
  plain({inner.min, {inner.max.x, hole.min.y}});
  plain({{inner.min.x, hole.min.y}, {hole.min.x, hole.max.y}});
  plain({{hole.max.x, hole.min.y}, {inner.max.x, hole.max.y}});
  return true;
}

void Painter::RoundRectBelow(const Rect& box, float radius, Fill fill, float feather, const RoundedBox& hidden) {
  // Where the clip fades, what is drawn above lets more of it through.
  const Rect bounds = style_.toWorld.Bounds(box.Grown(feather));
  if (style_.clipSoftness == Vec2{} || (clear_.Contains(bounds.min) && clear_.Contains(bounds.max))) hidden_ = hidden;
  RoundRect(box, radius, fill, feather);
  hidden_.reset();
}

RoundedBox Painter::SolidPart(const Rect& box, float radius, float feather) const {
  if (box.IsEmpty()) return {};
  // As `RoundRect` measures its edge; a pixel more covers the flat steps of its outline and the stretch of its tiles.
  const float edge = std::min(std::max(feather, pixel_) / 2, LargestRadius(box));
  radius = std::min(std::max(radius, edge), LargestRadius(box));
  const float inset = edge + pixel_;
  return {box.Grown(-inset), std::max(radius - inset, 0.0f)};
}

void Painter::RoundRectOutline(const Rect& box, float radius, float width, Color color) {
  if (box.IsEmpty() || width <= 0 || color.a <= 0 || style_.tint.a <= 0) return;
  UsePlain();
  width = std::max(width, pixel_);
  radius = std::min(std::max(radius, width + pixel_ / 2), LargestRadius(box));
  const float radiusPixels = RoundedPixels(radius / pixel_), widthPixels = std::round(width / pixel_ * 16) / 16;
  const CornerShape shape{
      StepsOf(radius / pixel_),
      {radiusPixels - widthPixels - 0.5f, radiusPixels - widthPixels + 0.5f, radiusPixels - 0.5f, radiusPixels + 0.5f},
      {0, 1, 1, 0}};
  if (Tiled(box, radius, shape, radius / pixel_ + 0.5f, color, false)) return;
  const float outs[] = {-width - pixel_ / 2, -width + pixel_ / 2, -pixel_ / 2, pixel_ / 2};
  const auto at = [&](const Spoke& spoke, int ring) {
    return Faded({spoke.center + spoke.normal * (radius + outs[ring]), color}, ring == 1 || ring == 2 ? 1 : 0);
  };
  const auto spokes = Spokes(box, radius, radius / pixel_);
  for (size_t i = 0; i < spokes.size(); ++i) {
    const Spoke &a = spokes[i], &b = spokes[(i + 1) % spokes.size()];
    for (int ring = 0; ring < 3; ++ring) Quad(at(a, ring), at(a, ring + 1), at(b, ring + 1), at(b, ring));
  }
}

void Painter::Polygon(std::span<const Vec2> points, Fill fill) {
  if (points.size() < 3) return;
  UsePlain();
  const auto [low, high] = std::ranges::minmax(points, {}, &Vec2::y);
  Vec2 center;
  for (Vec2 point : points) center += point / static_cast<float>(points.size());
  const auto vertex = [&, box = Rect{low, high}](Vec2 p) { return Vertex{p, fill.At(box, p.y)}; };
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec2 a = points[i], b = points[(i + 1) % points.size()];
    Vec2 out = Vec2{b.y - a.y, a.x - b.x}.Normalized() * pixel_;
    if (Dot(out, a - center) < 0) out = -out;
    Triangle(vertex(center), vertex(a), vertex(b));
    Quad(vertex(a), Faded(vertex(a + out), 0), Faded(vertex(b + out), 0), vertex(b));
  }
}

void Painter::Segment(Vec2 from, Vec2 to, float width, Color color) {
  const Transform outer = style_.toWorld;
  style_.toWorld = outer * Transform::Of(from, (to - from).Angle(), {1, 1});
  RoundRect(Rect{{}, {Distance(from, to), 0}}.Grown(width / 2), width / 2, color);
  style_.toWorld = outer;
}

void Painter::Image(const Picture& picture, const Rect& box, const Rect& uv, Fill fill) {
  if (box.IsEmpty() || style_.toWorld.Bounds(box).Intersection(style_.clip).IsEmpty()) return;
  Use(&picture, box.Size(), uv);
  TexturedQuad(box, uv, fill);
}

void Painter::Triangles(std::span<const Vertex> vertices, const Picture* picture, Vec2 drawnSize) {
  Use(picture, drawnSize, kWholePicture);
  for (size_t i = 0; i + 2 < vertices.size(); i += 3) Triangle(vertices[i], vertices[i + 1], vertices[i + 2]);
}

void Painter::Character(FontWeight weight, char32_t character, Vec2 pen, float size, Fill fill) {
  const Font::Glyph& glyph = Font::Rasterize(renderer_, weight, character, size / pixel_);
  if (!glyph.texture) return;
  UsePart(glyph.texture, kWholeTexture);
  const auto colorAt = [&](float y) { return Lerp(fill.bottom, fill.top, y / Font::kCapHeight); };
  TexturedQuad({pen + glyph.box.min * size, pen + glyph.box.max * size}, glyph.uv,
               {colorAt(glyph.box.max.y), colorAt(glyph.box.min.y)});
}

void Painter::Kept(const void* owner, std::string_view look, const Rect& bounds, const Action& content) {
  // Within a sheet the picture would be drawn into the sheet; additive light would lose itself in it.
  if (SDL_GetRenderTarget(renderer_) || style_.additive || frames_->inMoving) return content();
  if (frames_->inStill) frames_->stillKept.push_back(owner);
  std::string key(look);
  AppendBytes(key, style_.toWorld);
  AppendBytes(key, style_.tint);
  AppendBytes(key, style_.clip);
  AppendBytes(key, style_.clipSoftness);
  AppendBytes(key, style_.look);
  AppendBytes(key, toWindow_);
  Layer& layer = layers_[owner];
  const bool steady = layer.look == key && layer.frame >= frame_ - 1;
  layer.frame = frame_;
  if (!steady) {
    // The picture is kept, for a button that is let go comes back to the look it had before it was pressed.
    layer.look = std::move(key);
    return content();
  }
  const bool made =
      layer.texture && layer.pictured == layer.look && (layer.own || (layer.region && layer.region->Use()));
  if (!made) {
    Frames& frames = *frames_;
    frames.makingCovers.clear();
    frames.makingLayer = true;
    const bool pictured = MakeLayer(layer, bounds, content);
    frames.makingLayer = false;
    if (!pictured) return content();
    layer.pictured = layer.look;
    // Within the picture, which shows no more than its own pixels.
    const Rect within = CoveredBy(layer.pixels, Screen::WindowSize());
    auto& covers = frames.keptCovers[owner];
    covers.clear();
    for (const Rect& pixels : frames.makingCovers) {
      if (const Rect part = pixels.Intersection(within); !part.IsEmpty()) covers.push_back(part);
    }
  }
  // The picture's opaque boxes hide what lies below it, as those of the shape did.
  if (const auto covers = frames_->keptCovers.find(owner); covers != frames_->keptCovers.end() && frames_->recording) {
    for (const Rect& pixels : covers->second) {
      frames_->covers.push_back({pixels, frames_->kept.vertices.size() + batch_->vertices.size()});
    }
  }
  // The picture's texels lie on the window's pixels, so it shows them as they were drawn.
  UsePart(layer.texture, layer.uv);
  const Rect& at = layer.pixels;
  const Rect& uv = layer.uv;
  const SDL_Color white{255, 255, 255, 255};
  const SDL_Vertex corners[] = {{{at.min.x, at.min.y}, white, {uv.min.x, uv.min.y}},
                                {{at.max.x, at.min.y}, white, {uv.max.x, uv.min.y}},
                                {{at.max.x, at.max.y}, white, {uv.max.x, uv.max.y}},
                                {{at.min.x, at.max.y}, white, {uv.min.x, uv.max.y}}};
  for (int i : {0, 1, 2, 0, 2, 3}) batch_->vertices.push_back(corners[i]);
}

bool Painter::MakeLayer(Layer& layer, const Rect& bounds, const Action& content) {
  constexpr int kLayersAFrame = 4;
  const Rect world = style_.toWorld.Bounds(bounds).Intersection(style_.clip);
  if (world.IsEmpty()) return false;
  const Rect window = toWindow_.Bounds(world);
  const Vec2 size = Screen::WindowSize();
  // A pixel more on every side for the smoothing of the edges; whole pixels, so that texels and pixels coincide.
  const Vec2 low{std::max(std::floor(window.min.x) - 1, 0.0f), std::max(std::floor(window.min.y) - 1, 0.0f)};
  const Vec2 high{std::min(std::ceil(window.max.x) + 1, size.x), std::min(std::ceil(window.max.y) + 1, size.y)};
  const int width = static_cast<int>(high.x - low.x), height = static_cast<int>(high.y - low.y);
  // Larger than half the window, it would cost more memory than it saves time.
  if (width < 1 || height < 1 || width * height > size.x * size.y / 2) return false;
  const bool onPage = std::max(width, height) <= Atlas::kLargestSide;
  if (onPage && layersMade_ >= kLayersAFrame) return false;
  // A small one is drawn straight onto a page, beside the glyphs that it may draw from itself.
  Atlas::Lease region = onPage ? Atlas::Reserve(renderer_, width, height) : nullptr;
  std::shared_ptr<SDL_Texture> own = onPage ? nullptr : CreateTexture(renderer_, width, height, true);
  // Drawn texel for pixel, as a still layer is.
  if (own) SDL_SetTextureScaleMode(own.get(), SDL_ScaleModeNearest);
  SDL_Texture* target = region ? region->page : own.get();
  Flush();
  if (!frames_->Target(renderer_, target)) return false;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  const Vec2 corner = region ? Vec2{static_cast<float>(region->x), static_cast<float>(region->y)} : Vec2{};
  if (region) {
    // Clear to the texel around it, which nothing draws into, so that the filter finds nothing else at its edges.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    const SDL_Rect around{region->x - 1, region->y - 1, width + 2, height + 2};
    SDL_RenderFillRect(renderer_, &around);
    const SDL_Rect inside{region->x, region->y, width, height};
    SDL_RenderSetClipRect(renderer_, &inside);
  } else {
    SDL_RenderClear(renderer_);
  }
  layerOrigin_ = low - corner;
  content();
  Flush();
  layerOrigin_ = {};
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderTarget(renderer_, nullptr);
  ++layersMade_;
  ++frames_->pictures;
  layer.own = std::move(own);
  layer.texture = target;
  layer.uv = region ? region->uv : kWholeTexture;
  layer.region = std::move(region);
  layer.pixels = {low, high};
  return true;
}

bool Painter::DrawApart(const Action& content, bool moving) {
  Frames& frames = *frames_;
  const bool repaintedBefore = std::exchange(frames.repainted, false);
  const Rect repaintedAtBefore = std::exchange(frames.repaintedAt, {});
  frames.inStill = true;
  frames.inMoving = moving;
  content();
  Flush();
  frames.inStill = frames.inMoving = false;
  const bool repainted = frames.repainted || !frames.repaintedAt.IsEmpty();
  frames.repainted |= repaintedBefore;
  frames.repaintedAt = Joined(frames.repaintedAt, repaintedAtBefore);
  return repainted;
}

void Painter::Still(const void* owner, uint64_t changes, const Action& content) {
  Frames& frames = *frames_;
  if (!frames.recording || frames.inStill || SDL_GetRenderTarget(renderer_)) return content();
  Flush();
  StillLayer& layer = frames.stills[owner];
  layer.frame = frame_;
  if (frames.StandsAgain(*this, layer, changes)) return;
  const size_t firstVertex = frames.kept.vertices.size(), firstCommand = frames.kept.commands.size();
  const size_t firstCover = frames.covers.size(), firstSheet = frames.sheetsUsed;
  frames.stillUses.clear();
  frames.stillKept.clear();
  const bool repainted = DrawApart(content);
  layer.standsFor = 0;

  Record drawn = frames.KeptSince(firstVertex, firstCommand);
  if (repainted || !frames.Lasting(drawn) || drawn != layer.drawn) {
    layer.drawn = std::move(drawn);
    layer.made = false;
    return;
  }
  const Vec2 size = Screen::WindowSize();
  if (!layer.made || layer.size != size) {
    // A picture of the part of the window that the layer covers.
    const Rect pixels = PixelsOf(layer.drawn, {{}, size});
    if (pixels.IsEmpty()) return;
    const double before = counts_.shaded;
    layer.picture = Compose(renderer_, layer.drawn, pixels, std::move(layer.picture), counts_,
                            [&](SDL_Texture* texture) { return frames.Target(renderer_, texture); });
    if (naming_) {
      sent_.push_back({"a still's picture, made", (counts_.shaded - before) / (size.x * size.y),
                       frames.NamesBetween(firstVertex, SIZE_MAX)});
    }
    if (!layer.picture) return;
    ++frames.pictures;
    layer.version = ++frames.stillPictures;
    layer.size = size;
    layer.pixels = pixels;
    // Opaque when it starts with an opaque picture over all of it, as a backdrop is, for all else blends onto that.
    const Command& first = layer.drawn.commands.front();
    const Rect under = BoundsOf({layer.drawn.vertices.data() + first.first, first.count});
    layer.opaque =
        first.mode == SDL_BLENDMODE_NONE && under.Contains(layer.pixels.min) && under.Contains(layer.pixels.max);
    layer.parts = layer.opaque ? std::vector<Rect>{} : PartsDrawn(layer.drawn, pixels, kMostStillParts);
    layer.made = true;
  }
  if (changes != 0) {
    // What the next frame needs to stand the picture in again, if nothing that the layer draws changes.
    layer.standsFor = changes;
    layer.picturesAt = Picture::Changes();
    layer.uses = std::move(frames.stillUses);
    layer.keptOwners = std::move(frames.stillKept);
    layer.sheets = frames.sheetsUsed - firstSheet;
    layer.inside.clear();
    for (size_t i = firstCover; i < frames.covers.size(); ++i) layer.inside.push_back(frames.covers[i].pixels);
    layer.names = naming_ ? frames.NamesBetween(firstVertex, SIZE_MAX) : std::string();
  }
  // The picture stands in for what the layer drew, and hides what lies below as that did.
  frames.StandIn(firstVertex, firstCommand, layer.picture.get(), layer.opaque, layer.pixels);
  frames.placed.emplace_back(frames.kept.commands.size() - 1, &layer);
  for (size_t i = firstCover; i < frames.covers.size(); ++i) frames.covers[i].before = firstVertex;
  if (layer.opaque) frames.covers.push_back({CoveredBy(layer.pixels, size), firstVertex});
}

void Painter::Moving(const void* owner, uint64_t changes, const Action& content) {
  Changing([&] { DrawMoving(owner, content); }, owner, changes);
}

void Painter::Changing(const Action& content, const void* owner, uint64_t changes) {
  Frames& frames = *frames_;
  // Within a still it is part of the still's picture, which is made again when it changes.
  if (!frames.recording || frames.inStill || frames.inChanging || SDL_GetRenderTarget(renderer_)) return content();
  // Where its vertices go, once the batch being drawn is kept.
  const size_t first = frames.kept.vertices.size() + batch_->vertices.size();
  frames.inChanging = true;
  content();
  frames.inChanging = false;
  const size_t end = frames.kept.vertices.size() + batch_->vertices.size();
  if (end > first) {
    frames.changing.emplace_back(first, end);
    frames.changingOwners.emplace_back(owner, changes);
  }
}

void Painter::DrawMoving(const void* owner, const Action& content) {
  // Looks kept of one layer, and for how many frames one is kept that is not drawn.
  constexpr size_t kMostLooks = 48;
  constexpr int kForgottenAfter = 600;
  constexpr int kMadeAFrame = 2;
  // A layer whose looks keep changing, as one with a countdown in seconds does, gets a picture now and then: it would
  // cost more to make them all than to draw them.
  constexpr int kFramesBetweenPictures = 8;
  Frames& frames = *frames_;
  if (!frames.recording || frames.inStill || SDL_GetRenderTarget(renderer_)) return content();
  Flush();
  const size_t firstVertex = frames.kept.vertices.size(), firstCommand = frames.kept.commands.size();
  const size_t firstCover = frames.covers.size();
  const bool repainted = DrawApart(content, /*moving=*/true);

  MovingLayer& layer = frames.moving[owner];
  layer.frame = frame_;
  const Atlas::Counts atlas = Atlas::Count();
  if (const int64_t puts = atlas.uploads + atlas.reserved + Atlas::Generation();
      repainted || std::exchange(layer.atlasPuts, puts) != puts) {
    // The pictures may show pixels that are no longer there.
    for (MovingLook& look : layer.looks) look.picture.reset();
  }
  Record drawn = frames.KeptSince(firstVertex, firstCommand);
  if (repainted || !frames.Lasting(drawn)) return;
  auto& looks = layer.looks;
  std::optional<Vec2> shift;
  auto look = std::ranges::find_if(looks, [&](const MovingLook& look) -> bool {
    shift = ShiftOf(look.drawn, drawn);
    return shift.has_value();
  });
  if (look == looks.end()) {
    // Made the second time it is drawn, so that a look passed through once, as in an entrance, costs no picture.
    std::erase_if(looks, [&](const MovingLook& look) { return look.frame < frame_ - kForgottenAfter; });
    if (looks.size() >= kMostLooks) looks.erase(std::ranges::min_element(looks, {}, &MovingLook::frame));
    looks.push_back({.drawn = std::move(drawn), .frame = frame_});
    return;
  }
  look->frame = frame_;
  // The picture is drawn with the look's first corner on a whole pixel, and shown with it on the nearest one, so that
  // where the layer shows does not depend on where it was when its picture was made.
  const SDL_FPoint first = look->drawn.vertices.front().position;
  const Vec2 from{std::round(first.x), std::round(first.y)};
  if (!look->picture) {
    Record aligned = look->drawn;
    for (SDL_Vertex& vertex : aligned.vertices) {
      vertex.position = {vertex.position.x + from.x - first.x, vertex.position.y + from.y - first.y};
    }
    const Rect pixels = PixelsOf(aligned);
    const Vec2 size = Screen::WindowSize();
    // Larger than a quarter of the window, it would cost more memory than it saves time.
    if (movingMade_ >= kMadeAFrame || frame_ - layer.made < kFramesBetweenPictures || pixels.IsEmpty() ||
        pixels.Size().x * pixels.Size().y > size.x * size.y / 4) {
      return;
    }
    ++movingMade_;
    layer.made = frame_;
    look->picture = Compose(renderer_, aligned, pixels, nullptr, counts_,
                            [&](SDL_Texture* texture) { return frames.Target(renderer_, texture); });
    look->pixels = pixels;
    if (!look->picture) return;
    ++frames.pictures;
  }
  // Whole pixels, so that the picture shows its texels as they were drawn; what the layer hid, its picture need not.
  const Vec2 to{std::round(first.x + shift->x), std::round(first.y + shift->y)};
  frames.StandIn(firstVertex, firstCommand, look->picture.get(), false, look->pixels.Moved(to - from));
  frames.covers.resize(firstCover);
}

void Painter::EndFrame() {
  std::erase_if(layers_, [&](const auto& entry) { return entry.second.frame < frame_; });
  std::erase_if(frames_->stills, [&](const auto& entry) { return entry.second.frame < frame_; });
  std::erase_if(frames_->moving, [&](const auto& entry) { return entry.second.frame < frame_; });
  // The pictures of the looks that the moving layers showed before and not in this frame are kept within a budget,
  // those shown longest ago let go of first: a layer whose looks keep changing, a card that grows in a long tween,
  // would otherwise hold dozens of pictures of a quarter of the window each. A look let go of keeps its shapes, and
  // gets a picture again when it is shown again.
  constexpr int64_t kQuietLooksBytes = int64_t{8} << 20;
  std::vector<MovingLook*> quiet;
  int64_t quietBytes = 0;
  for (auto& [owner, layer] : frames_->moving) {
    for (MovingLook& look : layer.looks) {
      if (!look.picture || look.frame >= frame_) continue;
      quiet.push_back(&look);
      quietBytes += static_cast<int64_t>(4 * look.pixels.Size().x * look.pixels.Size().y);
    }
  }
  if (quietBytes > kQuietLooksBytes) {
    std::ranges::sort(quiet, {}, &MovingLook::frame);
    for (MovingLook* look : quiet) {
      if (quietBytes <= kQuietLooksBytes) break;
      quietBytes -= static_cast<int64_t>(4 * look->pixels.Size().x * look->pixels.Size().y);
      look->picture.reset();
    }
  }
  std::erase_if(frames_->keptCovers, [&](const auto& entry) { return !layers_.contains(entry.first); });
  ++frame_;
  layersMade_ = 0;
  movingMade_ = 0;
}

void Painter::WithHoles(const Action& content, const Action& holes) {
  if (SDL_GetRenderTarget(renderer_)) return content();  // Sheets do not nest.
  Flush();
  Frames& frames = *frames_;
  const Vec2 size = Screen::WindowSize();
  if (std::exchange(frames.sheetSize, size) != size) {
    frames.sheets.clear();
    frames.sheetsDrawn.clear();
  }
  const size_t use = frames.recording ? frames.sheetsUsed++ : 0;
  if (use >= frames.sheets.size()) {
    frames.sheets.push_back(CreateTexture(renderer_, static_cast<int>(size.x), static_cast<int>(size.y), true));
    frames.sheetsDrawn.emplace_back();
  }
  SDL_Texture* sheet = frames.sheets[use].get();
  const Style style = style_;
  // What the sheet is to show is kept first, with the sheet as the target, as the drawing into it expects. Without a
  // sheet, the veil is drawn whole.
  if (!frames.Target(renderer_, sheet)) return content();
  Record drawn;
  frames.capturing = &drawn;
  const bool repaintedBefore = std::exchange(frames.repainted, false);
  content();
  Flush();
  batch_->erasing = true;
  holes();
  Flush();
  batch_->erasing = false;
  frames.capturing = nullptr;
  const bool repainted = std::exchange(frames.repainted, repaintedBefore);
  auto& shown = frames.sheetsDrawn[use];
  if (repainted || !shown || shown->generation != Atlas::Generation() || shown->drawn != drawn) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    for (const Command& command : drawn.commands) {
      Send(renderer_, command.texture, command.mode, drawn.vertices.data() + command.first, command.count, counts_);
    }
    // The sheet lies over the whole window, texel for pixel, so its changed pixels are the window's.
    if (repainted || !shown || shown->generation != Atlas::Generation()) {
      frames.repainted = true;
    } else {
      for (const Rect& part : Damage(shown->drawn, drawn)) frames.repaintedAt = Joined(frames.repaintedAt, part);
    }
    shown = Frames::SheetShown{std::move(drawn), Atlas::Generation()};
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  // The sheet over the whole window, in the frame's order.
  UsePart(sheet, kWholeTexture);
  const SDL_Color white{255, 255, 255, 255};
  const SDL_Vertex corners[] = {{{0, 0}, white, {0, 0}},
                                {{size.x, 0}, white, {1, 0}},
                                {{size.x, size.y}, white, {1, 1}},
                                {{0, size.y}, white, {0, 1}}};
  for (int i : {0, 1, 2, 0, 2, 3}) batch_->vertices.push_back(corners[i]);
  Flush();
  SetStyle(style);
}

}  // namespace engine
