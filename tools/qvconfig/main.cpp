// Generates the remote configuration that ships with the game from the topic declarations and assets/remoteconfig.

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "config/topics/QvTopics.h"
#include "config/topics/QvUserPropertyKey.h"
#include "platform/Json.h"

namespace {

namespace fs = std::filesystem;
using platform::Json;
using OurValues = std::map<const TopicX*, TopicX::Value>;

/// The prefix makes it a rule case to the SDK: one that everybody gets, not an arm of an experiment.
constexpr std::string_view kShippedCaseId = "monster-shipped";

/// Hands a JSON file to `use`, and names the file in whatever goes wrong.
void WithFile(const fs::path& file, const auto& use) {
  try {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot be read");
    use(Json::parse(in));
  } catch (const std::exception& failure) {
    // The first exception's type is lost here: an unreadable file, a syntax error and a key
    // missing inside `use` all leave as `std::runtime_error`, with a text such as "values/a.json:
    // cannot be read".
    throw std::runtime_error(fmt::format("{}: {}", file.string(), failure.what()));
  }
}

// The set sorts the paths, because a directory iterator promises no order; with several bad files,
// the same one is then reported on each run. Subfolders are not entered, and a missing folder
// throws.
std::set<fs::path> JsonFilesIn(const fs::path& folder) {
  std::set<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() == ".json") files.insert(entry.path());
  }
  return files;
}

// The map's keys are addresses, not names: `Topic` finds a value here only if `ReadValues` and
// `Values` hand out the same `TopicX` objects, so both must work from one `QvTopics`.
OurValues ReadOurValues(const QvTopics& topics, const fs::path& folder) {
  OurValues values;
  for (const fs::path& file : JsonFilesIn(folder)) {
    WithFile(file, [&](const Json& json) {
      for (const auto& [topic, target, value] : topics.ReadValues(json)) {
        // `emplace` keeps the first value and reports the second, which is an error even when the
        // two are equal; otherwise the order of the file names would decide which one ships.
        if (values.emplace(target, value).second) continue;
        throw std::runtime_error(
            fmt::format("\"{}\" of {} is set in another file too", target->ValueKey(), topic->Name()));
      }
    });
  }
  return values;
}

/// A server knows topics by their ids only.
void CheckCases(const QvTopics& topics, const fs::path& folder) {
  // The values read here are dropped: cases are only checked and add nothing to the output.
  for (const fs::path& file : JsonFilesIn(folder)) {
    WithFile(file, [&](const Json& json) {
      for (const auto& assignment : topics.ReadValues(json)) {
        const QvTopicData& topic = *assignment.topic;
        if (!json.contains(topic.Name())) continue;
        throw std::runtime_error(fmt::format("a case names {} by its id, {}", topic.Name(), topic.TopicId()));
      }
    });
  }
}

// The value keeps its own JSON type inside a list of one: `true` gives "boolean" and `[true]`.
// Whatever is neither a double nor a bool is labelled "string", so a new alternative of the
// variant needs a branch here.
Json Property(std::string_view key, const TopicX::Value& value) {
  const char* type = std::holds_alternative<double>(value) ? "double"
                     : std::holds_alternative<bool>(value) ? "boolean"
                                                           : "string";
  const Json json = std::visit([](const auto& held) { return Json(held); }, value);
  return {{"prop_name", key}, {"prop_type", type}, {"prop_values", Json::array({json})}};
}

Json Topic(const QvTopicData& topic, const OurValues& ours) {
  Json properties = Json::array();
  for (const TopicX* value : topic.Values()) {
    // Values that no file sets are written too, with their declared default.
    properties.push_back(Property(value->ValueKey(), ours.contains(value) ? ours.at(value) : value->ValueDefault()));
  }
  return {{"dungeon_id", topic.TopicId()},
          {"dungeon_type", "dungeon_life"},
          {"npcs", {{"npc_info", {{"npc_id", kShippedCaseId}, {"npc_prop", properties}}}}}};
}

Json UserProperty(const QvUserPropertyInfo& property) {
  using enum QvUserPropertyInfo::Type;
  const char* type = property.type == Level ? "quality" : property.type == Number ? "number" : "string";
  return {{"select_level", property.name}, {"desc", type}};
}

Json Document(const QvTopics& topics, const OurValues& ours, const Json& app) {
  Json game;
  // `at` throws on a missing key, so an incomplete app.json stops the run instead of putting a
  // null into the result.
  Json& info = game["game_info"] = {{"game_index", app.at("app_number").get<int>()}, {"game_id", app.at("config_id")}};
  for (const QvUserPropertyInfo& property : kQvUserProperties) info["choose_game"].push_back(UserProperty(property));
  // Both lists end up in one, the SDK's events first, and a name found in both is written twice.
  for (const char* list : {"sdk_events", "game_events"}) {
    for (const auto& name : app.at(list).get<std::vector<std::string>>())
      game["local_tasks"].push_back({{"task_name", name}});
  }
  for (const QvTopicData* topic : topics.AllTopics()) game["dungeons"].push_back(Topic(*topic, ours));

  const auto seconds = [&](const char* trigger) { return app.at("seconds_between_fetches").at(trigger).get<int>(); };
  return {{"game", game},
          {"refresh_scene", seconds("forced_by_user_property")},
          {"trigger_scene", seconds("on_reconnection")}};
}

void Generate(const fs::path& sources, const fs::path& output) {
  const QvTopics topics;
  const OurValues ours = ReadOurValues(topics, sources / "values");
  CheckCases(topics, sources / "cases");
  Json document;
  // The document is complete before the output is opened, so bad input leaves an earlier output
  // file as it was.
  WithFile(sources / "app.json", [&](const Json& app) { document = Document(topics, ours, app); });

  // A bare name such as "out.json" has an empty parent path, which cannot be created; made
  // absolute, its parent is the current folder.
  fs::create_directories(fs::absolute(output).parent_path());
  std::ofstream out(output);
  // Without the flush, a full disk might show only in the destructor, which reports nothing. A
  // file that failed to open is caught here as well.
  if (!(out << document << std::flush)) throw std::runtime_error(output.string() + " cannot be written");
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app("Generates the remote configuration that ships with the game.");
  app.failure_message(
      [](const CLI::App*, const CLI::Error& error) { return fmt::format("qvconfig: {}\n", error.what()); });
  std::string sources;
  std::string output;
  app.add_option("--sources", sources, "The folder of app.json, values/ and cases/")->required();
  app.add_option("--out", output, "The file to write")->required();
  // The macro returns from `main` itself on a bad command line, and for `--help` with 0.
  CLI11_PARSE(app, argc, argv);

  try {
    Generate(sources, output);
  } catch (const std::exception& failure) {
    fmt::print(stderr, "qvconfig: {}\n", failure.what());
    return 1;
  }
  return 0;
}
