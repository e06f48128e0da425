#pragma once

#include <memory>
#include <string>

#include "core/Singleton.h"

class IFacebookSdk;

/// The Facebook sign-in's events, sent without parameters.
enum class FaceBookEvent { InitSuccess = 0, LoginSuccess = 1, LoginOut = 2 };

/// The game's front to the Facebook SDK: it starts the SDK, signs the player in and out, grants the first sign-in's
/// coins once, and after every sign-in hands over to the backend login of the backup. Main thread only.
class FaceBookManager : public Singleton<FaceBookManager> {
 public:
  /// Stored settings key of the last sign-in, in Unix seconds.
  static constexpr const char* fb_login_time = "facebook_login_time";

  FaceBookManager();
  ~FaceBookManager();

  /// Once, at start-up, after the managers; a sign-in kept from an earlier run starts the backend login.
  void FBInit();
  void FBLogin();
  void FBLogOut();

  /// Calendar days since the last sign-in.
  int GetFBDuration() const;
  bool IsFBConnected() const;
  bool IsInitialized() const;
  /// Empty without an access token.
  std::string GetcurrentUserId() const;
  std::string GetCurrentAsseccToken() const;
  /// Unix seconds; 0 without an access token.
  int64_t GetExpirationDate() const;
  std::string GetFBName() const;

 private:
  void InitCallback();
  void AuthCallback();

  std::unique_ptr<IFacebookSdk> sdk_;
};
