/*
 * Compares two folders of PNG files by name and ends with 1 when a shared picture changed size or
 * has a colour channel that differs by at least --visible, with 0 when none did, and with 2 when a
 * picture cannot be read. main fills Flags and hands them to Run, which lists both folders, has
 * each shared name measured by Compare and then prints the table. Compare brings both pictures to
 * one pixel format through Load, so that the loops here and in SaveDiff can step through raw
 * bytes.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <CLI/CLI.hpp>

#include <fmt/format.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

struct Flags {
  fs::path before, after, diffs;
  int visible = 24;
};

struct Difference {
  std::string name;
  /// In levels of a channel, from 0 to 255.
  int largest = 0;
  // Both stay 0 when sizesDiffer is set, so no share can be worked out from them then.
  size_t changed = 0, pixels = 0;
  bool sizesDiffer = false;
};

Surface Load(const fs::path& file) {
  Surface loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
  if (!loaded) throw std::runtime_error(fmt::format("cannot read {}: {}", file.string(), IMG_GetError()));
  // RGBA32 puts red, green, blue and alpha in memory in that order on any machine, four bytes a
  // pixel, which Pixel and the channel loops rely on. The converted surface is a new one; the
  // loaded one is freed on return.
  return {SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface};
}

const uint8_t* Pixel(const SDL_Surface& surface, int x, int y) {
  // A row can be padded, so it is pitch, in bytes, and not w * 4 that leads to the next one. The
  // caller keeps x and y within the surface.
  return static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch + x * 4;
}

/// The after picture dimmed, with every changed pixel in red as bright as its change is large, times eight.
void SaveDiff(const SDL_Surface& before, const SDL_Surface& after, const fs::path& file) {
  const Surface out(SDL_CreateRGBSurfaceWithFormat(0, after.w, after.h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  for (int y = 0; y < after.h; ++y) {
    for (int x = 0; x < after.w; ++x) {
      const uint8_t *a = Pixel(before, x, y), *b = Pixel(after, x, y);
      int change = 0;
      for (int c = 0; c < 3; ++c) change = std::max(change, std::abs(a[c] - b[c]));
      auto* to = static_cast<uint8_t*>(out->pixels) + y * out->pitch + x * 4;
      // A quarter of the average: (240 + 120 + 60) / 12 gives 35, and white gives 63.
      const auto grey = static_cast<uint8_t>((b[0] + b[1] + b[2]) / 12);
      // The smallest change gives 64 + 8 = 72, above the brightest grey, and a change of 24 or
      // more reaches the full 255.
      to[0] = change ? static_cast<uint8_t>(std::min(255, 64 + change * 8)) : grey;
      to[1] = to[2] = grey;
      to[3] = 255;
    }
  }
  IMG_SavePNG(out.get(), file.c_str());
}

Difference Compare(const fs::path& before, const fs::path& after, int visible, const fs::path& diffs) {
  Difference difference{.name = after.stem().string()};
  const Surface a = Load(before), b = Load(after);
  // The loop below and SaveDiff use one picture's bounds for both, so pictures of different sizes
  // have to leave here, unmeasured.
  if (a->w != b->w || a->h != b->h) {
    difference.sizesDiffer = true;
    return difference;
  }
  difference.pixels = static_cast<size_t>(a->w) * a->h;
  for (int y = 0; y < a->h; ++y) {
    for (int x = 0; x < a->w; ++x) {
      const uint8_t *p = Pixel(*a, x, y), *q = Pixel(*b, x, y);
      int change = 0;
      // A pixel that goes from 10, 20, 30 to 12, 15, 30 counts as a change of 5. Alpha is left
      // out.
      for (int c = 0; c < 3; ++c) change = std::max(change, std::abs(p[c] - q[c]));
      difference.largest = std::max(difference.largest, change);
      difference.changed += change > 0;
    }
  }
  if (!diffs.empty() && difference.largest >= visible) SaveDiff(*a, *b, diffs / after.filename());
  return difference;
}

// The set is sorted, which gives the report its order by name. Subfolders are not entered, and the
// extension has to be in lower case.
std::set<std::string> Pictures(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".png") names.insert(entry.path().filename().string());
  }
  return names;
}

int Run(const Flags& flags) {
  const auto before = Pictures(flags.before), after = Pictures(flags.after);
  // SDL_image does not create missing folders, so this one has to exist before Compare saves into
  // it.
  if (!flags.diffs.empty()) fs::create_directories(flags.diffs);
  std::vector<Difference> differences;
  for (const std::string& name : after) {
    if (before.contains(name)) {
      differences.push_back(Compare(flags.before / name, flags.after / name, flags.visible, flags.diffs));
    }
  }
  int seen = 0, same = 0;
  fmt::print("{:<40} {:>7} {:>14}\n", "Picture", "Largest", "Pixels changed");
  for (const Difference& difference : differences) {
    const bool shows = difference.sizesDiffer || difference.largest >= flags.visible;
    // With --visible at 0 an identical picture counts here and in same, since 0 >= 0 holds.
    seen += shows;
    same += !difference.sizesDiffer && difference.largest == 0;
    if (difference.sizesDiffer) {
      fmt::print("{:<40} {:>7} {:>14}  VISIBLE\n", difference.name, "-", "sizes differ");
      continue;
    }
    // 100.0 comes first to make the calculation floating-point: 48 changed pixels of 1920 give
    // 2.50%.
    fmt::print("{:<40} {:>7} {:>8} {:>4.2f}%{}\n", difference.name, difference.largest, difference.changed,
               100.0 * difference.changed / difference.pixels, shows ? "  VISIBLE" : "");
  }
  for (const std::string& name : before) {
    if (!after.contains(name)) fmt::print("only before: {}\n", name);
  }
  for (const std::string& name : after) {
    if (!before.contains(name)) fmt::print("only after: {}\n", name);
  }
  fmt::print("{} pictures compared, {} identical, {} with a difference of {} or more\n", differences.size(), same, seen,
             flags.visible);
  return seen > 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  Flags flags;
  CLI::App app(
      "Compares the pictures of two folders, such as two runs of ./check --shots, and prints the largest difference "
      "of a channel in each, from 0 to 255. Fails when one reaches --visible.",
      "shotdiff");
  app.add_option("before", flags.before, "The reference pictures")->required()->check(CLI::ExistingDirectory);
  app.add_option("after", flags.after, "The pictures to check")->required()->check(CLI::ExistingDirectory);
  app.add_option("--visible", flags.visible, "The difference that a player could see")->capture_default_str();
  app.add_option("--diffs", flags.diffs, "A folder for a picture of where each visible difference lies");
  try {
    app.parse(argc, argv);
    return Run(flags);
  } catch (const CLI::Success& help) {
    // CLI::Success, thrown for --help, is itself a ParseError, so it has to be caught first.
    return app.exit(help);
  } catch (const CLI::ParseError& error) {
    return app.exit(error);
  } catch (const std::exception& failure) {
    fmt::print(stderr, "shotdiff: {}\n", failure.what());
    return 2;
  }
}
