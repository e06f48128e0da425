#include <fmt/format.h>

#include <malloc.h>
#include <sys/resource.h>
#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>
#include <thread>

#include "config/topics/QvTopics.h"
#include "devserver/DevServer.h"
#include "devserver/Hostile.h"
#include "platform/AppSettings.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Json.h"
#include "platform/Paths.h"
#include "platform/Text.h"
#include "remoteconfig/services/CasesFile.h"

namespace {

using namespace devserver;
using namespace platform;

/// Called before any thread starts, so that only `sigwait` receives them.
sigset_t BlockStopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&signals, signal);
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  return signals;
}

/// The game ignores a topic or a key that it does not know, so a misspelt one would be served in vain.
void CheckCases(const std::filesystem::path& file) {
  if (file.empty()) return;
  remoteconfig::ReadCasesFile(file);
  try {
    const Json cases = Json::parse(Paths::ReadFile(file).value());
    for (const auto& assignment : QvTopics().ReadValues(cases)) {
      const std::string_view id = assignment.topic->TopicId();
      if (!cases.contains(id))
        throw std::invalid_argument(fmt::format("{} is known to the server as {}", assignment.topic->Name(), id));
    }
  } catch (const std::exception& failure) {
    throw std::runtime_error(fmt::format("{}: {}", file.string(), failure.what()));
  }
}

/// Takes "fail SERVICE MODE" and "mend SERVICE" a line at a time, and answers each with "ok" or why not.
void TakeCommands(DevServer& server) {
  std::thread([&server] {
    std::string line;
    while (std::getline(std::cin, line)) {
      const auto words = Text::Split(line, ' ', Text::Empty::Skip);
      try {
        if (words.size() == 3 && words[0] == "fail") {
          server.Fail(words[1], words[2]);
        } else if (words.size() == 2 && words[0] == "mend") {
          server.Fail(words[1], "");
        } else {
          throw std::invalid_argument("use fail SERVICE MODE or mend SERVICE");
        }
        fmt::print("ok\n");
      } catch (const std::exception& refused) {
        fmt::print("refused: {}\n", refused.what());
      }
      std::fflush(stdout);
    }
  }).detach();
}

void Serve(const Options& options, const std::vector<std::string>& failures, bool commands) {
  const sigset_t stopSignals = BlockStopSignals();
  DevServer server(options);
  for (const std::string& failure : failures) {
    const auto parts = Text::Split(failure, '=', Text::Empty::Skip);
    if (parts.size() != 2) throw std::runtime_error("--fail takes SERVICE=STATUS, SERVICE=hang or another mode");
    server.Fail(parts[0], parts[1]);
  }
  fmt::print("{}\n", server.Url());
  std::fflush(stdout);
  if (commands) TakeCommands(server);
  int received = 0;
  sigwait(&stopSignals, &received);
}

}  // namespace

int main(int argc, char** argv) {
  // Each thread that allocates would otherwise keep the peak of its own arena: a few large replies on many workers add
  // up. A large block is mapped on its own and given back whole once freed.
  mallopt(M_ARENA_MAX, 2);
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
  // Connections waiting at the door each hold a descriptor.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  Options options;
  std::vector<std::string> failures;
  std::string settingsFile, date;
  bool commands = false;
  CLI::App app("Stands in for the game's web services on 127.0.0.1, and prints its URL.", "devserver");
  app.add_option("--data", options.dataDir, "Folder for the logs, SERVICE.jsonl")->required()->type_name("DIR");
  app.add_option("--port", options.port, "Port; a free one by default")->check(CLI::Range(0, 65535));
  app.add_option("--cases", options.casesFile, "Remote values to serve")->check(CLI::ExistingFile);
  app.add_option("--settings", settingsFile, "Keys to expect in place of the shipped ones")->type_name("FILE");
  app.add_option("--date", date, "Its clock's time at the start, in UTC, for players that start there too")
      ->type_name("2027-01-04T10:00");
  app.add_option("--fail", failures, "Makes a service fail; may be repeated")
      ->type_name("SERVICE=STATUS|hang|garbage|cut|HOSTILE");
  app.add_flag("--commands", commands, "Reads 'fail SERVICE MODE' and 'mend SERVICE' from its input while it runs");
  app.footer("Services: " + Text::Join(DevServer::ServiceNames(), ", ") + "\nHostile modes: " +
             Text::Join(Hostile::Modes(), ", ") + " (tools/devserver/Hostile.h says what each does)");
  try {
    app.parse(argc, argv);
    if (!settingsFile.empty()) AppSettings::LoadFile(settingsFile);
    if (!date.empty()) {
      const auto start = DateTime::Parse(date);
      if (!start) throw std::runtime_error("--date takes a time such as 2027-01-04T10:00");
      options.clockShiftMs = start->UnixMs() - Clock::UnixMs();
    }
    CheckCases(options.casesFile);
    Serve(options, failures, commands);
    return 0;
  } catch (const CLI::Success& help) {
    return app.exit(help);
  } catch (const std::exception& failure) {
    fmt::print(stderr, "devserver: {}\n", failure.what());
    return 2;
  }
}
