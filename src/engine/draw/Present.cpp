#include <SDL.h>

#include "engine/Engine.h"
#include "engine/draw/Atlas.h"
#include "engine/draw/Frame.h"

// Sending a frame to the window: whole, over the parts that changed into a
// picture of the window that is copied to it, or, where the window keeps its
// pixels, over those parts straight into it; and the backdrop's copy sent
// ahead.

namespace engine {

bool Painter::Frames::PartsCostLess(std::span<const Rect> parts, const Rect& window) const {
  double whole = 0, drawnOver = window.Size().x * window.Size().y;
  for (const Command& command : kept.commands) {
    if (command.sent) continue;
    const SDL_Vertex* vertices = kept.vertices.data() + command.first;
    whole += AreaWithin(vertices, command.count, window);
    for (const Rect& part : parts) drawnOver += AreaWithin(vertices, command.count, part);
  }
  return drawnOver < whole;
}

void Painter::Frames::Uncovered(const UprightQuad& quad, const Rect& part, size_t index, int depth) {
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

bool Painter::Present(Color background, bool always) {
  Flush();
  Frames& frames = *frames_;
  frames.recording = false;
  // Held against the last by their marks, a frame and the one on the screen draw the same where a node is marked
  // the same, wherever on the pages what it draws from now lies: what the atlas took back and gave again is drawn from
  // only by what is drawn anew, which its mark tells. Held against each other by their calls, the same triangles may
  // draw other texels from a place given again.
  const bool marked = !frames.marks.empty() && !frames.drawnSpans.empty();
  const bool pagesHeld = marked || frames.sentGeneration == store_->Pages().Generation();
  const bool held = !frames.repainted && frames.repaintedAt.IsEmpty() && pagesHeld;
  frames.LeaveOutHeld(frame_);
  // A frame that the scene's counts say shows what the one on the screen does is not sent, so pictures made in it
  // would be shown by no frame before what they show has moved on, as a card that sways in steps has by its next.
  const bool unsent = !always && held && frames.background == background && frames.WillShowWhatIsSent();
  frames.PictureLastingStart(renderer_, background, held, /*mayMake=*/!unsent);
  const bool unchangedPixels = !frames.repainted && pagesHeld;
  const bool same = !always && unchangedPixels && frames.repaintedAt.IsEmpty() && frames.background == background &&
                    frames.ShowsWhatIsSent();
  frames.repainted = false;
  const Route route = frames.RouteOf(*this, background, !same && !always && unchangedPixels);
  if (!same && route.intoPicture && route.damage.empty()) {
    // It draws the same triangles in the same order as the frame on the screen,
    // only sent otherwise.
    frames.NoteSent();
    std::swap(frames.kept, frames.sent);
    frames.ahead = false;
    frames.EndSending();
    return false;
  }
  if (!same) frames.SendFrame(*this, background, route);
  // A frame that is the same leaves the window as it was shown; one that is not
  // shows the copy sent ahead or over it. The window shows what it did, but the
  // backdrop sent ahead lies over what it keeps.
  if (same) frames.sentBackdrop.clear();
  if (same && frames.ahead) frames.windowHolds = false;
  frames.ahead = false;
  frames.EndSending();
  return !same;
}

void Painter::SetChanges(uint64_t changes) { frames_->changes = changes; }

bool Painter::Frames::ShowsWhatIsSent() const {
  // What the scene says it shows changes with whatever it draws; the pictures
  // that the painter makes of its parts show the same pixels, so a frame that
  // the painter draws otherwise from them shows what it showed.
  if (changes != 0) {
    return changes == sentChanges && sentPictures == store->PictureChanges() && sentSize == store->OutputSize();
  }
  return kept == sent;
}

void Painter::Frames::NoteSent() {
  sentChanges = changes;
  sentPictures = store->PictureChanges();
}

void Painter::Frames::EndSending() {
  changes = 0;
  kept.Clear();
  marks.clear();
  covers.clear();
  placed.clear();
  changing.clear();
  refused = false;
}

Route Painter::Frames::RouteOf(Painter& painter, Color background, bool mayChangeLittle) {
  // A frame that changes a small part of the window is drawn into a picture of
  // the window, over just the pixels that change, and the picture is copied to
  // the window: all else of the frame costs its vertices and one copy. The
  // first such frame draws the picture whole; a frame that changes more is
  // drawn straight into the window, in one pass.
  const Vec2 size = store->OutputSize();
  const Rect window{{}, size};
  Route route{.damage = {window}};
  std::vector<Rect> changed;
  if (mayChangeLittle && this->background == background) {
    // Past this share of the window the picture's copy costs more than the
    // pixels that it saves; and past this many parts, their triangles cost more
    // than the pixels between them. Drawn straight into the window, the parts
    // cost only their pixels and the triangles that reach into them, so they
    // pay for more of it, in more parts: a step of a sunburst over most of the
    // window leaves the rest of it as it was, each layer over it drawn only
    // where it turns.
    const float mostChanged = windowKept ? 0.9f : 0.3f;
    const size_t mostParts = windowKept ? 24 : 6;
    // By the frames' marks, or for frames without them by their triangles.
    auto boxes = Marked() ? MarkedDamage(previous, previousSpans, drawn, drawnSpans) : Damage(previous, drawn);
    if (!repaintedAt.IsEmpty()) boxes.push_back(repaintedAt);
    changed = Covering(std::move(boxes), window, mostParts, kLeastSavedByAPart);
    float area = 0;
    for (const Rect& part : changed) area += part.Size().x * part.Size().y;
    route.intoPicture = area <= mostChanged * size.x * size.y;
  }
  // A window that keeps its pixels needs no picture of them: while it still
  // shows the frame before, the parts that change are drawn straight into it,
  // and otherwise, as when the backdrop went ahead over it, the frame whole.
  route.intoWindow = route.intoPicture && windowKept && windowHolds && !ahead && sentSize == size;
  changedLittle = route.little = route.intoPicture;
  // In a window that does not keep its pixels, a frame that changes more, as a
  // step of a sunburst over most of it, is drawn over its parts of the window's
  // picture too while that holds the frame on the screen, when the frame before
  // changed little or the copy costs less than drawing it whole: drawn whole
  // into the window, it would leave the picture behind, and the next frame that
  // changes little would draw the picture whole again.
  if (!route.intoPicture && !windowKept && onScreenHolds && !changed.empty()) {
    route.intoPicture = sentLittle || PartsCostLess(changed, window);
  }
  if (windowKept && !route.intoWindow) route.intoPicture = false;
  if (route.intoPicture && (route.intoWindow || onScreenHolds)) route.damage = std::move(changed);
  repaintedAt = {};
  // A frame in which a picture could not be made is drawn whole.
  if (refused) route.intoPicture = false;
  if (route.intoPicture && !route.intoWindow) {
    int width = 0, height = 0;
    if (onScreen) SDL_QueryTexture(onScreen.get(), nullptr, nullptr, &width, &height);
    if (!onScreen || width != static_cast<int>(size.x) || height != static_cast<int>(size.y)) {
      onScreen = store->Target(static_cast<int>(size.x), static_cast<int>(size.y));
      if (onScreen) SDL_SetTextureScaleMode(onScreen.get(), SDL_ScaleModeNearest);
      route.damage = {window};
    }
    route.intoPicture = Target(painter.renderer_, onScreen.get());
    SDL_SetRenderTarget(painter.renderer_, nullptr);
    if (!route.intoPicture) onScreenHolds = false;
  }
  return route;
}

void Painter::Frames::SendFrame(Painter& painter, Color background, const Route& route) {
  SDL_Renderer* renderer = painter.renderer_;
  const Vec2 size = store->OutputSize();
  // Before the frame's target is set, for it draws into a picture of its own.
  const int compositionsBefore = compositions;
  const double shadedBefore = painter.counts_.shaded;
  Layered(renderer, painter.counts_);
  if (painter.naming_ && compositions != compositionsBefore) {
    painter.sent_.push_back({"the backdrop's copy with the stills over it, made",
                             (painter.counts_.shaded - shadedBefore) / (size.x * size.y), ""});
  }
  // A picture refused while the frame was laid out, or the window's picture
  // refused now, has the frame drawn whole.
  Route whole{.damage = {{{}, size}}};
  const bool inParts = route.intoPicture && !refused && (route.intoWindow || Target(renderer, onScreen.get()));
  const Route& sending = route.intoPicture && !inParts ? whole : route;
  // The copy sent ahead is the backdrop of this frame as well: the frame draws
  // on it, with no clearing.
  const StillLayer* under = backdrop < kept.commands.size() ? StillAt(backdrop) : nullptr;
  const bool onAhead = !sending.intoPicture && ahead && compositions == compositionsBefore && under &&
                       std::pair{under, under->version} == sentBackdropOf;
  sentBackdrop.clear();
  const auto byte = [](float channel) { return static_cast<Uint8>(Clamp01(channel) * 255 + 0.5f); };
  SDL_SetRenderDrawColor(renderer, byte(background.r), byte(background.g), byte(background.b), byte(background.a));
  if (!sending.intoPicture && !onAhead) SDL_RenderClear(renderer);
  // While naming, what each queued command draws and the nodes behind it.
  std::vector<Sent> named;
  const bool backdropCovers = QueueFrame(painter, onAhead, named);
  painter.counts_.listed += static_cast<int>(queued.commands.size());
  if (!sending.intoPicture) {
    SendWhole(painter, named);
  } else {
    SendInParts(painter, sending, backdropCovers, named);
  }
  if (painter.naming_) std::ranges::move(named, std::back_inserter(painter.sent_));
  // The picture of the window falls behind while the parts go straight into the
  // window.
  onScreenHolds = sending.intoPicture && !sending.intoWindow;
  sentLittle = sending.little;
  windowHolds = true;
  sentSize = size;
  NoteSent();
  std::swap(kept, sent);
  sentGeneration = store->Pages().Generation();
  this->background = background;
}

void Painter::Frames::Queue(const Painter& painter, size_t sending, SDL_Texture* texture, SDL_BlendMode mode,
                            const SDL_Vertex* vertices, size_t count, std::vector<Sent>& named, std::string_view what) {
  if (count == 0) return;
  queued.commands.push_back({texture, mode, queued.vertices.size(), count});
  queued.vertices.insert(queued.vertices.end(), vertices, vertices + count);
  if (!painter.naming_) return;
  const Command& command = kept.commands[sending];
  std::string kind(what);
  if (kind.empty()) {
    const StillLayer* still = StillAt(sending);
    const bool run = still && std::ranges::any_of(runs, [&](const auto& run) { return &run.second.still == still; });
    kind = still == &lasting                            ? "picture of what the frames begin with"
           : run                                        ? "picture of a run of shapes"
           : still                                      ? "still"
           : !texture || store->Pages().IsPage(texture) ? "shapes, " + std::to_string(count / 3) + " triangles"
                                                        : "picture, " + std::to_string(count / 3) + " triangles";
  }
  const bool shapes = !StillAt(sending) && (!texture || store->Pages().IsPage(texture));
  named.push_back({std::move(kind), 0,
                   shapes ? NodesShading(command.first, command.first + command.count)
                          : NamesBetween(command.first, command.first + command.count)});
}

bool Painter::Frames::QueueFrame(Painter& painter, bool onAhead, std::vector<Sent>& named) {
  queued.Clear();
  // The largest covers first, since they hide the most.
  const auto area = [](const Cover& cover) { return cover.pixels.Size().x * cover.pixels.Size().y; };
  if (covers.size() > kMostCovers) {
    std::ranges::nth_element(covers, covers.begin() + kMostCovers, std::greater{}, area);
    covers.resize(kMostCovers);
  }
  std::ranges::sort(covers, std::greater{}, area);
  // Whether the backdrop's copy is sent first and over the whole window, each
  // of its pixels set as it is.
  bool backdropCovers = false;
  for (size_t at = 0; at < kept.commands.size(); ++at) {
    if (kept.commands[at].sent) continue;
    if (at == backdrop) {
      backdropCovers = QueueBackdrop(painter, onAhead, named);
    } else {
      QueueCommand(painter, at, named);
    }
  }
  return backdropCovers;
}

bool Painter::Frames::QueueBackdrop(Painter& painter, bool onAhead, std::vector<Sent>& named) {
  // The backdrop with the stills in it, and the backdrop alone where something
  // moves under them: each pixel once, the copy around those parts. What the
  // copy sent ahead left out is drawn now, outside them.
  const Command& command = kept.commands[backdrop];
  const SDL_Vertex* vertices = kept.vertices.data() + command.first;
  const size_t count = command.count;
  const Rect window{{}, store->OutputSize()};
  const auto quad = count == 6 ? UprightQuad::At(vertices) : std::nullopt;
  const bool backdropCovers =
      quad && !onAhead && queued.commands.empty() && quad->box.Contains(window.min) && quad->box.Contains(window.max);
  pieces.clear();
  if (!quad) {
    if (!onAhead) pieces.assign(vertices, vertices + count);
  } else if (!onAhead) {
    for (const Rect& piece : Without(quad->box, under)) quad->Emit(pieces, piece);
  } else {
    for (const Rect& hole : aheadHoles) {
      for (const Rect& piece : Without(hole.Intersection(quad->box), under)) {
        if (!piece.IsEmpty()) quad->Emit(pieces, piece);
      }
    }
  }
  Queue(painter, backdrop, composite.get(), SDL_BLENDMODE_NONE, pieces.data(), pieces.size(), named,
        "the backdrop's copy with the stills over it");
  sentBackdrop.assign(vertices, vertices + count);
  const StillLayer* still = StillAt(backdrop);
  sentBackdropOf = {still, still ? still->version : 0};
  aheadHoles = quad ? under : std::vector<Rect>{};
  const auto& alone = PartsUnder(command);
  Queue(painter, backdrop, command.texture, SDL_BLENDMODE_NONE, alone.data(), alone.size(), named,
        "the backdrop alone, where something lies under the stills");
  return backdropCovers;
}

void Painter::Frames::QueueCommand(Painter& painter, size_t at, std::vector<Sent>& named) {
  const Command& command = kept.commands[at];
  const SDL_Vertex* vertices = kept.vertices.data() + command.first;
  size_t count = command.count;
  const bool drawnIn = std::ranges::binary_search(this->drawnIn, at);
  // A still's picture is drawn only where it has pixels, as one that is clear
  // around a dialog.
  const StillLayer* still = StillAt(at);
  const bool cropped = still && !still->parts.empty();
  if (drawnIn) {
    vertices = PartsUnder(command, cropped ? still->parts : std::span<const Rect>{}).data();
    count = parts.size();
  } else if (const auto quad = cropped ? UprightQuad::At(vertices) : std::nullopt; quad && count == 6) {
    pieces.clear();
    for (const Rect& part : still->parts) {
      if (const Rect common = part.Intersection(quad->box); !common.IsEmpty()) quad->Emit(pieces, common);
    }
    vertices = pieces.data();
    count = pieces.size();
  }
  const bool whole = !drawnIn && vertices == kept.vertices.data() + command.first;
  shown.clear();
  for (size_t i = 0; i + 2 < count; i += 3) {
    const size_t index = command.first + (whole ? i : 0);
    const bool hidden = std::ranges::any_of(
        covers, [&](const Cover& cover) { return cover.before > index && cover.Hides(vertices + i); });
    painter.counts_.hidden += hidden ? 1 : 0;
    if (hidden) continue;
    // A large box under covers, such as a backdrop under a card, is drawn
    // around them.
    const auto quad = i + 5 < count && !covers.empty() ? UprightQuad::At(vertices + i) : std::nullopt;
    if (quad) {
      Uncovered(*quad, quad->box, index, 0);
      i += 3;
      continue;
    }
    shown.insert(shown.end(), vertices + i, vertices + i + 3);
  }
  Queue(painter, at, command.texture, command.mode, shown.data(), shown.size(), named);
}

void Painter::Frames::SendWhole(Painter& painter, std::vector<Sent>& named) {
  const Vec2 size = store->OutputSize();
  const double windowPixels = static_cast<double>(size.x) * size.y;
  Painter::Counts& counts = painter.counts_;
  counts.pixels += size.x * size.y;
  for (size_t index = 0; index < queued.commands.size(); ++index) {
    const Command& command = queued.commands[index];
    const double before = counts.shaded;
    Send(painter.renderer_, command.texture, command.mode, queued.vertices.data() + command.first, command.count,
         counts);
    if (painter.naming_) named[index].shaded = (counts.shaded - before) / windowPixels;
  }
}

void Painter::Frames::SendInParts(Painter& painter, const Route& route, bool backdropCovers, std::vector<Sent>& named) {
  SDL_Renderer* renderer = painter.renderer_;
  Painter::Counts& counts = painter.counts_;
  const Vec2 size = store->OutputSize();
  const Rect window{{}, size};
  const double windowPixels = static_cast<double>(size.x) * size.y;
  const std::vector<Rect>& damage = route.damage;
  if (!route.intoWindow) SDL_SetRenderTarget(renderer, onScreen.get());
  std::vector<SDL_Rect> cleared;
  for (const Rect& part : damage) {
    counts.pixels += part.Size().x * part.Size().y;
    cleared.push_back({static_cast<int>(part.min.x), static_cast<int>(part.min.y), static_cast<int>(part.Size().x),
                       static_cast<int>(part.Size().y)});
  }
  // The backdrop's copy sets every pixel of the parts, blending none: cleared
  // first, each would be set twice.
  if (!backdropCovers) {
    for (const Rect& part : damage) counts.cleared += part.Size().x * part.Size().y;
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRects(renderer, cleared.data(), static_cast<int>(cleared.size()));
  }
  // Each batch once, cut to the parts, which do not overlap: what a triangle
  // draws in each is what the clip of that part would have left of it.
  const bool wholeWindow = damage.size() == 1 && damage.front() == window;
  Rect reach;
  for (const Rect& part : damage) reach = Joined(reach, part);
  for (size_t index = 0; index < queued.commands.size(); ++index) {
    const Command& command = queued.commands[index];
    const SDL_Vertex* vertices = queued.vertices.data() + command.first;
    const double before = counts.shaded;
    if (wholeWindow) {
      Send(renderer, command.texture, command.mode, vertices, command.count, counts);
    } else {
      CutToParts(vertices, command.count, damage, reach);
      Send(renderer, command.texture, command.mode, shown.data(), shown.size(), counts);
    }
    if (painter.naming_) named[index].shaded = (counts.shaded - before) / windowPixels;
  }
  if (!route.intoWindow) {
    SDL_SetRenderTarget(renderer, nullptr);
    const SDL_Color white{255, 255, 255, 255};
    const SDL_Vertex corners[] = {{{0, 0}, white, {0, 0}},           {{size.x, 0}, white, {1, 0}},
                                  {{size.x, size.y}, white, {1, 1}}, {{0, 0}, white, {0, 0}},
                                  {{size.x, size.y}, white, {1, 1}}, {{0, size.y}, white, {0, 1}}};
    Send(renderer, onScreen.get(), SDL_BLENDMODE_NONE, corners, std::size(corners), counts);
    if (painter.naming_) named.push_back({"the window's picture, copied to it", 1, ""});
  }
  // The picture is drawn over the whole window, so a backdrop sent ahead would
  // be lost; and a window that keeps its pixels is to keep this frame's for the
  // next, which may change as little.
  sentBackdrop.clear();
}

void Painter::Frames::CutToParts(const SDL_Vertex* vertices, size_t count, std::span<const Rect> damage,
                                 const Rect& reach) {
  std::vector<SDL_Vertex> polygon;
  shown.clear();
  for (size_t i = 0; i + 2 < count; i += 3) {
    const Rect bounds = BoundsOf({vertices + i, 3});
    // Most of a frame lies outside the parts that change.
    if (bounds.Intersection(reach).IsEmpty()) continue;
    for (const Rect& part : damage) {
      if (bounds.Intersection(part).IsEmpty()) continue;
      if (part.Contains(bounds.min) && part.Contains(bounds.max)) {
        shown.insert(shown.end(), vertices + i, vertices + i + 3);
        continue;
      }
      CutTo(vertices + i, part, polygon);
      for (size_t corner = 2; corner < polygon.size(); ++corner) {
        shown.insert(shown.end(), {polygon[0], polygon[corner - 1], polygon[corner]});
      }
    }
  }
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
  if (Vec2{static_cast<float>(width), static_cast<float>(height)} != store_->OutputSize()) return;
  // Around the parts where the last frame drew the backdrop alone, which this
  // one is likely to as well.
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

}  // namespace engine
