#include <SDL.h>

#include <array>
#include <ranges>

#include "engine/draw/Frame.h"

namespace engine {
namespace painting {
namespace {

/// One triangle of a record as the window is sent it: its picture, its blending
/// and its corners.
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

/// The triangles that a record sends to its target, in order; those drawn into
/// pictures of their own went already.
std::vector<Drawn> TrianglesOf(const Record& record) {
  std::vector<Drawn> triangles;
  for (const Command& command : record.commands) {
    if (command.sent) continue;
    for (size_t i = 0; i + 2 < command.count; i += 3)
      triangles.push_back({command.texture, command.mode, record.vertices.data() + command.first + i});
  }
  return triangles;
}

/// The whole pixels around a triangle lying within `pixels`, its box: that box,
/// or for a large slanting triangle, such as the length of a line drawn aslant,
/// the rows of it in bands, each as wide as the triangle is within it.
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

/// Where a box is best cut in two across one axis: the two parts, each shrunk
/// to what of `inside` lies in it, and the pixels that they leave out of `box`.
struct Cut {
  Rect first, second;
  float saved = 0;
};

/// A box as a cut along one axis sees it: where it begins and ends along the
/// axis, and across it.
struct Extent {
  float from, to, acrossFrom, acrossTo;

  /// The extent of both.
  Extent With(const Extent& other) const {
    return {std::min(from, other.from), std::max(to, other.to), std::min(acrossFrom, other.acrossFrom),
            std::max(acrossTo, other.acrossTo)};
  }
};

/// Boxes within a part of a covering, with their places in order of each edge:
/// where they begin across x, where they end across x, and the same across y.
/// A cut keeps the orders, for shrinking boxes to a part keeps them in order.
struct Inside {
  std::vector<Rect> boxes;
  std::array<std::vector<uint32_t>, 4> byEdge;

  static float Edge(const Rect& box, size_t edge) {
    const float edges[] = {box.min.x, box.max.x, box.min.y, box.max.y};
    return edges[edge];
  }

