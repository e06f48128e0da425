#include <gmock/gmock.h>

#include "platform/Crypto.h"
#include "services/net/QuorvaneRequest.h"
#include "support/TestServer.h"

namespace {

/// What the callback of a request was given, which must be exactly one result.
Net::RequestResult ResultOf(const std::function<void(Net::RequestCallback)>& send) {
  std::vector<Net::RequestResult> results;
  send([&](const Net::RequestResult& result) { results.push_back(result); });
  FinishBackgroundWork();
  EXPECT_EQ(results.size(), 1u);
  return results.at(0);
}

Net::RequestResult PostHello() {
  return ResultOf([](auto done) { QuorvaneRequest::Post("qn/echo", "{\"hello\":\"мир\"}", done); });
}

}  // namespace

TEST(BackendRequest, SignsTheAppTheTimeAndThePlainBody) {
  Clock::StartStepped(1700);
  EXPECT_EQ(Quorvane::Request::Sign("APP", "key", "secret", "{}"),
            Crypto::Hex(Crypto::HmacSha256("secret", "APP1700{}")) + ",1700,key");
}

TEST(BackendRequest, TravelsInTheEnvelope) {
  const TestServer server;
  EXPECT_EQ(PostHello().ToString(), "message:\n{\"hello\":\"мир\"}");
  EXPECT_EQ(ResultOf([](auto done) { QuorvaneRequest::Put("qn/echo", "put", done); }).Message, "put");
  EXPECT_FALSE(ResultOf([](auto done) { QuorvaneRequest::Get("qn/echo?page=1", done); }).HasError());
  EXPECT_FALSE(ResultOf([](auto done) { QuorvaneRequest::Delete("qn/echo", done); }).HasError());
  EXPECT_EQ(server.Records("backend").size(), 4u);

  Quorvane::Header forged;
  forged.SetXQuorvaneSign(Quorvane::Request::Sign("APP", AppSettings::GetString("backend.key_id"), "guess", ""));
  const auto refused =
      ResultOf([&](auto done) { Net::Request::Get(QuorvaneRequest::GetUrl("qn/echo"), done, forged); });
  EXPECT_EQ(refused.ToString(), "error code: 401 Unauthorized\nwrong signature");
}

TEST(BackendRequest, EveryFailureReachesTheCaller) {
  EXPECT_EQ(PostHello().ErrorCode, Net::RequestResult::kNoReply);
  TestServer server;
  for (const auto& [failure, code] : {std::pair{"500", "500"}, {"201", "201"}, {"garbage", "0"}}) {
    server.Fail("backend", failure);
    EXPECT_EQ(PostHello().ErrorCode, code);
  }
}

TEST(BackendRequest, SignsWithTheServersTimeAndSignsARefusalForTheTimeOnceAgain) {
  TestServer server;
  // The device's clock 11 minutes ahead, and then the server's moved 20 minutes more: each time the first request is
  // refused for its date, learns the server's time from the refusal and is let in once signed with it.
  for (const int64_t behindMs : {11 * 60'000, 31 * 60'000}) {
    server.SetClockShift(-behindMs);
    EXPECT_EQ(PostHello().ToString(), "message:\n{\"hello\":\"мир\"}");
    EXPECT_FALSE(ResultOf([](auto done) { QuorvaneRequest::Get("qn/echo", done); }).HasError());
  }
  EXPECT_EQ(server.Records("backend").size(), 4u);
  // A refusal on time is not sent again.
  server.Fail("backend", "401");
  EXPECT_EQ(PostHello().ErrorCode, "401");
}
