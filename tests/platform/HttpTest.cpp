#include "platform/Http.h"

#include <gmock/gmock.h>

#include "platform/Clock.h"
#include "platform/DateTime.h"
#include "platform/MessageLoop.h"
#include "support/TestServer.h"

using namespace platform;
using namespace std::chrono_literals;

namespace {

/// Answers with the field "text", and redirects to the field "to" if there is one.
const devserver::Registration kMirror("http_test", [](devserver::Service& service) {
  const auto mirror = [](const devserver::Request& request) {
    if (request.Param("to").empty()) return devserver::Reply{200, request.Param("text")};
    return devserver::Reply{.status = 302, .headers = {{"Location", request.Param("to")}}};
  };
  for (const char* method : {"GET", "POST"}) service.Route(method, "/mirror", mirror);
  service.Route("GET", "/bytes/([0-9]+)", [](const devserver::Request& request) {
    return devserver::Reply{200, std::string(std::stoul(request.captures[0]), 'x')};
  });
});

}  // namespace

TEST(Http, CompletesOnceOnTheMainThreadUnlessTheOwnerIsGone) {
  const TestServer server;
  const std::string text = "a&b=c ж+%" + std::string(100'000, 'x');
  const HttpRequest request = Http::FormPost(server.Url() + "/mirror", {{"text", text}});
  std::vector<std::string> bodies;
  int64_t received = 0;
  const auto onDone = [&](const HttpResponse& response) {
    bodies.push_back(MainThread::IsCurrent() ? response.body : "");
  };
  Http::Send(nullptr, request, onDone, [&](int64_t bytes, int64_t) { received = bytes; });
  Http::Send(std::make_unique<Owner>().get(), request, onDone);
  FinishBackgroundWork();
  EXPECT_TRUE(bodies == std::vector{text});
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
      {{.url = server.Url() + "/mirror?to=http://plain.invalid/"}, HttpError::BadRequest},
      {{.url = "http://127.0.0.1:1/"}, HttpError::Connection},
      {{.url = server.Url() + "/time", .timeout = 50ms}, HttpError::Timeout}};
  for (const auto& [request, error] : cases) EXPECT_EQ(Http::SendBlocking(request).error, error) << request.url;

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
  EXPECT_EQ(send(1000, 1000).body.size(), 1000);
  EXPECT_EQ(send(1001, 1000).error, HttpError::Connection);
  EXPECT_EQ(send(1001, 1000, "HEAD").status, 200);
  EXPECT_EQ(send(defaults.largestBody + 1, defaults.largestBody).error, HttpError::Connection);
}

TEST(Http, ShutdownCancelsAHangingRequest) {
  TestServer server;
  server.Fail("time", "hang");
  std::vector<HttpError> errors;
  Http::SendFromWorker({.url = server.Url()}, [&](const HttpResponse& response) { errors.push_back(response.error); });
  EXPECT_FALSE(BackgroundWork::WaitUntilIdle(50ms));
  const auto start = Clock::Monotonic();
  MessageLoop::Shutdown();
  EXPECT_LT(Clock::Monotonic() - start, 1s);
  EXPECT_THAT(errors, testing::ElementsAre(HttpError::Cancelled));
}

TEST(DevServer, TellsTheTimeAndFailsAsTold) {
  Clock::StartStepped(DateTime(2027, 1, 4, 10).UnixMs());
  TestServer server;
  const HttpRequest request{.method = "HEAD", .url = server.Url() + "/time"};
  EXPECT_EQ(Http::SendBlocking(request).Header("date"), "Mon, 04 Jan 2027 10:00:00 GMT");
  server.Fail("time", "500");
  EXPECT_EQ(Http::SendBlocking(request).reason, "Internal Server Error");
  EXPECT_THROW(server.Fail("time", "sulk"), std::runtime_error);
  EXPECT_THROW(server.Fail("weather", "500"), std::runtime_error);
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
  Paths::WriteFile(file, "[]");
  EXPECT_THROW(AppSettings::LoadFile(file), std::runtime_error);
}
