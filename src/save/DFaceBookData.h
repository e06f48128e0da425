#pragma once

#include <string>

#include "core/Singleton.h"
#include "save/SaveRecord.h"

/// The Facebook sign-in's access token, encrypted at rest, and its expiry.
class DFaceBookData : public Singleton<DFaceBookData>, SaveRecord {
 public:
  DFaceBookData() : SaveRecord("facebook") {}

  /// A token that an earlier version stored in plain is returned as it is.
  std::string GetFBAccessToken() const;
  void SetFBAccessToken(const std::string& token);

  float GetFBExpirationDate() const { return static_cast<float>(ExpirationDate()); }
  void SetFBExpirationDate(float date) { SetExpirationDate(static_cast<int64_t>(date)); }

 private:
  STORED_VALUE(std::string, SealedToken, "access_token");
  STORED_VALUE(int64_t, ExpirationDate, "expiration_date");
};
