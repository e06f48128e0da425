/*
 * Runs the one packing command that the arguments name and turns a failure into a message and an
 * exit status. The callbacks do the work inside app.parse, once the options have filled the
 * variables that they capture by reference.
 */
#include <CLI/CLI.hpp>
#include <iostream>

#include "pack/Packer.h"

int main(int argc, char** argv) {
  std::string sources, out, language;
  CLI::App app("Packs the readable files in assets/ into the containers that the game loads.");
  app.failure_message(
      [](const CLI::App*, const CLI::Error& error) { return "pack: " + std::string(error.what()) + "\n"; });
  app.add_option("--sources", sources, "The assets folder")->required()->check(CLI::ExistingDirectory);
  app.add_option("--out", out, "The folder of built assets")->required();
  app.require_subcommand(1);

  app.add_subcommand("config", "Check and pack the settings, tables and texts")->callback([&] {
    pack::PackConfig(sources, out);
  });
  app.add_subcommand("language", "Pack the levels and the dictionary of one language")
      ->callback([&] { pack::PackLanguage(sources, out, language); })
      ->add_option("key", language, "Such as en")
      ->required();
  app.add_subcommand("catalogue", "List the downloadable packs")->callback([&] { pack::WriteCatalogue(out); });

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // A request for help arrives here too, and exit then prints it and returns 0. ParseError is
    // also a std::exception, so this clause must come first.
    return app.exit(error);
  } catch (const std::exception& error) {
    std::cerr << "pack: " << error.what() << "\n";
    return EXIT_FAILURE;
  }
  return EXIT_SUCCESS;
}
