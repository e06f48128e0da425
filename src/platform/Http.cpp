/*
 * Sends HTTP requests through curl and brings each one to a single completion. Start hands a
 * request to a thread of its own, while SendBlocking stays on the caller's; both go through
 * Perform, which checks the request, runs one Transfer for each step and follows redirects itself.
 * A Transfer drives curl in short turns, so that a closing program or a lost network ends it
 * midway. The Client holds the threads and the cancel flag that Shutdown sets, and the Budget
 * objects share one count of the body bytes held.
 */
#include "platform/Http.h"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <future>
#include <list>
#include <mutex>
#include <tuple>

#include <fmt/format.h>

#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/MessageLoop.h"
#include "platform/Signal.h"
#include "platform/Text.h"

namespace platform {
namespace {

/// How long a transfer sleeps before it looks again whether it was cancelled.
constexpr int kPollMs = 20;
constexpr long kStallSeconds = 60;
// Redirects beyond the first request: steps 0 to 5 make at most six requests.
constexpr int kMostRedirects = 5;
/// What the bodies of all replies on their way, or in their completions, may hold together: a server that answers
/// many requests at once with large replies must not make the game hold many times its size.
constexpr size_t kMostHeld = 32 << 20;

// The constructor sets curl up once, so TheClient() has to be called before the first curl handle
// is made; Perform does so at its start. The mutex guards `threads`. `cancelled` is set under it
// too, but running transfers read it without the lock.
struct Client {
  Client() { curl_global_init(CURL_GLOBAL_DEFAULT); }

  std::mutex mutex;
  std::list<std::future<void>> threads;
  std::atomic<bool> cancelled = false;
};

// The object is never deleted, so that threads and exit handlers can still use it while statics
// are being destroyed.
Client& TheClient() {
  static auto& client = *new Client;
  return client;
}

// Written by SetReachable and read by the request threads on every turn of Drive, so turning it
// off also ends transfers that are already running.
std::atomic<bool> networkReachable = true;

/// The bytes of reply bodies that one request holds, counted against kMostHeld until it is gone.
class Budget {
 public:
  Budget() = default;
  Budget(const Budget&) = delete;
  Budget& operator=(const Budget&) = delete;
  ~Budget() { Release(); }

  // Counts all the bytes or none of them. When another thread changes the count in between, the
  // failed exchange reloads `now` and the limit is tested again. With 33,554,000 bytes held, a
  // chunk of 500 is refused, for the sum would pass 33,554,432.
  bool Take(size_t bytes) {
    size_t now = heldInAll_.load();
    do {
      if (now + bytes > kMostHeld) return false;
    } while (!heldInAll_.compare_exchange_weak(now, now + bytes));
    held_ += bytes;
    return true;
  }

  /// For a body that is dropped: a request that fails gives way to the others at once.
  void Release() { heldInAll_ -= std::exchange(held_, 0); }

 private:
  static inline std::atomic<size_t> heldInAll_ = 0;
  size_t held_ = 0;
};

Signal<bool>& NetworkChanged() {
  static Signal<bool> signal;
  return signal;
}

// Makes a deleter out of a C library's free function. It has no state, and unique_ptr does not
// call it for a null pointer.
template <auto Free>
struct FreeWith {
  void operator()(auto* pointer) const { Free(pointer); }
};

template <class T, auto Free>
using Handle = std::unique_ptr<T, FreeWith<Free>>;

HttpResponse Failure(HttpError error, std::string message) {
  return {.error = error, .errorMessage = std::move(message)};
}

// Empty when the URL cannot be parsed or lacks the part. The text is curl's to free, and the
// returned string copies it before `owned` lets it go.
std::string UrlPart(const std::string& url, CURLUPart part) {
  const Handle<CURLU, curl_url_cleanup> parsed(curl_url());
  char* text = nullptr;
  if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) == CURLUE_OK)
    curl_url_get(parsed.get(), part, &text, 0);
  const Handle<char, curl_free> owned(text);
  return text ? text : "";
}

