/*
 * Sends the account service's requests to a test server and checks sessions, stored texts,
 * resending and refused replies. The usual path is a login that yields a session token, after
 * which uploads and reads are let through. Results finishes the background work before it returns,
 * so each test can look at the replies, the log and the service's state directly afterwards. An
 * empty result list means that the callback was not called at all.
 */
#include "profile/account/QuorvaneService.h"

#include <gmock/gmock.h>

#include "devserver/TestTokens.h"
#include "platform/Json.h"
#include "support/LogCapture.h"
#include "support/TestServer.h"

using namespace testing;

namespace {

/// The test sign-in's login, with an access token that the server's Facebook gave.
std::string Login(const std::string& user = "100000000000001") {
  const devserver::Options options{.dataDir = platform::Paths::DataDir() / "server"};
  // The token is issued to the given user, while the id sent with it stays fixed. Another user
  // therefore makes a login whose token and id disagree, which the server answers with 401.
  const auto grant = devserver::TestTokens(options).Issue(user);
  return JsonText(
      {{"facebook", {{"access_token", grant.token}, {"id", "100000000000001"}, {"expiration_date", grant.expiresAt}}},
       {"cuid", "c"}});
}

std::vector<Net::RequestResult> Results(const std::function<void(Net::RequestCallback)>& send) {
  std::vector<Net::RequestResult> results;
  send([&](const Net::RequestResult& result) { results.push_back(result); });
  // The callback writes into the local vector, so the work has to be finished before the function
  // returns. More than one entry would show that a request answered twice.
  FinishBackgroundWork();
  return results;
}

class QuorvaneServiceTest : public Test {
 protected:
  QuorvaneService service_;
};

TEST_F(QuorvaneServiceTest, NothingButTheLoginIsSentWithoutASession) {
  const TestServer server;
  LogCapture log;
  // Without a session the request ends in the log: neither the callback nor the server hears of
  // it.
  EXPECT_THAT(Results([&](auto done) { service_.GetAllData(done); }), IsEmpty());
  EXPECT_THAT(Results([&](auto done) { service_.UploadData2Server({{"a", "1"}}, done, done); }), IsEmpty());
  EXPECT_THAT(Results([&](auto done) { service_.DeleteServerData("a", done); }), IsEmpty());
  EXPECT_THAT(log.Errors(), Each(HasSubstr("user login abnormal!")));
  EXPECT_TRUE(server.Records("user").empty());

  // A login that names no identity fails, and so does one whose token the server did not give to that user, and a
  // reply that names no session.
  EXPECT_EQ(Results([&](auto done) { service_.UserLogin("{}", done); }).at(0).ErrorCode, "400");
  EXPECT_EQ(Results([&](auto done) { service_.UserLogin(Login("100000000000002"), done); }).at(0).ErrorCode, "401");
  EXPECT_EQ(QuorvaneService::ReadSessionToken(R"({"user": {}})"), "");
  EXPECT_EQ(QuorvaneService::ReadSessionToken(R"({"user": {"session": {"session_token": "t"}}})"), "t");
  // The failed logins above must leave no session behind.
  EXPECT_FALSE(service_.HasSessionToken());
}

TEST_F(QuorvaneServiceTest, AnAccountKeepsItsTextsForTheNextSession) {
  const TestServer server;
  ASSERT_FALSE(Results([&](auto done) { service_.UserLogin(Login(), done); }).at(0).HasError());
  ASSERT_TRUE(service_.HasSessionToken());
  const auto put = Results([&](auto done) {
    // The second and third entries hold spaces, quotes, angle brackets and query signs, which have
    // to survive the way to the server and back. The same function stands for both callbacks, so
    // one result shows that only one of them ran.
    service_.UploadData2Server({{"BagAsset-1", "250"}, {"a b", "<x> \"y\""}, {"x&y=z", "1"}}, done, done);
  });
  ASSERT_EQ(put.size(), 1u);
  EXPECT_EQ(Json::parse(put[0].Message).at("meta").at("failure"), 0);

  // A separate service holds its own session, so it must log in before it can read the account's
  // texts.
  QuorvaneService other;  // another device
  ASSERT_FALSE(Results([&](auto done) { other.UserLogin(Login(), done); }).at(0).HasError());
  const Json listed = Json::parse(Results([&](auto done) { other.GetAllData(done); }).at(0).Message);
  ASSERT_EQ(listed.at("storages").size(), 3u);
  // The list comes in the order of the keys by their bytes: "BagAsset-1" comes before "a b"
  // because capitals precede small letters.
  EXPECT_EQ(listed.at("storages")[1].at("content_key"), "a b");
  EXPECT_EQ(listed.at("storages")[1].at("content_value"), "<x> \"y\"");

  // The keys of a query are encoded one by one; unencoded, "&y=z" would leave the query.
  EXPECT_EQ(QuorvaneService::EncodeKeys("BagAsset-1,x y&z"), "BagAsset-1,x%20y%26z");
  const Json read =
      Json::parse(Results([&](auto done) { other.GetDataFromServer("BagAsset-1,x&y=z", done); }).at(0).Message);
  ASSERT_EQ(read.at("storages").size(), 2u);
  EXPECT_EQ(read.at("storages").at(0).at("content_value"), "250");
  EXPECT_EQ(read.at("storages").at(1).at("content_value"), "1");

  other.ClearSessionToken();
  EXPECT_THAT(Results([&](auto done) { other.GetAllData(done); }), IsEmpty());
}

TEST_F(QuorvaneServiceTest, OnlyTheKeysSentAndRefusedAreSentAgain) {
  const IQNService::Texts sent{{"a", "1"}, {"b", "2"}};
  // A key is sent again if it was among those sent, its entry says false and the reply's failure
  // count is not 0. In the first case a is refused twice and comes back once, while c was not sent
  // and is left out. With a count of 0 the refused entry is ignored, and a reply that is not JSON
  // gives nothing to resend.
  const struct {
    std::string reply;
    IQNService::Texts again;
  } cases[] = {
      {R"({"meta": {"failure": 2}, "data": [{"content_key": "a", "ok": false}, {"content_key": "b", "ok": true},
                                            {"content_key": "c", "ok": false}, {"content_key": "a", "ok": false}]})",
       {{"a", "1"}}},
      {R"({"meta": {"failure": 1}, "data": [{"content_key": "c", "ok": false}]})", {}},
      {R"({"meta": {"failure": 0}, "data": [{"content_key": "a", "ok": false}]})", {}},
      {R"(not json)", {}},
      // Entries of the wrong types are read as no entry, and said so.
      {R"({"meta": {"failure": 2}, "data": [{"content_key": "a", "ok": "false"}, {"content_key": 2, "ok": false},
                                            {"content_key": "b", "ok": false}]})",
       {{"b", "2"}}},
  };
  for (const auto& [reply, again] : cases) EXPECT_EQ(QuorvaneService::FailedEntries(reply, sent), again) << reply;
}

