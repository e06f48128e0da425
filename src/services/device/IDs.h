#pragma once

#include <atomic>
#include <mutex>

#include "core/Singleton.h"
#include "platform/EnumNames.h"

namespace ids {

/// The kind of identifier that serves as the custom user id.
enum class CUIDType { GAID, UUID, IDFA, IDFV, Null };
constexpr auto NamesOf(CUIDType) {
  using enum CUIDType;
  return std::to_array<EnumName<CUIDType>>(
      {{GAID, "GAID"}, {UUID, "UUID"}, {IDFA, "IDFA"}, {IDFV, "IDFV"}, {Null, "NULL"}});
}

enum class IDsError { NOT_ERR, NOT_INIT, NOT_GOT, INIT_ERR, AF_ERR };
constexpr auto NamesOf(IDsError) {
  using enum IDsError;
  return std::to_array<EnumName<IDsError>>(
      {{NOT_ERR, "NOT_ERR"}, {NOT_INIT, "NOT_INIT"}, {NOT_GOT, "NOT_GOT"}, {INIT_ERR, "INIT_ERR"}, {AF_ERR, "AF_ERR"}});
}

struct IdResult {
  std::string id;
  IDsError error = IDsError::NOT_ERR;
};

struct CUIDResult {
  std::string id;
  CUIDType type = CUIDType::Null;
  IDsError error = IDsError::NOT_ERR;
};

/// Where the installation came from. Nothing fills it in yet.
struct Attribution {
  std::string channel;
  std::string mediaSource;
  std::string campaignId;
  std::string adSet;
  std::string account;
  std::string adId;
  int64_t installTimeInMs = 0;
};

/// The device's identities: the custom user id, the advertising id and the AppsFlyer id. Safe on any thread. A kind
/// or error that the native side names wrongly throws.
///
///     ids::IDs::Instance().SetCUID(code).Init();
class IDs : public Singleton<IDs> {
 public:
  /// Ignored after Init.
  IDs& SetCUID(const std::string& cuid);
  void Init();
  bool IsInit() const { return isInit_; }

  CUIDResult GetCUID();
  IdResult GetGAID();
  /// Calls back on a thread of the native layer's choosing.
  void GetGAIDAsync(OwnerRef owner, std::function<void(const IdResult&)> onComplete);
  /// AF_ERR while the SDK has none.
  IdResult GetAppsFlyerId();

  std::string GetAFChannel() const { return attribution_.channel; }
  std::string GetAFMediaSource() const { return attribution_.mediaSource; }
  std::string GetAFCampaignId() const { return attribution_.campaignId; }
  std::string GetAFAdSet() const { return attribution_.adSet; }
  std::string GetAFAccount() const { return attribution_.account; }
  std::string GetAFAdId() const { return attribution_.adId; }
  int64_t GetAFInstallTimeInMs() const { return attribution_.installTimeInMs; }

 private:
  std::atomic<bool> isInit_ = false;
  std::mutex mutex_;
  std::string appsFlyerId_;
  Attribution attribution_;
};

}  // namespace ids
