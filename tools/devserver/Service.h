#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Http.h"
#include "platform/JsonFwd.h"

namespace devserver {

/// Milliseconds that may be changed while the server runs, and are copied with its options.
struct ClockShift {
  ClockShift(int64_t ms = 0) : ms(ms) {}  // NOLINT(google-explicit-constructor): set as a number
  ClockShift(const ClockShift& other) : ms(other.ms.load()) {}
  ClockShift& operator=(const ClockShift& other) {
    ms = other.ms.load();
    return *this;
  }
  std::atomic<int64_t> ms;
};

struct Options {
  /// Where the services keep their logs and state.
  std::filesystem::path dataDir;
  /// 0 picks a free one.
  int port = 0;
  /// Remote values to serve, as {"TOPIC_ID": {"key": value}}; empty for none.
  std::filesystem::path casesFile;
  /// Added to the device's wall clock, for a server that must keep the time of players on a stepped clock.
  ClockShift clockShiftMs;

  /// The server's time: what signatures, tokens and stored values are dated by.
  int64_t UnixMs() const;
};

struct Request {
  std::string method;
  std::string path;
  /// What the groups of the route's pattern matched.
  std::vector<std::string> captures;
  platform::HttpFields headers;
  /// The decoded query and, for a form post, the form's fields.
  std::map<std::string, std::string> params;
  std::string body;

  /// Both are empty when absent.
  std::string Header(std::string_view name) const;
  std::string Param(const std::string& name) const;
};

struct Reply {
  int status = 200;
  std::string body;
  std::string contentType = "text/plain";
  platform::HttpFields headers;

  static Reply FromJson(const platform::Json& json, int status = 200);
};

/// How a route takes its requests.
struct RouteOptions {
  /// Its handlers run at the same time as each other and as the service's others, for they guard what they share.
  bool concurrent = false;
  /// The setting that holds the key of a body that is AES in Base64 ("backend.body_key"): one that cannot be is
  /// refused as it comes, before it is read whole.
  std::string encryptedWith;
};

/// One web service of the server, as its set-up function sees it. Each lives in a file of its own in services/:
///
///     void SetUp(Service& service) {
///       service.Route("POST", "/greetings", [&service](const Request& request) {
///         service.Record({{"text", request.body}});
///         return Reply{};
///       });
///     }
///     const Registration kRegistration("greetings", SetUp);
class Service {
 public:
  using Handler = std::function<Reply(const Request&)>;

  virtual ~Service() = default;

  /// Answers GET (and with it HEAD), POST, PUT or DELETE requests whose whole path matches a regular expression. A
  /// service's handlers run one at a time, unless the options say otherwise. One that throws answers 400 with the
  /// exception's message. Every answer of 400 or more is logged in a line, with why but without what was sent.
  virtual void Route(std::string_view method, const std::string& pattern, Handler handler, RouteOptions options) = 0;
  void Route(std::string_view method, const std::string& pattern, Handler handler) {
    Route(method, pattern, std::move(handler), RouteOptions{});
  }
  /// Appends what was accepted to the service's log, NAME.jsonl in the data folder. The log is bounded: past
  /// `kLargestLog` it is moved to NAME.1.jsonl, in place of the one before. Record what was done and its size, not
  /// the values sent.
  virtual void Record(const platform::Json& entry) = 0;
  static constexpr size_t kLargestLog = 8 << 20;
  virtual const Options& GetOptions() const = 0;
};

/// Adds a service to every server, under the name that its log and --fail use. `setUp` runs once for each server, and
/// may throw std::runtime_error with one line for the user.
struct Registration {
  Registration(std::string name, std::function<void(Service&)> setUp);
};

}  // namespace devserver
