#include "devserver/DevServer.h"

#include <httplib.h>
#include <sys/resource.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <regex>
#include <semaphore>
#include <thread>

#include "devserver/Backend.h"
#include "devserver/DoorServer.h"
#include "devserver/Hostile.h"
#include "devserver/RefusalLog.h"
#include "platform/AppSettings.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Text.h"

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
// The system's cpp-httplib is built without the thread sanitizer, which then cannot see how the library's own threads
// hand a request to each other, and reports what the library allocates in one and reads in another.
extern "C" const char* __tsan_default_suppressions() { return "called_from_lib:libcpp-httplib.so\n"; }
#endif
#endif

namespace devserver {
namespace {

using namespace platform;

constexpr const char* kHost = "127.0.0.1";
constexpr std::string_view kHang = "hang";
constexpr std::string_view kGarbage = "garbage";
constexpr std::string_view kCut = "cut";
/// The workers of each service: enough that one service's requests left hanging, or a flood of them, starve no other.
constexpr size_t kThreadsPerService = 8;
/// For the requests that no service routes.
constexpr size_t kThreadsForTheRest = 2;
constexpr size_t kLargestRequest = 16 << 20;
constexpr size_t kLongestReasonLogged = 160;
constexpr size_t kLargeBody = 1 << 20;
constexpr ptrdiff_t kLargeBodiesAtOnce = 2;
/// Of the connections waiting at the door, when the process may open as many files.
constexpr size_t kMostWaiting = 8192;

std::map<std::string, std::function<void(Service&)>>& Registered() {
  static std::map<std::string, std::function<void(Service&)>> setUps;
  return setUps;
}

bool IsFailureMode(const std::string& mode) {
  const int status = Text::ParseInt(mode).value_or(0);
  return mode.empty() || mode == kHang || mode == kGarbage || mode == kCut || (status >= 200 && status <= 599) ||
         Hostile::IsMode(mode);
}

Request ToRequest(const httplib::Request& incoming, std::string body) {
  httplib::Params params = incoming.params;
  if (incoming.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded")) {
    httplib::detail::parse_query_text(body, params);
  }
  return {.method = incoming.method,
          .path = incoming.path,
          .captures = {incoming.matches.begin() + 1, incoming.matches.end()},
          .headers = {incoming.headers.begin(), incoming.headers.end()},
          .params = {params.begin(), params.end()},
          .body = std::move(body)};
}

/// Dated by the server's clock, as HTTP servers' replies are, unless the reply says otherwise.
void Send(const Reply& reply, httplib::Response& response, int64_t serverMs) {
  response.status = reply.status;
  response.set_content(reply.body, reply.contentType);
  for (const auto& [name, value] : reply.headers) response.set_header(name, value);
  if (!response.has_header("Date")) response.set_header("Date", DateTime::FromUnixMs(serverMs).ToRfc1123());
}

/// Why a reply refuses, on one line and short: its "error" member, or its text.
std::string ReasonOf(const Reply& reply) {
  std::string reason = reply.body;
  if (const auto json = ParseJson(reply.body); json && json->is_object()) {
    reason = JsonMember<std::string>(*json, "error").value_or("");
  }
  if (reason.size() > kLongestReasonLogged) reason = reason.substr(0, kLongestReasonLogged) + "...";
  std::ranges::replace_if(
      reason, [](char c) { return static_cast<unsigned char>(c) < 0x20; }, ' ');
  return reason;
}

/// One of a semaphore's places, for as long as it lives.
class Held {
 public:
  explicit Held(std::counting_semaphore<>& places) : places_(places) { places_.acquire(); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
  ~Held() { places_.release(); }

 private:
  std::counting_semaphore<>& places_;
};

/// Looks at a body that is AES in Base64 as it comes.
class EncryptedBody : public BodyScreen {
 public:
  explicit EncryptedBody(std::string key) : key_(std::move(key)) {}
  bool MayBe(std::string_view body, size_t) override { return MayDecrypt(body.substr(0, kLookedAt), key_); }

