#include "engine/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <malloc.h>

#include <thread>

#include "engine/Assets.h"
#include "engine/draw/Painter.h"
#include "engine/draw/RenderStore.h"
#include "engine/scene/Input.h"
#include "engine/scene/Scene.h"
#include "platform/SystemInfo.h"
#include "platform/Text.h"

namespace engine {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

constexpr int kSmallestSide = 120, kLargestSide = 8192;
constexpr Color kSideBars = Color::Hex(0x0e1226);
constexpr int kPausedPollMs = 200;
/// How many frames drawn whole after the window was exposed are looked for again once presented.
constexpr int kLooksForKeptPixels = 3;
/// Frames drawn between two hand-backs of the allocator's free pages (see `Window::Draw`).
constexpr int kFramesBetweenHandBacks = 30;

/// A window is on screen, to whose user an opened address is shown.
bool onScreen = false;

void OnWindowEvent(Uint8 event) {
  switch (event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      return Engine::SetPaused(true);
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      return Engine::SetPaused(false);
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      return Engine::SetFocused(true);
    case SDL_WINDOWEVENT_FOCUS_LOST:
      return Engine::SetFocused(false);
  }
}

/// Whether the back buffer still holds what was presented, as a driver that copies it to the screen leaves it, rather
/// than one that swaps it for another: three frames, each of a black a level bluer, each read back once presented.
bool KeepsPixelsAfterPresent(SDL_Renderer* renderer) {
  for (Uint8 blue = 1; blue <= 3; ++blue) {
    SDL_SetRenderDrawColor(renderer, 0, 0, blue, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    Uint8 pixel[4] = {};
    const SDL_Rect corner{0, 0, 1, 1};
    if (SDL_RenderReadPixels(renderer, &corner, SDL_PIXELFORMAT_RGBA32, pixel, 4) != 0 || pixel[0] != 0 ||
        pixel[1] != 0 || pixel[2] != blue) {
      return false;
    }
  }
  return true;
}

void OnKey(const SDL_KeyboardEvent& key) {
  if (key.keysym.sym == SDLK_ESCAPE && !key.repeat) Input::OnBackKey()();
  if (key.keysym.sym == SDLK_BACKSPACE) Input::OnText()("\b");
  if (key.keysym.sym == SDLK_RETURN) Input::OnText()("\n");
}

}  // namespace

Window& Window::Open(const Options& options) {
  static Window& window = *new Window(options);
  return window;
}

std::optional<Vec2> Window::ParseSize(std::string_view text) {
  const auto sides = Text::Split(text, 'x');
  if (sides.size() != 2) return std::nullopt;
  const int width = Text::ParseInt(sides[0]).value_or(0), height = Text::ParseInt(sides[1]).value_or(0);
  if (std::min(width, height) < kSmallestSide || std::max(width, height) > kLargestSide) return std::nullopt;
  return Vec2{static_cast<float>(width), static_cast<float>(height)};
}

Window::Window(const Options& options) {
  const bool driverChosen = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
  if (options.offscreen) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  }
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Without a display SDL may still start, on a driver that shows nothing.
  const bool hasDisplay = options.offscreen || driverChosen || SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
  if (!hasDisplay || SDL_Init(SDL_INIT_VIDEO) != 0 ||
      (!options.offscreen && !driverChosen && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen")) {
    throw std::runtime_error("there is no display to open a window on");
  }

  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             static_cast<int>(options.size.x), static_cast<int>(options.size.y),
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) throw std::runtime_error(fmt::format("cannot open a window: {}", SDL_GetError()));
  SDL_SetWindowMinimumSize(window_, kSmallestSide, kSmallestSide);
  if (const auto icon = Assets::Find(options.icon, ".png")) {
    SDL_SetWindowIcon(window_, Surface(IMG_Load(icon->c_str()), SDL_FreeSurface).get());
  }
  painter_ = std::make_shared<Painter>(renderer_);
  keepsPixels_ = KeepsPixelsAfterPresent(renderer_);
  if (SDL_RendererInfo info; SDL_GetRendererInfo(renderer_, &info) == 0) {
    platform::SystemInfo::SetGraphics({.name = info.name, .maxTextureSize = info.max_texture_width});
  }
  FitScreen();
  onScreen = !options.offscreen;
}