  /// The boxes of `all` that meet `within`, each shrunk to it, in the orders
  /// of `all`.
  static Inside Of(const Inside& all, const Rect& within) {
    constexpr uint32_t kOut = std::numeric_limits<uint32_t>::max();
    Inside part;
    part.boxes.reserve(all.boxes.size());
    for (auto& order : part.byEdge) order.reserve(all.boxes.size());
    std::vector<uint32_t> placeOf(all.boxes.size(), kOut);
    for (size_t i = 0; i < all.boxes.size(); ++i) {
      if (const Rect common = all.boxes[i].Intersection(within); !common.IsEmpty()) {
        placeOf[i] = static_cast<uint32_t>(part.boxes.size());
        part.boxes.push_back(common);
      }
    }
    for (size_t edge = 0; edge < 4; ++edge) {
      for (const uint32_t i : all.byEdge[edge]) {
        if (placeOf[i] != kOut) part.byEdge[edge].push_back(placeOf[i]);
      }
    }
    return part;
  }
};

/// The lists that `BestCut` fills, kept from one call to the next of a frame's
/// covering so that its many cuts allocate nothing.
struct CutLists {
  std::vector<Extent> byLow, byHigh, after;
};

/// The cut of `box` across either axis, at an edge of one of `inside` (boxes
/// within it), that leaves out the most, if the box is large enough for a cut
/// to leave out `least`.
Cut BestCut(const Rect& box, const Inside& inside, float least, CutLists& lists) {
  const auto area = [](const Rect& part) { return part.IsEmpty() ? 0.0f : part.Size().x * part.Size().y; };
  Cut best;
  if (inside.boxes.size() < 2 || area(box) < least) return best;
  const float boxArea = area(box);
  constexpr float kFar = std::numeric_limits<float>::max(), kNear = std::numeric_limits<float>::lowest();
  constexpr Extent kNone{kFar, kNear, kFar, kNear};
  // Along x and then along y, the same with the axes swapped.
  for (const bool alongX : {true, false}) {
    const auto make = [&](float from, float to, float acrossFrom, float acrossTo) {
      return alongX ? Rect{{from, acrossFrom}, {to, acrossTo}} : Rect{{acrossFrom, from}, {acrossTo, to}};
    };
    const float boxLow = alongX ? box.min.x : box.min.y, boxHigh = alongX ? box.max.x : box.max.y;
    // The boxes by where they begin, for the part before a cut; by where they
    // end, for the part after it.
    auto& [byLow, byHigh, after] = lists;
    const auto fill = [&](std::vector<Extent>& list, const std::vector<uint32_t>& order) {
      list.clear();
      for (const uint32_t i : order) {
        const Rect& r = inside.boxes[i];
        list.push_back(alongX ? Extent{r.min.x, r.max.x, r.min.y, r.max.y}
                              : Extent{r.min.y, r.max.y, r.min.x, r.max.x});
      }
    };
    fill(byLow, inside.byEdge[alongX ? 0 : 2]);
    fill(byHigh, inside.byEdge[alongX ? 1 : 3]);
    // What lies after a cut at `byHigh[i]`'s end and on: those that end past
    // it, gathered from the last back.
    after.assign(byHigh.size() + 1, kNone);
    for (size_t i = byHigh.size(); i-- > 0;) after[i] = after[i + 1].With(byHigh[i]);
    Extent before = kNone;
    size_t began = 0, ended = 0;
    // Each edge within the box is a place to cut, taken in order from both
    // lists; the boxes that begin before it lie before it, cut there.
    for (size_t nextLow = 0, nextHigh = 0; nextLow < byLow.size() || nextHigh < byHigh.size();) {
      const float lowAt = nextLow < byLow.size() ? byLow[nextLow].from : kFar;
      const float highAt = nextHigh < byHigh.size() ? byHigh[nextHigh].to : kFar;
      const float at = std::min(lowAt, highAt);
      while (nextLow < byLow.size() && byLow[nextLow].from == at) ++nextLow;
      while (nextHigh < byHigh.size() && byHigh[nextHigh].to == at) ++nextHigh;
      if (at <= boxLow || at >= boxHigh) continue;
      for (; began < byLow.size() && byLow[began].from < at; ++began) before = before.With(byLow[began]);
      while (ended < byHigh.size() && byHigh[ended].to <= at) ++ended;
      const Extent& rest = after[ended];
      const Rect first = make(before.from, std::min(before.to, at), before.acrossFrom, before.acrossTo);
      const Rect second = make(std::max(rest.from, at), rest.to, rest.acrossFrom, rest.acrossTo);
      const float saved = boxArea - area(first) - area(second);
      if (saved > best.saved) best = {first, second, saved};
    }
  }
  return best;
}

}  // namespace

void AddTriangleBoxes(std::vector<Rect>& damage, const SDL_Vertex* corners) {
  const Rect bounds = BoundsOf({corners, 3});
  const Rect pixels{{std::floor(bounds.min.x) - 1, std::floor(bounds.min.y) - 1},
                    {std::ceil(bounds.max.x) + 1, std::ceil(bounds.max.y) + 1}};
  // Runs of triangles of one shape lie together, and the same shape changes in
  // both frames: a box within one of the last few adds nothing.
  constexpr size_t kLooksBack = 8;
  for (size_t i = damage.size(); i-- > 0 && i + kLooksBack >= damage.size();) {
    if (damage[i].Contains(pixels.min) && damage[i].Contains(pixels.max)) return;
  }
  // A box that overlaps the last so much that the box around both is no larger
  // than the two apart joins it, as the tiles of one rounded box do: the
  // covering then has fewer boxes to cut between, around the same pixels.
  const auto area = [](const Rect& box) { return box.Size().x * box.Size().y; };
  for (const Rect& band : Bands(corners, pixels)) {
    if (!damage.empty()) {
      Rect& last = damage.back();
      if (const Rect both = Joined(last, band); area(both) <= area(last) + area(band)) {
        last = both;
        continue;
      }
    }
    damage.push_back(band);
  }
}

/// Boxes of whole pixels of the window, outside which `now` shows as `before`
/// did, when both draw from pictures that kept their pixels. The triangles that
/// both draw in the same order show the same wherever no other lies; so they
/// are the boxes around the others, those of either that the other lacks. Boxes
/// that meet become one.
std::vector<Rect> Damage(const Record& before, const Record& now) {
  const std::vector<Drawn> was = TrianglesOf(before), is = TrianglesOf(now);
  size_t first = 0, wasEnd = was.size(), isEnd = is.size();
  while (first < wasEnd && first < isEnd && was[first] == is[first]) ++first;
  while (wasEnd > first && isEnd > first && was[wasEnd - 1] == is[isEnd - 1]) --wasEnd, --isEnd;
  // Between them, each triangle of the frame before is matched with the next
  // like it of this one, in order: this one's, by their hash and then their
  // place, are searched for the first like it at or past the last matched.
  std::vector<std::pair<size_t, size_t>> places;
  places.reserve(isEnd - first);
  for (size_t i = first; i < isEnd; ++i) places.emplace_back(DrawnHash{}(is[i]), i);
  std::ranges::sort(places);
  std::vector<bool> matched(isEnd - first);
  std::vector<Rect> damage;
  const auto add = [&](const Drawn& triangle) { AddTriangleBoxes(damage, triangle.corners); };
  size_t after = first;
  for (size_t i = first; i < wasEnd; ++i) {
    // Most of what lies between two changes is drawn as it was, one triangle
    // after the other.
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

/// The boxes, within `window`, as at most `most` boxes that do not meet, each
/// around some of them.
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

/// The boxes, within `window`, as at most `most` boxes that do not meet and lie
/// close around them: joined as `Clustered` joins them, then cut, each part
/// shrunk to what lies in it, where a cut leaves out the most pixels, for as
/// long as one leaves out at least `least` of them.
std::vector<Rect> Covering(std::vector<Rect> boxes, const Rect& window, size_t most, float least) {
  for (Rect& box : boxes) box = box.Intersection(window);
  std::erase_if(boxes, [](const Rect& box) { return box.IsEmpty(); });
  struct Part {
    Inside inside;
    Rect box;
    Cut cut;
  };
  std::vector<Part> parts;
  for (const Rect& joined : Clustered(boxes, window, most)) parts.push_back({{}, joined, {}});
  // Each box lies within one of the joined boxes, which do not meet. The boxes
  // are put in order of each edge once; the parts and the parts cut from them
  // keep those orders.
  std::vector<std::pair<size_t, uint32_t>> placeOf(boxes.size(), {parts.size(), 0});
  for (size_t i = 0; i < boxes.size(); ++i) {
    for (size_t p = 0; p < parts.size(); ++p) {
      if (!parts[p].box.Intersection(boxes[i]).IsEmpty()) {
        placeOf[i] = {p, static_cast<uint32_t>(parts[p].inside.boxes.size())};
        parts[p].inside.boxes.push_back(boxes[i]);
        break;
      }
    }
  }
  std::vector<std::pair<float, uint32_t>> order(boxes.size());
  for (size_t edge = 0; edge < 4; ++edge) {
    for (size_t i = 0; i < boxes.size(); ++i) order[i] = {Inside::Edge(boxes[i], edge), static_cast<uint32_t>(i)};
    std::ranges::sort(order);
    for (const uint32_t i : order | std::views::values) {
      if (const auto [p, place] = placeOf[i]; p < parts.size()) parts[p].inside.byEdge[edge].push_back(place);
    }
  }
  CutLists lists;
  for (Part& part : parts) part.cut = BestCut(part.box, part.inside, least, lists);
  while (parts.size() < most) {
    const auto best = std::ranges::max_element(parts, {}, [](const Part& part) { return part.cut.saved; });
    if (best == parts.end() || best->cut.saved < least) break;
    Part first{Inside::Of(best->inside, best->cut.first), best->cut.first, {}};
    Part second{Inside::Of(best->inside, best->cut.second), best->cut.second, {}};
    first.cut = BestCut(first.box, first.inside, least, lists);
    second.cut = BestCut(second.box, second.inside, least, lists);
    *best = std::move(first);
    parts.push_back(std::move(second));
  }
  std::vector<Rect> covering;
  for (const Part& part : parts) covering.push_back(part.box);
  return covering;
}

/// The parts of `box` outside all of `holes`, which do not overlap, as boxes
/// that do not overlap either: slabs across between the holes' edges, those of
/// the same height side by side joined into one.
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
      // The piece of the slab before, if it spans the same rows, grows across
      // this one.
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

/// The boxes of whole pixels within `pixels` where what `drawn` draws can
/// change the pixels it is drawn over, at most `most` of them: triangles that
/// blend nothing onto them, all of their corners clear, are not counted. The
/// boxes are found on a grid of cells, so they lie at most a cell further out
/// than the triangles.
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
  // Runs of cells along each row, a run of the same columns in the row above
  // growing down.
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

}  // namespace painting
}  // namespace engine