TEST_F(QuorvaneServiceTest, ASessionTokenIsTakenOnlyOfCharactersThatAHeaderHolds) {
  TestServer server;
  // The login itself succeeds, but its token holds a carriage return, which would end a header
  // line early.
  server.Fail("user", "token-break");
  LogCapture log;
  const auto results = Results([&](auto done) { service_.UserLogin(Login(), done); });
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0].ErrorCode, QuorvaneService::kNoSessionToken);
  EXPECT_FALSE(service_.HasSessionToken());
  // The log names the code of the unfit character and leaves out the token's text.
  EXPECT_THAT(log.Errors(), ElementsAre(AllOf(HasSubstr("session token is refused"), HasSubstr("0x0d"),
                                              Not(HasSubstr("0123456789abcdef")))));
  EXPECT_THAT(Results([&](auto done) { service_.GetAllData(done); }), IsEmpty());

  // The answer is the position of the first unfit byte: 1 for "a b", 2 for the control character
  // after "ab", and 0 for a letter outside ASCII. An empty token has no unfit byte, so emptiness
  // has to be noticed separately.
  const std::pair<std::string, std::optional<size_t>> tokens[] = {{"r:0123abcdEF-_.~+/=", std::nullopt},
                                                                  {"a b", 1},
                                                                  {"a\nb", 1},
                                                                  {"ab\x7f", 2},
                                                                  {"\xd0\xb6", 0},
                                                                  {"", std::nullopt}};
  for (const auto& [token, unfit] : tokens) EXPECT_EQ(QuorvaneService::UnfitForHeader(token), unfit) << token;
}

TEST_F(QuorvaneServiceTest, AFailingServerReachesTheCallerOnceAndEachRefusalIsLoggedInALine) {
  TestServer server;
  // A null pointer stands for a failure that reaches the caller without a line in the log, as a
  // plain 500 does. The others name a part of the one line expected.
  const struct {
    const char* failure;
    const char* logged;
  } cases[] = {
      {"500", nullptr},
      {"garbage", "The backend's reply to qn/user/login is refused: The cipher text is not Base64"},
      {"redirect-loop", "redirects on from http://127.0.0.1"},
      {"token-long", "it is 65536 characters long"},
  };
  for (const auto& [failure, logged] : cases) {
    server.Fail("user", failure);
    // A new capture for each round keeps the lines of the previous failure out of the count.
    LogCapture log;
    const auto results = Results([&](auto done) { service_.UserLogin(Login(), done); });
    ASSERT_EQ(results.size(), 1u) << failure;
    EXPECT_TRUE(results[0].HasError()) << failure;
    if (logged) {
      EXPECT_THAT(log.Errors(), ElementsAre(AllOf(HasSubstr(logged), Not(HasSubstr("aaaa"))))) << failure;
    } else {
      EXPECT_THAT(log.Errors(), IsEmpty()) << failure;
    }
  }
  EXPECT_FALSE(service_.HasSessionToken());
}

}  // namespace
