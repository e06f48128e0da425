#include "engine/draw/Painter.h"

#include <SDL.h>

#include "engine/Engine.h"
#include "engine/draw/Atlas.h"
#include "engine/draw/CornerTile.h"
#include "engine/draw/Frame.h"

// The painter's drawing: shapes, glyphs and pictures cut into triangles in the
// window's pixels, and batched into as few calls as their textures allow. What
// a frame keeps of them, and how it is sent, is in Frame.h.

namespace engine {
namespace {

/// A point of a rounded outline: the centre of its corner, and the way out from
/// there.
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

/// Sizes in pixels are rounded to steps of an eighth of a pixel, and from six
/// pixels on of a fiftieth of themselves, so that a shape growing in a tween
/// draws few tiles. A tile stretched by that much looks the same.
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

Painter::Painter(SDL_Renderer* renderer)
    : renderer_(renderer),
      store_(std::make_unique<RenderStore>(renderer)),
      batch_(std::make_unique<Batch>()),
      frames_(std::make_unique<Frames>()) {
  frames_->store = store_.get();
}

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
  // An opaque picture drawn whole, such as a backdrop, covers what lies below
  // it: blending it would come to the same pixels at a greater cost.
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
    // What goes into a picture is sent at once, and kept only to tell whether
    // the frame is the same.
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
  frames_->sheetsRedrawn.clear();
  frames_->placed.clear();
  frames_->changing.clear();
  frames_->changingOwners.clear();
  frames_->names.clear();
  frames_->marks.clear();
  frames_->marking.clear();
}

void Painter::Mark(const void* node, uint64_t changes) {
  Frames& frames = *frames_;
  // Marked again by itself, a node adds what else its drawing depends on.
  if (!frames.marking.empty() && frames.marking.back().node == node) {
    // So is a moving look, which the scene keys on its counts.
    if (frames.inMoving) frames.MixIntoMoving(changes);
    changes = (frames.marking.back().changes * 0x9e3779b97f4a7c15u ^ changes) | 1;
  }
  frames.marking.push_back({0, node, changes});
  if (!frames.recording || frames.capturing || SDL_GetRenderTarget(renderer_)) return;
  frames.MarkAt(frames.kept.vertices.size() + batch_->vertices.size(), node, changes);
}

void Painter::EndMark() {
  Frames& frames = *frames_;
  if (!frames.marking.empty()) frames.marking.pop_back();
  if (!frames.recording || frames.capturing || SDL_GetRenderTarget(renderer_)) return;
  const NodeMark underWay = frames.marking.empty() ? NodeMark{} : frames.marking.back();
  frames.MarkAt(frames.kept.vertices.size() + batch_->vertices.size(), underWay.node, underWay.changes);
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

void Painter::NoteCover(size_t first) {
  Frames& frames = *frames_;
  // Within a sheet a box may yet be rubbed out; within a picture of `Kept`, it
  // covers what lies below the picture.
  const bool toWindow = !SDL_GetRenderTarget(renderer_);
  if (!frames.recording || batch_->erasing || style_.additive || (!toWindow && !frames.makingLayer)) return;
  // Plain, from the white block of a page, or from a picture whose every pixel
  // is opaque.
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
  // Two triangles that share a diagonal, with their corners on the box's four
  // corners.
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
  // Any page has a white block, so plain shapes join the batch of the glyphs
  // and pictures around them.
  Atlas& pages = store_->Pages();
  UsePart(pages.IsPage(batch_->texture) ? batch_->texture : pages.AnyPage(), {Atlas::kWhite, Atlas::kWhite});
}

void Painter::Use(const Picture* picture, Vec2 drawnSize, const Rect& uv) {
  if (!picture) return UsePlain();
  if (notedPictures_ && (notedPictures_->empty() || notedPictures_->back() != picture))
    notedPictures_->push_back(picture);
  const Vec2 texels = picture->Size() * uv.Size();
  const float scale = std::max(std::abs(drawnSize.x / texels.x), std::abs(drawnSize.y / texels.y)) / pixel_;
  const int64_t uploads = picture->Uploads();
  const Picture::Drawn drawn = picture->Texture(*store_, style_.look, scale);
  if (picture->Uploads() != uploads) frames_->repainted = true;
  if (Frames& frames = *frames_; frames.inMoving) {
    // What a moving look shows depends on the texels it draws from, which the
    // scene does not count: a picture decoded while a small copy stood in, or
    // painted again, or put elsewhere on the pages.
    frames.MixIntoMoving(drawn.texture);
    frames.MixIntoMoving(drawn.uv);
    frames.MixIntoMoving(picture->Uploads());
  } else if (frames.inStill) {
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
  // Two corners in one place cover no pixel; a rounded box whose sides are all
  // corner makes many of them.
  const Vec2 p = world[0].position, q = world[1].position, r = world[2].position;
  if (p == q || q == r || r == p) return;
  if (!inside) {
    if (frames_->inMoving) {
      int axes = 0;
      for (const Vertex& vertex : world) {
        const Vec2 at = vertex.position;
        axes |=
            (at.x < clear_.min.x || at.x > clear_.max.x ? 1 : 0) | (at.y < clear_.min.y || at.y > clear_.max.y ? 2 : 0);
      }
      frames_->CutInMoving(style_.clip, style_.clipSoftness, axes);
    }
    return Clip({world, world + 3}, 0);
  }
  for (const Vertex& vertex : world) Emit(vertex, 1);
}

/// Edges 0 to 3 are the clip's and drop what lies outside; 4 to 7 are where the
/// fade starts and keep both sides.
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
  // The renderer shades the blocks of pixels along every edge of a triangle
  // once for each side, so the inside is cut with the shortest edges: one
  // triangle across the middle, and each arc left beside it halved again and
  // again. A fan from a centre would run an edge the whole way out for every
  // point of the outline.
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
  if (box.IsEmpty()) return;
  if (const Rect seen = style_.toWorld.Bounds(box.Grown(feather)).Intersection(style_.clip); seen.IsEmpty()) {
    return frames_->LeftOutInMoving(seen, style_.clip, style_.clipSoftness);
  }
  Use(picture, box.Size(), uv);
  if (radius <= 0 && feather <= 0 && style_.toWorld.xAxis.y == 0) return TexturedQuad(box, uv, fill);
  // Upright and opaque, such as a card, a panel or the wheel's disc, it hides
  // what lies below the box within it.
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
  const CornerTile* tile = CornerTile::Of(*store_, shape);
  if (!tile) return false;
  // The tile is stretched a little, so that its last ring lies where this
  // shape's does.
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
    // The fill runs on beyond the box, so that it stays straight across quads
    // that reach out of it.
    const float t = height > 0 ? (p.y - box.min.y) / height : 1;
    return Vertex{p, Lerp(fill.bottom, fill.top, t), uv};
  };
  // Each corner is a square out to the last ring, a fan from its far corner
  // through every point where a band of the sides meets it, so that no edge
  // ends in the middle of another, which would leave a pixel uncovered.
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
  // The sides are bands of plain geometry, whose opacity runs across each
  // exactly as the rings say.
  UsePart(tile->page, {Atlas::kWhite, Atlas::kWhite});
  // Each runs the way round that the outline does, so that its quads split as
  // those of a strip would.
  const auto side = [&](Vec2 from, Vec2 to, Vec2 out) {
    // A circle's sides, and a pill's ends, are of no length: their quads would
    // cover nothing.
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
  // A hole in the middle for what will hide it, with the pieces around it
  // meeting along straight lines of the screen, where shared edges leave no
  // pixel out.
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
  // As `RoundRect` measures its edge; a pixel more covers the flat steps of its
  // outline and the stretch of its tiles.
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
  if (box.IsEmpty()) return;
  if (const Rect seen = style_.toWorld.Bounds(box).Intersection(style_.clip); seen.IsEmpty()) {
    return frames_->LeftOutInMoving(seen, style_.clip, style_.clipSoftness);
  }
  Use(&picture, box.Size(), uv);
  TexturedQuad(box, uv, fill);
}

void Painter::Triangles(std::span<const Vertex> vertices, const Picture* picture, Vec2 drawnSize) {
  Use(picture, drawnSize, kWholePicture);
  for (size_t i = 0; i + 2 < vertices.size(); i += 3) Triangle(vertices[i], vertices[i + 1], vertices[i + 2]);
}

void Painter::Character(FontWeight weight, char32_t character, Vec2 pen, float size, Fill fill) {
  const Font::Glyph& glyph = Font::Rasterize(*store_, weight, character, size / pixel_);
  if (!glyph.texture) return;
  UsePart(glyph.texture, kWholeTexture);
  const auto colorAt = [&](float y) { return Lerp(fill.bottom, fill.top, y / Font::kCapHeight); };
  TexturedQuad({pen + glyph.box.min * size, pen + glyph.box.max * size}, glyph.uv,
               {colorAt(glyph.box.max.y), colorAt(glyph.box.min.y)});
}

}  // namespace engine
