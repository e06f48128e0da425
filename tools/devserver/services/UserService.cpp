// The backend's player accounts: a login with an access token of the test sign-in hands out a session token, and the
// session then opens that account's stored texts, and no other's. The accounts are kept in an SQLite file of the data
// folder, so that they outlive a server, and another player's data folder signed in to the same account finds them.
// What an account may hold is bounded, and so is the number of accounts. A sign-out ends its session.

#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <variant>

#include "devserver/Backend.h"
#include "devserver/TestTokens.h"
#include "devserver/UserAccounts.h"
#include "platform/Crypto.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace devserver {
namespace {

using namespace platform;

constexpr const char* kDatabaseFile = "user_accounts.db";
/// Where the accounts were kept before, as one JSON object; read into the database once, then set aside.
constexpr const char* kOldAccountsFile = "user_accounts.json";
constexpr const char* kSessionHeader = "X-Quorvane-Session-Token";
constexpr size_t kLargestPage = 1000;
/// Of the values that one read by keys gives; an account holds more than this only in large values that are better
/// listed a page at a time.
constexpr size_t kLargestRead = 4 << 20;
/// A login beyond these ends the account's oldest session.
constexpr size_t kMostSessionsPerAccount = 32;

Reply Refusal(int status, std::string_view message) { return Reply::FromJson({{"error", message}}, status); }

std::string NonEmptyText(const Json& object, const char* member) {
  const auto text = JsonMember<std::string>(object, member);
  return text && !Text::IsBlank(*text) ? *text : "";
}

Json StoredValue(const UserAccounts::Stored& stored) {
  return {{"category", 0},
          {"content_key", stored.key},
          {"content_value", stored.value},
          {"created_time", stored.created},
          {"updated_time", stored.updated}};
}

/// Each key once, in the order first named: a query that names one key a thousand times asks for it once.
std::vector<std::string> QueryKeys(const Request& request) {
  std::vector<std::string> keys;
  std::set<std::string, std::less<>> named;
  for (std::string& key : Text::Split(request.Param("content_keys"), ',', Text::Empty::Skip)) {
    if (named.insert(key).second) keys.push_back(std::move(key));
  }
  return keys;
}

/// The session tokens handed out since the server started, a few for each account.
class Sessions {
 public:
  std::string Open(const std::string& account) {
    const std::string token = Crypto::Hex(Crypto::RandomBytes(16));
    auto& tokens = byAccount_[account];
    tokens.push_back(token);
    if (tokens.size() > kMostSessionsPerAccount) {
      accounts_.erase(tokens.front());
      tokens.pop_front();
    }
    accounts_[token] = account;
    return token;
  }

  /// Ends a session, as its player signed out.
  void Close(const std::string& token) {
    const auto session = accounts_.find(token);
    if (session == accounts_.end()) return;
    std::erase(byAccount_[session->second], token);
    accounts_.erase(session);
  }

  /// Empty for a token that opens nothing.
  std::string AccountOf(const std::string& token) const {
    const auto session = accounts_.find(token);
    return session == accounts_.end() ? "" : session->second;
  }

 private:
  std::map<std::string, std::string> accounts_;
  std::map<std::string, std::deque<std::string>> byAccount_;
};

class UserService {
 public:
  explicit UserService(Service& service)
      : service_(service),
        ledger_(std::make_shared<SignatureLedger>(service.GetOptions())),
        tokens_(service.GetOptions()),
        accounts_(service.GetOptions().dataDir / kDatabaseFile, service.GetOptions()) {
    ImportOldAccounts();
  }

