#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/JsonFwd.h"
#include "services/net/Request.h"

/// The backend's player accounts: signing in with a Facebook or Apple identity, and the account's stored texts.
/// Every call but UserLogin needs the session token of a login; without one it logs and sends nothing.
class IQNService {
 public:
  using Texts = std::map<std::string, std::string>;

  virtual ~IQNService() = default;

  /// A reply that names no session token fails, as a login that got nowhere.
  virtual void UserLogin(const std::string& loginJson, Net::RequestCallback callback) = 0;
  virtual void GetUserInfo(Net::RequestCallback callback) = 0;
  /// Writes the texts; the keys that the reply says were not stored are sent once more, by POST.
  virtual void UploadData2Server(const Texts& data, Net::RequestCallback putCallback,
                                 Net::RequestCallback postCallback) = 0;
  /// The first page, of up to 1000.
  virtual void GetAllData(Net::RequestCallback callback) = 0;
  /// `keys` are joined by commas.
  virtual void GetDataFromServer(const std::string& keys, Net::RequestCallback callback) = 0;
  virtual void DeleteServerData(const std::string& keys, Net::RequestCallback callback) = 0;
};

class QuorvaneService : public IQNService {
 public:
  static constexpr const char* ContentKey = "content_key";
  static constexpr const char* ContentValue = "content_value";
  /// The error code of a login reply without a session token.
  static constexpr const char* kNoSessionToken = "no_session_token";
  /// A longer token would make every request's head too large for a server to take.
  static constexpr size_t kLongestSessionToken = 1024;

  void UserLogin(const std::string& loginJson, Net::RequestCallback callback) override;
  void GetUserInfo(Net::RequestCallback callback) override;
  void UploadData2Server(const Texts& data, Net::RequestCallback putCallback,
                         Net::RequestCallback postCallback) override;
  void GetAllData(Net::RequestCallback callback) override;
  void GetDataFromServer(const std::string& keys, Net::RequestCallback callback) override;
  void DeleteServerData(const std::string& keys, Net::RequestCallback callback) override;

  bool HasSessionToken() const;
  /// At a sign-out: later calls are refused until the next login, and the backend is asked to end the session.
  void ClearSessionToken();

  /// The session token of a login reply; empty when it names none.
  static std::string ReadSessionToken(const std::string& reply);
  static std::string SessionTokenOf(const platform::Json& reply);
  /// Where a token holds a character that a header cannot carry; nothing when it holds none.
  static std::optional<size_t> UnfitForHeader(std::string_view token);
  /// The keys of the query, each percent-encoded, the commas kept.
  static std::string EncodeKeys(const std::string& keys);
  /// The keys of `sent` that the upload reply lists as not stored, with their values; empty when all were.
  static Texts FailedEntries(const std::string& reply, const Texts& sent);

 private:
  bool IsSession(const std::string& token) const;
  /// Empty, logged, when there is no session.
  std::string SessionToken() const;

  mutable std::mutex mutex_;
  std::string sessionToken_;
};

/// The one backend service of the process.
class CommonServiceHelper {
 public:
  static QuorvaneService& GetQuorvaneSerivce();
};
