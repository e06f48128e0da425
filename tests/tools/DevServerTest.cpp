/*
 * Drives the development server and its parts and checks what they let in, refuse, store and log.
 * Tests with a TestServer send requests through QuorvaneService or Net::Request, and Results turns
 * their callbacks into a list once the background work has finished. The account store, the
 * signature ledger, the refusal log and the decrypt check are also called directly. Door tests
 * start a DoorServer with small limits and speak raw HTTP over sockets, so that a request can stop
 * halfway. The ages of tokens and signatures are checked on a stepped clock, the door's limits in
 * real time, hence the sleeps there.
 */
#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include "core/AESUtil.h"
#include "devserver/Backend.h"
#include "devserver/DoorServer.h"
#include "devserver/RefusalLog.h"
#include "devserver/TestTokens.h"
#include "devserver/UserAccounts.h"
#include "platform/Crypto.h"
#include "platform/Json.h"
#include "platform/Text.h"
#include "profile/account/QuorvaneService.h"
#include "services/net/QuorvaneRequest.h"
#include "support/LogCapture.h"
#include "support/TestServer.h"

using namespace testing;
using devserver::UserAccounts;

namespace {

// Hands `send` a callback that records each result, then waits for the requests and what they
// post, so the list is filled before it is returned. The callback holds `results` by reference,
// which is why the wait must come before the return. The list is empty when the callback was not
// called; at(0) then throws.
std::vector<Net::RequestResult> Results(const std::function<void(Net::RequestCallback)>& send) {
  std::vector<Net::RequestResult> results;
  send([&](const Net::RequestResult& result) { results.push_back(result); });
  FinishBackgroundWork();
  return results;
}

// Token and account are given apart, so that a test can pair a token with an account it was not
// issued to.
std::string Login(const std::string& token, const std::string& user = "100000000000001") {
  return JsonText(
      {{"facebook", {{"access_token", token}, {"id", user}, {"expiration_date", 1900000000}}}, {"cuid", "c"}});
}

// Issues from the data folder that TestServer gives its server, so the running server and this
// helper work from the same token data.
std::string TokenOf(const std::string& user) {
  const devserver::Options options{.dataDir = platform::Paths::DataDir() / "server"};
  return devserver::TestTokens(options).Issue(user).token;
}

/// A backend signature dated `ms`, over the empty text of a GET or over `plain`.
std::string SignatureAt(int64_t ms, const std::string& plain = "") {
  // App id, time and text are joined without separators for the MAC, while the header carries the
  // MAC, the time and the key id. The time is thus both signed and sent, and another time in the
  // header no longer fits the MAC.
  const std::string message = AppSettings::GetString("backend.app_id") + std::to_string(ms) + plain;
  return fmt::format("{},{},{}",
                     Crypto::Hex(Crypto::HmacSha256(AppSettings::GetString("backend.signing_secret"), message)), ms,
                     AppSettings::GetString("backend.key_id"));
}

// Gives "200" for a request without an error, else the error code, and "none" when no result came,
// so that each outcome compares as plain text.
std::string EchoStatus(const std::string& signature, const std::string& session = "") {
  Quorvane::Header header(session);
  header.SetXQuorvaneSign(signature);
  const auto results = Results([&](auto done) { Net::Request::Get(QuorvaneRequest::GetUrl("qn/echo"), done, header); });
  return results.empty() ? "none" : results[0].HasError() ? results[0].ErrorCode : "200";
}

}  // namespace

TEST(DevServer, LetsInOnlyTheAccessTokensThatItGaveToTheirOwnAccounts) {
  // Stepped from the real present, so that the test can move 61 days on without waiting.
  Clock::StartStepped(Clock::UnixMs());
  const TestServer server;
  const std::string token = TokenOf("100000000000001");
  std::string forged = token;
  // Makes sure that the last character differs: '0' becomes '1', and whatever else it was becomes
  // '0'. Length and the rest stay as issued.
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
  // In order: a token with its own account, the same token with another account, a token changed
  // in one character, a made-up one, the second account with its own token, and a login of another
  // type. An empty status means let in.
  for (const auto& [login, status] : cases) {
    // A new service for each case, so that no session is carried from one login to the next.
    QuorvaneService service;
    EXPECT_EQ(Results([&](auto done) { service.UserLogin(login, done); }).at(0).ErrorCode, status) << login;
  }

  // Each account's session opens that account alone.
  QuorvaneService first, second;
  Results([&](auto done) { first.UserLogin(Login(token), done); });
  Results([&](auto done) { second.UserLogin(Login(TokenOf("100000000000002"), "100000000000002"), done); });
  Results([&](auto done) { first.UploadData2Server({{"BagAsset-1", "250"}}, done, done); });
  // The upload went through `first`, so its one key must show in the first account's list and not
  // in the second's.
  EXPECT_EQ(Json::parse(Results([&](auto done) { second.GetAllData(done); }).at(0).Message).at("storages").size(), 0u);
  EXPECT_EQ(Json::parse(Results([&](auto done) { first.GetAllData(done); }).at(0).Message).at("storages").size(), 1u);

  // A token runs out.
  Clock::Advance(std::chrono::hours(24) * 61);
  QuorvaneService late;
  // The very token that opened the account above is refused: its age has changed, not its text.
  EXPECT_EQ(Results([&](auto done) { late.UserLogin(Login(token), done); }).at(0).ErrorCode, "401");
}

