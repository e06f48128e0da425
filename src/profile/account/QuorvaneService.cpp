/*
 * Sends the account's requests to the backend and holds the session token that they carry.
 * UserLogin checks the token of the reply and stores it, the data requests take a copy through
 * SessionToken, and ClearSessionToken empties it. The token is shared state behind mutex_, which
 * is held just to copy, compare or replace it and not while a request is sent or a callback runs.
 * A data request without a token returns without calling its callback.
 */
#include "profile/account/QuorvaneService.h"

#include "core/Logging.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/Text.h"
#include "services/net/QuorvaneRequest.h"

using Net::RequestCallback;
using Net::RequestResult;

namespace {

constexpr const char* kLogin = "qn/user/login";
constexpr const char* kMe = "qn/user/me";
constexpr const char* kBulk = "qn/user/me/text_storage/bulk";
constexpr const char* kAll = "qn/user/me/storage?page=1&per_page=1000";
/// Ended at a sign-out.
constexpr const char* kSession = "qn/user/me/session";

// The entry "a" with the value "1" becomes [{"content_key":"a","content_value":"1"}]. The map
// gives the entries in the order of their keys.
std::string StoredValueArray(const IQNService::Texts& data) {
  Json entries = Json::array();
  for (const auto& [key, value] : data) {
    entries.push_back({{QuorvaneService::ContentKey, key}, {QuorvaneService::ContentValue, value}});
  }
  return JsonText(entries);
}

// A caller may pass no callback, and calling an empty std::function would throw.
void Answer(const RequestCallback& callback, const RequestResult& result) {
  if (callback) callback(result);
}

}  // namespace

QuorvaneService& CommonServiceHelper::GetQuorvaneSerivce() {
  // Built at the first call and kept until the process ends, so a reply that arrives late still
  // finds the object its handler captured.
  static QuorvaneService service;
  return service;
}

bool QuorvaneService::HasSessionToken() const {
  const std::lock_guard lock(mutex_);
  return !sessionToken_.empty();
}

bool QuorvaneService::IsSession(const std::string& token) const {
  const std::lock_guard lock(mutex_);
  return sessionToken_ == token;
}

void QuorvaneService::ClearSessionToken() {
  std::string token;
  {
    const std::lock_guard lock(mutex_);
    // Read and emptied under one lock, so two sign-outs at the same time send one request between
    // them. The copy is still needed for that request's header.
    token = std::exchange(sessionToken_, {});
  }
  // The backend ends the session too, so that nobody who learnt the token can go on with it. A backend that knows no
  // such request answers 404, and the session then ends when it does.
  if (token.empty()) return;
  QuorvaneRequest::Delete(
      kSession,
      [](const RequestResult& result) {
        if (result.HasError()) Logging::Debug("FB:the backend did not end the session: {0}", result.ErrorCode);
      },
      Quorvane::Header(token));
}

// Gives a copy, so a request under way keeps its token even if the player signs out meanwhile.
std::string QuorvaneService::SessionToken() const {
  std::string token;
  {
    const std::lock_guard lock(mutex_);
    token = sessionToken_;
  }
  if (token.empty()) Logging::Error("user login abnormal!");
  return token;
}

std::string QuorvaneService::ReadSessionToken(const std::string& reply) {
  // A reply that cannot be parsed becomes a null Json, which SessionTokenOf answers with an empty
  // text.
  return SessionTokenOf(ParseReply(reply, "The backend's login reply").value_or(Json()));
}

std::string QuorvaneService::SessionTokenOf(const Json& json) {
  // Each level is checked before the next is read, because [] on a const Json must not be given a
  // missing key. The reply {"user":{"session":{"session_token":"x"}}} gives "x".
  const Json* user = json.is_object() && json.contains("user") ? &json["user"] : nullptr;
  const Json* session = user && user->is_object() && user->contains("session") ? &(*user)["session"] : nullptr;
  if (!session || !session->is_object()) return {};
  return JsonMember<std::string>(*session, "session_token").value_or("");
}

std::string QuorvaneService::EncodeKeys(const std::string& keys) {
  std::vector<std::string> encoded;
  // The keys are split before they are encoded, so the commas between them stay commas: "a&b,c"
  // becomes "a%26b,c". A comma inside a key would count as a separator.
  for (const std::string& key : platform::Text::Split(keys, ',')) encoded.push_back(platform::Http::UrlEncode(key));
  return platform::Text::Join(encoded, ",");
}

std::optional<size_t> QuorvaneService::UnfitForHeader(std::string_view token) {
  // Visible ASCII only: a header's value may hold no line break, no control and, in a token, no blank.
  const auto unfit = std::ranges::find_if(token, [](unsigned char c) { return c <= 0x20 || c >= 0x7f; });
  if (unfit == token.end()) return std::nullopt;
  // Counted from 0: "ab c" gives 2, which UserLogin logs as character 3 of 4.
  return static_cast<size_t>(unfit - token.begin());
}

