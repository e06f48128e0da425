/*
 * Sends requests to a TestServer and checks what reaches the caller: the body, the kind of error
 * and the log. Requests go out blocking, from the main thread with a completion, or from a worker;
 * the completions write to locals of the test, so the background work has to end before those are
 * read. Two routes registered at static initialization supply replies of a chosen text or size.
 * Fail puts a named part of the server into a mode of misbehaviour, and an empty mode ends it.
 */
#include "platform/Http.h"

#include <gmock/gmock.h>

#include <condition_variable>
#include <mutex>

#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/MessageLoop.h"
#include "platform/Paths.h"
#include "support/LogCapture.h"
#include "support/TestServer.h"

using namespace platform;
using namespace std::chrono_literals;
using namespace testing;

namespace {

/// Answers with the field "text", and redirects to the field "to" if there is one.
const devserver::Registration kMirror("http_test", [](devserver::Service& service) {
  // An empty `to` counts as absent. Param reads a posted form as well as a query: the first test
  // posts `text`, the redirect tests put it into the address.
  const auto mirror = [](const devserver::Request& request) {
    if (request.Param("to").empty()) return devserver::Reply{200, request.Param("text")};
    return devserver::Reply{.status = 302, .headers = {{"Location", request.Param("to")}}};
  };
  for (const char* method : {"GET", "POST"}) service.Route(method, "/mirror", mirror);
  // The pattern admits digits alone, so std::stoul can throw only for a number too large for it.
  // captures[0] is the first group, not the whole match as in std::smatch.
  service.Route("GET", "/bytes/([0-9]+)", [](const devserver::Request& request) {
    return devserver::Reply{200, std::string(std::stoul(request.captures[0]), 'x')};
  });
});

}  // namespace