/// "scheme://host:port", the port given even where it is the scheme's own.
std::string Origin(const std::string& url) {
  const Handle<CURLU, curl_url_cleanup> parsed(curl_url());
  if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) return "";
  std::string origin;
  for (const auto& [part, flags, after] : {std::tuple{CURLUPART_SCHEME, 0u, "://"}, std::tuple{CURLUPART_HOST, 0u, ":"},
                                           std::tuple{CURLUPART_PORT, unsigned{CURLU_DEFAULT_PORT}, ""}}) {
    char* text = nullptr;
    curl_url_get(parsed.get(), part, &text, flags);
    const Handle<char, curl_free> owned(text);
    origin += Text::ToLower(text ? text : "") + after;
  }
  return origin;
}

bool IsLoopback(const std::string& url) {
  const std::string host = UrlPart(url, CURLUPART_HOST);
  in_addr address{};
  if (inet_pton(AF_INET, host.c_str(), &address) == 1)
    return ntohl(address.s_addr) >> IN_CLASSA_NSHIFT == IN_LOOPBACKNET;
  return host == "localhost" || host == "[::1]";
}

// What must hold before anything is sent; nullopt lets the request pass. A URL that cannot be
// parsed, such as one without a scheme, has an empty scheme here and so ends as BadRequest.
std::optional<HttpResponse> Refusal(const HttpRequest& request) {
  if (request.url.empty()) return Failure(HttpError::Offline, "No server is configured");
  const std::string scheme = UrlPart(request.url, CURLUPART_SCHEME);
  if (scheme != "https" && !(scheme == "http" && IsLoopback(request.url))) {
    return Failure(HttpError::BadRequest, "The URL is neither https nor on this machine");
  }
  for (const auto& [name, value] : request.headers) {
    // A line break would end the header early and send the rest as a line of its own.
    if ((name + value).find_first_of("\r\n") != std::string::npos) {
      return Failure(HttpError::BadRequest, "A header holds a line break");
    }
  }
  return std::nullopt;
}

