#include <SDL.h>

#include "engine/Engine.h"
#include "engine/draw/Frame.h"

// The pictures that stand in for parts of a frame: shapes kept as pictures of
// their own (`Kept`), stills, the looks of moving layers, and the sheets of
// veils with holes. The pictures of what the frames begin with and of runs
// between what changes are in Lasting.cpp.

namespace engine {

void Painter::Frames::LeaveOutHeld(int frame) {
  // A second: a step of what changes by itself lasts a few frames, and the
  // pause at the end of a breath a dozen.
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

bool Painter::Frames::StandsAgain(Painter& painter, StillLayer& layer, uint64_t changes) {
  const Vec2 size = store->OutputSize();
  if (changes == 0 || layer.standsFor != changes || !layer.made || layer.size != size ||
      layer.picturesAt != store->PictureChanges()) {
    return false;
  }
  // Taken as drawn, a picture may yet make itself again, as one let go of does:
  // the layer is drawn then.
  for (const PictureUse& use : layer.uses) use.picture->Texture(*store, use.look, use.scale);
  if (layer.picturesAt != store->PictureChanges()) {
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
  // Marked by the picture that it shows, which a change of the count that draws
  // the same leaves as it was.
  StandIn(firstVertex, kept.commands.size(), layer.picture.get(), layer.opaque, layer.pixels, &layer,
          static_cast<uint64_t>(layer.version));
  placed.emplace_back(kept.commands.size() - 1, &layer);
  for (const Rect& pixels : layer.inside) covers.push_back({pixels, firstVertex});
  if (layer.opaque) covers.push_back({CoveredBy(layer.pixels, size), firstVertex});
  return true;
}

bool Painter::Frames::DrawsAsBefore(StillLayer& layer, const Record& drawn, uint64_t changes) const {
  // Frames in a row that a still waits for the shapes within it, so that one
  // that the frames keep drawing as shapes does not hold it back for ever.
  constexpr int kWaitsAtMost = 8;
  if (changes == 0) return drawn == layer.drawn;
  const Vec2 size = store->OutputSize();
  const bool sameCount = std::exchange(layer.drawnFor, changes) == changes;
  const bool sameSize = std::exchange(layer.drawnAt, size) == size;
  if (!sameCount || !sameSize) {
    layer.waited = 0;
    return false;
  }
  if (stillWaits && ++layer.waited <= kWaitsAtMost) return false;
  layer.waited = 0;
  return true;
}

void Painter::Kept(const void* owner, std::string_view look, const Rect& bounds, const Action& content) {
  // Within a sheet the picture would be drawn into the sheet; additive light
  // would lose itself in it.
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
    // The picture is kept, for a button that is let go comes back to the look
    // it had before it was pressed.
    layer.look = std::move(key);
    frames_->stillWaits |= frames_->inStill;
    return content();
  }
  const bool made =
      layer.texture && layer.pictured == layer.look && (layer.own || (layer.region && layer.region->Use()));
  // In a frame that will not be sent the picture would be shown by none, and a shape that changes in steps, as a card
  // that sways, has a new look by the next frame that is: it is made in the first frame sent while its look holds.
  // Within a still it is made, for the still's picture waits for it.
  if (!made && !frames_->inStill && frames_->WillShowWhatIsSent()) return content();
  if (!made) {
    Frames& frames = *frames_;
    frames.makingCovers.clear();
    frames.makingLayer = true;
    const bool pictured = MakeLayer(layer, bounds, content);
    frames.makingLayer = false;
    if (!pictured) return content();
    layer.pictured = layer.look;
    // Within the picture, which shows no more than its own pixels.
    const Rect within = CoveredBy(layer.pixels, store_->OutputSize());
    auto& covers = frames.keptCovers[owner];
    covers.clear();
    for (const Rect& pixels : frames.makingCovers) {
      if (const Rect part = pixels.Intersection(within); !part.IsEmpty()) covers.push_back(part);
    }
  }
  // The picture's opaque boxes hide what lies below it, as those of the shape
  // did.
  if (const auto covers = frames_->keptCovers.find(owner); covers != frames_->keptCovers.end() && frames_->recording) {
    for (const Rect& pixels : covers->second) {
      frames_->covers.push_back({pixels, frames_->kept.vertices.size() + batch_->vertices.size()});
    }
  }
  // The picture's texels lie on the window's pixels, so it shows them as they
  // were drawn.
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
  const Vec2 size = store_->OutputSize();
  // A pixel more on every side for the smoothing of the edges; whole pixels, so
  // that texels and pixels coincide.
  const Vec2 low{std::max(std::floor(window.min.x) - 1, 0.0f), std::max(std::floor(window.min.y) - 1, 0.0f)};
  const Vec2 high{std::min(std::ceil(window.max.x) + 1, size.x), std::min(std::ceil(window.max.y) + 1, size.y)};
  const int width = static_cast<int>(high.x - low.x), height = static_cast<int>(high.y - low.y);
  // Larger than half the window, it would cost more memory than it saves time.
  if (width < 1 || height < 1 || width * height > size.x * size.y / 2) return false;
  const bool onPage = std::max(width, height) <= Atlas::kLargestSide;
  // Over the frame's budget, or with no picture to draw into, it is made in a
  // frame to come, and a still that holds it waits for it; larger, never.
  Frames& frames = *frames_;
  if (onPage && layersMade_ >= kLayersAFrame) {
    frames.stillWaits |= frames.inStill;
    return false;
  }
  // A small one is drawn straight onto a page, beside the glyphs that it may
  // draw from itself.
  Atlas::Lease region = onPage ? store_->Pages().Reserve(width, height) : nullptr;
  std::shared_ptr<SDL_Texture> own = onPage ? nullptr : store_->Target(width, height);
  // Drawn texel for pixel, as a still layer is.
  if (own) SDL_SetTextureScaleMode(own.get(), SDL_ScaleModeNearest);
  SDL_Texture* target = region ? region->page : own.get();
  Flush();
  if (!frames.Target(renderer_, target)) {
    frames.stillWaits |= frames.inStill;
    return false;
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  const Vec2 corner = region ? Vec2{static_cast<float>(region->x), static_cast<float>(region->y)} : Vec2{};
  if (region) {
    // Clear to the texel around it, which nothing draws into, so that the
    // filter finds nothing else at its edges.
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
  frames.stillWaits = false;
  const bool repainted = DrawApart(content);
  layer.standsFor = 0;

  Record drawn = frames.KeptSince(firstVertex, firstCommand);
  const bool asBefore = frames.DrawsAsBefore(layer, drawn, changes);
  layer.drawn = std::move(drawn);
  if (repainted || !frames.Lasting(layer.drawn) || !asBefore) {
    layer.made = false;
    return;
  }
  const Vec2 size = store_->OutputSize();
  if (!layer.made || layer.size != size) {
    // A picture of the part of the window that the layer covers.
    const Rect pixels = PixelsOf(layer.drawn, {{}, size});
    if (pixels.IsEmpty()) return;
    const double before = counts_.shaded;
    layer.picture = Compose(*store_, layer.drawn, pixels, std::move(layer.picture), counts_,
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
    // Opaque when it starts with an opaque picture over all of it, as a
    // backdrop is, for all else blends onto that.
    const Command& first = layer.drawn.commands.front();
    const Rect under = BoundsOf({layer.drawn.vertices.data() + first.first, first.count});
    layer.opaque =
        first.mode == SDL_BLENDMODE_NONE && under.Contains(layer.pixels.min) && under.Contains(layer.pixels.max);
    layer.parts = layer.opaque ? std::vector<Rect>{} : PartsDrawn(layer.drawn, pixels, kMostStillParts);
    layer.made = true;
  }
  if (changes != 0) {
    // What the next frame needs to stand the picture in again, if nothing that
    // the layer draws changes.
    layer.standsFor = changes;
    layer.picturesAt = store_->PictureChanges();
    layer.uses = std::move(frames.stillUses);
    layer.keptOwners = std::move(frames.stillKept);
    layer.sheets = frames.sheetsUsed - firstSheet;
    layer.inside.clear();
    for (size_t i = firstCover; i < frames.covers.size(); ++i) layer.inside.push_back(frames.covers[i].pixels);
    layer.names = naming_ ? frames.NamesBetween(firstVertex, SIZE_MAX) : std::string();
  }
  // The picture stands in for what the layer drew, and hides what lies below as
  // that did.
  frames.StandIn(firstVertex, firstCommand, layer.picture.get(), layer.opaque, layer.pixels, &layer,
                 static_cast<uint64_t>(layer.version));
  frames.placed.emplace_back(frames.kept.commands.size() - 1, &layer);
  for (size_t i = firstCover; i < frames.covers.size(); ++i) frames.covers[i].before = firstVertex;
  if (layer.opaque) frames.covers.push_back({CoveredBy(layer.pixels, size), firstVertex});
}

void Painter::Moving(const void* owner, uint64_t changes, const Action& content, uint64_t look) {
  Changing([&] { DrawMoving(owner, look, content); }, owner, changes);
}

void Painter::Changing(const Action& content, const void* owner, uint64_t changes) {
  Frames& frames = *frames_;
  // Within a still it is part of the still's picture, which is made again when
  // it changes.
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

namespace {

/// The look among `looks` that `drawn` shows again, and how far it lies from
/// where that look's picture was drawn. Keyed, it is the look of the same key;
/// otherwise, as for a painter driven by no scene, the look whose triangles
/// `drawn`'s are, shifted.
std::vector<MovingLook>::iterator LookAmong(std::vector<MovingLook>& looks, uint64_t key, const Record& drawn,
                                            Vec2& shift) {
  if (key == 0) {
    return std::ranges::find_if(looks, [&](const MovingLook& look) {
      const std::optional<Vec2> found = look.key == 0 ? ShiftOf(look.drawn, drawn) : std::nullopt;
      if (found) shift = *found;
      return found.has_value();
    });
  }
  const auto look = std::ranges::find(looks, key, &MovingLook::key);
  if (look != looks.end()) {
    const SDL_FPoint from = look->drawn.vertices.front().position, to = drawn.vertices.front().position;
    shift = {to.x - from.x, to.y - from.y};
  }
  return look;
}

}  // namespace

void Painter::DrawMoving(const void* owner, uint64_t key, const Action& content) {
  // Looks kept of one layer, and for how many frames one is kept that is not
  // drawn.
  constexpr size_t kMostLooks = 48;
  constexpr int kForgottenAfter = 600;
  Frames& frames = *frames_;
  if (!frames.recording || frames.inStill || SDL_GetRenderTarget(renderer_)) return content();
  Flush();
  const size_t firstVertex = frames.kept.vertices.size(), firstCommand = frames.kept.commands.size();
  const size_t firstCover = frames.covers.size();
  frames.movingDrawn = frames.movingCuts = 0;
  frames.cutInMoving = false;
  frames.cutAxes = 0;
  const bool repainted = DrawApart(content, /*moving=*/true);

  MovingLayer& layer = frames.moving[owner];
  layer.frame = frame_;
  const Atlas::Counts atlas = store_->Pages().Count();
  if (const int64_t puts = atlas.uploads + atlas.reserved + store_->Pages().Generation();
      repainted || std::exchange(layer.atlasPuts, puts) != puts) {
    // The pictures may show pixels that are no longer there.
    for (MovingLook& look : layer.looks) look.picture.reset();
  }
  Record drawn = frames.KeptSince(firstVertex, firstCommand);
  if (repainted || !frames.Lasting(drawn)) return;
  if (key != 0) {
    // The scene's number, with what the layer drew from and the window's
    // scale. A look that a clip cuts, fades or leaves out in part depends on
    // where it lies against that clip, which the number leaves out: it is that
    // look only against the same clips, and where it lay across the axes that
    // they cut it across, as a cloud cut by the window's top drifts along it.
    std::string bytes;
    AppendBytes(bytes, key);
    AppendBytes(bytes, frames.movingDrawn);
    AppendBytes(bytes, toWindow_);
    if (frames.cutInMoving) {
      const SDL_FPoint at = drawn.vertices.front().position;
      AppendBytes(bytes, frames.movingCuts);
      AppendBytes(bytes, frames.cutAxes);
      AppendBytes(bytes, frames.cutAxes & 1 ? at.x : 0.0f);
      AppendBytes(bytes, frames.cutAxes & 2 ? at.y : 0.0f);
    }
    key = std::hash<std::string>{}(bytes) | 1;
  }
  auto& looks = layer.looks;
  Vec2 shift;
  const auto look = LookAmong(looks, key, drawn, shift);
  if (look == looks.end()) {
    // Made the second time it is drawn, so that a look passed through once, as
    // in an entrance, costs no picture.
    std::erase_if(looks, [&](const MovingLook& look) { return look.frame < frame_ - kForgottenAfter; });
    if (looks.size() >= kMostLooks) looks.erase(std::ranges::min_element(looks, {}, &MovingLook::frame));
    looks.push_back({.key = key, .drawn = std::move(drawn), .frame = frame_});
    return;
  }
  look->frame = frame_;
  if (key != 0 && !look->picture) {
    // Its picture is made of what it draws now, for what it drew from may lie
    // elsewhere on the pages than when it was first drawn.
    look->drawn = std::move(drawn);
    shift = {};
  }
  if (ShowLook(owner, layer, *look, shift, firstVertex, firstCommand)) frames.covers.resize(firstCover);
}

bool Painter::ShowLook(const void* owner, painting::MovingLayer& layer, painting::MovingLook& look, Vec2 shift,
                       size_t firstVertex, size_t firstCommand) {
  constexpr int kMadeAFrame = 2;
  // A layer whose looks keep changing, as one with a countdown in seconds does,
  // gets a picture now and then: it would cost more to make them all than to
  // draw them.
  constexpr int kFramesBetweenPictures = 8;
  Frames& frames = *frames_;
  // The picture is drawn with the look's first corner on a whole pixel, and
  // shown with it on the nearest one, so that where the layer shows does not
  // depend on where it was when its picture was made.
  const SDL_FPoint first = look.drawn.vertices.front().position;
  const Vec2 from{std::round(first.x), std::round(first.y)};
  if (!look.picture) {
    Record aligned = look.drawn;
    for (SDL_Vertex& vertex : aligned.vertices) {
      vertex.position = {vertex.position.x + from.x - first.x, vertex.position.y + from.y - first.y};
    }
    const Rect pixels = PixelsOf(aligned);
    const Vec2 size = store_->OutputSize();
    // Larger than a quarter of the window, it would cost more memory than it
    // saves time.
    if (movingMade_ >= kMadeAFrame || frame_ - layer.made < kFramesBetweenPictures || pixels.IsEmpty() ||
        pixels.Size().x * pixels.Size().y > size.x * size.y / 4) {
      return false;
    }
    ++movingMade_;
    layer.made = frame_;
    look.picture = Compose(*store_, aligned, pixels, nullptr, counts_,
                           [&](SDL_Texture* texture) { return frames.Target(renderer_, texture); });
    look.pixels = pixels;
    if (!look.picture) return false;
    ++frames.pictures;
  }
  // Whole pixels, so that the picture shows its texels as they were drawn; what
  // the layer hid, its picture need not.
  const Vec2 to{std::round(first.x + shift.x), std::round(first.y + shift.y)};
  // Marked by the picture and where it is shown, as a move within a pixel is.
  const Rect at = look.pixels.Moved(to - from);
  std::string shown;
  AppendBytes(shown, look.picture.get());
  AppendBytes(shown, at);
  frames.StandIn(firstVertex, firstCommand, look.picture.get(), false, at, owner, std::hash<std::string>{}(shown) | 1);
  return true;
}

void Painter::EndFrame() {
  std::erase_if(layers_, [&](const auto& entry) { return entry.second.frame < frame_; });
  std::erase_if(frames_->stills, [&](const auto& entry) { return entry.second.frame < frame_; });
  std::erase_if(frames_->moving, [&](const auto& entry) { return entry.second.frame < frame_; });
  // The pictures of the looks that the moving layers showed before and not in
  // this frame are kept within a budget, those shown longest ago let go of
  // first: a layer whose looks keep changing, a card that grows in a long
  // tween, would otherwise hold dozens of pictures of a quarter of the window
  // each. A look let go of keeps its shapes, and gets a picture again when it
  // is shown again.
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
  const Vec2 size = store_->OutputSize();
  if (std::exchange(frames.sheetSize, size) != size) {
    frames.sheets.clear();
    frames.sheetsDrawn.clear();
  }
  const size_t use = frames.recording ? frames.sheetsUsed++ : 0;
  if (use >= frames.sheets.size()) {
    frames.sheets.push_back(store_->Target(static_cast<int>(size.x), static_cast<int>(size.y)));
    frames.sheetsDrawn.emplace_back();
  }
  SDL_Texture* sheet = frames.sheets[use].get();
  const Style style = style_;
  // What the sheet is to show is kept first, with the sheet as the target, as
  // the drawing into it expects. Without a sheet, the veil is drawn whole.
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
  // Drawn by a node that the scene marks, the sheet shows what it did while
  // the mark stays as it was: the mark holds the counts of the node and of all
  // that it draws into the sheet.
  const uint64_t mark = frames.marking.empty() || !frames.recording ? 0 : frames.marking.back().changes;
  const int generation = store_->Pages().Generation();
  const bool fresh = repainted || !shown || shown->generation != generation;
  if (fresh || shown->mark != mark || (mark == 0 && shown->drawn != drawn)) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    for (const Command& command : drawn.commands) {
      Send(renderer_, command.texture, command.mode, drawn.vertices.data() + command.first, command.count, counts_);
    }
    // The sheet lies over the whole window, texel for pixel, so its changed
    // pixels are the window's. Marked, they are those of the sheet's quad,
    // whose mark changed with the sheet's.
    if (fresh || shown->mark != mark) {
      frames.repainted |= fresh;
    } else {
      for (const Rect& part : Damage(shown->drawn, drawn)) frames.repaintedAt = Joined(frames.repaintedAt, part);
    }
    shown = Frames::SheetShown{mark == 0 ? std::move(drawn) : Record{}, generation, mark};
    frames.sheetsRedrawn.push_back(sheet);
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
