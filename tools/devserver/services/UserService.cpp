// The backend's player accounts: a login with a Facebook or Apple identity hands out a session token, and the token
// then opens the account's stored texts. The accounts are kept in the data folder, so that they outlive a server, and
// another player's data folder signed in to the same account finds them. A missing or unknown token is refused.

#include <map>
#include <mutex>

#include "devserver/Backend.h"
#include "platform/Clock.h"
#include "platform/Crypto.h"
#include "platform/Json.h"
#include "platform/Paths.h"
#include "platform/Text.h"

namespace devserver {
namespace {

using namespace platform;

constexpr const char* kAccountsFile = "user_accounts.json";
constexpr const char* kSessionHeader = "X-Quorvane-Session-Token";
constexpr size_t kLargestPage = 1000;

/// The accounts, by "facebook:ID" or "apple:ID", each a map of key to {value, created, updated}.
class Accounts {
 public:
  explicit Accounts(std::filesystem::path file) : file_(std::move(file)) {
    accounts_ = ParseJson(Paths::ReadFile(file_).value_or("{}")).value_or(Json::object());
    if (!accounts_.is_object()) accounts_ = Json::object();
  }

  std::string NewSession(const std::string& account) {
    const std::string token = Crypto::Hex(Crypto::RandomBytes(16));
    sessions_[token] = account;
    if (!accounts_.contains(account)) accounts_[account] = Json::object();
    return token;
  }

  /// Empty for a token that opens nothing.
  std::string AccountOf(const std::string& token) const {
    const auto session = sessions_.find(token);
    return session == sessions_.end() ? "" : session->second;
  }

  Json& Keys(const std::string& account) { return accounts_[account]; }
  void Save() const { Paths::WriteFile(file_, JsonText(accounts_)); }

 private:
  std::filesystem::path file_;
  Json accounts_;
  std::map<std::string, std::string> sessions_;
};

Reply Refusal(int status, std::string_view message) { return Reply::FromJson({{"error", message}}, status); }

std::string NonEmptyText(const Json& object, const char* member) {
  const auto text = JsonMember<std::string>(object, member);
  return text && !Text::IsBlank(*text) ? *text : "";
}

/// The account that a login body names, or empty when it names none.
std::string AccountOfLogin(const Json& body) {
  if (const auto facebook = JsonMember<Json>(body, "facebook"); facebook && facebook->is_object()) {
    const std::string id = NonEmptyText(*facebook, "id");
    const bool token = !NonEmptyText(*facebook, "access_token").empty();
    const bool expiry = JsonMember<int64_t>(*facebook, "expiration_date").value_or(0) > 0;
    return !id.empty() && token && expiry ? "facebook:" + id : "";
  }
  if (JsonMember<std::string>(body, "login_type") == "apple") {
    const Json info = JsonMember<Json>(body, "login_info").value_or(Json::object());
    const std::string id = NonEmptyText(info, "id");
    return !id.empty() && !NonEmptyText(info, "identity_token").empty() ? "apple:" + id : "";
  }
  return "";
}

Json StoredValue(const std::string& key, const Json& stored) {
  return {{"category", 0},
          {"content_key", key},
          {"content_value", stored.value("value", "")},
          {"created_time", stored.value("created", "")},
          {"updated_time", stored.value("updated", "")}};
}

std::vector<std::string> QueryKeys(const Request& request) {
  return Text::Split(request.Param("content_keys"), ',', Text::Empty::Skip);
}

class UserService {
 public:
  explicit UserService(Service& service) : service_(service), accounts_(service.GetOptions().dataDir / kAccountsFile) {}