// Works from the reply's own list: an entry whose "ok" is false is looked up in `sent` and copied
// with the value sent. With a=1 and b=2 sent, a failure count of 1 and b not ok, the result is
// b=2. A key that was not sent is ignored. An unreadable reply gives an empty result, so
// UploadData2Server sends nothing again.
QuorvaneService::Texts QuorvaneService::FailedEntries(const std::string& reply, const Texts& sent) {
  const auto json = ParseReply(reply, "The backend's reply to an upload");
  if (!json) return {};
  if (!json->is_object()) {
    Logging::Error("The backend's reply to an upload is not an object but {}", json->type_name());
    return {};
  }
  const Json meta = JsonMember<Json>(*json, "meta").value_or(Json::object());
  // A missing failure count reads as 0, and the entries are then not looked at.
  if (JsonMember<int64_t>(meta, "failure").value_or(0) <= 0) return {};
  Texts failed;
  const Json data = JsonMember<Json>(*json, "data").value_or(Json::array());
  size_t unreadable = 0;
  // Data that is no array is read as an empty one. The loop keeps the temporary value alive until
  // it ends.
  for (const Json& entry : data.is_array() ? data : Json::array()) {
    const auto ok = JsonMember<bool>(entry, "ok");
    const auto key = JsonMember<std::string>(entry, ContentKey);
    if (!ok || !key) {
      ++unreadable;
    } else if (const auto value = sent.find(*key); !*ok && value != sent.end()) {
      failed.insert(*value);
    }
  }
  if (unreadable > 0) {
    Logging::Error("The backend's reply to an upload is read without {} of its entries, which are no key and ok",
                   unreadable);
  }
  return failed;
}

void QuorvaneService::UserLogin(const std::string& loginJson, RequestCallback callback) {
  // The request outlives this call, so the handler owns the callback; it also captures this, so
  // the service must still exist when the reply comes. A refused reply leaves the earlier token in
  // place and reaches the caller as kNoSessionToken.
  QuorvaneRequest::Post(kLogin, loginJson, [this, callback = std::move(callback)](const RequestResult& result) {
    if (result.HasError()) return Answer(callback, result);
    const auto reply = ParseReply(result.Message, "The backend's login reply");
    if (!reply) return Answer(callback, RequestResult::Error(kNoSessionToken, "the login reply is refused"));
    const std::string token = SessionTokenOf(*reply);
    if (token.empty()) {
      Logging::Error("The backend's login reply names no session");
      return Answer(callback, RequestResult::Error(kNoSessionToken, "the login reply names no session"));
    }
    if (token.size() > kLongestSessionToken) {
      Logging::Error("The backend's session token is refused: it is {} characters long, and a header takes {} at most",
                     token.size(), kLongestSessionToken);
      return Answer(callback, RequestResult::Error(kNoSessionToken, "the session token is too long to send"));
    }
    if (const auto unfit = UnfitForHeader(token)) {
      // The token itself is never logged: only where it goes wrong.
      Logging::Error(
          "The backend's session token is refused: its character {0} of {1} is {2:#04x}, which a header "
          "cannot hold",
          *unfit + 1, token.size(), static_cast<unsigned char>(token[*unfit]));
      return Answer(callback, RequestResult::Error(kNoSessionToken, "the session token cannot be sent"));
    }
    {
      // The lock ends before the callback runs. A callback that calls GetUserInfo would otherwise
      // lock mutex_ a second time on the same thread and hang, as std::mutex is not recursive.
      const std::lock_guard lock(mutex_);
      sessionToken_ = token;
    }
    Answer(callback, result);
  });
}

void QuorvaneService::GetUserInfo(RequestCallback callback) {
  const std::string token = SessionToken();
  if (!token.empty()) QuorvaneRequest::Get(kMe, std::move(callback), Quorvane::Header(token));
}

void QuorvaneService::UploadData2Server(const Texts& data, RequestCallback putCallback, RequestCallback postCallback) {
  const std::string token = SessionToken();
  // Neither callback runs when there is no session or nothing to write.
  if (token.empty() || data.empty()) return;
  QuorvaneRequest::Put(
      kBulk, StoredValueArray(data),
      [this, data, token, putCallback = std::move(putCallback),
       postCallback = std::move(postCallback)](const RequestResult& result) {
        // Reports the first request even if some entries were not stored. The second callback runs
        // just when those are sent again, and that reply is not searched for failures, so an entry
        // goes out twice at most.
        Answer(putCallback, result);
        if (result.HasError()) return;
        const Texts failed = FailedEntries(result.Message, data);
        // Not once the player has signed out, or in as someone else, meanwhile.
        if (failed.empty() || !IsSession(token)) return;
        QuorvaneRequest::Post(kBulk, StoredValueArray(failed), postCallback, Quorvane::Header(token));
      },
      Quorvane::Header(token));
}

void QuorvaneService::GetAllData(RequestCallback callback) {
  const std::string token = SessionToken();
  if (!token.empty()) QuorvaneRequest::Get(kAll, std::move(callback), Quorvane::Header(token));
}

void QuorvaneService::GetDataFromServer(const std::string& keys, RequestCallback callback) {
  const std::string token = SessionToken();
  if (token.empty()) return;
  QuorvaneRequest::Get(std::string(kBulk) + "?content_keys=" + EncodeKeys(keys), std::move(callback),
                       Quorvane::Header(token));
}

void QuorvaneService::DeleteServerData(const std::string& keys, RequestCallback callback) {
  const std::string token = SessionToken();
  if (token.empty()) return;
  QuorvaneRequest::Delete(std::string(kBulk) + "?content_keys=" + EncodeKeys(keys), std::move(callback),
                          Quorvane::Header(token));
}
