#include <SDL.h>

#include <array>

#include "engine/Engine.h"
#include "engine/draw/Frame.h"
#include "platform/Log.h"

namespace engine {
namespace painting {

SDL_BlendMode BlendMode(bool erasing) {
  const auto source = erasing ? SDL_BLENDFACTOR_ZERO : SDL_BLENDFACTOR_ONE;
  const auto destination = SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
  return SDL_ComposeCustomBlendMode(source, destination, SDL_BLENDOPERATION_ADD, source, destination,
                                    SDL_BLENDOPERATION_ADD);
}

/// The pixels that an opaque box surely covers: from a pixel in from each side,
/// where the smoothing of its edges and the filtering of its picture end; at
/// the window's own edges, all the way out, for nothing shows beyond them.
Rect CoveredBy(const Rect& bounds, Vec2 window) {
  constexpr float kFar = 1e9f;
  Rect pixels = bounds.Grown(-1);
  if (bounds.min.x <= 0) pixels.min.x = -kFar;
  if (bounds.min.y <= 0) pixels.min.y = -kFar;
  if (bounds.max.x >= window.x) pixels.max.x = kFar;
  if (bounds.max.y >= window.y) pixels.max.y = kFar;
  return pixels;
}

Rect BoundsOf(std::span<const SDL_Vertex> vertices) {
  Rect bounds{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (const SDL_Vertex& vertex : vertices) {
    bounds.min = {std::min(bounds.min.x, vertex.position.x), std::min(bounds.min.y, vertex.position.y)};
    bounds.max = {std::max(bounds.max.x, vertex.position.x), std::max(bounds.max.y, vertex.position.y)};
  }
  return bounds;
}

/// The part of a triangle that lies within `box`, as a convex polygon, its
/// colours and picture places carried along its edges as the renderer would
/// shade them.
void CutTo(const SDL_Vertex* triangle, const Rect& box, std::vector<SDL_Vertex>& polygon) {
  const auto lerp = [](const SDL_Vertex& from, const SDL_Vertex& to, float t) {
    const auto channel = [t](Uint8 a, Uint8 b) { return static_cast<Uint8>(std::lround(a + (b - a) * t)); };
    return SDL_Vertex{{from.position.x + (to.position.x - from.position.x) * t,
                       from.position.y + (to.position.y - from.position.y) * t},
                      {channel(from.color.r, to.color.r), channel(from.color.g, to.color.g),
                       channel(from.color.b, to.color.b), channel(from.color.a, to.color.a)},
                      {from.tex_coord.x + (to.tex_coord.x - from.tex_coord.x) * t,
                       from.tex_coord.y + (to.tex_coord.y - from.tex_coord.y) * t}};
  };
  // Each edge of the box adds at most one corner to the three.
  std::array<SDL_Vertex, 8> corners, cut;
  std::copy(triangle, triangle + 3, corners.begin());
  size_t count = 3;
  const float edges[] = {box.min.x, box.max.x, box.min.y, box.max.y};
  for (int edge = 0; edge < 4 && count >= 3; ++edge) {
    const auto depth = [&](const SDL_Vertex& v) {
      const float depths[] = {v.position.x - box.min.x, box.max.x - v.position.x, v.position.y - box.min.y,
                              box.max.y - v.position.y};
      return depths[edge];
    };
    // An edge that leaves every corner inside cuts nothing.
    if (std::all_of(corners.begin(), corners.begin() + count, [&](const SDL_Vertex& v) { return depth(v) >= 0; })) {
      continue;
    }
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
      const SDL_Vertex &from = corners[i], &to = corners[(i + 1) % count];
      const float fromDepth = depth(from), toDepth = depth(to);
      if (fromDepth >= 0) cut[kept++] = from;
      if ((fromDepth < 0) == (toDepth < 0)) continue;
      SDL_Vertex between = lerp(from, to, fromDepth / (fromDepth - toDepth));
      // On the edge itself, so that the pixels on either side of it are shaded
      // as the clip would leave them.
      (edge < 2 ? between.position.x : between.position.y) = edges[edge];
      cut[kept++] = between;
    }
    std::swap(corners, cut);
    count = kept;
  }
  polygon.clear();
  if (count >= 3) polygon.assign(corners.begin(), corners.begin() + static_cast<std::ptrdiff_t>(count));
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
  std::vector<SDL_Vertex> polygon;
  double area = 0;
  for (size_t i = 0; i + 2 < count; i += 3) {
    const SDL_Vertex* triangle = vertices + i;
    const Rect bounds = BoundsOf({triangle, 3});
    if (bounds.min.x >= box.min.x && bounds.min.y >= box.min.y && bounds.max.x <= box.max.x &&
        bounds.max.y <= box.max.y) {
      area += std::abs(TwiceArea({triangle, 3})) / 2;
    } else if (!bounds.Intersection(box).IsEmpty()) {
      CutTo(triangle, box, polygon);
      area += std::abs(TwiceArea(polygon)) / 2;
    }
  }
  return area;
}

namespace {

/// Where a row of pixels is cut exactly through its centres, as by a box laid at a half pixel, which rows it covers
/// is the rasterizer's choice, and it chooses otherwise for a picture than for the window (OpenGL draws into a
/// texture upside down): the same triangles would cover one row more at one edge and one less at the other. So no
/// edge is sent there: a corner within this much of a row's centre, a fraction of the drivers' step of 1/256 of a
/// pixel, is moved a step down, past it, and the row above is left out in any target, as rounding to the nearest
/// pixel would.
constexpr float kStep = 1.0f / 256, kOnCentre = 0.75f * kStep;

bool OnACentre(float y) { return std::abs(y - std::floor(y) - 0.5f) < kOnCentre; }

}  // namespace

void Send(SDL_Renderer* renderer, SDL_Texture* texture, SDL_BlendMode mode, const SDL_Vertex* vertices, size_t count,
          Painter::Counts& counts) {
  if (count == 0) return;
  thread_local std::vector<SDL_Vertex> offCentre;
  if (std::any_of(vertices, vertices + count, [](const SDL_Vertex& v) { return OnACentre(v.position.y); })) {
    offCentre.assign(vertices, vertices + count);
    for (SDL_Vertex& vertex : offCentre) {
      if (OnACentre(vertex.position.y)) vertex.position.y = std::floor(vertex.position.y) + 0.5f + kStep;
    }
    vertices = offCentre.data();
  }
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

std::optional<UprightQuad> UprightQuad::At(const SDL_Vertex* v) {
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
  // Each corner on one of the box's, each of them once, and the picture's place
  // following the corner's.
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

void UprightQuad::Emit(std::vector<SDL_Vertex>& out, const Rect& part) const {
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

/// The box around both, either of which may be empty.
Rect Joined(const Rect& a, const Rect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  return {{std::min(a.min.x, b.min.x), std::min(a.min.y, b.min.y)},
          {std::max(a.max.x, b.max.x), std::max(a.max.y, b.max.y)}};
}

/// How far `now` lies from `before` in the window, when it draws the same as
/// `before` moved as one.
std::optional<Vec2> ShiftOf(const Record& before, const Record& now) {
  if (now.vertices.empty() || before.vertices.size() != now.vertices.size() || before.commands != now.commands)
    return std::nullopt;
  const SDL_FPoint from = before.vertices.front().position, to = now.vertices.front().position;
  const Vec2 shift{to.x - from.x, to.y - from.y};
  // Far less than the smoothing of an edge, which a look drawn elsewhere
  // changes by rounding alone.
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

/// The whole pixels of the window that what `drawn` draws lies on, within
/// `window` when it is not empty.
Rect PixelsOf(const Record& drawn, const Rect& window) {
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

/// Draws what `drawn` draws within `pixels` of the window into `picture`, texel
/// for pixel, or into a new picture when it is null or of another size.
std::shared_ptr<SDL_Texture> Compose(RenderStore& store, const Record& drawn, const Rect& pixels,
                                     std::shared_ptr<SDL_Texture> picture, Painter::Counts& counts,
                                     const std::function<bool(SDL_Texture*)>& target) {
  SDL_Renderer* renderer = store.Renderer();
  const int width = static_cast<int>(pixels.Size().x), height = static_cast<int>(pixels.Size().y);
  int was[2] = {};
  if (picture) SDL_QueryTexture(picture.get(), nullptr, nullptr, &was[0], &was[1]);
  if (!picture || was[0] != width || was[1] != height) {
    picture = store.Target(width, height);
    // Its texels lie on the window's pixels, where the nearest is the same as a
    // blend of four, at less cost.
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

}  // namespace painting

std::string Painter::Frames::NamesBetween(size_t first, size_t end) const {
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

std::string Painter::Frames::NodesShading(size_t first, size_t end) const {
  constexpr size_t kMostNamed = 8;
  const double window = static_cast<double>(store->OutputSize().x) * store->OutputSize().y;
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
    joined += (i > 0 ? ", " : "") + std::string(shares[i].second) + " " + std::to_string(shares[i].first).substr(0, 5);
  }
  if (shares.size() > kMostNamed) joined += " and " + std::to_string(shares.size() - kMostNamed) + " more";
  return joined;
}

void Painter::Frames::NamesStoodIn(size_t first, size_t end, size_t shift) {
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

Record Painter::Frames::KeptSince(size_t firstVertex, size_t firstCommand) const {
  Record drawn;
  drawn.vertices.assign(kept.vertices.begin() + static_cast<std::ptrdiff_t>(firstVertex), kept.vertices.end());
  for (size_t i = firstCommand; i < kept.commands.size(); ++i) {
    drawn.commands.push_back(kept.commands[i]);
    drawn.commands.back().first -= firstVertex;
  }
  return drawn;
}

void Painter::Frames::CutInMoving(const Rect& clip, Vec2 softness, int axes) {
  if (!inMoving) return;
  cutAxes |= axes;
  // A layer is mostly cut by one clip, so it is mixed in once for a run of
  // triangles that it cuts.
  if (cutInMoving && clip == lastCut && softness == lastCutSoftness) return;
  cutInMoving = true;
  lastCut = clip;
  lastCutSoftness = softness;
  for (const float bound : {clip.min.x, clip.min.y, clip.max.x, clip.max.y, softness.x, softness.y}) {
    uint32_t bits = 0;
    std::memcpy(&bits, &bound, sizeof bits);
    movingCuts = (movingCuts ^ bits) * 0x100000001b3u + 0x9e3779b97f4a7c15u;
  }
}

bool Painter::Frames::Target(SDL_Renderer* renderer, SDL_Texture* texture) {
  SDL_Texture* before = SDL_GetRenderTarget(renderer);
  if (texture && SDL_SetRenderTarget(renderer, texture) == 0) {
    refusing = false;
    return true;
  }
  if (!std::exchange(refusing, true)) Log::Warning("The renderer refused a picture to draw into: {}", SDL_GetError());
  refused = true;
  // SDL takes a texture that its driver refused as the target all the same:
  // what follows would be drawn into it rather than where it was going.
  if (texture) SDL_SetRenderTarget(renderer, before);
  return false;
}

bool Painter::Frames::Lasting(const Record& drawn) const {
  return !drawn.commands.empty() && std::ranges::none_of(drawn.commands, &Command::sent);
}

void Painter::Frames::StandIn(size_t firstVertex, size_t firstCommand, SDL_Texture* picture, bool opaque,
                              const Rect& at, const void* node, uint64_t changes) {
  NamesStoodIn(firstVertex, SIZE_MAX);
  MarksStoodIn(firstVertex, node, changes);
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

std::vector<std::pair<size_t, int>> Painter::Frames::StillsWithin(size_t vertices) const {
  std::vector<std::pair<size_t, int>> within;
  for (const auto& [command, still] : placed) {
    if (kept.commands[command].first + kept.commands[command].count <= vertices)
      within.emplace_back(command, still->version);
  }
  return within;
}

size_t Painter::Frames::SameStart(const Record& before, std::span<const Span> wasMarked, const Record& now,
                                  std::span<const Span> isMarked) {
  // Marked, the triangles of the spans that both mark the same are the same;
  // without marks, they are held against each other.
  const bool marked = !wasMarked.empty() && !isMarked.empty();
  size_t same = 0;
  for (size_t i = 0; i < std::min(before.commands.size(), now.commands.size()); ++i) {
    const Command &was = before.commands[i], &is = now.commands[i];
    if (was.sent || is.sent || was.texture != is.texture || was.mode != is.mode || was.first != is.first) break;
    const size_t most = std::min(was.count, is.count) / 3 * 3;
    size_t equal = marked ? most : 0;
    while (equal < most && std::memcmp(before.vertices.data() + was.first + equal,
                                       now.vertices.data() + is.first + equal, 3 * sizeof(SDL_Vertex)) == 0) {
      equal += 3;
    }
    same = is.first + equal;
    if (equal < was.count || was.count != is.count) break;
  }
  return marked ? std::min(same, SameMarkedStart(wasMarked, isMarked)) : same;
}

Record Painter::Frames::KeptUpTo(size_t vertices) const {
  Record start;
  start.vertices.assign(kept.vertices.begin(), kept.vertices.begin() + static_cast<std::ptrdiff_t>(vertices));
  for (const Command& command : kept.commands) {
    if (command.first >= vertices) break;
    start.commands.push_back(command);
    start.commands.back().count = std::min(command.count, vertices - command.first);
  }
  return start;
}

Record Painter::Frames::KeptBetween(size_t start, size_t end) const {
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

const StillLayer* Painter::Frames::StillAt(size_t command) const {
  const auto found = std::ranges::find(placed, command, &std::pair<size_t, const StillLayer*>::first);
  return found == placed.end() ? nullptr : found->second;
}

void Painter::Frames::NoteBox(const Rect& window, bool toWindow, size_t inBatch) {
  if (!recording || (!toWindow && !makingLayer)) return;
  const Rect pixels = CoveredBy(window, store->OutputSize());
  if (pixels.IsEmpty() || pixels.Size().x < kSmallestCover || pixels.Size().y < kSmallestCover) return;
  if (toWindow) {
    covers.push_back({pixels, kept.vertices.size() + inBatch});
  } else {
    makingCovers.push_back(pixels);
  }
}

}  // namespace engine
