/*
 * Parses the command line and then takes the program through a fixed order: prepare with the
 * options, open the window, open the audio device, start, run, shut down. The window's run result
 * becomes the exit status.
 */
#include <CLI/CLI.hpp>

#include "app/Boot.h"
#include "core/Prelude.h"
#include "engine/Audio.h"
#include "engine/Window.h"
#include "platform/Paths.h"

int main(int argc, char** argv) {
  Boot::Options options{.dataDir = Paths::UserDataDir("tessaly")};
  std::string size = "540x960";
  CLI::App app("Tessaly: trace words on a letter wheel to fill a crossword.", "tessaly");
  app.add_option("--data", options.dataDir, "Folder for the saves")->type_name("DIR");
  app.add_option("--server", options.serverUrl, "The game's web services; offline without")->type_name("URL");
  app.add_option("--settings", options.settingsFile, "Hosts and keys in place of the shipped ones")->type_name("FILE");
  app.add_option("--size", size, "Size of the window")->type_name("WxH");
  try {
    app.parse(argc, argv);
    // Checked before Boot::Prepare, so a malformed size ends the program before any start-up work.
    const auto windowSize = Window::ParseSize(size);
    if (!windowSize) throw std::runtime_error("--size takes a width and a height, such as 540x960");
    Boot::Prepare(options);
    Window& window = Window::Open({.title = "Tessaly", .size = *windowSize, .icon = "Kit/app_icon"});
    Audio::OpenDevice();
    Boot::Start();
    const int status = window.Run();
    Boot::Shutdown();
    return status;
  } catch (const CLI::Success& help) {
    // CLI::Success is itself a std::exception, so this handler has to come first, or asking for
    // help would count as a failure with status 2.
    return app.exit(help);
  } catch (const std::exception& failure) {
    fmt::print(stderr, "tessaly: {}\n", failure.what());
    return 2;
  }
}