/// One request and its reply, without following redirects.
class Transfer {
 public:
  // The request must outlive Run, since curl keeps only a pointer to the body. The callback and
  // the budget are held by reference as well, and curl holds `this`, so the object must stay where
  // it is.
  Transfer(const HttpRequest& request, const Http::Progress& onProgress, Budget& budget)
      : onProgress_(onProgress), largestBody_(request.largestBody), budget_(budget) {
    Set(CURLOPT_URL, request.url.c_str());
    // The length that a HEAD reply gives is of a body that never comes.
    if (request.method != "HEAD") Set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(largestBody_));
    // Keeps curl from using signals for its timeouts, which does not work with several threads.
    Set(CURLOPT_NOSIGNAL, 1L);
    Set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    // Less than one byte a second for kStallSeconds ends the transfer as a timeout, even where the
    // request sets no time limit.
    Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
    Set(CURLOPT_LOW_SPEED_TIME, kStallSeconds);
    Set(CURLOPT_WRITEFUNCTION, &Transfer::OnBody);
    Set(CURLOPT_WRITEDATA, this);
    Set(CURLOPT_HEADERFUNCTION, &Transfer::OnHeaderLine);
    Set(CURLOPT_HEADERDATA, this);
    // An empty proxy turns off those from the environment too, so requests to this machine go
    // there directly.
    if (IsLoopback(request.url)) Set(CURLOPT_PROXY, "");
    SetMethod(request);
    SetHeaders(request.headers);
  }

  // The easy handle leaves the multi handle before that is freed, and lives on in the Transfer, so
  // RedirectUrl can still ask it afterwards.
  HttpResponse Run() {
    const Handle<CURLM, curl_multi_cleanup> multi(curl_multi_init());
    curl_multi_add_handle(multi.get(), easy_.get());
    HttpResponse response = Drive(multi.get());
    curl_multi_remove_handle(multi.get(), easy_.get());
    return response;
  }

  /// The transfer was ended for what the reply held.
  bool Refused() const { return !refusal_.empty(); }

  /// Where the reply points, or empty.
  std::string RedirectUrl() const {
    const char* url = Info<const char*>(CURLINFO_REDIRECT_URL);
    return url ? url : "";
  }

 private:
  // curl_easy_setopt is variadic and converts nothing: a number must be passed as the exact type
  // that the option reads, hence `1L` and the casts to long and curl_off_t.
  void Set(CURLoption option, auto value) { curl_easy_setopt(easy_.get(), option, value); }

  // T must be the type that curl writes for `what`. If curl has no answer, the result is zero or
  // null.
  template <class T>
  T Info(CURLINFO what) const {
    T value{};
    curl_easy_getinfo(easy_.get(), what, &value);
    return value;
  }

  void SetMethod(const HttpRequest& request) {
    // A custom method changes only the word that is sent, and curl would then wait for a body that
    // HEAD never brings.
    if (request.method == "HEAD") return Set(CURLOPT_NOBODY, 1L);
    Set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
    // A POST or PUT without a body still goes on, so that it states a length of zero.
    if (request.body.empty() && request.method != "POST" && request.method != "PUT") return;
    // The explicit size lets the body hold zero bytes, where curl would otherwise stop measuring.
    Set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    Set(CURLOPT_POSTFIELDS, request.body.data());
  }

  void SetHeaders(const HttpFields& headers) {
    const auto add = [&](const std::string& line) {
      headers_.reset(curl_slist_append(headers_.release(), line.c_str()));
    };
    // In curl's notation "Name;" sends an empty value, and "Name:" holds back a header that curl would add.
    for (const auto& [name, value] : headers) add(value.empty() ? name + ";" : name + ": " + value);
    // Without these two, curl would add a form Content-Type to a request with a body, and might
    // hold a large body back until the server agrees to it. A Content-Type among the request's own
    // headers is still sent.
    add("Content-Type:");
    add("Expect:");
    Set(CURLOPT_HTTPHEADER, headers_.get());
  }

  // Each turn looks at the flags, lets curl work and then sleeps until there is activity or
  // kPollMs has passed, so a cancel is noticed within about 20 ms. If curl_multi_perform fails,
  // there may be no outcome to read, which counts as a failed connection.
  HttpResponse Drive(CURLM* multi) {
    for (int running = 1; running > 0;) {
      if (TheClient().cancelled) return Failure(HttpError::Cancelled, "The program is closing");
      if (!networkReachable) return Failure(HttpError::Offline, "The network is not reachable");
      if (curl_multi_perform(multi, &running) != CURLM_OK) break;
      ReportProgress();
      if (running > 0) curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
    }
    int waiting = 0;
    const CURLMsg* outcome = curl_multi_info_read(multi, &waiting);
    if (const CURLcode code = outcome ? outcome->data.result : CURLE_FAILED_INIT; code != CURLE_OK) {
      // curl gives this code when the announced length is already too large; OnBody catches
      // replies that grow past the limit without saying so.
      if (code == CURLE_FILESIZE_EXCEEDED) refusal_ = fmt::format("the reply is longer than {} bytes", largestBody_);
      if (!refusal_.empty()) return Failure(HttpError::Connection, refusal_);
      return Failure(code == CURLE_OPERATION_TIMEDOUT ? HttpError::Timeout : HttpError::Connection,
                     curl_easy_strerror(code));
    }
    response_.status = static_cast<int>(Info<long>(CURLINFO_RESPONSE_CODE));
    return std::move(response_);
  }

  // Runs on the request's thread, and calls back only when more of the body has come since the
  // last call. curl gives -1 for an unknown length, which becomes 0.
  void ReportProgress() {
    const int64_t received = std::ssize(response_.body);
    if (!onProgress_ || received == std::exchange(reported_, received)) return;
    onProgress_(received, std::max<int64_t>(0, Info<curl_off_t>(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T)));
  }

  // curl passes the byte count as the third argument; the second is always 1. Both limits are
  // checked before the append, so a refused chunk is never stored. Returning anything but `size`,
  // as Refuse does with 0, makes curl end the transfer.
  static size_t OnBody(char* data, size_t, size_t size, void* self) {
    auto& transfer = *static_cast<Transfer*>(self);
    std::string& body = transfer.response_.body;
    if (body.size() + size > transfer.largestBody_) {
      return transfer.Refuse(fmt::format("the reply is longer than {} bytes", transfer.largestBody_));
    }
    if (!transfer.budget_.Take(size)) {
      return transfer.Refuse(fmt::format("the replies on their way would hold more than {} MiB", kMostHeld >> 20));
    }
    body.append(data, size);
    return size;
  }

  static size_t OnHeaderLine(char* data, size_t, size_t size, void* self) {
    HttpResponse& response = static_cast<Transfer*>(self)->response_;
    const std::string_view line(data, size);
    // A status line starts a new reply, for instance after an interim 100, so the headers gathered
    // before it are dropped. In "HTTP/1.1 404 Not Found" the second space is at 12, and the
    // trimmed rest is "Not Found". A line without a second space gives an empty reason.
    if (line.starts_with("HTTP/")) {
      const size_t afterStatus = line.find(' ', line.find(' ') + 1);
      response.reason = afterStatus == line.npos ? "" : Text::Trim(line.substr(afterStatus));
      response.headers.clear();
    } else if (const size_t colon = line.find(':'); colon != line.npos) {
      response.headers.emplace_back(line.substr(0, colon), Text::Trim(line.substr(colon + 1)));
    }
    return size;
  }

  /// Ends the transfer, for a reason of our own rather than curl's.
  size_t Refuse(std::string why) {
    refusal_ = std::move(why);
    return 0;
  }

  const Http::Progress& onProgress_;
  const size_t largestBody_;
  Budget& budget_;
  std::string refusal_;
  Handle<curl_slist, curl_slist_free_all> headers_;
  // Declared after the header list and so destroyed before it, since curl points into that list
  // without copying it.
  Handle<CURL, curl_easy_cleanup> easy_{curl_easy_init()};
  HttpResponse response_;
  int64_t reported_ = 0;
};