 private:
  /// The start, which decrypts block by block; the rest is checked as it is decrypted whole.
  static constexpr size_t kLookedAt = 4096;
  std::string key_;
};

class RunningService : public Service {
 public:
  RunningService(std::string name, httplib::Server& http, const Options& options, Hostile& hostile,
                 RefusalLog& refusals)
      : name_(std::move(name)), http_(http), options_(options), hostile_(hostile), refusals_(refusals) {}

  void Route(std::string_view method, const std::string& pattern, Handler handler, RouteOptions options) override {
    routes_.push_back({std::string(method), std::regex(pattern), options});
    const bool concurrent = options.concurrent;
    const auto withoutBody = [this, handler, concurrent](const httplib::Request& incoming,
                                                         httplib::Response& response) {
      Send(Answer(handler, ToRequest(incoming, {}), concurrent), response, options_.UnixMs());
    };
    // Reading the body here avoids the library's small limit on form posts.
    const auto withBody = [this, handler, concurrent](const httplib::Request& incoming, httplib::Response& response,
                                                      const httplib::ContentReader& read) {
      // A large body costs a few times its size while it is decrypted and parsed: few such at once.
      std::optional<Held> large;
      if (std::strtoull(incoming.get_header_value("Content-Length").c_str(), nullptr, 10) > kLargeBody) {
        large.emplace(largeBodies_);
      }
      std::string body;
      const bool whole = read([&](const char* data, size_t size) { return body.append(data, size), true; });
      Send(whole ? Answer(handler, ToRequest(incoming, std::move(body)), concurrent) : Reply{400, "incomplete body"},
           response, options_.UnixMs());
    };
    if (method == "GET") {
      http_.Get(pattern, withoutBody);
    } else if (method == "DELETE") {
      http_.Delete(pattern, withoutBody);
    } else if (method == "POST") {
      http_.Post(pattern, withBody);
    } else if (method == "PUT") {
      http_.Put(pattern, withBody);
    } else {
      throw std::invalid_argument(fmt::format("{} cannot be routed", method));
    }
  }

  void Record(const Json& entry) override {
    const std::string line = JsonText(entry);
    const std::lock_guard guard(logMutex_);
    if (!logSize_) {
      std::error_code error;
      const auto size = std::filesystem::file_size(LogFile(), error);
      logSize_ = error ? 0 : size;
    }
    if (*logSize_ > 0 && *logSize_ + line.size() + 1 > kLargestLog) {
      std::error_code error;
      std::filesystem::rename(LogFile(), OldLogFile(), error);
      if (error) Log::Error("cannot move {} aside: {}", LogFile().string(), error.message());
      logSize_ = 0;
    }
    if (!Paths::AppendLine(LogFile(), line)) {
      Log::Error("cannot write {}", LogFile().string());
      logSize_.reset();
      return;
    }
    *logSize_ += line.size() + 1;
  }

  const Options& GetOptions() const override { return options_; }

  /// The options of the route that takes a request; nothing when none of this service's does.
  std::optional<RouteOptions> RouteOf(std::string_view method, const std::string& path) const {
    for (const auto& route : routes_) {
      const bool sameMethod = route.method == method || (route.method == "GET" && method == "HEAD");
      if (sameMethod && std::regex_match(path, route.pattern)) return route.options;
    }
    return std::nullopt;
  }

  /// The older log first.
  std::vector<Json> Records() {
    const std::lock_guard guard(logMutex_);
    std::vector<Json> entries;
    for (const auto& file : {OldLogFile(), LogFile()}) {
      for (const auto& line : Text::Split(Paths::ReadFile(file).value_or(""), '\n', Text::Empty::Skip)) {
        entries.push_back(ParseJson(line).value_or(Json()));
      }
    }
    return entries;
  }

  void SetFailure(std::string mode) {
    const std::lock_guard guard(mutex_);
    failure_ = std::move(mode);
    failureChanged_.notify_all();
  }

