#pragma once

#include <cstdint>
#include <functional>
#include <memory>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// The bytes of all the textures that `CreateTexture` made and that are held now: the atlas's pages, the pictures' own
/// and the painter's pictures of what it drew.
int64_t TextureBytes();
/// Of them, the bytes of the atlas's pages, whatever they hold.
int64_t AtlasPageBytes();
/// A texture for premultiplied pixels, smoothly filtered, counted in `TextureBytes`; `beforeGone` is called with it
/// just before it is destroyed.
std::shared_ptr<SDL_Texture> MadeTexture(SDL_Renderer* renderer, int width, int height, bool target,
                                         std::function<void(SDL_Texture*)> beforeGone);

}  // namespace engine
