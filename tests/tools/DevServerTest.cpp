#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "devserver/DoorServer.h"
#include "devserver/TestTokens.h"
#include "devserver/UserAccounts.h"
#include "platform/Crypto.h"
#include "platform/Json.h"
#include "profile/account/QuorvaneService.h"
#include "services/net/QuorvaneRequest.h"
#include "support/TestServer.h"

using namespace testing;
using devserver::UserAccounts;

namespace {

std::vector<Net::RequestResult> Results(const std::function<void(Net::RequestCallback)>& send) {
  std::vector<Net::RequestResult> results;
  send([&](const Net::RequestResult& result) { results.push_back(result); });
  FinishBackgroundWork();
  return results;
}

std::string Login(const std::string& token, const std::string& user = "100000000000001") {
  return JsonText(
      {{"facebook", {{"access_token", token}, {"id", user}, {"expiration_date", 1900000000}}}, {"cuid", "c"}});
}

std::string TokenOf(const std::string& user) {
  const devserver::Options options{.dataDir = platform::Paths::DataDir() / "server"};
  return devserver::TestTokens(options).Issue(user).token;
}

/// A backend signature dated `ms`, over the empty text of a GET.
std::string SignatureAt(int64_t ms) {
  const std::string message = AppSettings::GetString("backend.app_id") + std::to_string(ms);
  return fmt::format("{},{},{}",
                     Crypto::Hex(Crypto::HmacSha256(AppSettings::GetString("backend.signing_secret"), message)), ms,
                     AppSettings::GetString("backend.key_id"));
}

std::string EchoStatus(const std::string& signature, const std::string& session = "") {
  Quorvane::Header header(session);
  header.SetXQuorvaneSign(signature);
  const auto results = Results([&](auto done) { Net::Request::Get(QuorvaneRequest::GetUrl("qn/echo"), done, header); });
  return results.empty() ? "none" : results[0].HasError() ? results[0].ErrorCode : "200";
}

}  // namespace

TEST(DevServer, LetsInOnlyTheAccessTokensThatItGaveToTheirOwnAccounts) {
  Clock::StartStepped(Clock::UnixMs());
  const TestServer server;
  const std::string token = TokenOf("100000000000001");
  std::string forged = token;
  forged[forged.size() - 1] = forged.back() == '0' ? '1' : '0';
  const struct {
    std::string login, status;
  } cases[] = {
      {Login(token), ""},
      {Login(token, "100000000000002"), "401"},
      {Login(forged), "401"},
      {Login("test-0123456789abcdef"), "401"},
      {Login(TokenOf("100000000000002"), "100000000000002"), ""},
      {R"({"login_type": "apple", "login_info": {"identity_token": "t", "id": "1", "code": "c"}})", "401"},
  };
  for (const auto& [login, status] : cases) {
    QuorvaneService service;
    EXPECT_EQ(Results([&](auto done) { service.UserLogin(login, done); }).at(0).ErrorCode, status) << login;
  }

  // Each account's session opens that account alone.
  QuorvaneService first, second;
  Results([&](auto done) { first.UserLogin(Login(token), done); });
  Results([&](auto done) { second.UserLogin(Login(TokenOf("100000000000002"), "100000000000002"), done); });
  Results([&](auto done) { first.UploadData2Server({{"BagAsset-1", "250"}}, done, done); });
  EXPECT_EQ(Json::parse(Results([&](auto done) { second.GetAllData(done); }).at(0).Message).at("storages").size(), 0u);
  EXPECT_EQ(Json::parse(Results([&](auto done) { first.GetAllData(done); }).at(0).Message).at("storages").size(), 1u);

  // A token runs out.
  Clock::Advance(std::chrono::hours(24) * 61);
  QuorvaneService late;
  EXPECT_EQ(Results([&](auto done) { late.UserLogin(Login(token), done); }).at(0).ErrorCode, "401");
}

TEST(DevServer, TakesInTheAccountsOfTheFileOfBefore) {
  const auto folder = platform::Paths::DataDir() / "server";
  platform::Paths::WriteFile(folder / "user_accounts.json",
                             R"({"facebook:100000000000001": {"BagAsset-1": {"value": "250", "created": "1"},
                                                             "LevelProgressNormal-LevelProgressMain": {"value": "11"},
                                                             "wrong": {"value": 3}}, "facebook:2": []})");
  const TestServer server;
  QuorvaneService service;
  Results([&](auto done) { service.UserLogin(Login(TokenOf("100000000000001")), done); });
  const Json listed = Json::parse(Results([&](auto done) { service.GetAllData(done); }).at(0).Message);
  ASSERT_EQ(listed.at("storages").size(), 2u);
  EXPECT_EQ(listed.at("storages")[1].at("content_value"), "11");
  EXPECT_FALSE(std::filesystem::exists(folder / "user_accounts.json"));
  EXPECT_TRUE(std::filesystem::exists(folder / "user_accounts.json.imported"));
}

