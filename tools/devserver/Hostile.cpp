#include "devserver/Hostile.h"

#include <fmt/format.h>
#include <httplib.h>

#include <mutex>
#include <thread>

#include "devserver/Backend.h"
#include "platform/AppSettings.h"
#include "platform/Crypto.h"
#include "platform/Json.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace devserver {
namespace {

using namespace platform;

constexpr const char* kBackupOutOfRange = "backup-out-of-range";
constexpr const char* kLargeObject = "large-object";
constexpr const char* kLargeReplies = "large-replies";
constexpr const char* kRedirectHost = "redirect-host";
constexpr const char* kRedirectPort = "redirect-port";
constexpr const char* kRedirectScheme = "redirect-scheme";
constexpr const char* kTokenBreak = "token-break";
constexpr const char* kTokenLong = "token-long";
constexpr const char* kRedirectLoop = "redirect-loop";
constexpr const char* kLoseStored = "lose-stored";
constexpr const char* kRead404 = "read-404";
constexpr const char* kReadAsWrite = "read-as-write";

/// A request that writes the account's stored values, or one that reads them.
bool IsStore(const Request& request) {
  return (request.method == "PUT" || request.method == "POST") && request.path.ends_with("/text_storage/bulk");
}
bool IsRead(const Request& request) {
  return request.method == "GET" &&
         (request.path.ends_with("/storage") || request.path.ends_with("/text_storage/bulk"));
}

/// The query member that marks a request as one that followed a redirect.
constexpr const char* kFollowed = "hostile_redirect";
constexpr const char* kSessionHeader = "X-Quorvane-Session-Token";

/// Just within the largest reply that the game takes (HttpRequest::largestBody), once encrypted and in Base64.
constexpr size_t kLargestPlain = 15 << 20;
constexpr size_t kLargestEncrypted = kLargestPlain * 3 / 4 - 64;

/// Another install's backup: a check code that is not the game's, values beyond what play reaches, items that the game
/// never backs up, and ids that name no item at all.
Json OutOfRangeBackup() {
  const auto stored = [](std::string key, std::string value) {
    return Json{{"category", 0},
                {"content_key", std::move(key)},
                {"content_value", std::move(value)},
                {"created_time", "0"},
                {"updated_time", "0"}};
  };
  Json storages = Json::array({
      stored("check_code", "00000000000000000000000000hostile"),
      stored("BagAsset-1", "-5"),          // coins below nothing
      stored("BagAsset-5", "2147483647"),  // crowns beyond any run of play
      stored("diamond", "99999999999"),    // diamonds beyond an integer
      stored("BagAsset-7", "50"),          // the travel pass key, which is never backed up
      stored("BagAsset-60003", "9"),       // grand gifts, likewise
      stored("BagAsset-30201", "9"),       // golden wheels, likewise
      stored("main_level", "0"),
      stored("level_Index", "1000000"),  // a level far beyond its group
      stored("LevelProgressNormal-LevelProgressMain", "1000000"),
      stored("Day7AcRewardDays-Activity7DayLoginReward_RewardDays", "400"),
      stored("DailyV2ItemsProgress-DDailyCollectCountMonth_19990101", "5000"),
  });
  for (int id = 900001; id <= 900999; ++id) storages.push_back(stored(fmt::format("BagAsset-{}", id), "1"));
  return {{"storages", std::move(storages)}};
}

/// The members of a JSON object's text, without its braces; empty when it is no object or has none.
std::string MembersOf(std::string_view json) {
  const std::string trimmed = Text::Trim(json);
  if (trimmed.size() < 2 || trimmed.front() != '{' || trimmed.back() != '}') return {};
  return Text::Trim(std::string_view(trimmed).substr(1, trimmed.size() - 2));
}

std::string LargeObject(std::string_view plain, size_t size) {
  std::string object = "{";
  object += MembersOf(plain);
  for (int member = 0; object.size() + 16 < size; ++member) {
    if (object.size() > 1) object += ',';
    object += fmt::format("\"m{:07}\":0", member);
  }
  return object + "}";
}

/// JSON keeps its meaning: an object gains a long member, and other text trails blanks.
std::string Padded(std::string_view plain, size_t size) {
  std::string padded(plain);
  if (!Text::Trim(plain).starts_with('{')) {
    padded.resize(std::max(size, plain.size()), ' ');
    return padded;
  }
  const std::string members = MembersOf(plain);
  padded = fmt::format("{{{}{}\"padding\":\"", members, members.empty() ? "" : ",");
  padded.resize(std::max(size - 2, padded.size()), 'x');
  return padded + "\"}";
}

std::string WithBrokenToken(std::string_view plain) {
  Json reply = ParseJson(plain).value_or(Json::object());
  if (!reply.is_object()) reply = Json::object();
  reply["user"]["session"]["session_token"] = "0123456789abcdef\r\nX-Quorvane-Session-Token: stolen";
  return JsonText(reply);
}

std::string WithLongToken(std::string_view plain) {
  Json reply = ParseJson(plain).value_or(Json::object());
  if (!reply.is_object()) reply = Json::object();
  reply["user"]["session"]["session_token"] = std::string(64 << 10, 'a');
  return JsonText(reply);
}

/// A 200 reply with its plain text changed, in the backend's envelope when it came in one.
Reply Bent(Reply reply, const std::function<std::string(std::string_view plain, size_t largest)>& bend) {
  if (reply.status != 200) return reply;
  const std::string key = AppSettings::GetString("backend.body_key");
  if (const auto plain = DecryptBody(reply.body, key)) {
    reply.body = Crypto::Base64Encode(Crypto::AesEcbEncrypt(key, bend(*plain, kLargestEncrypted)).value());
  } else {
    reply.body = bend(reply.body, kLargestPlain);
  }
  return reply;
}

Reply Encrypted(const Json& json) {
  const std::string key = AppSettings::GetString("backend.body_key");
  return {200, Crypto::Base64Encode(Crypto::AesEcbEncrypt(key, JsonText(json)).value()), "application/json"};
}

std::string QueryOf(const Request& request) {
  HttpFields fields(request.params.begin(), request.params.end());
  fields.emplace_back(kFollowed, "1");
  return Http::FormEncode(fields);
}

}  // namespace