/// Redirects are followed here rather than by curl, so that every step passes the same checks. Only those within the
/// request's origin are: headers and bodies hold credentials and data that are meant for that origin alone.
HttpResponse Perform(HttpRequest request, const Http::Progress& onProgress, Budget& budget) {
  constexpr int kRepeatTemporarily = 307, kRepeatPermanently = 308;
  TheClient();
  for (int step = 0; step <= kMostRedirects; ++step) {
    if (auto refusal = Refusal(request)) return *refusal;
    Transfer transfer(request, onProgress, budget);
    HttpResponse response = transfer.Run();
    if (transfer.Refused()) {
      Log::Error("HTTP: a reply from {} is refused: {}", Origin(request.url), response.errorMessage);
    }
    // A failure carries no body, so its share is given back before the completion runs.
    if (!response.Answered()) budget.Release();
    const std::string next = transfer.RedirectUrl();
    if (!response.Answered() || !request.followRedirects || next.empty()) return response;
    // The caller then gets the redirect reply itself, as an answered response with its 3xx status.
    if (Origin(next) != Origin(request.url)) {
      Log::Error("HTTP: a redirect from {} to {} is not followed, for it leaves the origin", Origin(request.url),
                 Origin(next));
      return response;
    }
    budget.Release();
    // 307 and 308 repeat the request as it was. After other redirects, such as 302 or 303, a POST
    // goes on as a GET without its body, while a HEAD stays a HEAD.
    if (response.status != kRepeatTemporarily && response.status != kRepeatPermanently && request.method != "HEAD") {
      request.method = "GET";
      request.body.clear();
    }
    request.url = next;
  }
  Log::Error("HTTP: {} redirects on from {} and never to an answer; the request is given up", kMostRedirects + 1,
             Origin(request.url));
  return Failure(HttpError::Connection, "The redirect cannot be followed");
}