TEST(DevServer, TakesInTheAccountsOfTheFileOfBefore) {
  const auto folder = platform::Paths::DataDir() / "server";
  // Written before the server starts, as if left by an earlier run. It holds one good entry with a
  // `created` time and one without, an entry whose value is a number instead of text, and a second
  // account that is a list instead of an object.
  platform::Paths::WriteFile(folder / "user_accounts.json",
                             R"({"facebook:100000000000001": {"BagAsset-1": {"value": "250", "created": "1"},
                                                             "LevelProgressNormal-LevelProgressMain": {"value": "11"},
                                                             "wrong": {"value": 3}}, "facebook:2": []})");
  const TestServer server;
  QuorvaneService service;
  Results([&](auto done) { service.UserLogin(Login(TokenOf("100000000000001")), done); });
  const Json listed = Json::parse(Results([&](auto done) { service.GetAllData(done); }).at(0).Message);
  // Two of the three entries come over. The number is left out, and the malformed second account
  // does not keep the first from being taken in.
  ASSERT_EQ(listed.at("storages").size(), 2u);
  EXPECT_EQ(listed.at("storages")[1].at("content_value"), "11");
  EXPECT_FALSE(std::filesystem::exists(folder / "user_accounts.json"));
  // The file is renamed and not deleted, so its content is kept while a later start no longer
  // finds it under the old name.
  EXPECT_TRUE(std::filesystem::exists(folder / "user_accounts.json.imported"));
}

