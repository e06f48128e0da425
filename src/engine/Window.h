#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/Engine.h"
#include "engine/draw/Picture.h"

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class Painter;

/// Where the scene is drawn and input comes from. There is one, and it lasts as long as the process.
class Window {
 public:
  struct Options {
    std::string title;
    Vec2 size;
    /// A picture's address.
    std::string icon;
    /// Draws with no display at all, for pictures.
    bool offscreen = false;
  };

  /// Throws `std::runtime_error` with one line fit to show the user.
  static Window& Open(const Options& options);
  /// Reads "540x960".
  static std::optional<Vec2> ParseSize(std::string_view text);

  /// Runs 60 frames a second until the window is closed, a signal arrives or the engine is asked to quit, and answers
  /// the exit status. While the window is hidden the application is paused and the loop only waits.
  int Run();
  /// Delivers waiting events, runs one frame and shows it, unless it looks the same as the last.
  void RunFrame(Seconds delta);
  /// The two halves of `RunFrame` around the game's step, for a driver that steps the game itself: before it, what
  /// the window learns of itself and sends ahead; after it, the frame drawn in parts, as the real window draws it, and
  /// shown unless it looks the same as the last.
  void BeforeStep();
  void AfterStep();
  /// What the window holds now, as the frames drawn by `AfterStep` left it; empty when that cannot be read, as from a
  /// window whose driver keeps no pixels or that was drawn otherwise since. A whole redraw over it (`DrawnWhole`)
  /// leaves it as it was read before, until the next frame.
  Pixels Held();
  /// The scene as it stands, drawn whole by a painter of its own, which has no picture of any of its parts: what every
  /// frame drawn in parts must show. The window's next frame is drawn whole.
  Pixels DrawnWhole();
  /// Writes pixels read from a window into a PNG file, without their alpha.
  static bool SavePixels(const Pixels& pixels, const std::filesystem::path& file);
  /// The frame the window shows (`Capture`) into a PNG file.
  bool SavePicture(const std::filesystem::path& file);
  /// The frame the window shows: what it holds (`Held`), read and not drawn again, so that taking a picture changes
  /// nothing that the frames after it draw. Only a window that holds no frame of its own, having drawn none since it
  /// opened or was drawn over, or whose driver keeps no pixels, has its painter draw the scene as it stands for it.
  /// Empty when that fails.
  Pixels Capture();

  struct DrawCounts {
    /// `hidden` were left out, under an opaque box; a frame the same as the one shown sends none.
    int batches = 0, triangles = 0, hidden = 0;
    /// The frame's own batches, each once however many parts of the window it was drawn in.
    int listed = 0;
    /// The pixels of the window drawn over, which a frame that changes a little keeps to those that change.
    double pixels = 0;
    /// The pixels that the renderer shaded, counted once for each time it drew over them.
    double shaded = 0;
  };
  /// What the last frame sent to the renderer.
  DrawCounts LastDrawn() const { return lastDrawn_; }
  /// The painter that draws the window's frames.
  Painter& GetPainter() { return *painter_; }

 private:
  explicit Window(const Options& options);
  void PollEvents();
  void FitScreen();
  /// Draws the scene; unless `always`, only when it differs from what the window shows. True when it drew.
  bool Draw(bool always);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::shared_ptr<Painter> painter_;
  DrawCounts lastDrawn_;
  bool exposed_ = true;
  /// Whether the driver leaves the back buffer as it was presented; and the pixels of a frame drawn whole after the
  /// window was exposed or resized, to be found there again once presented before the next is drawn over it.
  bool keepsPixels_ = false;
  std::vector<uint32_t> drawnWhole_;
  /// What `Held` read since the last frame began.
  std::optional<Pixels> held_;
  int looksLeft_ = 3;
  int drawsSinceHandBack_ = 0;
};

/// The system that the window stands on.
class Desktop {
 public:
  /// Has the system open an address in the program set for it: a page in the browser, a mail in the mail client.
  /// Only a game with a window on screen does so; without one, as in tests and tools, nothing opens. True when the
  /// system took it.
  static bool OpenUrl(const std::string& url);
};

}  // namespace engine
