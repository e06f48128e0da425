/*
 * Completes each event with the player's current state and hands it, with a shared snapshot of the
 * common params, to the upload thread. LogEvent fills the fields in a fixed order, and SendEvent
 * builds the snapshot if there is none yet. A timer prompts the upload thread every five seconds,
 * but only once InitCfgKeys has been called.
 */
#include "services/analytics/pipeline/EsManager.h"

#include "home/decoration/DecorationManager.h"

#include "ads/ivt/IVTPreventionManager.h"
#include "config/RemoteConfigManager.h"
#include "config/topics/QvConfigManager.h"
#include "core/Logging.h"
#include "economy/bag/BagManager.h"
#include "engine/Timer.h"
#include "platform/Json.h"
#include "platform/Text.h"
#include "profile/account/FaceBookManager.h"
#include "profile/language/MultiLanguageManager.h"
#include "save/DPlayData.h"
#include "save/DShop.h"
#include "save/SettingsX.h"
#include "services/analytics/pipeline/DataCollector.h"
#include "services/analytics/pipeline/EsUploadThread.h"
#include "services/device/NetworkChecker.h"

using Analysis::Params;

namespace {

constexpr const char* DATATUBE_EVENT_COUNT_KEY = "datatube_event_count";
constexpr Seconds kUploadInterval = 5s;

constexpr std::pair<const char*, int> kReportedItems[] = {{"coins", ItemId::Coin},
                                                          {"diamond", ItemId::Diamond},
                                                          {"hint_magnifier", ItemId::Magnifier},
                                                          {"hint_firework", ItemId::Rocket},
                                                          {"hint_plane", ItemId::PaperPlane}};

void AppendQvGroup(Params& params) {
  // Events may be logged before the config is ready; they then go without the group fields.
  if (!QvConfigManager::PreInited()) return;
  for (const auto& [key, group] : QvConfigManager::Instance().EsParams()) params[key] = group;
}

void AppendItemCounts(Params& params) {
  const auto& bag = BagManager::Instance();
  // The counts are left out until the bag is ready, so that a missing count is not taken for 0.
  if (!bag.Inited()) return;
  for (const auto& [field, item] : kReportedItems) params[field] = bag.GetItemNum(item);
  if (DecorationManager::Switch()) params["crown"] = bag.GetItemNum(ItemId::Crown);
}

void AppendBaseInfo(Params& params) {
  params["achieved_stage"] = DPlayData::Instance().TopLevelES();
  AppendItemCounts(params);
  // Shifted by one, so an enumerator with the value 0 is sent as 1.
  params["network"] = static_cast<int>(NetworkChecker::Current()) + 1;
  if (QvConfigManager::PreInited()) {
    const auto& switches = RemoteConfigManager::Instance();
    params["prevention_switch"] = switches.IVTPreventionSwitch();
    params["ferrow_prevention_switch"] = switches.IVTPreventionUnityForceSwitch();
  }
  IVTPreventionManager::Instance().FillESData(params);
  params["purchase_user"] = DShop::Instance().HavePurchased();
  params["fb_id"] = FaceBookManager::Instance().GetcurrentUserId();
  params["fb_status"] = platform::Text::ToString(FaceBookManager::Instance().IsFBConnected());
  params["selectLanguage"] = MultiLanguageManager::Instance().GetCurLanguageType();
}

// With a top level of 12 after the win, "level_pass" sends 11. This replaces the value from
// AppendBaseInfo, so it has to run after it.
void ModifyBaseInfoByAction(const std::string& name, Params& params) {
  // The top level has already moved past the one that was won.
  if (name == "level_pass") params["achieved_stage"] = DPlayData::Instance().TopLevelES() - 1;
}

}  // namespace

EsManager::EsManager()
    : totleCount_(SettingsX::GetLong(DATATUBE_EVENT_COUNT_KEY)), esUploadThread_(std::make_unique<EsUploadThread>()) {}

EsManager::~EsManager() = default;

void EsManager::Init() { esUploadThread_->Init(); }

void EsManager::InitCfgKeys(std::string_view json) {
  // The text is only checked, not kept. Bad JSON becomes a null value and logs the error, but the
  // timer below starts all the same.
  if (!ParseJson(json).value_or(Json()).is_object()) Logging::Error("es_keyevents is not a JSON object");
  uploadTimer_.Renew();
  Timer::Every(&uploadTimer_, kUploadInterval, [this] { esUploadThread_->TryStart(); });
}

void EsManager::OnApplicationQuit() { esUploadThread_->OnApplicationQuit(); }

// Fills the caller's params in place; a field already there under a name set here, such as
// "network", is overwritten.
void EsManager::LogEvent(const std::string& name, Params& params) {
  params["action_name"] = name;
  AppendQvGroup(params);
  AppendBaseInfo(params);
  AppendEventCount(params);
  DataCollector::AppendEventId(params);
  DataCollector::AppendTimestamp(params);
  ModifyBaseInfoByAction(name, params);
  SendEvent(params);
}

void EsManager::SendEvent(const Params& event) {
  if (!commonParams_) OnLogInfoChanged();
  esUploadThread_->AddLog(event, commonParams_);
}

// The reference points into the current snapshot, so do not hold it across OnLogInfoChanged, which
// may release that object.
const Params& EsManager::CommonParams() {
  if (!commonParams_) OnLogInfoChanged();
  return *commonParams_;
}

void EsManager::OnLogInfoChanged() {
  // A new object replaces the old one instead of changing it, so whoever still holds the earlier
  // pointer keeps reading consistent values.
  commonParams_ = std::make_shared<const Params>(DataCollector::BuildCommonParams());
}

void EsManager::AppendEventCount(Params& params) {
  // The event gets the count from before the increment: at 41 it carries 41, and 42 is saved at
  // once, so the numbering goes on after a restart.
  params["event_count"] = totleCount_++;
  SettingsX::SetLong(DATATUBE_EVENT_COUNT_KEY, totleCount_);
}