  void SetUp() {
    Route(
        "POST", "/qn/user/login", [this](const Request& request) { return IdentityOf(request); },
        [this](const Request& request) { return Login(request); });
    RouteSigned("GET", "/qn/user/me", [](const std::string& account, const Request&) {
      return Reply::FromJson({{"user", {{"id", account}}}});
    });
    RouteSigned("DELETE", "/qn/user/me/session", [this](const std::string& account, const Request& request) {
      sessions_.Close(request.Header(kSessionHeader));
      service_.Record({{"call", "logout"}, {"account", account}});
      return Reply::FromJson({{"ended", true}});
    });
    RouteSigned("GET", "/qn/user/me/storage",
                [this](const std::string& account, const Request& request) { return List(account, request); });
    for (const char* method : {"PUT", "POST"}) {
      RouteSigned(method, "/qn/user/me/text_storage/bulk",
                  [this](const std::string& account, const Request& request) { return Store(account, request); });
    }
    RouteSigned("GET", "/qn/user/me/text_storage/bulk", [this](const std::string& account, const Request& request) {
      Json storages = Json::array();
      size_t bytes = 0;
      for (const auto& stored : accounts_.Read(account, QueryKeys(request))) {
        bytes += stored.key.size() + stored.value.size();
        if (bytes > kLargestRead) return Refusal(413, "the values asked for are more than one reply gives");
        storages.push_back(StoredValue(stored));
      }
      service_.Record({{"call", "read"}, {"account", account}, {"count", storages.size()}, {"bytes", bytes}});
      return Reply::FromJson({{"storages", storages}});
    });
    RouteSigned("DELETE", "/qn/user/me/text_storage/bulk", [this](const std::string& account, const Request& request) {
      const std::vector<std::string> keys = QueryKeys(request);
      Json data = Json::array();
      for (const auto& [key, deleted] : accounts_.Delete(account, keys))
        data.push_back({{"content_key", key}, {"ok", deleted}});
      service_.Record({{"call", "delete"}, {"account", account}, {"keys", keys}});
      return Reply::FromJson({{"meta", {{"failure", 0}}}, {"data", data}});
    });
  }

 private:
  using AccountHandler = std::function<Reply(const std::string& account, const Request&)>;

  /// The envelope's work runs at the same time for many requests; the handlers, which share the accounts, one at a
  /// time.
  void Route(std::string_view method, const std::string& path, Proof proof, Service::Handler handler) {
    service_.Route(method, path,
                   InBackendEnvelope(ledger_, std::move(proof),
                                     [this, handler = std::move(handler)](const Request& request) {
                                       const std::lock_guard lock(mutex_);
                                       return handler(request);
                                     }),
                   {.concurrent = true, .encryptedWith = "backend.body_key"});
  }

  /// The session that a request names, when a login handed it out; checked before its signature is remembered.
  std::variant<std::string, Reply> SessionOf(const Request& request) {
    const std::string token = request.Header(kSessionHeader);
    if (token.empty()) return Refusal(401, "no session token");
    const std::lock_guard lock(mutex_);
    if (sessions_.AccountOf(token).empty()) return Refusal(401, "unknown session token");
    return "session " + token;
  }

  /// Only for a session that a login handed out.
  void RouteSigned(std::string_view method, const std::string& path, AccountHandler handler) {
    Route(
        method, path, [this](const Request& request) { return SessionOf(request); },
        [this, handler = std::move(handler)](const Request& request) {
          // The session may have ended since it was checked.
          const std::string account = sessions_.AccountOf(request.Header(kSessionHeader));
          if (account.empty()) return Refusal(401, "unknown session token");
          return handler(account, request);
        });
  }

  /// The identity that a login proves, whatever session header it carries.
  std::variant<std::string, Reply> IdentityOf(const Request& request) const {
    const auto body = ParseJson(request.body);
    auto proven = body ? AccountOfLogin(*body) : Refusal(400, "the login is not JSON");
    if (auto* account = std::get_if<std::string>(&proven)) return "login " + *account;
    return proven;
  }

  /// The account that a login body proves, or why it proves none.
  std::variant<std::string, Reply> AccountOfLogin(const Json& body) const {
    if (const auto facebook = JsonMember<Json>(body, "facebook"); facebook && facebook->is_object()) {
      const std::string id = NonEmptyText(*facebook, "id");
      const std::string token = NonEmptyText(*facebook, "access_token");
      if (id.empty() || token.empty() || JsonMember<int64_t>(*facebook, "expiration_date").value_or(0) <= 0) {
        return Refusal(400, "the login names no identity");
      }
      if (tokens_.UserOf(token) != id) return Refusal(401, "the access token is not this user's");
      return "facebook:" + id;
    }
    if (JsonMember<std::string>(body, "login_type") == "apple") {
      // Nothing here can check an identity token of Apple's, and taking one unchecked would open any account.
      return Refusal(401, "Apple identity tokens cannot be checked here");
    }
    return Refusal(400, "the login names no identity");
  }