TEST(DevServer, RefusesSignaturesOutOfDateOrSeenBefore) {
  Clock::StartStepped(1'900'000'000'000);
  const TestServer server;
  const int64_t now = Clock::UnixMs();
  EXPECT_EQ(EchoStatus(SignatureAt(0)), "401");
  EXPECT_EQ(EchoStatus(SignatureAt(now + int64_t{10} * 365 * 24 * 3600 * 1000)), "401");
  EXPECT_EQ(EchoStatus(SignatureAt(now - 11 * 60 * 1000)), "401");
  EXPECT_EQ(EchoStatus(SignatureAt(now + 11 * 60 * 1000)), "401");

  const std::string signature = SignatureAt(now - 60 * 1000);
  EXPECT_EQ(EchoStatus(signature, "a"), "200");
  EXPECT_EQ(EchoStatus(signature, "a"), "401");
  // Another player may sign the same text in the same millisecond.
  EXPECT_EQ(EchoStatus(signature, "b"), "200");
  // The game's own requests never share a signature, though the clock stands still.
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(Results([](auto done) { QuorvaneRequest::Get("qn/echo", done); }).at(0).HasError());
  }
}

TEST(DevServer, BoundsWhatAnAccountStores) {
  const devserver::Options options;
  UserAccounts accounts(platform::Paths::DataDir() / "accounts.db", options);
  ASSERT_TRUE(accounts.Open("a"));
  using Entry = UserAccounts::Entry;
  const std::string longestKey(UserAccounts::kLongestKey, 'k'), longestValue(UserAccounts::kLongestValue, 'v');
  EXPECT_THAT(accounts.Store("a", {Entry{longestKey, "1"}, Entry{longestKey + "k", "1"}, Entry{"v", longestValue},
                                   Entry{"w", longestValue + "v"}, std::nullopt}),
              ElementsAre(true, false, true, false, false));
  EXPECT_THAT(accounts.Store("nobody", {Entry{"a", "1"}}), ElementsAre(false));

  // As many keys as it may hold, in requests of the largest size; then only those it holds change.
  for (size_t first = accounts.List("a", 0, 1000).size(); first < UserAccounts::kMostKeys;) {
    std::vector<std::optional<Entry>> entries;
    for (; entries.size() < UserAccounts::kMostEntriesPerRequest && first < UserAccounts::kMostKeys; ++first) {
      entries.push_back(Entry{fmt::format("key{}", first), "1"});
    }
    EXPECT_THAT(accounts.Store("a", entries), Each(true));
  }
  EXPECT_THAT(accounts.Store("a", {Entry{"one more", "1"}, Entry{"key10", "2"}}), ElementsAre(false, true));
  EXPECT_EQ(accounts.Read("a", {"key10", "one more"}).at(0).value, "2");
  EXPECT_THAT(accounts.Delete("a", {"key10", "key10"}), ElementsAre(Pair("key10", true), Pair("key10", false)));
  EXPECT_THAT(accounts.Store("a", {Entry{"one more", "1"}}), ElementsAre(true));

  // Its bytes are bounded too, and a value that shrinks makes room.
  ASSERT_TRUE(accounts.Open("b"));
  const size_t fit = UserAccounts::kMostBytes / (UserAccounts::kLongestValue + 8);
  for (size_t i = 0; i < fit; ++i) accounts.Store("b", {Entry{fmt::format("big{:05}", i), longestValue}});
  EXPECT_THAT(accounts.Store("b", {Entry{"big99999", longestValue}}), ElementsAre(false));
  EXPECT_THAT(accounts.Store("b", {Entry{"big00000", "small"}, Entry{"big99999", longestValue}}),
              ElementsAre(true, true));
  EXPECT_EQ(accounts.List("b", fit - 1, 10).back().key, "big99999");
}

TEST(DevServer, KeepsAsManyAccountsAsItMay) {
  const devserver::Options options;
  UserAccounts accounts(platform::Paths::DataDir() / "accounts.db", options);
  for (size_t i = 0; i < UserAccounts::kMostAccounts; ++i) ASSERT_TRUE(accounts.Open(fmt::format("facebook:{}", i)));
  EXPECT_FALSE(accounts.Open("facebook:new"));
  EXPECT_TRUE(accounts.Open("facebook:7"));
}

namespace {

int Connect(int port) {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port), .sin_addr = {htonl(INADDR_LOOPBACK)}};
  EXPECT_EQ(connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  return socket;
}

/// Whether the server has closed the connection, within a while.
bool Closed(int socket) {
  timeval wait{.tv_sec = 30, .tv_usec = 0};
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  char byte = 0;
  return recv(socket, &byte, 1, 0) <= 0;
}

}  // namespace

TEST(DevServer, SlowClientsHoldUpNobody) {
  devserver::DoorServer http({.arrival = std::chrono::milliseconds(1500), .waitingPerClient = 100, .threads = 4});
  http.Get("/",
           [](const httplib::Request&, httplib::Response& response) { response.set_content("yes", "text/plain"); });
  const int port = http.bind_to_any_port("127.0.0.1");
  std::jthread listening([&] { http.listen_after_bind(); });
  while (!http.is_running()) std::this_thread::yield();

  // Far more slow clients than threads, each with a part of its request: the quick one still gets its answer.
  std::vector<int> slow;
  for (int i = 0; i < 150; ++i) {
    slow.push_back(Connect(port));
    send(slow.back(), "GET / HTTP/1.1\r\nHost: x", 23, MSG_NOSIGNAL);
  }
  const auto answer = httplib::Client("127.0.0.1", port).Get("/");
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->body, "yes");

  // The client's oldest waiting ones made room for the newest, and the rest are closed when their time is up.
  EXPECT_TRUE(Closed(slow.front()));
  EXPECT_LE(http.Waiting(), 100u);
  EXPECT_TRUE(Closed(slow.back()));
  for (const int socket : slow) close(socket);
  http.stop();
}
