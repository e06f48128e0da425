#include "devserver/DevServer.h"

#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "devserver/DoorServer.h"
#include "devserver/Hostile.h"
#include "platform/Clock.h"
#include "platform/DateTime.h"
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
/// Enough that the requests left hanging by one service do not starve the others.
constexpr size_t kThreads = 64;
constexpr size_t kLargestRequest = 16 << 20;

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

class RunningService : public Service {
 public:
  RunningService(std::string name, httplib::Server& http, const Options& options, Hostile& hostile)
      : name_(std::move(name)), http_(http), options_(options), hostile_(hostile) {}

  void Route(std::string_view method, const std::string& pattern, Handler handler) override {
    const auto withoutBody = [this, handler](const httplib::Request& incoming, httplib::Response& response) {
      Send(Answer(handler, ToRequest(incoming, {})), response, options_.UnixMs());
    };
    // Reading the body here avoids the library's small limit on form posts.
    const auto withBody = [this, handler](const httplib::Request& incoming, httplib::Response& response,
                                          const httplib::ContentReader& read) {
      std::string body;
      const bool whole = read([&](const char* data, size_t size) { return body.append(data, size), true; });
      Send(whole ? Answer(handler, ToRequest(incoming, std::move(body))) : Reply{400, "incomplete body"}, response,
           options_.UnixMs());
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
    const std::lock_guard guard(logMutex_);
    if (!Paths::AppendLine(LogFile(), JsonText(entry))) Log::Error("cannot write {}", LogFile().string());
  }

  const Options& GetOptions() const override { return options_; }

  std::vector<Json> Records() {
    const std::lock_guard guard(logMutex_);
    std::vector<Json> entries;
    for (const auto& line : Text::Split(Paths::ReadFile(LogFile()).value_or(""), '\n', Text::Empty::Skip)) {
      entries.push_back(ParseJson(line).value_or(Json()));
    }
    return entries;
  }

  void SetFailure(std::string mode) {
    const std::lock_guard guard(mutex_);
    failure_ = std::move(mode);
    failureChanged_.notify_all();
  }

 private:
  std::filesystem::path LogFile() const { return options_.dataDir / (name_ + ".jsonl"); }

  Reply Answer(const Handler& handler, const Request& request) {
    std::unique_lock lock(mutex_);
    if (failure_ == kHang) {
      failureChanged_.wait(lock, [&] { return failure_ != kHang; });
      return {.status = 503};
    }
    if (failure_ == kGarbage) return {.body = "\xff\xfe{[ not what you asked for", .headers = {{"Date", "some day"}}};
    if (Hostile::IsMode(failure_)) return hostile_.Answer(failure_, request, [&] { return Handle(handler, request); });
    if (!failure_.empty() && failure_ != kCut) return {.status = *Text::ParseInt(failure_), .body = "failing as told"};
    Reply reply = Handle(handler, request);
    if (failure_ == kCut) reply.body.resize(reply.body.size() / 2);
    return reply;
  }

  static Reply Handle(const Handler& handler, const Request& request) {
    try {
      return handler(request);
    } catch (const std::exception& failure) {
      return {.status = 400, .body = failure.what()};
    }
  }

  std::string name_;
  httplib::Server& http_;
  const Options& options_;
  Hostile& hostile_;
  std::mutex mutex_;
  std::string failure_;
  std::condition_variable failureChanged_;
  std::mutex logMutex_;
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

  Options options;
  std::unique_ptr<Hostile> hostile;
  DoorServer http{{.threads = kThreads}};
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
    setUp(state_->services.try_emplace(name, name, state_->http, state_->options, *state_->hostile).first->second);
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