  Reply Login(const Request& request) {
    const auto body = ParseJson(request.body);
    auto proven = body ? AccountOfLogin(*body) : Refusal(400, "the login is not JSON");
    if (auto* refusal = std::get_if<Reply>(&proven)) return std::move(*refusal);
    const std::string account = std::get<std::string>(proven);
    if (!accounts_.Open(account)) return Refusal(507, "there are as many accounts as the server keeps");
    service_.Record({{"call", "login"}, {"account", account}});
    return Reply::FromJson({{"user", {{"id", account}, {"session", {{"session_token", sessions_.Open(account)}}}}}});
  }

  Reply List(const std::string& account, const Request& request) {
    const size_t page = std::max(1, Text::ParseInt(request.Param("page")).value_or(1));
    const size_t perPage = std::clamp<size_t>(Text::ParseInt(request.Param("per_page")).value_or(100), 1, kLargestPage);
    Json storages = Json::array();
    for (const auto& stored : accounts_.List(account, (page - 1) * perPage, perPage)) {
      storages.push_back(StoredValue(stored));
    }
    service_.Record({{"call", "list"}, {"account", account}, {"count", storages.size()}});
    return Reply::FromJson({{"storages", storages}});
  }

  Reply Store(const std::string& account, const Request& request) {
    const Json entries = ParseJson(request.body).value_or(Json());
    if (!entries.is_array()) return Refusal(400, "not an array of stored values");
    if (entries.size() > UserAccounts::kMostEntriesPerRequest) return Refusal(413, "too many values at once");
    std::vector<std::optional<UserAccounts::Entry>> wanted;
    for (const Json& entry : entries) {
      const auto key = JsonMember<std::string>(entry, "content_key");
      const auto value = JsonMember<std::string>(entry, "content_value");
      wanted.push_back(key && value && !key->empty() ? std::optional(UserAccounts::Entry{*key, *value}) : std::nullopt);
    }
    const std::vector<bool> stored = accounts_.Store(account, wanted);
    Json data = Json::array(), keys = Json::array();
    int failures = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
      if (stored[i]) {
        keys.push_back(wanted[i]->key);
      } else {
        ++failures;
      }
      data.push_back(
          {{"content_key", JsonMember<std::string>(entries[i], "content_key").value_or("")}, {"ok", stored[i]}});
    }
    // The keys and the size, not the values: a log of every value sent would grow as fast as a client can send.
    service_.Record({{"call", request.method == "PUT" ? "put" : "post"},
                     {"account", account},
                     {"keys", keys},
                     {"refused", failures},
                     {"bytes", request.body.size()}});
    return Reply::FromJson({{"meta", {{"failure", failures}}}, {"data", data}});
  }

  /// The accounts of a data folder from before the database, once.
  void ImportOldAccounts() {
    const auto file = service_.GetOptions().dataDir / kOldAccountsFile;
    const auto text = Paths::ReadFile(file);
    if (!text) return;
    const Json old = ParseJson(*text).value_or(Json::object());
    for (const auto& [account, keys] : old.items()) {
      if (!old.is_object() || !keys.is_object() || !accounts_.Open(account)) continue;
      std::vector<std::optional<UserAccounts::Entry>> entries;
      for (const auto& [key, stored] : keys.items()) {
        if (stored.is_object() && stored.value("value", Json()).is_string()) {
          entries.push_back(UserAccounts::Entry{key, stored["value"].get<std::string>()});
        }
      }
      accounts_.Store(account, entries);
    }
    std::error_code error;
    std::filesystem::rename(file, file.string() + ".imported", error);
    if (error) Log::Error("cannot set {} aside: {}", file.string(), error.message());
  }

  Service& service_;
  std::mutex mutex_;
  std::shared_ptr<SignatureLedger> ledger_;
  TestTokens tokens_;
  UserAccounts accounts_;
  Sessions sessions_;
};

void SetUp(Service& service) {
  static std::vector<std::unique_ptr<UserService>> running;
  running.push_back(std::make_unique<UserService>(service));
  running.back()->SetUp();
}

const Registration kRegistration("user", SetUp);

}  // namespace
}  // namespace devserver
