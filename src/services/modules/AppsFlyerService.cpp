/*
 * Starts the AppsFlyer SDK, sends events through it and keeps the install attribution both in
 * memory and in Prefs. Init either reads back the stored JSON or requests the data, and the SDK's
 * answer then comes through a callbacks object that passes it to the service held by SysModules.
 * New data is written to Prefs first and parsed from there into conversionData_, so a fresh answer
 * and a stored one take the same path.
 */
#include "services/modules/AppsFlyerService.h"

#include "core/Logging.h"
#include "platform/AppSettings.h"
#include "platform/Json.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "services/analytics/pipeline/EsManager.h"
#include "services/device/NativeCaller.h"
#include "services/device/PlayerInfo.h"
#include "services/modules/SysModules.h"
#include "services/sdk/AnalyticsSdks.h"

namespace {

using Data = ConversionData;

// Pairs a JSON key with the member it fills. The two names agree except for af_c_id, which fills
// campaignId. A new text field needs an entry here, or it stays empty.
constexpr std::pair<const char*, std::string Data::*> kTextFields[] = {{"install_time", &Data::install_time},
                                                                       {"af_sub1", &Data::af_sub1},
                                                                       {"media_source", &Data::media_source},
                                                                       {"advertising_id", &Data::advertising_id},
                                                                       {"campaign", &Data::campaign},
                                                                       {"af_c_id", &Data::campaignId},
                                                                       {"af_status", &Data::af_status},
                                                                       {"agency", &Data::agency},
                                                                       {"af_adset", &Data::af_adset},
                                                                       {"adset", &Data::adset},
                                                                       {"adgroup", &Data::adgroup},
                                                                       {"adgroup_id", &Data::adgroup_id},
                                                                       {"af_channel", &Data::af_channel},
                                                                       {"af_siteid", &Data::af_siteid},
                                                                       {"af_ad", &Data::af_ad},
                                                                       {"af_ad_id", &Data::af_ad_id},
                                                                       {"utm_source", &Data::utm_source},
                                                                       {"utm_medium", &Data::utm_medium},
                                                                       {"utm_campaign", &Data::utm_campaign}};
constexpr std::pair<const char*, bool Data::*> kFlagFields[] = {{"is_fb", &Data::is_fb},
                                                                {"is_first_launch", &Data::is_first_launch}};

// An absent key leaves its member as it was, so an old value can survive a second call on the same
// data. A flag that is present but cannot be read as a bool becomes false. Parsing comes before
// the first assignment, so malformed JSON throws with the data untouched.
void CopyFields(const std::string& json, ConversionData& data) {
  const auto fields = Analysis::Params::FromJson(Json::parse(json));
  for (const auto& [key, member] : kTextFields) {
    if (const auto* value = fields.Find(key)) data.*member = value->ToText();
  }
  for (const auto& [key, member] : kFlagFields) {
    if (const auto* value = fields.Find(key)) data.*member = Text::ParseBool(value->ToText()).value_or(false);
  }
}

// Init hands this object to the SDK, and being a singleton it outlives that call. Install
// attribution goes on to the service, while app-open attribution is only logged.
class AppsFlyerTrackerCallbacks : public IAppsFlyerSdk::Receiver, public Singleton<AppsFlyerTrackerCallbacks> {
 public:
  void OnConversionData(const std::string& json) override {
    SysModules::Instance().AppsFlyer().UpdateConversionData(json);
  }
  void OnConversionDataFailed(const std::string& error) override {
    SysModules::Instance().AppsFlyer().GetConversionDataFailed(error);
  }
  void OnAppOpenAttribution(const std::string& json) override { Logging::Debug("App-open attribution: {}", json); }
  void OnAppOpenAttributionFailed(const std::string& error) override {
    Logging::Debug("App-open attribution failed: {}", error);
  }
};

}  // namespace

// A short form for the debug log: eight of the fields, without campaignId and the ad set, ad group
// and utm ones.
std::string ConversionData::ToString() const {
  return Text::Format(
      "install_time:{0},af_sub1:{1},media_source:{2},advertising_id:{3},campaign:{4},af_status:{5},"
      "is_first_launch={6},is_fb={7}",
      install_time, af_sub1, media_source, advertising_id, campaign, af_status, is_first_launch, is_fb);
}

void AppsFlyerService::Init() {
  const auto& config = SysModules::Instance().Config();
  // The remote value wins over the one in the app settings. Both are read just here, so a later
  // change in the configuration needs another Init to take effect.
  const std::string appId = config.GetStrValue("AF_App_Id", AppSettings::GetString("appsflyer.app_id"));
  const std::string devKey = config.GetStrValue("AF_Key_Id", AppSettings::GetString("appsflyer.dev_key"));
  conversionData_ = {};

  auto& sdk = Sdk<IAppsFlyerSdk>();
  // The order counts: the SDK is told to wait for a user id and given any alternate host before
  // Init, and the id is set before Start, so it is in place when the SDK begins its work.
  sdk.WaitForCustomerUserId();
  if (NativeCaller::GetLocalCountry() == "RU") sdk.SetHost("", AppSettings::GetString("appsflyer.alternate_host"));
  sdk.Init(devKey, appId, AppsFlyerTrackerCallbacks::Instance());
  sdk.SetCustomerUserId(PlayerInfo::Instance().GetUserUniqueIdentiferCode());
  sdk.Start();
  if (Prefs::HasKey(APPSFLYER_CONVERSIONDATA_KEY)) {
    RefreshConversionData();
  } else {
    sdk.RequestConversionData();
  }
}

void AppsFlyerService::LogEvent(const std::string& name, const Analysis::TextMap& params) {
  Sdk<IAppsFlyerSdk>().SendEvent(name, params);
}

void AppsFlyerService::UpdateConversionData(const std::string& json) {
  // Stored first, because RefreshConversionData reads from Prefs and not from json. While
  // media_source is empty, the new data is applied at once and EsManager is told; once it holds,
  // say, "x", only the stored text changes.
  Prefs::SetString(APPSFLYER_CONVERSIONDATA_KEY, json);
  if (!conversionData_.media_source.empty()) return;
  RefreshConversionData();
  EsManager::Instance().OnLogInfoChanged();
}

void AppsFlyerService::GetConversionDataFailed(const std::string& error) {
  Prefs::SetString(APPSFLYER_CONVERSIONDATA_KEY, error);
}

std::string AppsFlyerService::AppsFlyerId() const { return Sdk<IAppsFlyerSdk>().AppsFlyerId(); }

void AppsFlyerService::Validate() { LogEvent("af_ping", {{"time", DateTime::Now().Format("h:mm:ss tt")}}); }

void AppsFlyerService::RefreshConversionData() {
  const std::string stored = Prefs::GetString(APPSFLYER_CONVERSIONDATA_KEY);
  if (stored.empty() || stored.starts_with("error:")) {
    conversionData_ = {};
    return;
  }
  try {
    CopyFields(stored, conversionData_);
    Logging::Debug(conversionData_.ToString());
  } catch (const std::exception& failure) {
    Logging::Exception(failure);
  }
}
