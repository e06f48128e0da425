/*
 * Measures what SDL alone needs to draw a steady load: a backdrop over the whole window and a grid
 * of moving tiles, with none of the engine's drawing in between. Warm-up frames are drawn and
 * paced like the others, but their times are left out. The report holds each later frame's time,
 * the time to the first frame, the processor time a frame and the peak memory.
 */
#include <SDL.h>
#include <SDL_image.h>

#include "bench/Parts.h"
#include "core/Prelude.h"
#include "platform/Paths.h"

namespace bench {
namespace {

constexpr int kTiles = 200, kColumns = 10;

// The caller owns the texture. A picture that fails to load throws, so the result is never null.
SDL_Texture* Load(SDL_Renderer* renderer, const std::string& picture) {
  const auto file = Paths::AssetDir() / picture;
  SDL_Texture* texture = IMG_LoadTexture(renderer, file.c_str());
  if (!texture) throw std::runtime_error(fmt::format("cannot load {}: {}", file.string(), SDL_GetError()));
  return texture;
}

}  // namespace

Report RunBare(const PartOptions& options) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) throw std::runtime_error(SDL_GetError());
  SDL_Window* window =
      SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height,
                       SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  // Without a window the renderer stays null too, so one check covers both failures.
  SDL_Renderer* renderer =
      window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
  if (!renderer) throw std::runtime_error(fmt::format("cannot open a window: {}", SDL_GetError()));
  SDL_Texture* backdrop = Load(renderer, "Game/Background/outback_windpump.jpg");
  SDL_Texture* tile = Load(renderer, "Kit/coin.png");

  Report report;
  FramePacer pacer;
  double cpuFrom = 0;
  for (int frame = 0; frame < options.frames; ++frame) {
    if (frame == kWarmUpFrames) cpuFrom = ProcessSeconds();
    pacer.Begin();
    for (SDL_Event event; SDL_PollEvent(&event);) {
    }
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
    const int side = options.width / kColumns;
    for (int i = 0; i < kTiles; ++i) {
      const int wobble = (frame + i) % 7;
      // At a width of 540 a side is 54, so tile 13, in column 3 and row 1, starts at 162, 67 plus
      // its wobble of 0 to 6 and is 46 wide.
      const SDL_Rect box{(i % kColumns) * side + wobble, (i / kColumns) * side * 5 / 4 + wobble, side - 8, side - 8};
      SDL_RenderCopy(renderer, tile, nullptr, &box);
    }
    SDL_RenderPresent(renderer);
    // The time returned is taken before the pacer sleeps, so waiting is not counted.
    const double took = pacer.End();
    if (frame == 0) report["start"] = SecondsSince(options.since);
    if (frame >= kWarmUpFrames) report.frames.push_back(took);
  }
  // Of all its threads, the renderer's among them, as the game's screens are measured.
  report["cpu_frame"] = (ProcessSeconds() - cpuFrom) / std::max(options.frames - kWarmUpFrames, 1);
  report["peak_mib"] = PeakMib();
  // Textures go before their renderer, which would free them itself and leave these pointers
  // dangling.
  SDL_DestroyTexture(tile);
  SDL_DestroyTexture(backdrop);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return report;
}

}  // namespace bench