  void SetUp() {
    Route("POST", "/qn/user/login", [this](const Request& request) { return Login(request); });
    RouteSigned("GET", "/qn/user/me", [](const std::string& account, const Request&) {
      return Reply::FromJson({{"user", {{"id", account}}}});
    });
    RouteSigned("GET", "/qn/user/me/storage",
                [this](const std::string& account, const Request& request) { return List(account, request); });
    for (const char* method : {"PUT", "POST"}) {
      RouteSigned(method, "/qn/user/me/text_storage/bulk",
                  [this](const std::string& account, const Request& request) { return Store(account, request); });
    }
    RouteSigned("GET", "/qn/user/me/text_storage/bulk", [this](const std::string& account, const Request& request) {
      Json storages = Json::array();
      const Json& keys = accounts_.Keys(account);
      for (const std::string& key : QueryKeys(request)) {
        if (keys.contains(key)) storages.push_back(StoredValue(key, keys[key]));
      }
      return Reply::FromJson({{"storages", storages}});
    });
    RouteSigned("DELETE", "/qn/user/me/text_storage/bulk", [this](const std::string& account, const Request& request) {
      Json data = Json::array();
      Json& keys = accounts_.Keys(account);
      for (const std::string& key : QueryKeys(request))
        data.push_back({{"content_key", key}, {"ok", keys.erase(key) > 0}});
      accounts_.Save();
      service_.Record({{"call", "delete"}, {"account", account}, {"keys", QueryKeys(request)}});
      return Reply::FromJson({{"meta", {{"failure", 0}}}, {"data", data}});
    });
  }

 private:
  using AccountHandler = std::function<Reply(const std::string& account, const Request&)>;

  void Route(std::string_view method, const std::string& path, Service::Handler handler) {
    service_.Route(method, path, InBackendEnvelope([this, handler = std::move(handler)](const Request& request) {
                     const std::lock_guard lock(mutex_);
                     return handler(request);
                   }));
  }

  /// Only for a session that a login handed out.
  void RouteSigned(std::string_view method, const std::string& path, AccountHandler handler) {
    Route(method, path, [this, handler = std::move(handler)](const Request& request) {
      const std::string token = request.Header(kSessionHeader);
      if (token.empty()) return Refusal(401, "no session token");
      const std::string account = accounts_.AccountOf(token);
      if (account.empty()) return Refusal(401, "unknown session token");
      return handler(account, request);
    });
  }

  Reply Login(const Request& request) {
    const auto body = ParseJson(request.body);
    const std::string account = body ? AccountOfLogin(*body) : "";
    if (account.empty()) return Refusal(400, "the login names no identity");
    const std::string token = accounts_.NewSession(account);
    accounts_.Save();
    service_.Record({{"call", "login"}, {"account", account}});
    return Reply::FromJson({{"user", {{"id", account}, {"session", {{"session_token", token}}}}}});
  }

  Reply List(const std::string& account, const Request& request) {
    const size_t page = std::max(1, Text::ParseInt(request.Param("page")).value_or(1));
    const size_t perPage = std::clamp<size_t>(Text::ParseInt(request.Param("per_page")).value_or(100), 1, kLargestPage);
    Json storages = Json::array();
    size_t index = 0;
    for (const auto& [key, stored] : accounts_.Keys(account).items()) {
      if (index++ / perPage + 1 == page) storages.push_back(StoredValue(key, stored));
    }
    service_.Record({{"call", "list"}, {"account", account}, {"count", storages.size()}});
    return Reply::FromJson({{"storages", storages}});
  }

  Reply Store(const std::string& account, const Request& request) {
    const Json entries = ParseJson(request.body).value_or(Json());
    if (!entries.is_array()) return Refusal(400, "not an array of stored values");
    Json& keys = accounts_.Keys(account);
    Json data = Json::array(), stored = Json::object();
    int failures = 0;
    const std::string now = std::to_string(Clock::UnixSeconds());
    for (const Json& entry : entries) {
      const auto key = JsonMember<std::string>(entry, "content_key");
      const auto value = JsonMember<std::string>(entry, "content_value");
      const bool ok = key && value && !key->empty();
      if (ok) {
        const std::string created = keys.contains(*key) ? keys[*key].value("created", now) : now;
        keys[*key] = {{"value", *value}, {"created", created}, {"updated", now}};
        stored[*key] = *value;
      } else {
        ++failures;
      }
      data.push_back({{"content_key", key.value_or("")}, {"ok", ok}});
    }
    accounts_.Save();
    service_.Record({{"call", request.method == "PUT" ? "put" : "post"}, {"account", account}, {"values", stored}});
    return Reply::FromJson({{"meta", {{"failure", failures}}}, {"data", data}});
  }

  Service& service_;
  std::mutex mutex_;
  Accounts accounts_;
};

void SetUp(Service& service) {
  static std::vector<std::unique_ptr<UserService>> running;
  running.push_back(std::make_unique<UserService>(service));
  running.back()->SetUp();
}

const Registration kRegistration("user", SetUp);

}  // namespace
}  // namespace devserver
