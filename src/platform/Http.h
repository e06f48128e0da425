#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Owner.h"

namespace platform {

/// Names with values, in order: headers, form fields or a query.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method = "GET";
  /// https, or http to this machine only. Empty stands for a service that is not configured.
  std::string url;
  /// No Content-Type is sent unless one is given here.
  HttpFields headers;
  std::string body;
  /// For the whole exchange, in real time; zero means none. A transfer that stalls for a minute always ends.
  std::chrono::milliseconds timeout = std::chrono::seconds(30);
  bool followRedirects = true;
  /// A longer reply fails with HttpError::Connection, so that no server can make the game hold more than this.
  size_t largestBody = 16 << 20;
};

/// Why no complete reply came.
enum class HttpError { None, Offline, BadRequest, Connection, Timeout, Cancelled };

struct HttpResponse {
  HttpError error = HttpError::None;
  std::string errorMessage;
  /// 0 unless a reply came.
  int status = 0;
  /// The status line's phrase, such as "Not Found".
  std::string reason;
  HttpFields headers;
  std::string body;

  /// The server answered, with whatever status.
  bool Answered() const { return error == HttpError::None; }
  /// The server answered with a 2xx status.
  bool Ok() const { return Answered() && status / 100 == 2; }
  /// By name in any case.
  std::optional<std::string> Header(std::string_view name) const;
};

/// The HTTP client. Certificates are verified, and every request completes exactly once; one without a URL, or made
/// while the network is off, fails at once with HttpError::Offline.
class Http {
 public:
  using Completion = std::function<void(const HttpResponse&)>;
  /// `total` is 0 while it is unknown.
  using Progress = std::function<void(int64_t received, int64_t total)>;

  /// Calls back on the main thread, in a later frame, unless the owner is gone by then.
  static void Send(OwnerRef owner, HttpRequest request, Completion onDone, Progress onProgress = {});
  /// From any thread; calls back on a thread of the request's own.
  static void SendFromWorker(HttpRequest request, Completion onDone);
  /// Waits for the reply. For worker threads only.
  static HttpResponse SendBlocking(const HttpRequest& request);

  /// Cancels the running requests and all later ones, and waits for their threads. MessageLoop::Shutdown calls it.
  static void Shutdown();
  /// Shutdown has begun: what works on a reply may stop.
  static bool IsClosing();

  /// Percent-encodes all but letters, digits and "-._~".
  static std::string UrlEncode(std::string_view text);
  /// "a=1&b=x%20y", for a query or a form body.
  static std::string FormEncode(const HttpFields& fields);
  /// A POST of form fields, with its Content-Type.
  static HttpRequest FormPost(std::string url, const HttpFields& fields);
};

/// Whether the device has a connection.
class Network {
 public:
  static bool IsReachable();
  /// Main thread only. Tells the listeners when this is a change.
  static void SetReachable(bool reachable);
  static void OnChange(OwnerRef owner, std::function<void(bool reachable)> listener);
};

}  // namespace platform
