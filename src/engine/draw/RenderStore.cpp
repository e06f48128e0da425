#include "engine/draw/RenderStore.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/draw/DecodedAhead.h"
#include "engine/draw/Textures.h"

namespace engine {

using AttachTexture = void (*)(unsigned target, unsigned attachment, unsigned textureTarget, unsigned texture,
                               int level);

/// How the renderer's framebuffers are told to let go of a texture. The GL renderers keep a framebuffer for each size
/// drawn into, and leave on it the last texture of that size that was drawn into; the driver keeps a deleted texture's
/// texels for as long as a framebuffer that is not bound holds it. Without this, every size that the painter ever drew
/// a picture at would keep one picture's bytes for the whole session (2 MiB for a window's worth). Drawing into the
/// texture binds its framebuffer, which then lets go of it. Shared with the textures to draw into, which may outlive
/// the store by a moment.
struct RenderStore::Framebuffers {
  SDL_Renderer* renderer = nullptr;
  /// The GL function's name, for the renderers that draw into textures through framebuffers.
  const char* name = nullptr;
  /// Looked up with this renderer's context current, on the first texture let go of.
  std::optional<AttachTexture> attach;
  /// The last texture let go of could not be drawn into: a run of them is logged once.
  bool refused = false;

  void Detach(SDL_Texture* texture) {
    constexpr unsigned kFramebuffer = 0x8D40, kColorAttachment0 = 0x8CE0, kTexture2D = 0x0DE1;
    if (!name) return;
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_RenderFlush(renderer);
    const bool drawnInto = SDL_SetRenderTarget(renderer, texture) == 0;
    if (!drawnInto && !std::exchange(refused, true)) {
      Log::Warning("The renderer's framebuffers could not let go of a picture, and may keep its pixels: {}",
                   SDL_GetError());
    }
    if (drawnInto) {
      refused = false;
      if (!attach) attach = reinterpret_cast<AttachTexture>(SDL_GL_GetProcAddress(name));
      if (*attach) (*attach)(kFramebuffer, kColorAttachment0, kTexture2D, 0, 0);
    }
    // Also after a refusal, which SDL takes as the target all the same.
    SDL_SetRenderTarget(renderer, target == texture ? nullptr : target);
  }
};

RenderStore::RenderStore(SDL_Renderer* renderer)
    : renderer_(renderer), framebuffers_(std::make_shared<Framebuffers>()), atlas_(*this) {
  framebuffers_->renderer = renderer;
  if (SDL_RendererInfo info{}; SDL_GetRendererInfo(renderer, &info) == 0) {
    const std::string_view name = info.name;
    if (name == "opengl") framebuffers_->name = "glFramebufferTexture2DEXT";
    if (name == "opengles2") framebuffers_->name = "glFramebufferTexture2D";
  }
}

RenderStore::~RenderStore() {
  for (auto& [picture, held] : pictures_.held) std::erase(picture->stores_, this);
  pictures_.held.clear();
  glyphs_.clear();
  tiles_.clear();
  for (TTF_Font* face : faces_) {
    if (face) TTF_CloseFont(face);
  }
}

Vec2 RenderStore::OutputSize() const {
  // While a texture is the target, SDL gives the texture's size: the window's is the one read last without.
  if (int width = 0, height = 0;
      !SDL_GetRenderTarget(renderer_) && SDL_GetRendererOutputSize(renderer_, &width, &height) == 0) {
    outputSize_ = {static_cast<float>(width), static_cast<float>(height)};
  }
  return outputSize_;
}

std::shared_ptr<SDL_Texture> RenderStore::Target(int width, int height) {
  return MadeTexture(renderer_, width, height, true,
                     [framebuffers = framebuffers_](SDL_Texture* texture) { framebuffers->Detach(texture); });
}

Picture::Held& RenderStore::HeldFor(const Picture& picture) {
  const auto [entry, isNew] = pictures_.held.try_emplace(&picture);
  if (isNew) picture.stores_.push_back(this);
  return entry->second;
}

void RenderStore::Forget(const Picture& picture) {
  if (pictures_.held.erase(&picture) > 0) ++pictures_.changes;
}

void RenderStore::Trim() {
  atlas_.Trim();
  if (const int64_t asked = Picture::LetGoAsked(); asked != pictures_.asked) {
    // Between frames the count is that of the last frame drawn; the next sets the next on what it draws from.
    pictures_.asked = asked;
    pictures_.letGoAt = pictures_.frame + 1;
  }
  const int frame = pictures_.frame++;
  if (pictures_.letGoAt && frame >= pictures_.letGoAt) {
    pictures_.letGoAt = 0;
    LetGoOfQuiet(frame, 1);
  }
  // Looked at now and then: a picture quiet for that long can wait a few frames more.
  if (frame % 30 != 0) return;
  // Also drops the pictures decoded ahead that no draw took in time.
  DecodedAhead::Trim();
  LetGoOfQuiet(frame, Picture::kQuietFrames);
}

void RenderStore::LetGoOfQuiet(int now, int quiet) {
  for (auto& [picture, held] : pictures_.held) {
    for (auto entry = held.copies.begin(); entry != held.copies.end();) {
      Picture::Copy& copy = entry->second;
      if (!copy.own || now - copy.used < quiet || (picture->blur_ && !picture->file_.empty())) {
        // A picture blurred from a file would have to be decoded and blurred again while the frame waits: it stays.
        ++entry;
        continue;
      }
      ++pictures_.letGo;
      if (picture->file_.empty()) {
        // Painted: put again from its pixels when next drawn.
        entry = held.copies.erase(entry);
        continue;
      }
      // From a file: decoded again on a worker while its small copy stands in.
      copy.own.reset();
      copy.drawn = {nullptr, {{0, 0}, {1, 1}}, copy.drawn.opaque};
      ++entry;
    }
  }
}

Picture::Counts RenderStore::PictureCount() const {
  Picture::Counts counts{.letGo = pictures_.letGo};
  for (const auto& [picture, held] : pictures_.held) {
    for (const auto& [key, copy] : held.copies) {
      if (!copy.own) continue;
      int width = 0, height = 0;
      SDL_QueryTexture(copy.own.get(), nullptr, nullptr, &width, &height);
      ++counts.held;
      counts.bytes += int64_t{4} * width * height;
    }
  }
  return counts;
}

}  // namespace engine
