#include "engine/Timer.h"
#include "engine/scene/Scene.h"
#include "platform/Crypto.h"
#include "platform/KeyStore.h"
#include "save/SaveRecord.h"
#include "services/sdk/FacebookSdk.h"
#include "standins/StandInLog.h"
#include "standins/facebook/FacebookSheet.h"

namespace {

constexpr const char* kService = "facebook";
constexpr const char* kTokenName = "standins.facebook.access_token";
/// The one account that the test sign-in offers, so that every data folder reaches the same backup.
constexpr const char* kTestUserId = "100000000000001";
constexpr const char* kTestUserName = "Tessa Tester";
constexpr int64_t kTokenLifetime = 60 * 24 * 3600;

/// A sign-in that asks nothing of Facebook: a sheet offers the test account, and the sign-in is kept until LogOut.
/// The token is a random one, kept with the other secrets.
class FacebookStandIn : public IFacebookSdk, public Owner, SaveRecord {
 public:
  FacebookStandIn() : SaveRecord("standins.facebook") {}

  bool IsInitialized() const override { return initialized_; }

  void Init(const std::string& appId, const std::string&, std::function<void()> onInitComplete) override {
    StandInLog::Record(kService, "init", {{"app_id", appId}});
    Timer::NextFrame(this, [this, onInitComplete = std::move(onInitComplete)] {
      initialized_ = true;
      if (onInitComplete) onInitComplete();
    });
  }

  void ActivateApp() override { StandInLog::Record(kService, "activate"); }
  void SetAutoLogAppEventsEnabled(bool) override {}
  void SetAdvertiserIDCollectionEnabled(bool) override {}

  void LogInWithReadPermissions(const std::vector<std::string>& permissions, std::function<void()> onResult) override {
    if (sheet_ && !sheet_->IsAnswered()) return;
    StandInLog::Record(kService, "login", {{"permissions", permissions.size()}});
    sheet_ = &Scene::Root().Add<FacebookSheet>("FacebookSheet", kTestUserName,
                                               [this, onResult = std::move(onResult)](bool signedIn) {
                                                 if (signedIn) SignIn();
                                                 StandInLog::Record(kService, signedIn ? "signed_in" : "cancel");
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

  void SignIn() {
    KeyStore::Set(kTokenName, "test-" + Crypto::Hex(Crypto::RandomBytes(16)));
    SetUserId(kTestUserId);
    SetExpiration(Clock::UnixSeconds() + kTokenLifetime);
  }

  bool initialized_ = false;
  Weak<FacebookSheet> sheet_;
};

}  // namespace

std::unique_ptr<IFacebookSdk> IFacebookSdk::Create() { return std::make_unique<FacebookStandIn>(); }