TEST(DevServer, ASignOutEndsItsSessionThere) {
  const TestServer server;
  QuorvaneService service;
  const auto login = Results([&](auto done) { service.UserLogin(Login(TokenOf("100000000000001")), done); }).at(0);
  const std::string token = QuorvaneService::ReadSessionToken(login.Message);
  ASSERT_FALSE(token.empty());
  // Asks with the token read from the login's reply, not through the service, which forgets its
  // own. The answer then shows what the server thinks of the session.
  const auto me = [&] {
    return Results([&](auto done) { QuorvaneRequest::Get("qn/user/me", done, Quorvane::Header(token)); })
        .at(0)
        .ErrorCode;
  };
  EXPECT_EQ(me(), "");
  service.ClearSessionToken();
  // Signing out gives no callback to wait for, so the server is asked again up to 200 times, 10 ms
  // apart. The check after the loop gives the verdict.
  for (int i = 0; i < 200 && me() != "401"; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(me(), "401");
}

TEST(DevServer, RefusesSignaturesOutOfDateOrSeenBefore) {
  // On a stopped clock each signature's age is exact, as no time passes between signing and
  // checking.
  Clock::StartStepped(1'900'000'000'000);
  const TestServer server;
  const int64_t now = Clock::UnixMs();
  // The first two are dated at zero and ten years ahead, the next two 11 minutes to either side of
  // now. All are refused for their date, while the one a minute old below goes in.
  EXPECT_EQ(EchoStatus(SignatureAt(0)), "401");
  EXPECT_EQ(EchoStatus(SignatureAt(now + int64_t{10} * 365 * 24 * 3600 * 1000)), "401");
  EXPECT_EQ(EchoStatus(SignatureAt(now - 11 * 60 * 1000)), "401");
  EXPECT_EQ(EchoStatus(SignatureAt(now + 11 * 60 * 1000)), "401");

  const std::string signature = SignatureAt(now - 60 * 1000);
  // The first use spends the signature, so the same request sent again is refused.
  EXPECT_EQ(EchoStatus(signature, "a"), "200");
  EXPECT_EQ(EchoStatus(signature, "a"), "401");
  // A replay is told by its MAC, whatever session it names and however its time is spelt.
  EXPECT_EQ(EchoStatus(signature, "b"), "401");
  // The hex of a 32-byte MAC takes the first 64 characters. The time is written anew from the
  // number that was signed.
  const auto [mac, ms] = std::pair{signature.substr(0, 64), std::to_string(now - 60 * 1000)};
  const std::string keyId = AppSettings::GetString("backend.key_id");
  // A plus sign, a space before the time, a leading zero, a space after the time, the MAC in
  // capitals, and a space after the MAC. Each can be read as the same values but differs as text,
  // so comparing whole headers would take it for a new signature.
  for (const std::string& respelt :
       {fmt::format("{},+{},{}", mac, ms, keyId), fmt::format("{}, {},{}", mac, ms, keyId),
        fmt::format("{},0{},{}", mac, ms, keyId), fmt::format("{},{} ,{}", mac, ms, keyId),
        fmt::format("{},{},{}", platform::Text::ToUpper(mac), ms, keyId), fmt::format("{} ,{},{}", mac, ms, keyId)}) {
    EXPECT_EQ(EchoStatus(respelt), "401") << respelt;
  }
  // The game's own requests never share a signature, though the clock stands still.
  for (int i = 0; i < 3; ++i) {
    // Three requests at one instant over the same empty text; if two shared a signature, the later
    // would be refused as a replay.
    EXPECT_FALSE(Results([](auto done) { QuorvaneRequest::Get("qn/echo", done); }).at(0).HasError());
  }
}

TEST(DevServer, ASignatureIsRememberedOnlyOnceItsSenderIsProven) {
  Clock::StartStepped(Clock::UnixMs());
  const TestServer server;
  // Sends one request with the signature and session that the caller chooses. A POST carries
  // `plain` encrypted, though its signature is made over the plain text; a GET leaves `plain` out.
  const auto send = [](const char* method, const std::string& path, const std::string& plain,
                       const std::string& signature, const std::string& session) {
    Quorvane::Header header(session);
    header.SetXQuorvaneSign(signature);
    const std::string url = QuorvaneRequest::GetUrl(path);
    const auto results = Results([&](auto done) {
      if (std::string_view(method) == "POST") {
        Net::Request::Post(url, AESUtil::Encrypt(plain, AppSettings::GetString("backend.body_key")), done, header);
      } else {
        Net::Request::Get(url, done, header);
      }
    });
    return results.at(0);
  };
  const std::string login = Login(TokenOf("100000000000001"));
  const std::string loginSignature = SignatureAt(Clock::UnixMs(), login);
  const auto signedIn = send("POST", "qn/user/login", login, loginSignature, "");
  ASSERT_FALSE(signedIn.HasError()) << signedIn.ToString();
  // The reply to a raw request is still encrypted, so it is decrypted with the body key before the
  // session is read from it.
  const std::string session =
      QuorvaneService::ReadSessionToken(AESUtil::Decrypt(signedIn.Message, AppSettings::GetString("backend.body_key")));
  ASSERT_FALSE(session.empty());
  // Sent again with a session header of its own, a login is still the same signature.
  EXPECT_EQ(send("POST", "qn/user/login", login, loginSignature, session).ErrorCode, "401");

  // Dated ahead with a session made up, or none: refused and not remembered, so the player's own use of it goes in.
  const std::string ahead = SignatureAt(Clock::UnixMs() + 9 * 60 * 1000);
  // One signature sent four times. The first two fail for their session, the third goes in because
  // they did not spend it, and the fourth fails because the third did. That the third goes in also
  // shows that nine minutes ahead is within the accepted dates.
  EXPECT_EQ(send("GET", "qn/user/me", "", ahead, "made-up").ErrorCode, "401");
  EXPECT_EQ(send("GET", "qn/user/me", "", ahead, "").ErrorCode, "401");
  EXPECT_EQ(send("GET", "qn/user/me", "", ahead, session).ErrorCode, "");
  EXPECT_EQ(send("GET", "qn/user/me", "", ahead, session).ErrorCode, "401");
}

TEST(SignatureLedger, NoSenderPushesOutTheSignaturesOfAnother) {
  Clock::StartStepped(1'900'000'000'000);
  const devserver::Options options;
  devserver::SignatureLedger ledger(options);
  const int64_t now = Clock::UnixMs();
  size_t made = 0;
  // Makes a MAC of 64 digits, 32 from the time and 32 from a tag. Without a tag a running number
  // keeps each one distinct; the same time and tag give the same MAC again, which is how a replay
  // is made. The running number moves on even when a tag is given, as value_or's argument is
  // evaluated either way. Admit gives nothing for a signature let in and the reason for one
  // refused.
  const auto admit = [&](int64_t ms, const std::string& sender, std::optional<size_t> tag = std::nullopt) {
    return ledger.Admit({fmt::format("{:032x}{:032x}", ms, tag.value_or(made++)), ms}, sender);
  };
  const int64_t early = now - 60'000;
  EXPECT_EQ(admit(early, "honest", 0), std::nullopt);
  // A flood dated ahead, of one sender and then of many.
  const int64_t ahead = now + 9 * 60'000;
  // What each call returns is left aside: what counts is that the ledger ends up holding exactly
  // its bound of signatures dated ahead for this sender.
  for (size_t i = 0; i < devserver::SignatureLedger::kMostPerSender; ++i) admit(ahead + i, "flood");
  EXPECT_EQ(ledger.Remembered("flood"), devserver::SignatureLedger::kMostAheadPerSender);
  // Fills the ledger to its overall bound from 100 senders in turn. The remainder by 1000 keeps
  // the dates within one second, while the running number keeps the MACs apart. A refusal ends the
  // test at once; otherwise the total might stop growing and the loop would not end.
  for (size_t i = 0; ledger.Remembered() < devserver::SignatureLedger::kMostRemembered; ++i) {
    ASSERT_EQ(admit(ahead + static_cast<int64_t>(i % 1000), fmt::format("flood {}", i % 100)), std::nullopt);
  }
  // One more than the ledger may remember: the total must stay within its bound, whichever
  // signature gives way.
  admit(ahead + 1000, "flood 0");
  EXPECT_LE(ledger.Remembered(), devserver::SignatureLedger::kMostRemembered);
  // The honest sender's signature is still known, and its next one goes in.
  EXPECT_EQ(admit(early, "honest", 0), "the signature was used before");
  EXPECT_EQ(admit(early + 1, "honest"), std::nullopt);
  EXPECT_EQ(ledger.Remembered("honest"), 2u);
}

TEST(SignatureLedger, AFloodOfOneSenderLocksNoneOfItsHonestSignaturesOut) {
  Clock::StartStepped(1'900'000'000'000);
  const int64_t now = Clock::UnixMs();
  // One more than the ledger remembers for a sender, so that each flood goes past that bound.
  const size_t more = devserver::SignatureLedger::kMostPerSender + 1;
  const struct {
    int64_t from;
    int64_t step;
  } floods[] = {{now + 9 * 60'000, 1}, {now + 60'000, 1}, {now + 31'000, 0},
                {now + 29'000, 0},     {now + 3'000, 10}, {now - 9 * 60'000, 1}};
  // Each flood starts at `from` and moves on by `step` milliseconds: from nine minutes ahead, from
  // one minute ahead, all at 31 and all at 29 seconds ahead, from three seconds ahead in steps of
  // ten, and from nine minutes back. Each has a ledger of its own, so that one flood does not
  // affect the next.
  for (const auto& [from, step] : floods) {
    const devserver::Options options;
    devserver::SignatureLedger ledger(options);
    size_t made = 0;
    // The number alone makes the MAC, so 0 stands for the flood's first signature, which is sent
    // again below.
    const auto admit = [&](int64_t ms) { return ledger.Admit({fmt::format("{:064x}", made++), ms}, "login me"); };
    for (size_t i = 0; i < more; ++i) admit(from + static_cast<int64_t>(i) * step);
    EXPECT_LE(ledger.Remembered("login me"), devserver::SignatureLedger::kMostPerSender);
    // Its first was remembered, or refused at once: never let in twice.
    EXPECT_NE(ledger.Admit({fmt::format("{:064x}", 0), from}, "login me"), std::nullopt) << from - now;
    // The honest ones of the present, and of a clock a second fast, still go in.
    EXPECT_EQ(admit(now), std::nullopt) << from - now;
    EXPECT_EQ(admit(now + 1'000), std::nullopt) << from - now;
  }
}

TEST(DevServer, BoundsWhatAnAccountStores) {
  const devserver::Options options;
  UserAccounts accounts(platform::Paths::DataDir() / "accounts.db", options);
  // An account has to be opened before it can store; "nobody" below was not, and its entry is
  // refused.
  ASSERT_TRUE(accounts.Open("a"));
  using Entry = UserAccounts::Entry;
  const std::string longestKey(UserAccounts::kLongestKey, 'k'), longestValue(UserAccounts::kLongestValue, 'v');
  // One answer for each entry, in their order: the longest key goes in and one a character longer
  // does not, the same for the values, and an empty entry is refused. A refused entry does not
  // hold back the others of its request.
  EXPECT_THAT(accounts.Store("a", {Entry{longestKey, "1"}, Entry{longestKey + "k", "1"}, Entry{"v", longestValue},
                                   Entry{"w", longestValue + "v"}, std::nullopt}),
              ElementsAre(true, false, true, false, false));
  EXPECT_THAT(accounts.Store("nobody", {Entry{"a", "1"}}), ElementsAre(false));

  // As many keys as it may hold, in requests of the largest size; then only those it holds change.
  for (size_t first = accounts.List("a", 0, 1000).size(); first < UserAccounts::kMostKeys;) {
    std::vector<std::optional<Entry>> entries;
    // This loop moves `first` on as well. Either bound ends it, so the last request may be smaller
    // than the others.
    for (; entries.size() < UserAccounts::kMostEntriesPerRequest && first < UserAccounts::kMostKeys; ++first) {
      entries.push_back(Entry{fmt::format("key{}", first), "1"});
    }
    EXPECT_THAT(accounts.Store("a", entries), Each(true));
  }
  EXPECT_THAT(accounts.Store("a", {Entry{"one more", "1"}, Entry{"key10", "2"}}), ElementsAre(false, true));
  EXPECT_EQ(accounts.Read("a", {"key10", "one more"}).at(0).value, "2");
  // A key named twice is deleted at its first mention and no longer there at its second. The room
  // it leaves is taken below by the key refused before.
  EXPECT_THAT(accounts.Delete("a", {"key10", "key10"}), ElementsAre(Pair("key10", true), Pair("key10", false)));
  EXPECT_THAT(accounts.Store("a", {Entry{"one more", "1"}}), ElementsAre(true));

  // Its bytes are bounded too, and a value that shrinks makes room.
  ASSERT_TRUE(accounts.Open("b"));
  // Each entry is counted as its longest value and the 8 characters of its key, "big" and five
  // digits. The division rounds down, so `fit` entries go in whole and one more does not.
  const size_t fit = UserAccounts::kMostBytes / (UserAccounts::kLongestValue + 8);
  for (size_t i = 0; i < fit; ++i) accounts.Store("b", {Entry{fmt::format("big{:05}", i), longestValue}});
  EXPECT_THAT(accounts.Store("b", {Entry{"big99999", longestValue}}), ElementsAre(false));
  // The order matters: big00000 shrinks first, and the room it gives up is there when big99999 is
  // weighed in the same request.
  EXPECT_THAT(accounts.Store("b", {Entry{"big00000", "small"}, Entry{"big99999", longestValue}}),
              ElementsAre(true, true));
  // The account now holds fit + 1 keys. Past the first fit - 1 the list has two left, and in key
  // order big99999 is the last.
  EXPECT_EQ(accounts.List("b", fit - 1, 10).back().key, "big99999");
}

TEST(DevServer, TwoServersOfOneFolderWaitForEachOthersWrites) {
  const devserver::Options options;
  const auto file = platform::Paths::DataDir() / "accounts.db";
  // Two stores opened on one file stand for the two servers.
  UserAccounts first(file, options), second(file, options);
  constexpr int kEach = 150;
  std::atomic<int> refused = 0;
  const auto write = [&](UserAccounts& accounts, const std::string& name) {
    // Each turn opens one of three accounts, adds a key to the shared account and deletes the key
    // of the turn before; whatever fails is counted. In the first turn the key to delete, number
    // -1, does not exist, but Delete still answers for it, so one answer is expected there too.
    for (int i = 0; i < kEach; ++i) {
      try {
        // Each reads the account's totals before it writes, and a new account's count before it makes one.
        if (!accounts.Open(fmt::format("{}{}", name, i % 3)) ||
            accounts.Store("shared", {UserAccounts::Entry{fmt::format("{}{}", name, i), "1"}}) != std::vector{true} ||
            accounts.Delete("shared", {fmt::format("{}{}", name, i - 1)}).size() != 1) {
          ++refused;
        }
      } catch (const platform::SqlError&) {
        // Counted here, since an exception that left a thread's function would end the process.
        ++refused;
      }
    }
  };
  ASSERT_TRUE(first.Open("shared"));
  { std::jthread one(write, std::ref(first), "first"), other(write, std::ref(second), "second"); }
  EXPECT_EQ(refused, 0);
  // Each writer deletes the key before its latest, so of the 150 keys of each just number 149 is
  // left.
  EXPECT_THAT(first.List("shared", 0, 100),
              UnorderedElementsAre(testing::Field(&UserAccounts::Stored::key, "first149"),
                                   testing::Field(&UserAccounts::Stored::key, "second149")));
}

TEST(DevServer, KeepsAsManyAccountsAsItMay) {
  const devserver::Options options;
  UserAccounts accounts(platform::Paths::DataDir() / "accounts.db", options);
  for (size_t i = 0; i < UserAccounts::kMostAccounts; ++i) ASSERT_TRUE(accounts.Open(fmt::format("facebook:{}", i)));
  // At the limit a new name is refused, while an account that exists still opens.
  EXPECT_FALSE(accounts.Open("facebook:new"));
  EXPECT_TRUE(accounts.Open("facebook:7"));
}

namespace {

// The socket is the caller's to close. The check is an EXPECT, as an ASSERT can stand only in a
// function that returns nothing.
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
  // Small limits, so that the 150 slow clients below meet both: a request has 1.5 seconds to
  // arrive, and one client may keep 100 connections waiting.
  devserver::DoorServer http({.arrival = std::chrono::milliseconds(1500), .waitingPerClient = 100, .shares = {4}});
  http.Get("/",
           [](const httplib::Request&, httplib::Response& response) { response.set_content("yes", "text/plain"); });
  // The system picks a free port, so tests running side by side do not collide. Binding before the
  // thread starts makes the port known here.
  const int port = http.bind_to_any_port("127.0.0.1");
  std::jthread listening([&] { http.listen_after_bind(); });
  while (!http.is_running()) std::this_thread::yield();

  // Far more slow clients than threads, each with a part of its request: the quick one still gets its answer.
  std::vector<int> slow;
  for (int i = 0; i < 150; ++i) {
    slow.push_back(Connect(port));
    // These 23 bytes stop within the Host line. Without the blank line that ends a head, the
    // request stays incomplete.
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
  // Makes listen_after_bind return; otherwise the jthread would wait for it at the end of the
  // scope without end.
  http.stop();
}

TEST(DevServer, AReadGivesEachKeyOnceAndTheLogsKeepNoValues) {
  const TestServer server;
  QuorvaneService player;
  Results([&](auto done) { player.UserLogin(Login(TokenOf("100000000000001")), done); });
  Results([&](auto done) { player.UploadData2Server({{"a", "secret value"}}, done, done); });
  std::string keys = "a";
  // Names the one key 1001 times in all.
  for (int i = 0; i < 1000; ++i) keys += ",a";
  const auto read = Results([&](auto done) { player.GetDataFromServer(keys, done); });
  EXPECT_EQ(Json::parse(read.at(0).Message).at("storages").size(), 1u);
  // Each record is searched as text, so the value would be found in whatever field it stood.
  for (const Json& record : server.Records("user")) EXPECT_EQ(record.dump().find("secret value"), std::string::npos);
  const auto mode = std::filesystem::status(platform::Paths::DataDir() / "server" / "user_accounts.db").permissions();
  // The bits must match exactly: reading and writing for the owner, nothing for the group or
  // others.
  EXPECT_EQ(mode & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(DevServer, AServicesLogIsMovedAsideAtItsBound) {
  const auto folder = platform::Paths::DataDir() / "server";
  std::filesystem::create_directories(folder);
  // The padding leaves 20 characters for the JSON around it, so the log is all but full and the
  // next record no longer fits.
  const std::string full = JsonText({{"padding", std::string(devserver::Service::kLargestLog - 20, 'x')}});
  platform::Paths::WriteFile(folder / "backend.jsonl", full + "\n");
  const TestServer server;
  // The first request moves the full log aside; the second must go into the new file without
  // moving it again.
  for (int i = 0; i < 2; ++i) Results([](auto done) { QuorvaneRequest::Get("qn/echo", done); });
  EXPECT_EQ(platform::Paths::ReadFile(folder / "backend.1.jsonl"), full + "\n");
  // The record moved aside and the two requests, so Records reads both files.
  EXPECT_EQ(server.Records("backend").size(), 3u);
  EXPECT_LT(std::filesystem::file_size(folder / "backend.jsonl"), 1000u);
}

namespace {

/// What the server answers on a connection, until it closes it.
std::string Answer(int socket) {
  timeval wait{.tv_sec = 30, .tv_usec = 0};
  setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  std::string answer;
  char buffer[4096];
  // An answer can come in several pieces, such as a 100 Continue before the final reply, so it is
  // read until the connection ends or 30 seconds pass without a byte. The socket is closed here,
  // and the caller must not use it again.
  for (ssize_t got; (got = recv(socket, buffer, sizeof buffer, 0)) > 0;) answer.append(buffer, got);
  close(socket);
  return answer;
}

/// Takes no body that begins with "x".
class NoX : public devserver::BodyScreen {
 public:
  // An empty start passes, since it may still become a good body.
  bool MayBe(std::string_view body, size_t) override { return !body.starts_with('x'); }
};

// Runs a door with the limits of the test and keeps what it logs. Both paths answer with the size
// and text of the body, which shows exactly what the door passed on, and /screened has its body
// looked at by NoX as well. A test calls Start before it sends anything.
class Door : public Test {
 protected:
  void Start(devserver::DoorServer::Limits limits) {
    limits.sort = [](std::string_view, std::string_view path) {
      devserver::DoorServer::Sorting sorting;
      if (path == "/screened") sorting.screen = std::make_unique<NoX>();
      return sorting;
    };
    limits.log = [this](const std::string&, const std::string& line) {
      // Lines are logged on the server's threads while the test may be reading them.
      const std::lock_guard lock(mutex_);
      logged_.push_back(line);
    };
    http_ = std::make_unique<devserver::DoorServer>(std::move(limits));
    for (const char* path : {"/", "/screened"}) {
      http_->Post(path, [](const httplib::Request& request, httplib::Response& response) {
        response.set_content(fmt::format("{} bytes: {}", request.body.size(), request.body), "text/plain");
      });
    }
    port_ = http_->bind_to_any_port("127.0.0.1");
    listening_ = std::jthread([this] { http_->listen_after_bind(); });
    while (!http_->is_running()) std::this_thread::yield();
  }
  /// Once the door has closed, nothing logs any more.
  void TearDown() override {
    // The order matters: stop lets the listening thread return, the join waits for it, and then
    // the server can go. Left to the destructors, the log's mutex and list would go before the
    // server that still logs to them, as they are declared after it.
    http_->stop();
    listening_.join();
    http_.reset();
  }

  // Leaves the connection open after the given bytes, so a request can stop at any point. With
  // MSG_NOSIGNAL, writing to a connection that the server has closed gives an error instead of a
  // signal that would end the process.
  int Send(std::string_view bytes) const {
    const int socket = Connect(port_);
    send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    return socket;
  }

  /// The requests refused at the door.
  std::vector<std::string> Refused() {
    const std::lock_guard lock(mutex_);
    std::vector<std::string> refused;
    std::ranges::copy_if(logged_, std::back_inserter(refused),
                         [](const auto& line) { return line.starts_with("refused"); });
    return refused;
  }

  std::unique_ptr<devserver::DoorServer> http_;
  int port_ = 0;
  std::jthread listening_;
  std::mutex mutex_;
  std::vector<std::string> logged_;
};

}  // namespace

TEST_F(Door, TakesAChunkedBodyWholeWithinItsBoundsAndRefusesABodyThatCannotBeAsItComes) {
  Start({.shares = {2}, .largestRequest = 64});
  constexpr std::string_view kChunked = "POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
  // The chunks "hello" and " abc" hold 5 and 4 bytes, which make the 9 expected. The chunk
  // extension and the trailer are no part of the body.
  EXPECT_THAT(Answer(Send(std::string(kChunked) + "5\r\nhello\r\n4;ext=1\r\n abc\r\n0\r\nTrailer: t\r\n\r\n")),
              AllOf(StartsWith("HTTP/1.1 200"), EndsWith("9 bytes: hello abc")));
  // Hexadecimal 40 is 64, which just fills the bound; the one byte of the next chunk is too much.
  EXPECT_THAT(Answer(Send(std::string(kChunked) + "40\r\n" + std::string(64, 'a') + "\r\n1\r\na\r\n0\r\n\r\n")),
              StartsWith("HTTP/1.1 413"));
  EXPECT_THAT(Answer(Send(std::string(kChunked) + "zz\r\n")), StartsWith("HTTP/1.1 400"));
  // The declared length of 65 is enough for the refusal, as no body is sent at all.
  EXPECT_THAT(Answer(Send("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 65\r\n\r\n")), StartsWith("HTTP/1.1 413"));
  // Refused at its first bytes, though the rest never comes.
  EXPECT_THAT(Answer(Send("POST /screened HTTP/1.1\r\nHost: x\r\nContent-Length: 60\r\n\r\nxy")),
              StartsWith("HTTP/1.1 400"));
  // The body comes along without waiting for the 100 Continue, which the door sends all the same
  // before the real answer. A body beginning with 'y' passes the screen.
  EXPECT_THAT(Answer(Send("POST /screened HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: 2\r\n\r\nyz")),
              AllOf(StartsWith("HTTP/1.1 100 Continue"), HasSubstr("200 OK"), EndsWith("2 bytes: yz")));
  // Each Answer waited for its reply, so the refusals stand in the order of the requests. The last
  // names 2 bytes of the 60 declared, which shows that the door did not wait for the rest.
  EXPECT_THAT(Refused(), ElementsAre(HasSubstr("413"), HasSubstr("400 its chunks are malformed"), HasSubstr("413"),
                                     HasSubstr("POST /screened at the door, with 2 bytes of its body come: 400")));
}

TEST_F(Door, ConnectionsThatHaveSentNothingMakeRoomFirstAndAWholeHeadIsKept) {
  Start({.arrival = std::chrono::milliseconds(3000), .waitingPerClient = 10, .waitingInAll = 10, .shares = {2}});
  std::vector<int> waiting, idle;
  // Five whole heads whose two-byte body is still to come, and three partial heads, take eight of
  // the ten places. The 40 idle connections below make the door choose which to keep.
  for (int i = 0; i < 5; ++i) waiting.push_back(Send("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n"));
  for (int i = 0; i < 3; ++i) waiting.push_back(Send("POST / HTTP/1.1\r\nHost"));
  // Until the door has read what they sent, they count as having sent nothing.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  for (int i = 0; i < 40; ++i) idle.push_back(Connect(port_));
  // The partial heads, the oldest, made room first, then each idle one for the next: the whole heads are kept.
  for (size_t i = 0; i < 5; ++i) {
    send(waiting[i], "ok", 2, MSG_NOSIGNAL);
    EXPECT_THAT(Answer(waiting[i]), EndsWith("2 bytes: ok")) << i;
  }
  for (size_t i = 5; i < waiting.size(); ++i) EXPECT_TRUE(Closed(waiting[i])) << i;
  for (const int socket : idle) close(socket);
  // Starts at 5 because Answer has closed the first five.
  for (size_t i = 5; i < waiting.size(); ++i) close(waiting[i]);
}

TEST_F(Door, SlowBodiesMakeRoomForAQuickRequest) {
  // Sixty seconds to arrive is far longer than the test, so a connection closed here went to make
  // room and not because its time was up.
  Start({.arrival = std::chrono::milliseconds(60'000),
         .slowAfter = std::chrono::milliseconds(200),
         .waitingPerClient = 10,
         .waitingInAll = 10,
         .shares = {2}});
  std::vector<int> slow;
  for (int i = 0; i < 10; ++i) {
    // One chunk of one byte and no closing chunk: the body is on its way, and its length is not
    // known.
    slow.push_back(Send("POST / HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n1\r\na\r\n"));
  }
  // Twice slowAfter, so that all ten bodies count as slow.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  // The quick one takes the place of the slowest, and the other bodies on their way go on meanwhile.
  EXPECT_THAT(Answer(Send("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\nok")), EndsWith("2 bytes: ok"));
  EXPECT_TRUE(Closed(slow.front()));
  // A second byte and the closing chunk; with the "a" sent before, the body is "ab".
  constexpr std::string_view kRest = "1\r\nb\r\n0\r\n\r\n";
  send(slow.back(), kRest.data(), kRest.size(), MSG_NOSIGNAL);
  EXPECT_THAT(Answer(slow.back()), EndsWith("2 bytes: ab"));
  // The last one is left out, as Answer has closed it.
  for (size_t i = 0; i + 1 < slow.size(); ++i) close(slow[i]);
}

TEST_F(Door, AClientJustConnectedHasTimeToSendItsRequestThoughTheDoorIsFull) {
  constexpr auto kSlowAfter = std::chrono::milliseconds(2000);
  Start({.arrival = std::chrono::milliseconds(60'000),
         .slowAfter = kSlowAfter,
         .waitingPerClient = 10,
         .waitingInAll = 10,
         .shares = {2}});
  // The door is full of connections that have waited long: silent ones, half heads and bodies on their way.
  std::vector<int> old;
  // Three silent ones, three half heads and four whole heads fill all ten places.
  for (int i = 0; i < 3; ++i) old.push_back(Connect(port_));
  for (int i = 0; i < 3; ++i) old.push_back(Send("POST / HTTP/1.1\r\nHo"));
  for (int i = 0; i < 4; ++i) old.push_back(Send("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n"));
  // Just past slowAfter, so that these ten have had their time while those that follow have not.
  std::this_thread::sleep_for(kSlowAfter + std::chrono::milliseconds(100));
  // Two clients connect, one sending nothing yet and one the start of its head, and more connections follow them
  // before they send the rest: they make room for those, the old ones go in their place.
  const int silent = Connect(port_);
  const int started = Send("POST / HTTP/1.1\r\nHo");
  std::vector<int> later;
  // With the two before them these make eight newcomers, so eight of the ten old connections must
  // go: the three silent, the three half heads and the two oldest bodies. Numbers 8 and 9 stay.
  for (int i = 0; i < 6; ++i) later.push_back(Send("POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\n"));
  // Time for the door to let them in, well short of the time that the two have.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  constexpr std::string_view kRequest = "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\n\r\nok";
  send(silent, kRequest.data(), kRequest.size(), MSG_NOSIGNAL);
  // Leaves out the 19 characters that this client has sent already, up to the "Ho" of its Host
  // line.
  send(started, kRequest.data() + 19, kRequest.size() - 19, MSG_NOSIGNAL);
  EXPECT_THAT(Answer(silent), EndsWith("2 bytes: ok"));
  EXPECT_THAT(Answer(started), EndsWith("2 bytes: ok"));
  // The silent first, then the half heads, then the oldest bodies; the last two bodies are still let in.
  for (size_t i = 0; i < 8; ++i) EXPECT_TRUE(Closed(old[i])) << i;
  for (size_t i = 8; i < old.size(); ++i) {
    send(old[i], "ab", 2, MSG_NOSIGNAL);
    EXPECT_THAT(Answer(old[i]), EndsWith("2 bytes: ab")) << i;
  }
  for (size_t i = 0; i < 8; ++i) close(old[i]);
  for (const int socket : later) close(socket);
}

TEST(DevServer, HoldsAFloodOfIdleConnectionsWithoutDroppingAny) {
  rlimit files{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
  // Raises the soft limit to the hard one, as far as a process may go without privileges. With
  // both ends in this process, 1500 connections take 3000 files, and with 600 for the rest the
  // test needs 3600.
  files.rlim_cur = files.rlim_max;
  setrlimit(RLIMIT_NOFILE, &files);
  constexpr size_t kIdle = 1500;
  // The test's ends and the server's of each connection, and the rest that both open.
  if (files.rlim_cur < 2 * kIdle + 600) GTEST_SKIP() << "the process may open " << files.rlim_cur << " files";
  const TestServer server;
  const int port = std::stoi(server.Url().substr(server.Url().rfind(':') + 1));
  std::vector<int> idle;
  for (size_t i = 0; i < kIdle; ++i) {
    idle.push_back(Connect(port));
    constexpr std::string_view kHalfAHead = "GET /time HTTP/1.1\r\nHo";
    // Numbers 0, 4, 8 and so on send half a head and the others nothing, so number 1 is the oldest
    // silent connection.
    if (i % 4 == 0) send(idle.back(), kHalfAHead.data(), kHalfAHead.size(), MSG_NOSIGNAL);
  }
  // Answered once the door has taken in every connection before it.
  EXPECT_FALSE(Results([](auto done) { QuorvaneRequest::Get("qn/echo", done); }).at(0).HasError());
  // A short wait, since nothing is expected to arrive: on an open connection recv gives -1 when
  // the wait runs out, and on one that the server has closed in order it gives 0.
  timeval wait{.tv_sec = 0, .tv_usec = 200'000};
  // The oldest that sent nothing would have gone first.
  setsockopt(idle[1], SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  char byte = 0;
  EXPECT_EQ(recv(idle[1], &byte, 1, 0), -1) << "the oldest idle connection was closed";
  for (const int socket : idle) close(socket);
}

TEST(DevServer, AFloodOfRefusalsWritesAFewLinesASecond) {
  using devserver::RefusalLog;
  // Declared outside the block, so that it still collects what the refusal log writes when it is
  // destroyed.
  LogCapture log;
  {
    RefusalLog refusals(std::chrono::milliseconds(0));
    // Goes through the kinds in turn, `each` times over, so flood(3, 1000) makes 3000 refusals of
    // three kinds.
    const auto flood = [&](size_t kinds, size_t each) {
      for (size_t i = 0; i < each; ++i) {
        for (size_t kind = 0; kind < kinds; ++kind) {
          refusals.Write(fmt::format("kind {}", kind), fmt::format("kind {} refused, {} bytes", kind, i));
        }
      }
    };
    flood(3, 1000);
    EXPECT_EQ(log.Warnings().size(), RefusalLog::kShownPerSecond);
    // Ended by hand, which makes the log tell what it held back.
    refusals.EndSecond();
    // Each kind's count in a line of its own, and all together what was not shown.
    size_t told = 0;
    // Skips the lines shown one by one; those after them are summaries, whose counts are added up.
    for (size_t i = RefusalLog::kShownPerSecond; i < log.Warnings().size(); ++i) {
      int count = 0;
      ASSERT_EQ(std::sscanf(log.Warnings()[i].c_str(), "devserver: and %d more in the last second:", &count), 1)
          << log.Warnings()[i];
      told += static_cast<size_t>(count);
    }
    EXPECT_EQ(log.Warnings().size(), RefusalLog::kShownPerSecond + 3);
    // Lines shown and refusals counted make up the 3000, so none goes untold.
    EXPECT_EQ(told, 3000 - RefusalLog::kShownPerSecond);
    // A new second shows lines again; a flood of many kinds is told in a bounded number of lines.
    flood(1000, 2);
    // These 2000 refusals add at most one second's share of lines for now.
    EXPECT_LE(log.Warnings().size(), 2 * RefusalLog::kShownPerSecond + 3);
  }
  // Read after the block, when the log has written its last summaries: at most one line for each
  // of kMostKinds kinds, and one for all the others.
  EXPECT_LE(log.Warnings().size(), 2 * RefusalLog::kShownPerSecond + 3 + RefusalLog::kMostKinds + 1);
  EXPECT_THAT(log.Warnings().back(), HasSubstr("refusals of other kinds"));
}

TEST(DevServer, TellsABodyThatCannotDecryptFromItsFirstBytes) {
  const std::string key = AppSettings::GetString("backend.body_key");
  // Every start of every body that does decrypt may be one, padding and all.
  for (const size_t length : {0, 1, 15, 16, 17, 31, 32, 33, 100, 5000}) {
    // The lengths lie around multiples of 16, the block size of AES. The Cyrillic word adds three
    // letters of two bytes each, so at lengths such as 15 and 31 a letter is split between two
    // blocks.
    const std::string body = AESUtil::Encrypt(std::string(length, 'a') + "мир", key);
    // Steps of 7 reach every position within a Base64 group of four characters. The first start is
    // the empty text, which must pass too.
    for (size_t start = 0; start <= body.size(); start += 7) {
      ASSERT_TRUE(devserver::MayDecrypt(std::string_view(body).substr(0, start), key)) << length << " " << start;
    }
  }
  // Well-formed Base64 of random bytes, so the refusal has to come from what it decrypts to.
  const std::string noise = Crypto::Base64Encode(Crypto::RandomBytes(4096));
  EXPECT_FALSE(devserver::MayDecrypt(noise, key));
  EXPECT_FALSE(devserver::MayDecrypt("{\"not\": \"base64\"}", key));
  // Encrypted with the right key, but the plain text is control characters, so it is the content
  // that is refused and not the cipher.
  EXPECT_FALSE(devserver::MayDecrypt(AESUtil::Encrypt(std::string(64, '\x01'), key), key));
}