void Start(HttpRequest request, Http::Completion onDone, Http::Progress onProgress) {
  // For a program that ends without shutting down by itself.
  [[maybe_unused]] static const int registered = std::atexit(MessageLoop::Shutdown);
  auto run = [request = std::move(request), onDone = std::move(onDone), onProgress = std::move(onProgress),
              work = std::optional(BackgroundWork(BackgroundWork::Kind::Network))]() mutable {
    // Outlives the completion call, so the body stays counted while the completion works on it.
    Budget budget;
    const HttpResponse response = Perform(std::move(request), onProgress, budget);
    // Moving the callback out destroys it, and whatever it captured, as soon as the call ends.
    if (onDone) Guarded("HTTP completion", [&] { std::exchange(onDone, nullptr)(response); });
    // Ended here by hand, for the finished future may stay in the list, and keep this lambda
    // alive, until a later Start clears it out.
    work.reset();
  };
  auto& client = TheClient();
  std::unique_lock lock(client.mutex);
  // Tested under the lock, so that no thread can join the list after Shutdown has emptied it. The
  // request still completes, on the caller's thread, and the lock is let go first because the
  // completion may call Start again.
  if (client.cancelled) {
    lock.unlock();
    return run();
  }
  // Only finished threads are erased: the destructor of a future from std::async waits for its
  // thread, and would block here with the lock held.
  std::erase_if(client.threads, [](const auto& thread) {
    return thread.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
  });
  client.threads.push_back(std::async(std::launch::async, std::move(run)));
}

}  // namespace

// Of several headers with the same name, the first one is given.
std::optional<std::string> HttpResponse::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (Text::EqualsIgnoreCase(key, name)) return value;
  }
  return std::nullopt;
}

void Http::Send(OwnerRef owner, HttpRequest request, Completion onDone, Progress onProgress) {
  Completion postDone;
  Progress postProgress;
  if (onDone) {
    // The bind copies the response, since the reference is valid only during this call on the
    // request's thread.
    postDone = [owner, onDone](const HttpResponse& response) { MainThread::Post(owner, std::bind(onDone, response)); };
  }
  if (onProgress) {
    postProgress = [owner, onProgress](int64_t received, int64_t total) {
      MainThread::Post(owner, std::bind(onProgress, received, total));
    };
  }
  Start(std::move(request), std::move(postDone), std::move(postProgress));
}

void Http::SendFromWorker(HttpRequest request, Completion onDone) { Start(std::move(request), std::move(onDone), {}); }

// Its thread is not in the client's list, so Shutdown does not wait for it, but the cancel flag
// still ends the transfer.
HttpResponse Http::SendBlocking(const HttpRequest& request) {
  Budget budget;
  return Perform(request, {}, budget);
}

void Http::Shutdown() {
  auto& client = TheClient();
  // Declared before the guard, so the mutex is unlocked first and only then do the futures wait
  // for their threads. The other way round, a completion that calls Start would wait for the mutex
  // while Shutdown waits for it. A request's own thread must not call this, for it would wait for
  // itself.
  std::list<std::future<void>> joinedOnReturn;
  const std::lock_guard guard(client.mutex);
  client.cancelled = true;
  joinedOnReturn.swap(client.threads);
}

bool Http::IsClosing() { return TheClient().cancelled; }

std::string Http::UrlEncode(std::string_view text) {
  // curl takes a length of 0 to mean that it should measure the text itself, and a string_view
  // need not end in a zero byte.
  if (text.empty()) return {};
  return Handle<char, curl_free>(curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()))).get();
}

std::string Http::FormEncode(const HttpFields& fields) {
  std::vector<std::string> pairs;
  for (const auto& [name, value] : fields) pairs.push_back(UrlEncode(name) + "=" + UrlEncode(value));
  return Text::Join(pairs, "&");
}

HttpRequest Http::FormPost(std::string url, const HttpFields& fields) {
  return {.method = "POST",
          .url = std::move(url),
          .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
          .body = FormEncode(fields)};
}

bool Network::IsReachable() { return networkReachable; }

void Network::SetReachable(bool reachable) {
  // The flag changes before the listeners run, so IsReachable already gives them the new value.
  // Setting the same value again tells nobody.
  if (networkReachable.exchange(reachable) != reachable) NetworkChanged()(reachable);
}

void Network::OnChange(OwnerRef owner, std::function<void(bool)> listener) {
  NetworkChanged().Add(std::move(owner), std::move(listener));
}

}  // namespace platform