TEST(Http, CompletesOnceOnTheMainThreadUnlessTheOwnerIsGone) {
  const TestServer server;
  // Holds what a form must escape (&, =, a space, + and %), a letter outside ASCII, and enough
  // bulk for a long body.
  const std::string text = "a&b=c ж+%" + std::string(100'000, 'x');
  const HttpRequest request = Http::FormPost(server.Url() + "/mirror", {{"text", text}});
  std::vector<std::string> bodies;
  int64_t received = 0;
  const auto onDone = [&](const HttpResponse& response) {
    // Off the main thread an empty string is recorded, so a wrong thread fails the comparison
    // below just as a wrong body does.
    bodies.push_back(MainThread::IsCurrent() ? response.body : "");
  };
  Http::Send(nullptr, request, onDone, [&](int64_t bytes, int64_t) { received = bytes; });
  // The temporary Owner dies at the end of this statement, so the completion must not add a second
  // body. The nullptr above means no owner at all, and that request does complete.
  Http::Send(std::make_unique<Owner>().get(), request, onDone);
  FinishBackgroundWork();
  EXPECT_TRUE(bodies == std::vector{text});
  // Each progress report overwrites the last, so the final one has to equal the whole size in
  // bytes; ж counts as two.
  EXPECT_EQ(received, std::ssize(text));
}

TEST(Http, SaysWhyNoReplyCame) {
  TestServer server;
  server.Fail("time", "hang");
  const std::pair<HttpRequest, HttpError> cases[] = {
      {{.url = ""}, HttpError::Offline},
      {{.url = "http://plain.invalid/"}, HttpError::BadRequest},
      {{.url = "http://127.0.0.1@plain.invalid/"}, HttpError::BadRequest},
      {{.url = "file:///etc/passwd"}, HttpError::BadRequest},
      {{.url = server.Url(), .headers = {{"A", "b\r\nC: d"}}}, HttpError::BadRequest},
      {{.url = "http://127.0.0.1:1/"}, HttpError::Connection},
      {{.url = server.Url() + "/time", .timeout = 50ms}, HttpError::Timeout}};
  for (const auto& [request, error] : cases) EXPECT_EQ(Http::SendBlocking(request).error, error) << request.url;

  // Encoded, the inner address keeps its own ? and = inside `to`. The Location that comes of it is
  // relative and is resolved against the server.
  const HttpRequest redirected{.url = server.Url() + "/mirror?to=" + Http::UrlEncode("/mirror?text=there")};
  EXPECT_EQ(Http::SendBlocking(redirected).body, "there");
  Network::SetReachable(false);
  EXPECT_EQ(Http::SendBlocking(redirected).error, HttpError::Offline);
}

TEST(Http, AReplyLongerThanTheRequestAllowsIsRefused) {
  const TestServer server;
  const auto send = [&](size_t bytes, size_t largest, std::string method = "GET") {
    return Http::SendBlocking(
        {.method = method, .url = fmt::format("{}/bytes/{}", server.Url(), bytes), .largestBody = largest});
  };
  const HttpRequest defaults;
  // The limit is inclusive: 1000 bytes pass a limit of 1000 and 1001 do not. A HEAD reply carries
  // no body, so the same address passes.
  EXPECT_EQ(send(1000, 1000).body.size(), 1000);
  EXPECT_EQ(send(1001, 1000).error, HttpError::Connection);
  EXPECT_EQ(send(1001, 1000, "HEAD").status, 200);
  EXPECT_EQ(send(defaults.largestBody + 1, defaults.largestBody).error, HttpError::Connection);
}

TEST(Http, FollowsNoRedirectThatLeavesTheOrigin) {
  TestServer server;
  const auto hostile = Paths::DataDir() / "server" / "hostile.jsonl";
  for (const char* mode : {"redirect-host", "redirect-port", "redirect-scheme"}) {
    server.Fail("http_test", mode);
    LogCapture log;
    const HttpResponse response = Http::SendBlocking({.method = "POST",
                                                      .url = server.Url() + "/mirror?text=secret",
                                                      .headers = {{"X-Quorvane-Session-Token", "token"}},
                                                      .body = "the player's data"});
    // The caller gets the 307 itself. A 307 keeps method and body, so following it would hand the
    // player's data to the other origin.
    EXPECT_EQ(response.status, 307) << mode;
    EXPECT_THAT(log.Errors(),
                ElementsAre(AllOf(HasSubstr("not followed"), Not(HasSubstr("token")), Not(HasSubstr("secret")))))
        << mode;
    EXPECT_FALSE(Paths::ReadFile(hostile)) << mode << " let the request go on";
  }
  // The other host, had it been reached, would have told.
  server.Fail("http_test", "");
  const auto port = server.Url().substr(server.Url().rfind(':'));
  EXPECT_EQ(Http::SendBlocking({.url = "http://localhost" + port + "/mirror?text=x&hostile_redirect=1"}).body, "x");
  // With the mode on, this request does leave a record, which proves that the missing file above
  // meant something.
  server.Fail("http_test", "redirect-host");
  Http::SendBlocking({.url = "http://localhost" + port + "/mirror?text=x&hostile_redirect=1"});
  EXPECT_THAT(Paths::ReadFile(hostile).value_or(""), HasSubstr(R"("to":"host")"));
  // Within the origin, a redirect is followed, and a 302 turns a POST into a GET.
  server.Fail("http_test", "");
  const HttpRequest within{.method = "POST", .url = server.Url() + "/mirror?to=" + Http::UrlEncode("/mirror?text=in")};
  EXPECT_EQ(Http::SendBlocking(within).body, "in");
}

TEST(Http, TheRepliesOnTheirWayAreBoundedTogether) {
  const TestServer server;
  constexpr int kRequests = 8;
  // 15 MiB each: two replies make 30 MiB and fit into 32, a third would make 45.
  constexpr size_t kLarge = 15 << 20;
  std::mutex mutex;
  std::condition_variable allDone;
  int done = 0;
  std::vector<HttpResponse> responses;
  LogCapture log;
  for (int i = 0; i < kRequests; ++i) {
    // Each completion holds its reply until every request has ended, as a slow handler of a reply would.
    Http::SendFromWorker({.url = fmt::format("{}/bytes/{}", server.Url(), kLarge)}, [&](const HttpResponse& response) {
      std::unique_lock lock(mutex);
      responses.push_back(response);
      ++done;
      allDone.notify_all();
      // The wait releases the lock, or no other completion could enter. `done` counts endings,
      // refusals included, so all eight completions must be able to run at the same time.
      allDone.wait(lock, [&] { return done == kRequests; });
    });
  }
  FinishBackgroundWork();
  const auto whole =
      std::ranges::count_if(responses, [&](const auto& response) { return response.body.size() == kLarge; });
  // Whether a second reply fits depends on how much the others hold at that moment, hence a range.
  EXPECT_GE(whole, 1);
  EXPECT_LE(whole, 2);  // 32 MiB together
  const auto refused = kRequests - whole;
  EXPECT_THAT(log.Errors(), SizeIs(refused));
  EXPECT_THAT(log.Errors(), Each(HasSubstr("would hold more than 32 MiB")));
}

TEST(Http, ShutdownCancelsAHangingRequest) {
  TestServer server;
  server.Fail("time", "hang");
  std::vector<HttpError> errors;
  Http::SendFromWorker({.url = server.Url()}, [&](const HttpResponse& response) { errors.push_back(response.error); });
  // False after 50 ms shows that the request still hangs, so the shutdown has something to cancel.
  EXPECT_FALSE(BackgroundWork::WaitUntilIdle(50ms));
  MessageLoop::Shutdown();  // A request that was not stopped would wait for its whole timeout and end otherwise.
  EXPECT_THAT(errors, testing::ElementsAre(HttpError::Cancelled));
}

TEST(DevServer, TellsTheTimeAndFailsAsTold) {
  // The stepped clock stands still, so the date header can be compared as a whole.
  Clock::StartStepped(DateTime(2027, 1, 4, 10).UnixMs());
  TestServer server;
  const HttpRequest request{.method = "HEAD", .url = server.Url() + "/time"};
  EXPECT_EQ(Http::SendBlocking(request).Header("date"), "Mon, 04 Jan 2027 10:00:00 GMT");
  server.Fail("time", "500");
  EXPECT_EQ(Http::SendBlocking(request).reason, "Internal Server Error");
  // An unknown mode or name throws, so a misspelt one cannot pass for a server that behaves.
  EXPECT_THROW(server.Fail("time", "sulk"), std::runtime_error);
  EXPECT_THROW(server.Fail("weather", "500"), std::runtime_error);
  // Decoded, %2F is a slash and the name would climb out of the assets folder.
  EXPECT_EQ(Http::SendBlocking({.url = server.Url() + "/assets/..%2Fsettings/services.json"}).status, 404);
}

TEST(AppSettings, AUrlIsEmptyWithoutAServerAndAFileOverridesIt) {
  EXPECT_EQ(AppSettings::GetString("events.url"), "");
  AppSettings::SetServer("http://127.0.0.1:9/");
  EXPECT_EQ(AppSettings::GetString("events.url"), "http://127.0.0.1:9/marlowe/datalog/events");

  const auto file = Paths::DataDir() / "mine.json";
  Paths::WriteFile(file, R"({"events.url": "https://collector.invalid/"})");
  AppSettings::LoadFile(file);
  EXPECT_EQ(AppSettings::GetString("events.url"), "https://collector.invalid/");
  // An empty list is valid JSON, but settings have to be an object.
  Paths::WriteFile(file, "[]");
  EXPECT_THROW(AppSettings::LoadFile(file), std::runtime_error);
}