 private:
  struct RouteEntry {
    std::string method;
    std::regex pattern;
    RouteOptions options;
  };

  std::filesystem::path LogFile() const { return options_.dataDir / (name_ + ".jsonl"); }
  std::filesystem::path OldLogFile() const { return options_.dataDir / (name_ + ".1.jsonl"); }

  Reply Answer(const Handler& handler, const Request& request, bool concurrent) {
    std::string failure;
    {
      std::unique_lock lock(mutex_);
      if (failure_ == kHang) {
        failureChanged_.wait(lock, [&] { return failure_ != kHang; });
        return {.status = 503};
      }
      failure = failure_;
    }
    if (failure == kGarbage) return {.body = "\xff\xfe{[ not what you asked for", .headers = {{"Date", "some day"}}};
    if (Hostile::IsMode(failure)) {
      return hostile_.Answer(failure, request, [&] { return Handle(handler, request, concurrent); });
    }
    if (!failure.empty() && failure != kCut) return {.status = *Text::ParseInt(failure), .body = "failing as told"};
    Reply reply = Handle(handler, request, concurrent);
    if (failure == kCut) reply.body.resize(reply.body.size() / 2);
    return reply;
  }

  Reply Handle(const Handler& handler, const Request& request, bool concurrent) {
    Reply reply;
    try {
      std::unique_lock lock(handling_, std::defer_lock);
      if (!concurrent) lock.lock();
      reply = handler(request);
    } catch (const std::exception& failure) {
      reply = {.status = 400, .body = failure.what()};
    }
    // What was sent may hold secrets: the line names only the path, the sizes and why.
    if (reply.status >= 400) {
      const std::string reason = ReasonOf(reply);
      refusals_.Write(
          fmt::format("{} refused {} {}: {} {}", name_, request.method, request.path, reply.status, reason),
          fmt::format("{} refused {} {} ({} bytes of query, {} of body): {} {}", name_, request.method, request.path,
                      Http::FormEncode(HttpFields(request.params.begin(), request.params.end())).size(),
                      request.body.size(), reply.status, reason));
    }
    return reply;
  }

  std::string name_;
  httplib::Server& http_;
  const Options& options_;
  Hostile& hostile_;
  RefusalLog& refusals_;
  std::vector<RouteEntry> routes_;
  std::counting_semaphore<> largeBodies_{kLargeBodiesAtOnce};
  std::mutex mutex_;
  std::string failure_;
  std::condition_variable failureChanged_;
  /// Held by the handlers that run one at a time.
  std::mutex handling_;
  std::mutex logMutex_;
  std::optional<uintmax_t> logSize_;
};

}  // namespace

int64_t Options::UnixMs() const { return Clock::UnixMs() + clockShiftMs.ms.load(); }

std::string Request::Header(std::string_view name) const {
  return HttpResponse{.headers = headers}.Header(name).value_or("");
}

std::string Request::Param(const std::string& name) const {
  const auto param = params.find(name);
  return param == params.end() ? "" : param->second;
}

Reply Reply::FromJson(const Json& json, int status) { return {status, JsonText(json), "application/json"}; }

Registration::Registration(std::string name, std::function<void(Service&)> setUp) {
  Registered().emplace(std::move(name), std::move(setUp));
}

struct DevServer::State {
  RunningService& Find(const std::string& name) {
    const auto service = services.find(name);
    if (service != services.end()) return service->second;
    throw std::runtime_error(fmt::format("no service '{}'; there are: {}", name, Text::Join(ServiceNames(), ", ")));
  }

