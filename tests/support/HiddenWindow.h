#pragma once

#include <SDL.h>

#include <cstdlib>

#include "engine/Engine.h"

/// A hidden window of `width` x `height` drawn by the renderer that the game uses, which blends as a player sees it and
/// whose pixels can be read.
class HiddenWindow {
 public:
  HiddenWindow(int width, int height) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // The software GL driver's rasterizer threads hand work over through locks that the thread sanitizer cannot see;
    // drawn on this thread alone, the pixels are the same.
    setenv("LP_NUM_THREADS", "0", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
      window_ = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    }
    if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    engine::Screen::Resize({static_cast<float>(width), static_cast<float>(height)});
  }
  // The window and its renderer are left to the end of the process: closing the last GL window unloads the driver,
  // and what the driver still holds would then be reported as leaked by the sanitized builds.

  SDL_Renderer* Renderer() const { return renderer_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};
