/*
 * Plays the Facebook SDK for the game: a login opens the sheet, a yes there asks the development
 * server for a token, and a good reply is stored. The token lies in the key store, the user id and
 * expiry in the save record, and a sign-in counts only while both the id and the token are there.
 * The result callback carries no outcome, so the caller has to ask IsLoggedIn or
 * CurrentAccessToken afterwards.
 */
#include "config/ConfigTranslate.h"
#include "engine/Timer.h"
#include "engine/scene/Scene.h"
#include "platform/AppSettings.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/KeyStore.h"
#include "platform/Log.h"
#include "save/SaveRecord.h"
#include "services/sdk/FacebookSdk.h"
#include "standins/StandInLog.h"
#include "standins/facebook/FacebookSheet.h"
#include "ui/tips/TipsManager.h"

namespace {

constexpr const char* kService = "facebook";
constexpr const char* kTokenName = "standins.facebook.access_token";
/// The one account that the test sign-in offers, so that every data folder reaches the same backup.
constexpr const char* kTestUserId = "100000000000001";
constexpr const char* kTestUserName = "Tessa Tester";

/// A sign-in to the test account of the development server's Facebook ("standins.facebook.url"): a sheet offers the
/// account, the server hands it an access token, which the backend then takes as proof, and the sign-in is kept until
/// LogOut. The token is kept with the other secrets. Without the server nobody can sign in.
class FacebookStandIn : public IFacebookSdk, public Owner, SaveRecord {
 public:
  FacebookStandIn() : SaveRecord("standins.facebook") {}

  bool IsInitialized() const override { return initialized_; }

  void Init(const std::string& appId, const std::string&, std::function<void()> onInitComplete) override {
    StandInLog::Record(kService, "init", {{"app_id", appId}});
    // Completion comes a frame later, so Init has returned by then, and IsInitialized is already
    // true inside the callback.
    Timer::NextFrame(this, [this, onInitComplete = std::move(onInitComplete)] {
      initialized_ = true;
      if (onInitComplete) onInitComplete();
    });
  }

  void ActivateApp() override { StandInLog::Record(kService, "activate"); }
  void SetAutoLogAppEventsEnabled(bool) override {}
  void SetAdvertiserIDCollectionEnabled(bool) override {}

  void LogInWithReadPermissions(const std::vector<std::string>& permissions, std::function<void()> onResult) override {
    // One login at a time: the sheet counts until it is answered, and asking_ covers the wait for
    // the server after that. A second call in between is dropped, and its onResult is not called.
    if ((sheet_ && !sheet_->IsAnswered()) || asking_) return;
    StandInLog::Record(kService, "login", {{"permissions", permissions.size()}});
    sheet_ = &Scene::Root().Add<FacebookSheet>("FacebookSheet", kTestUserName,
                                               [this, onResult = std::move(onResult)](bool signedIn) {
                                                 if (signedIn) return AskForToken(onResult);
                                                 StandInLog::Record(kService, "cancel");
                                                 Timer::NextFrame(this, onResult);
                                               });
  }

  void LogOut() override {
    SetUserId("");
    SetExpiration(0);
    KeyStore::Remove(kTokenName);
    StandInLog::Record(kService, "logout");
  }

  bool IsLoggedIn() const override { return CurrentAccessToken().has_value(); }

  // Both the id and the token must be present. The expiry is passed along as stored and is not
  // compared with the clock here.
  std::optional<FacebookAccessToken> CurrentAccessToken() const override {
    if (UserId().empty()) return std::nullopt;
    const auto token = KeyStore::Get(kTokenName);
    if (!token || token->empty()) return std::nullopt;
    return FacebookAccessToken{*token, UserId(), Expiration()};
  }

  std::string CurrentProfileName() const override { return IsLoggedIn() ? kTestUserName : ""; }

 private:
  STORED_VALUE(std::string, UserId, "user_id");
  STORED_VALUE(int64_t, Expiration, "expiration");

  void AskForToken(std::function<void()> onResult) {
    asking_ = true;
    const std::string url = AppSettings::GetString("standins.facebook.url");
    HttpRequest request = Http::FormPost(url.empty() ? "" : url + "/test_login", {{"user_id", kTestUserId}});
    Http::Send(this, std::move(request), [this, onResult = std::move(onResult)](const HttpResponse& response) {
      asking_ = false;
      // A failed or unreadable reply becomes an empty Json, so the lookups below find nothing and
      // the failure branch takes it.
      const Json reply = response.Ok() ? ParseJson(response.body).value_or(Json()) : Json();
      const auto token = JsonMember<std::string>(reply, "access_token");
      const auto expires = JsonMember<int64_t>(reply, "expires");
      // A reply counts only with all three members and for the test account; a missing user_id
      // compares as unequal. Nothing is stored before this check, so a failed attempt leaves an
      // earlier sign-in as it was.
      if (token && !token->empty() && expires && JsonMember<std::string>(reply, "user_id") == kTestUserId) {
        KeyStore::Set(kTokenName, *token);
        SetUserId(kTestUserId);
        SetExpiration(*expires);
        StandInLog::Record(kService, "signed_in");
      } else {
        StandInLog::Record(kService, "failed", {{"status", response.status}});
        // Status 0 in this line stands for no answer at all.
        Log::Warning("The test sign-in got no access token ({})", response.Answered() ? response.status : 0);
        TipsManager::Instance().ShowTip(Tr("test_facebook_failed"));
      }
      if (onResult) onResult();
    });
  }

  bool initialized_ = false;
  bool asking_ = false;
  Weak<FacebookSheet> sheet_;
};

}  // namespace

std::unique_ptr<IFacebookSdk> IFacebookSdk::Create() { return std::make_unique<FacebookStandIn>(); }