bool Desktop::OpenUrl(const std::string& url) {
  if (!onScreen) return false;
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  Log::Warning("The system cannot open {}: {}", url, SDL_GetError());
  return false;
}

void Window::FitScreen() {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  Screen::Resize({static_cast<float>(width), static_cast<float>(height)});
}

void Window::PollEvents() {
  const auto toWorld = [&](int x, int y) {
    int width = 1;
    SDL_GetWindowSize(window_, &width, nullptr);
    const Vec2 pixel = Vec2{static_cast<float>(x), static_cast<float>(y)} * (Screen::WindowSize().x / width);
    return Screen::WorldToWindow().Inverse().Point(pixel);
  };
  for (SDL_Event event; SDL_PollEvent(&event);) {
    const bool left = event.button.button == SDL_BUTTON_LEFT;
    if (event.type == SDL_QUIT) Engine::RequestQuit();
    if (event.type == SDL_WINDOWEVENT) OnWindowEvent(event.window.event);
    // What the display lost of the window, or a window of a new size, is drawn again.
    if (event.type == SDL_WINDOWEVENT && event.window.event != SDL_WINDOWEVENT_MOVED) {
      exposed_ = true;
      looksLeft_ = kLooksForKeptPixels;
    }
    if (event.type == SDL_MOUSEBUTTONDOWN && left) Input::PointerDown(toWorld(event.button.x, event.button.y));
    if (event.type == SDL_MOUSEBUTTONUP && left) Input::PointerUp(toWorld(event.button.x, event.button.y));
    if (event.type == SDL_MOUSEMOTION) Input::PointerMove(toWorld(event.motion.x, event.motion.y));
    if (event.type == SDL_MOUSEWHEEL) Input::Scroll(event.wheel.preciseY);
    if (event.type == SDL_KEYDOWN) OnKey(event.key);
    if (event.type == SDL_TEXTINPUT) Input::OnText()(event.text.text);
  }
}

bool Window::Draw(bool always) {
  held_.reset();
  painter_->Store().Trim();
  // What is freed stays with the process, in the holes between what is still held: a pop-up over a page idles with
  // 10-19 MiB of it. Every 30 frames its whole pages go back, in 0.2 ms (at most 1.2 over a journey of pop-ups);
  // blocks of a megabyte and more go back as they are freed (`Picture.cpp`).
  if (++drawsSinceHandBack_ >= kFramesBetweenHandBacks) {
    drawsSinceHandBack_ = 0;
    malloc_trim(0);
  }
  painter_->BeginFrame();
  Scene::Draw(*painter_);
  const bool exposed = std::exchange(exposed_, false);
  // A window of a new size may have new buffers, whatever the driver does with the old: until a frame drawn whole is
  // found there again after it was presented, the next is not drawn over it.
  if (exposed) painter_->SetWindowKept(false);
  const bool drawn = painter_->Present(kSideBars, always || exposed);
  if (exposed && !always && keepsPixels_ && looksLeft_ > 0) {
    drawnWhole_.resize(static_cast<size_t>(Screen::WindowSize().x * Screen::WindowSize().y));
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, drawnWhole_.data(),
                             static_cast<int>(Screen::WindowSize().x) * 4) != 0) {
      drawnWhole_.clear();
    }
  }
  const Painter::Counts counts = painter_->TakeCounts();
  lastDrawn_ = {counts.batches, counts.triangles, counts.hidden, counts.listed, counts.pixels, counts.shaded};
  painter_->EndFrame();
  return drawn;
}

void Window::RunFrame(Seconds delta) {
  PollEvents();
  if (Engine::IsPaused() || Engine::QuitRequest()) return;
  BeforeStep();
  Engine::Step(delta);
  AfterStep();
}