  void Listen() {
    http.set_payload_max_length(kLargestRequest);
    http.set_keep_alive_max_count(1);
    http.set_tcp_nodelay(true);
    // The library's default would let two servers share a port.
    http.set_socket_options([](socket_t socket) {
      const int on = 1;
      setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
    port = options.port == 0                        ? http.bind_to_any_port(kHost)
           : http.bind_to_port(kHost, options.port) ? options.port
                                                    : -1;
    if (port < 0) throw std::runtime_error(fmt::format("cannot listen on port {}", options.port));
    thread = std::jthread([this] { http.listen_after_bind(); });
    // A stop that came before this would be missed.
    while (!http.is_running()) std::this_thread::yield();
  }

  /// Each service has a share of the workers of its own, and the requests of no service another.
  DoorServer::Sorting Sort(std::string_view method, std::string_view target) const {
    const std::string path(target.substr(0, target.find('?')));
    size_t share = 0;
    for (const auto& [name, service] : services) {
      if (const auto route = service.RouteOf(method, path)) {
        DoorServer::Sorting sorting{.share = share};
        if (!route->encryptedWith.empty()) {
          sorting.screen = std::make_unique<EncryptedBody>(AppSettings::GetString(route->encryptedWith));
        }
        return sorting;
      }
      ++share;
    }
    return {.share = share};
  }

  static DoorServer::Limits DoorLimits(State& state) {
    std::vector<size_t> shares(Registered().size(), kThreadsPerService);
    shares.push_back(kThreadsForTheRest);
    // Room for the rest of what the server opens: its databases, logs and the workers' connections.
    constexpr size_t kOtherFiles = 256;
    rlimit files{};
    const size_t openable = getrlimit(RLIMIT_NOFILE, &files) == 0 ? files.rlim_cur : 1024;
    // Idle connections cost a descriptor and little more: room for floods of them, and a player's among them.
    const size_t waiting = std::clamp<size_t>(openable > kOtherFiles ? openable - kOtherFiles : 0, 64, kMostWaiting);
    return {.waitingPerClient = waiting * 3 / 4,
            .waitingInAll = waiting,
            .shares = std::move(shares),
            .largestRequest = kLargestRequest,
            .sort = [&state](std::string_view method, std::string_view target) { return state.Sort(method, target); },
            .log = [&state](const std::string& kind, const std::string& line) { state.refusals.Write(kind, line); }};
  }

  Options options;
  std::unique_ptr<Hostile> hostile;
  RefusalLog refusals;
  DoorServer http{DoorLimits(*this)};
  std::map<std::string, RunningService> services;
  int port = 0;
  std::jthread thread;
};

DevServer::DevServer(Options options) : state_(std::make_unique<State>()) {
  state_->options = std::move(options);
  std::error_code error;
  std::filesystem::create_directories(state_->options.dataDir, error);
  if (error) throw std::runtime_error(fmt::format("cannot create {}", state_->options.dataDir.string()));
  state_->hostile = std::make_unique<Hostile>(state_->options.dataDir);
  for (const auto& [name, setUp] : Registered()) {
    setUp(state_->services.try_emplace(name, name, state_->http, state_->options, *state_->hostile, state_->refusals)
              .first->second);
  }
  state_->Listen();
  state_->hostile->SetOrigin(Url());
}

DevServer::~DevServer() {
  for (auto& [name, service] : state_->services) service.SetFailure("503");
  state_->http.stop();
}

std::vector<std::string> DevServer::ServiceNames() {
  std::vector<std::string> names;
  for (const auto& [name, setUp] : Registered()) names.push_back(name);
  return names;
}

std::string DevServer::Url() const { return fmt::format("http://{}:{}", kHost, state_->port); }

void DevServer::Fail(const std::string& service, const std::string& mode) {
  if (!IsFailureMode(mode)) {
    throw std::runtime_error(fmt::format("'{}' is not a status, hang, garbage, cut or one of: {}", mode,
                                         Text::Join(Hostile::Modes(), ", ")));
  }
  state_->Find(service).SetFailure(mode);
}

void DevServer::SetClockShift(int64_t ms) { state_->options.clockShiftMs.ms = ms; }

std::vector<Json> DevServer::Records(const std::string& service) const { return state_->Find(service).Records(); }

}  // namespace devserver