/// A listener on another port that takes whatever comes and records it.
struct Hostile::Trap {
  explicit Trap(Hostile& hostile) {
    const auto take = [&hostile](const httplib::Request& incoming, httplib::Response& response) {
      Request request{.method = incoming.method, .path = incoming.path, .body = incoming.body};
      request.headers.assign(incoming.headers.begin(), incoming.headers.end());
      hostile.RecordFollowed(request, "port");
      response.set_content("trapped", "text/plain");
    };
    http.Get(".*", take);
    http.Post(".*", take);
    http.Put(".*", take);
    http.Delete(".*", take);
    port = http.bind_to_any_port("127.0.0.1");
    thread = std::jthread([this] { http.listen_after_bind(); });
    while (!http.is_running()) std::this_thread::yield();
  }
  ~Trap() { http.stop(); }

  httplib::Server http;
  int port = 0;
  std::jthread thread;
};

Hostile::Hostile(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}
Hostile::~Hostile() = default;

std::vector<std::string> Hostile::Modes() {
  return {kBackupOutOfRange, kLargeObject, kLargeReplies, kRedirectHost, kRedirectPort, kRedirectScheme,
          kRedirectLoop,     kTokenBreak,  kTokenLong,    kLoseStored,   kRead404,      kReadAsWrite};
}

bool Hostile::IsMode(const std::string& mode) { return std::ranges::count(Modes(), mode) > 0; }

void Hostile::SetOrigin(std::string url) {
  const std::lock_guard lock(mutex_);
  origin_ = std::move(url);
}

Reply Hostile::Answer(const std::string& mode, const Request& request, const std::function<Reply()>& answer) {
  if (!request.Param(kFollowed).empty()) {
    RecordFollowed(request, "host");
    return answer();
  }
  if (mode.starts_with("redirect-")) return Redirect(mode, request);
  if (mode == kBackupOutOfRange) return request.path.ends_with("/storage") ? Encrypted(OutOfRangeBackup()) : answer();
  if (mode == kTokenBreak || mode == kTokenLong) {
    if (!request.path.ends_with("/login")) return answer();
    return Bent(answer(), [&](auto plain, size_t) {
      return mode == kTokenBreak ? WithBrokenToken(plain) : WithLongToken(plain);
    });
  }
  if (mode == kLoseStored) {
    if (!IsStore(request)) return answer();
    // Stored, but the reply that says so never makes sense to the game: as good as lost.
    Reply reply = answer();
    if (reply.status == 200) reply.body = "lost";
    return reply;
  }
  if (mode == kRead404) return IsRead(request) ? Reply{404, "not found"} : answer();
  if (mode == kReadAsWrite) {
    return IsRead(request) ? Encrypted({{"meta", {{"failure", 0}}}, {"data", Json::array()}}) : answer();
  }
  if (mode == kLargeObject) return Bent(answer(), LargeObject);
  if (mode == kLargeReplies) return Bent(answer(), Padded);
  throw std::invalid_argument(fmt::format("no hostile mode '{}'", mode));
}

Reply Hostile::Redirect(const std::string& mode, const Request& request) {
  const std::lock_guard lock(mutex_);
  const std::string port = Text::Split(origin_, ':').back();
  std::string to;
  if (mode == kRedirectHost) {
    to = fmt::format("http://localhost:{}", port);
  } else if (mode == kRedirectScheme) {
    to = fmt::format("https://127.0.0.1:{}", port);
  } else if (mode == kRedirectLoop) {
    // Back to where it came from, for ever.
    return {.status = 307, .body = "moved", .headers = {{"Location", fmt::format("{}{}", origin_, request.path)}}};
  } else {
    if (!trap_) trap_ = std::make_unique<Trap>(*this);
    to = fmt::format("http://127.0.0.1:{}", trap_->port);
  }
  return {.status = 307,
          .body = "moved",
          .headers = {{"Location", fmt::format("{}{}?{}", to, request.path, QueryOf(request))}}};
}

void Hostile::RecordFollowed(const Request& request, const std::string& where) {
  static std::mutex mutex;
  const std::lock_guard lock(mutex);
  const Json entry{{"call", "followed"},
                   {"to", where},
                   {"path", request.path},
                   {"session_token", !request.Header(kSessionHeader).empty()},
                   {"body", request.body.size()}};
  Paths::AppendFile(dataDir_ / "hostile.jsonl", JsonText(entry) + "\n");
}

}  // namespace devserver