void Window::BeforeStep() {
  // The backdrop sent ahead lands on what the window holds.
  held_.reset();
  FitScreen();
  if (!drawnWhole_.empty()) {
    std::vector<uint32_t> held(drawnWhole_.size());
    const bool kept = static_cast<size_t>(Screen::WindowSize().x * Screen::WindowSize().y) == held.size() &&
                      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, held.data(),
                                           static_cast<int>(Screen::WindowSize().x) * 4) == 0 &&
                      held == drawnWhole_;
    // A window's worth of pixels, let go of rather than kept for the next exposure.
    drawnWhole_ = {};
    // Otherwise the next frame is drawn whole, and looked for again, a few times.
    if (kept)
      painter_->SetWindowKept(true);
    else
      exposed_ = --looksLeft_ > 0;
  }
  painter_->SendBackdropAhead();
}

void Window::AfterStep() {
  // A frame the same as the one on the screen is left there: a still screen costs no drawing.
  if (Draw(/*always=*/false)) SDL_RenderPresent(renderer_);
}

bool Window::SavePixels(const Pixels& pixels, const std::filesystem::path& file) {
  const Surface read(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(pixels.rgba.data()), pixels.width,
                                                        pixels.height, 32, 4 * pixels.width, SDL_PIXELFORMAT_RGBA32),
                     SDL_FreeSurface);
  // A window's pixels are opaque, whatever the alpha that its buffer happens to hold.
  const Surface opaque(read ? SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_RGB24, 0) : nullptr,
                       SDL_FreeSurface);
  return opaque && IMG_SavePNG(opaque.get(), file.c_str()) == 0;
}

Pixels Window::Held() {
  if (held_) return *held_;
  if (!keepsPixels_ || exposed_) return {};
  Pixels pixels{static_cast<int>(Screen::WindowSize().x), static_cast<int>(Screen::WindowSize().y)};
  pixels.rgba.resize(size_t{4} * pixels.width * pixels.height);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), 4 * pixels.width) != 0) {
    return {};
  }
  held_ = pixels;
  return pixels;
}

Pixels Window::DrawnWhole() {
  // Read before the whole frame draws over it, for a picture of the frame that the window drew.
  Held();
  Pixels pixels{static_cast<int>(Screen::WindowSize().x), static_cast<int>(Screen::WindowSize().y)};
  {
    Painter whole(renderer_);
    whole.Store().WaitWhenMadeAgain(true);
    whole.BeginFrame();
    Scene::DrawWhole(whole);
    whole.Present(kSideBars, /*always=*/true);
    pixels.rgba.resize(size_t{4} * pixels.width * pixels.height);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), 4 * pixels.width) != 0)
      pixels = {};
    whole.EndFrame();
  }
  // What the whole frame drew over was never shown.
  exposed_ = true;
  return pixels;
}

int Window::Run() {
  using std::chrono::steady_clock;
  constexpr auto kFrame = std::chrono::duration_cast<steady_clock::duration>(Engine::kFrame);
  auto last = steady_clock::now() - kFrame, due = steady_clock::now();
  while (!Engine::QuitRequest()) {
    const auto now = steady_clock::now();
    RunFrame(now - std::exchange(last, now));
    if (Engine::IsPaused()) {
      SDL_WaitEventTimeout(nullptr, kPausedPollMs);
      last = steady_clock::now();
    }
    due = std::max(due + kFrame, steady_clock::now());
    std::this_thread::sleep_until(due);
  }
  return *Engine::QuitRequest();
}

bool Window::SavePicture(const std::filesystem::path& file) {
  const Pixels pixels = Capture();
  return !pixels.rgba.empty() && SavePixels(pixels, file);
}

Pixels Window::Capture() {
  if (Pixels held = Held(); !held.rgba.empty()) return held;
  // No frame of the window's own to read: the scene drawn now, whole, with each picture that is made again waited for
  // rather than shown from its small copy, and the wait then as it was for the frames to come.
  RenderStore& store = painter_->Store();
  const bool waited = store.WaitsWhenMadeAgain();
  store.WaitWhenMadeAgain(true);
  Draw(/*always=*/true);
  store.WaitWhenMadeAgain(waited);
  exposed_ = true;  // What was drawn for the picture was never shown.
  Pixels pixels{static_cast<int>(Screen::WindowSize().x), static_cast<int>(Screen::WindowSize().y)};
  pixels.rgba.resize(size_t{4} * pixels.width * pixels.height);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), 4 * pixels.width) != 0) {
    return {};
  }
  return pixels;
}

}  // namespace engine
