// The remote-config server: "remoteconfig" serves the cases file, "remoteconfig-events" takes the uploads.

#include <set>

#include "devserver/Service.h"
#include "platform/AppSettings.h"
#include "platform/Clock.h"
#include "remoteconfig/services/CasesFile.h"

namespace devserver {
namespace {

using namespace platform;

constexpr std::string_view kDocumentField = "config=";
constexpr std::string_view kSignatureField = "&dungeon=";
constexpr std::string_view kFixedFields = "&channel=8&game=puzzle&world=global&player=casual player";
constexpr size_t kMostEvents = 20;
constexpr int kOk = 200, kBadRequest = 400, kForbidden = 403;

Reply Refusal(int code, std::string_view message) {
  return Reply::FromJson({{"meta", {{"code", code}, {"error_message", message}}}}, code);
}

/// Hands the document of a correctly signed request to `answer`, and wraps what that returns in the envelope. The body
/// is not percent-encoded, so it is cut as it stands rather than decoded as a form.
void RouteSigned(Service& service, const std::string& path, std::function<Json(const Json& document)> answer) {
  service.Route("POST", path, [&service, answer = std::move(answer)](const Request& request) {
    std::string_view body = request.body;
    const size_t signatureAt = body.rfind(kSignatureField);
    if (!body.starts_with(kDocumentField) || !body.ends_with(kFixedFields) || signatureAt == body.npos) {
      return Refusal(kBadRequest, "not a signed form");
    }
    body.remove_suffix(kFixedFields.size());
    const std::string_view text = body.substr(kDocumentField.size(), signatureAt - kDocumentField.size());
    const std::string expected =
        Crypto::Hex(Crypto::HmacSha256(AppSettings::GetString("remoteconfig.signing_key"), text));
    if (!Crypto::SecureEquals(body.substr(signatureAt + kSignatureField.size()), expected)) {
      return Refusal(kForbidden, "wrong signature");
    }
    try {
      const Json document = Json::parse(text);
      const Json data = answer(document);
      service.Record(document);
      return Reply::FromJson({{"meta", {{"code", kOk}}}, {"data", data}});
    } catch (const std::exception& failure) {
      return Refusal(kBadRequest, failure.what());
    }
  });
}

std::set<std::string> AskedTopicIds(const Json& gameInfo) {
  std::set<std::string> ids;
  for (const Json& topic : gameInfo.value(Json::json_pointer("/dungeons/normal_dungeons"), Json::array())) {
    ids.insert(topic.at("id").get<std::string>());
  }
  return ids;
}

void SetUpDownloads(Service& service) {
  const std::filesystem::path& file = service.GetOptions().casesFile;
  const std::vector<Json> cases = file.empty() ? std::vector<Json>() : remoteconfig::ReadCasesFile(file);

  RouteSigned(service, "/v1/init/download", [cases, devices = std::set<std::string>()](const Json& document) mutable {
    const Json& gameInfo = document.at("game").at("game_info");
    const std::set<std::string> asked = AskedTopicIds(gameInfo);
    // A device asks for a served topic only once a day. Its first request of this run gets all, so that an edited cases
    // file shows at once.
    const bool isFirst =
        devices.insert(gameInfo.at(Json::json_pointer("/worlds/world1/info/boss/boss_id")).get<std::string>()).second;

    Json data;
    data["world"]["world_info"]["world_ts"] = Clock::UnixMs();
    data["world"]["dungeons"] = Json::array();
    for (const Json& topic : cases) {
      if (isFirst || asked.contains(topic.at("dungeon_id").get<std::string>()))
        data["world"]["dungeons"].push_back(topic);
    }
    if (document.at("game").value("auto_pathfinding", false)) data["data"]["path_finding"]["example"] = true;
    return data;
  });
}

void SetUpUploads(Service& service) {
  RouteSigned(service, "/v1/process/upload", [](const Json& document) {
    const Json& tasks = document.at("tasks");
    if (tasks.size() > kMostEvents || tasks.size() != document.at("game").at("game_info").at("refresh_count")) {
      throw std::invalid_argument("wrong number of tasks");
    }
    for (const Json& task : tasks) {
      for (const char* member : {"task_id", "task_name", "task_timestamp", "task_type"}) {
        if (!task.at("base_info").contains(member)) throw std::invalid_argument(fmt::format("a task lacks {}", member));
      }
    }
    return Json::object();
  });
}

const Registration kDownloads("remoteconfig", SetUpDownloads);
const Registration kUploads("remoteconfig-events", SetUpUploads);

}  // namespace
}  // namespace devserver
