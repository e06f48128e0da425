/*
 * Turns the Facebook SDK's callbacks into game events, a one-time coin reward and a backend login.
 * FBInit leads to InitCallback and FBLogin to AuthCallback, and both hand a signed-in player to
 * UserDataManager. The sign-in state is not copied here: the getters ask the SDK each time. The
 * time of the last sign-in is kept in Prefs.
 */
#include "profile/account/FaceBookManager.h"

#include "config/GameSettingManager.h"
#include "config/ItemId.h"
#include "core/Dates.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "economy/bag/BagManager.h"
#include "platform/AppSettings.h"
#include "platform/Prefs.h"
#include "profile/account/FaceBookRewardUI.h"
#include "profile/account/UserDataManager.h"
#include "save/DAssets.h"
#include "services/analytics/Logger.h"
#include "services/sdk/FacebookSdk.h"
#include "ui/panel/UIManager.h"

FaceBookManager::FaceBookManager() : sdk_(IFacebookSdk::Create()) {}
// Defined here because the header just declares IFacebookSdk, and the unique_ptr needs the
// complete type to delete it.
FaceBookManager::~FaceBookManager() = default;

void FaceBookManager::FBInit() {
  // An SDK that already runs is set up directly. InitCallback does not run on this path, so
  // InitSuccess is not sent.
  if (sdk_->IsInitialized()) {
    sdk_->ActivateApp();
    sdk_->SetAutoLogAppEventsEnabled(false);
    sdk_->SetAdvertiserIDCollectionEnabled(true);
    return;
  }
  sdk_->Init(AppSettings::GetString("facebook.app_id"), AppSettings::GetString("facebook.client_token"),
             [this] { InitCallback(); });
}

void FaceBookManager::InitCallback() {
  if (!sdk_->IsInitialized()) {
    Logging::Debug("FB:the SDK did not start");
    return;
  }
  sdk_->ActivateApp();
  // A sign-in kept by the SDK goes straight to the backend login, with no LoginSuccess event and
  // no reward.
  if (sdk_->IsLoggedIn()) UserDataManager::Instance().UserLogin(LoginType::FB);
  EventCenter::Send(FaceBookEvent::InitSuccess);
}

void FaceBookManager::FBLogin() {
  sdk_->LogInWithReadPermissions({"public_profile", "email", "user_friends"}, [this] { AuthCallback(); });
}

void FaceBookManager::AuthCallback() {
  Logging::Debug("FB:sign-in answered, signed in: {0}", sdk_->IsLoggedIn());
  if (!sdk_->IsLoggedIn()) {
    Logging::Debug("FB:the player cancelled the sign-in");
    // A cancelled sign-in leaves the stored login time as it was and sends no event.
    return;
  }
  Prefs::SetInt(fb_login_time, static_cast<int>(Clock::UnixSeconds()));
  EventCenter::Send(FaceBookEvent::LoginSuccess);
  auto& assets = DAssets::Instance();
  // The flag in DAssets gates the grant, so signing out and in again adds no more coins.
  if (!assets.GetFBLoginRewardCollected()) {
    Analysis::Logger::Log("fb_connected_reward", {}, false, false, true);
    BagManager::Instance().AddItem(ItemId::Coin, GameSettingManager::Instance().GetFaceBookRewardNum(), true,
                                   "facebook");
    assets.SetFBLoginRewardCollected(true);
    UI().ShowPanel<FaceBookRewardUI>();
  }
  // Comes last, so the coins and the flag are set before the backend login starts.
  UserDataManager::Instance().UserLogin(LoginType::FB);
}

void FaceBookManager::FBLogOut() {
  Analysis::Logger::Log("fb_disconnected", {{"fb_duration", GetFBDuration()}}, false, false, true);
  sdk_->LogOut();
  EventCenter::Send(FaceBookEvent::LoginOut);
}

int FaceBookManager::GetFBDuration() const {
  // Without a stored login time the count runs from 0, the start of 1970.
  return Dates::DaysBetween(int64_t{Prefs::GetInt(fb_login_time, 0)}, Clock::UnixSeconds());
}

bool FaceBookManager::IsFBConnected() const { return sdk_->IsLoggedIn(); }
bool FaceBookManager::IsInitialized() const { return sdk_->IsInitialized(); }

std::string FaceBookManager::GetcurrentUserId() const {
  const auto token = sdk_->CurrentAccessToken();
  return token ? token->userId : "";
}

std::string FaceBookManager::GetCurrentAsseccToken() const {
  const auto token = sdk_->CurrentAccessToken();
  return token ? token->tokenString : "";
}

int64_t FaceBookManager::GetExpirationDate() const {
  const auto token = sdk_->CurrentAccessToken();
  return token ? token->expirationTime : 0;
}

std::string FaceBookManager::GetFBName() const {
  // The name is asked for just when the SDK runs and a player is signed in; otherwise it is empty.
  return sdk_->IsInitialized() && sdk_->IsLoggedIn() ? sdk_->CurrentProfileName() : "";
}
