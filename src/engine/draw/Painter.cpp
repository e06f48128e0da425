#include "engine/draw/Painter.h"

#include <SDL.h>

#include "engine/Engine.h"
#include "engine/draw/Atlas.h"
#include "engine/draw/CornerTile.h"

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
  std::shared_ptr<SDL_Texture> sheet;
  Vec2 sheetSize;
};

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer), batch_(std::make_unique<Batch>()) {}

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
  if (batch_->texture) SDL_SetTextureBlendMode(batch_->texture, mode);
  SDL_SetRenderDrawBlendMode(renderer_, mode);
  SDL_RenderGeometry(renderer_, batch_->texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
  counts_.batches += 1;
  counts_.triangles += static_cast<int>(vertices.size() / 3);
  vertices.clear();
}

Painter::Counts Painter::TakeCounts() { return std::exchange(counts_, {}); }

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
  const Picture::Drawn drawn = picture->Texture(renderer_, style_.look, scale);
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
  Triangle(a, b, c);
  Triangle(a, c, d);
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
  if (SDL_GetRenderTarget(renderer_) || style_.additive) return content();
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
    if (!MakeLayer(layer, bounds, content)) return content();
    layer.pictured = layer.look;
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
  SDL_Texture* target = region ? region->page : own.get();
  Flush();
  if (!target || SDL_SetRenderTarget(renderer_, target) != 0) return false;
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
  layer.own = std::move(own);
  layer.texture = target;
  layer.uv = region ? region->uv : kWholeTexture;
  layer.region = std::move(region);
  layer.pixels = {low, high};
  return true;
}

void Painter::EndFrame() {
  std::erase_if(layers_, [&](const auto& entry) { return entry.second.frame < frame_; });
  ++frame_;
  layersMade_ = 0;
}

void Painter::WithHoles(const Action& content, const Action& holes) {
  if (SDL_GetRenderTarget(renderer_)) return content();  // Sheets do not nest.
  Flush();
  const Vec2 size = Screen::WindowSize();
  if (std::exchange(batch_->sheetSize, size) != size) {
    batch_->sheet = CreateTexture(renderer_, static_cast<int>(size.x), static_cast<int>(size.y), true);
    SDL_SetTextureBlendMode(batch_->sheet.get(), BlendMode(false));
  }
  const Style style = style_;
  SDL_SetRenderTarget(renderer_, batch_->sheet.get());
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  content();
  Flush();
  batch_->erasing = true;
  holes();
  Flush();
  batch_->erasing = false;
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderCopy(renderer_, batch_->sheet.get(), nullptr, nullptr);
  SetStyle(style);
}

}  // namespace engine
