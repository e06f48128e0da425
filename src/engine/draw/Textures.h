#pragma once

#include <cstdint>

namespace engine {

/// The bytes of all the textures that `CreateTexture` made and that are held now: the atlas's pages, the pictures' own
/// and the painter's pictures of what it drew.
int64_t TextureBytes();
/// Of them, the bytes of the atlas's pages, whatever they hold.
int64_t AtlasPageBytes();

}  // namespace engine
