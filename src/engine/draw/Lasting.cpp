#include <SDL.h>

#include "engine/Engine.h"
#include "engine/draw/Frame.h"

// The pictures that a frame's own drawing suggests: of what the frames begin
// with that they draw the same, of runs of shapes between what changes, and the
// backdrop's copy with the stills above it drawn in.

namespace engine {

void Painter::Frames::PictureLastingStart(SDL_Renderer* renderer, Color background, bool held, bool mayMake) {
  std::swap(previous, drawn);
  std::swap(previousSpans, drawnSpans);
  drawnSpans = SpansOf(kept, marks);
  const Vec2 size = store->OutputSize();
  // What this frame begins with that the last one drew too, the stills among it
  // as they were.
  size_t same = held ? SameStart(previous, Marked() ? previousSpans : std::vector<Span>{}, kept, drawnSpans) : 0;
  for (const auto& still : StillsWithin(same)) {
    if (!std::ranges::binary_search(previousStills, still)) same = std::min(same, kept.commands[still.first].first);
  }
  // What changes by itself ends it, though it drew the same as between two of
  // its steps.
  if (!changing.empty()) same = std::min(same, changing.front().first);
  const bool steady = same == previousLasting;
  drawn = kept;
  previousStills = StillsWithin(kept.vertices.size());
  previousLasting = same;

  bool holds = held && lasting.made && lasting.size == size && lastingBackground == background &&
               lastingVertices <= same &&
               SameStart(lasting.drawn, drawnSpans.empty() ? std::vector<Span>{} : lastingSpans, kept, drawnSpans) >=
                   lastingVertices &&
               StillsWithin(lastingVertices) == lastingStills;
  if ((!holds || same > lastingVertices) && steady && same > 0 && mayMake && MakeLasting(renderer, background, same)) {
    holds = true;
  }
  std::vector<StandInPicture> stands;
  if (holds) stands.push_back({0, lastingVertices, &lasting});
  PictureLastingRuns(renderer, holds ? lastingVertices : same, stands, mayMake);
  if (!stands.empty()) StandInPictures(stands);
}

bool Painter::Frames::MakeLasting(SDL_Renderer* renderer, Color background, size_t same) {
  const Vec2 size = store->OutputSize();
  const Rect window{{}, size};
  // The pixels that its triangles come to, and those of them outside the
  // stills, which are pictures already.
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
  if (area <= 1.5 * windowPixels || apart <= windowPixels / 4) return false;
  int width = 0, height = 0;
  if (lasting.picture) SDL_QueryTexture(lasting.picture.get(), nullptr, nullptr, &width, &height);
  if (!lasting.picture || width != static_cast<int>(size.x) || height != static_cast<int>(size.y)) {
    lasting.picture = store->Target(static_cast<int>(size.x), static_cast<int>(size.y));
    if (lasting.picture) SDL_SetTextureScaleMode(lasting.picture.get(), SDL_ScaleModeNearest);
  }
  lasting.made = false;
  if (Target(renderer, lasting.picture.get())) {
    lasting.drawn = KeptUpTo(same);
    const auto byte = [](float channel) { return static_cast<Uint8>(Clamp01(channel) * 255 + 0.5f); };
    SDL_SetRenderDrawColor(renderer, byte(background.r), byte(background.g), byte(background.b), 255);
    SDL_RenderClear(renderer);
    // Not counted: it is made once, and the frames that it stands in for are
    // what is measured.
    Painter::Counts made;
    for (const Command& command : lasting.drawn.commands) {
      Send(renderer, command.texture, command.mode, lasting.drawn.vertices.data() + command.first, command.count, made);
    }
    SDL_SetRenderTarget(renderer, nullptr);
    lasting.made = true;
    ++pictures;
    lasting.opaque = true;
    lasting.size = size;
    lasting.pixels = window;
    lasting.version = ++stillPictures;
    lastingVertices = same;
    lastingSpans = drawnSpans;
    lastingStills = StillsWithin(same);
    lastingBackground = background;
    return true;
  }
  return false;
}

void Painter::Frames::StandInPictures(const std::vector<StandInPicture>& stands) {
  // The pictures stand in for what they show, and for the stills and covers
  // among it.
  Record rest;
  std::vector<std::pair<size_t, const StillLayer*>> stillsNow;
  // Where each vertex of the frame went, for the covers: at the picture's quad
  // for those that it stands in for.
  const auto moved = [&](size_t vertex) {
    size_t shift = 0;
    for (const StandInPicture& stand : stands) {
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
  for (const StandInPicture& stand : stands) {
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
  // The names of what a picture stands in for become one, from the last stand
  // in on.
  for (auto stand = stands.rbegin(); stand != stands.rend(); ++stand) {
    NamesStoodIn(stand->start, stand->end, stand->end - stand->start - 6);
  }
  // Covers within a picture hide only what it shows.
  std::erase_if(covers, [&](const Cover& cover) {
    return std::ranges::any_of(
        stands, [&](const StandInPicture& stand) { return cover.before > stand.start && cover.before <= stand.end; });
  });
  for (Cover& cover : covers) cover.before = moved(cover.before);
  kept = std::move(rest);
  placed = std::move(stillsNow);
}

std::vector<std::pair<size_t, size_t>> Painter::Frames::RunsSince(size_t from) const {
  // Fewer triangles, unless they cover much of the window, as a veil does, cost
  // less than the picture's making.
  constexpr size_t kFewest = 3 * 32;
  std::vector<std::pair<size_t, size_t>> found;
  // Within what changes by itself, no triangle is the same, though it may draw
  // so between two of its steps.
  auto changed = changing.begin();
  size_t start = SIZE_MAX;
  const double quarter = static_cast<double>(store->OutputSize().x) * store->OutputSize().y / 4;
  const auto close = [&](size_t end) {
    if (start != SIZE_MAX &&
        (end - start >= kFewest ||
         PixelsOf(KeptBetween(start, end)).Size().x * PixelsOf(KeptBetween(start, end)).Size().y > quarter)) {
      found.emplace_back(start, end);
    }
    start = SIZE_MAX;
  };
  const Rect window{{}, store->OutputSize()};
  // Marked, a triangle is drawn as before where its span is marked as before;
  // without marks, where its corners are the same.
  const bool marked = Marked();
  const std::vector<std::pair<size_t, size_t>> unchanged =
      marked ? UnchangedSpans(previousSpans, drawnSpans) : std::vector<std::pair<size_t, size_t>>{};
  auto at = unchanged.begin();
  const auto drawnAsBefore = [&](size_t vertex, size_t was) {
    if (!marked) {
      return std::memcmp(previous.vertices.data() + was, kept.vertices.data() + vertex, 3 * sizeof(SDL_Vertex)) == 0;
    }
    while (at != unchanged.end() && at->second <= vertex) ++at;
    return at != unchanged.end() && at->first <= vertex;
  };
  for (size_t index = 0; index < kept.commands.size(); ++index) {
    const Command &was = previous.commands[index], &is = kept.commands[index];
    // A still under what changes by itself is a picture already, and the copy
    // of the backdrop takes it in where it can; as is one that covers the
    // window, which hides all below it. Over what changes, stills and the
    // shapes between them become one picture, so that a step draws one where it
    // would draw each.
    const StillLayer* still = StillAt(index);
    const bool over =
        still && !changing.empty() && is.first >= changing.front().second && OverMuchOfWhatChanges(*still, is.first);
    const bool apart = still && (!over || (still->opaque && still->pixels == window));
    // A veil's sheet drawn again shows other pixels under the same quad, as it
    // fades in.
    const bool redrawn = std::ranges::find(sheetsRedrawn, is.texture) != sheetsRedrawn.end();
    if (was.count != is.count || was.texture != is.texture || was.mode != is.mode || was.sent || is.sent || apart ||
        redrawn) {
      close(is.first);
      continue;
    }
    for (size_t i = 0; i + 2 < is.count; i += 3) {
      const size_t vertex = is.first + i;
      while (changed != changing.end() && changed->second <= vertex) ++changed;
      const bool steps = changed != changing.end() && changed->first <= vertex;
      const bool same = vertex >= from && !steps && drawnAsBefore(vertex, was.first + i);
      if (same && start == SIZE_MAX) start = vertex;
      if (!same) close(vertex);
    }
  }
  close(kept.vertices.size());
  return found;
}

bool Painter::Frames::OverMuchOfWhatChanges(const StillLayer& still, size_t first) const {
  // Over much of what changes below it, as a dialog over a sunburst, where the
  // copy of the backdrop would leave it out to be drawn as its own picture;
  // over a glint in a corner, the copy takes it in.
  const auto area = [](const Rect& box) { return box.IsEmpty() ? 0.0f : box.Size().x * box.Size().y; };
  // Triangle by triangle, for a few glints scattered over a dialog lie under
  // little of it.
  float covered = 0;
  for (const auto& [from, end] : changing) {
    if (end > first) break;
    for (size_t i = from; i + 2 < end; i += 3) {
      covered += area(BoundsOf({kept.vertices.data() + i, 3}).Intersection(still.pixels));
    }
  }
  return 2 * covered > area(still.pixels);
}

std::vector<int> Painter::Frames::VersionsBetween(size_t start, size_t end) const {
  std::vector<int> within;
  for (const auto& [command, still] : placed) {
    const Command& drawn = kept.commands[command];
    if (drawn.first < end && drawn.first + drawn.count > start) within.push_back(still->version);
  }
  return within;
}

bool Painter::Frames::MakeRun(SDL_Renderer* renderer, size_t key, Record drawn, const Rect& pixels,
                              std::vector<int> versions) {
  // Only when its triangles cost more pixels than its picture would.
  double area = 0;
  for (size_t i = 0; i + 2 < drawn.vertices.size(); i += 3) {
    const SDL_FPoint a = drawn.vertices[i].position, b = drawn.vertices[i + 1].position,
                     c = drawn.vertices[i + 2].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
  }
  if (area < pixels.Size().x * pixels.Size().y) return false;
  Run& run = runs[key];
  // Not counted, as the picture of what the frames begin with is not.
  Painter::Counts unused;
  run.still.picture = Compose(*store, drawn, pixels, std::move(run.still.picture), unused,
                              [&](SDL_Texture* texture) { return Target(renderer, texture); });
  if (!run.still.picture) return false;
  ++pictures;
  run.still.drawn = std::move(drawn);
  run.still.made = true;
  run.still.opaque = false;
  run.still.size = store->OutputSize();
  run.still.pixels = pixels;
  run.still.version = ++stillPictures;
  run.still.parts = PartsDrawn(run.still.drawn, pixels, kMostStillParts);
  run.versions = std::move(versions);
  return true;
}

void Painter::Frames::PictureLastingRuns(SDL_Renderer* renderer, size_t from, std::vector<StandInPicture>& stands,
                                         bool mayMake) {
  constexpr int kMadeAFrame = 2;
  // Frames that send as many commands are held against each other command by
  // command, and one that differs ends a run, as a moving layer's look does
  // when it steps to another picture. Others, such as one in which a picture
  // was made, find no runs, but the pictures of those found before are kept for
  // the frames after them.
  const bool alike = previous.commands.size() == kept.commands.size();
  if (!alike) {
    previousRuns.clear();
    return;
  }
  const std::vector<std::pair<size_t, size_t>> found = RunsSince(from);
  const Vec2 size = store->OutputSize();
  int made = 0;
  std::unordered_map<size_t, Run> used;
  std::vector<size_t> drew;
  for (const auto& [start, end] : found) {
    // Stills that begin or end within it are cut, and their pictures are shown
    // whole or not at all.
    const bool cuts = std::ranges::any_of(placed, [&](const auto& still) {
      const Command& drawn = kept.commands[still.first];
      const size_t last = drawn.first + drawn.count;
      return (drawn.first < start && last > start) || (drawn.first < end && last > end);
    });
    if (cuts) continue;
    Record drawn = KeptBetween(start, end);
    const Rect pixels = PixelsOf(drawn, {{}, size});
    if (pixels.IsEmpty()) continue;
    // Marked, a run is known by the spans within it, which say what it draws;
    // without marks, by its triangles.
    std::vector<Span> within = Marked() ? SpansWithin(drawnSpans, start, end) : std::vector<Span>{};
    const size_t key = within.empty() ? HashOf(drawn) : HashOfSpans(within);
    drew.push_back(key);
    const auto holding = [&](const Run& run) {
      return run.still.made && (within.empty() ? run.still.drawn == drawn : run.spans == within) &&
             run.still.size == size && run.versions == VersionsBetween(start, end);
    };
    // The same run drawn twice in a frame shows the same picture.
    if (const auto again = used.find(key); again != used.end()) {
      if (holding(again->second)) stands.push_back({start, end, &again->second.still});
      continue;
    }
    auto known = runs.find(key);
    const bool holds = known != runs.end() && holding(known->second);
    if (!holds) {
      // Made once it has held for a frame.
      if (!mayMake || made >= kMadeAFrame || !std::ranges::binary_search(previousRuns, key)) continue;
      if (!MakeRun(renderer, key, std::move(drawn), pixels, VersionsBetween(start, end))) continue;
      ++made;
      known = runs.find(key);
      known->second.spans = std::move(within);
    }
    // It stands in for them; its node, and so its place, stays the same as it
    // moves between the maps.
    stands.push_back({start, end, &known->second.still});
    used.insert(runs.extract(known));
  }
  // The pictures of runs that are not drawn are forgotten.
  runs = std::move(used);
  std::ranges::sort(stands, {}, &StandInPicture::start);
  std::ranges::sort(drew);
  previousRuns = std::move(drew);
}

std::vector<Rect> Painter::Frames::PartsUnderStills(size_t from, std::span<const size_t> above, size_t& lowest) const {
  std::vector<Rect> found;
  lowest = above.size();
  if (above.empty()) return found;
  for (size_t index = from + 1; index < above.back(); ++index) {
    const Command& command = kept.commands[index];
    if (command.sent || std::ranges::binary_search(above, index)) continue;
    for (auto still = std::ranges::upper_bound(above, index); still != above.end(); ++still) {
      // Where the still has no pixels, the backdrop's copy shows what lies
      // under it.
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
  // Past this many, the quads of the parts cost more than the pixels that they
  // save.
  constexpr size_t kMostParts = 48;
  if (found.size() > kMostParts) {
    Rect all = found.front();
    for (const Rect& part : found) all = Joined(all, part);
    found = {all};
  }
  return found;
}

std::vector<Rect> Painter::Frames::PartsOfStill(size_t command) const {
  const StillLayer* still = StillAt(command);
  if (still && !still->parts.empty()) return still->parts;
  return {BoundsOf({kept.vertices.data() + kept.commands[command].first, 6})};
}

void Painter::Frames::Layered(SDL_Renderer* renderer, Painter::Counts& counts) {
  backdrop = SIZE_MAX;
  drawnIn.clear();
  under.clear();
  const Rect window{{}, store->OutputSize()};
  // The last that covers the whole window, for it hides all that was drawn
  // before it.
  const auto last = std::ranges::find_if(placed.rbegin(), placed.rend(), [&](const auto& still) {
    return still.second->opaque && still.second->pixels == window;
  });
  const auto first = last == placed.rend() ? placed.end() : std::prev(last.base());
  // It takes in no picture of a run of shapes: a run starts and ends where the
  // frame changes, so it comes and goes with what changes around it, and each
  // change would make the copy again. Its picture is drawn over the copy as
  // anything else between the stills is, and the stills over it again where it
  // lies under them.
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
    // The first still over which what moves under it covers much of it: from
    // there on the stills are drawn as their own pictures, for drawing each of
    // them again around what moves would cost about twice those parts.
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
  if (now != composed && !ComposeBackdrop(renderer, counts, first->first, above, now)) {
    under.clear();
    return;
  }
  backdrop = first->first;
  drawnIn = std::move(above);
}

bool Painter::Frames::ComposeBackdrop(SDL_Renderer* renderer, Painter::Counts& counts, size_t backdropCommand,
                                      std::span<const size_t> above,
                                      const std::vector<std::pair<const StillLayer*, int>>& now) {
  const Rect window{{}, store->OutputSize()};
  int width = 0, height = 0;
  if (composite) SDL_QueryTexture(composite.get(), nullptr, nullptr, &width, &height);
  if (!composite || width != static_cast<int>(window.max.x) || height != static_cast<int>(window.max.y)) {
    composite = store->Target(static_cast<int>(window.max.x), static_cast<int>(window.max.y));
    if (composite) SDL_SetTextureScaleMode(composite.get(), SDL_ScaleModeNearest);
  }
  composed.clear();
  if (!Target(renderer, composite.get())) return false;
  const auto draw = [&](size_t index) {
    const Command& command = kept.commands[index];
    Send(renderer, command.texture, command.mode, kept.vertices.data() + command.first, command.count, counts);
  };
  draw(backdropCommand);
  for (const size_t command : above) draw(command);
  SDL_SetRenderTarget(renderer, nullptr);
  composed = now;
  ++compositions;
  ++pictures;
  return true;
}

const std::vector<SDL_Vertex>& Painter::Frames::PartsUnder(const Command& command, std::span<const Rect> within) {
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

}  // namespace engine
