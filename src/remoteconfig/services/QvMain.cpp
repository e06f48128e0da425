/*
 * Takes the SDK through a start in stages that spans threads. Init prepares the host, hands the
 * SDK its callback and blocks until that has been answered or dropped. On success OnSdkStarted
 * stores consent and user id, then posts OnInitSuccess to the main thread, which binds the topics,
 * starts the session and sets initComplete_ near its end. That flag opens the property setters,
 * which all pass through UserPropertyFor.
 */
#include "remoteconfig/services/QvMain.h"

#include <future>

#include "ads/adapter/IAdManager.h"
#include "config/RemoteConfigManager.h"
#include "config/topics/QvConfigManager.h"
#include "config/topics/QvOverrideConfigManager.h"
#include "config/topics/QvUserPropertyManager.h"
#include "core/Logging.h"
#include "platform/MainThread.h"
#include "remoteconfig/sdk/base/ThreadSwitcher.h"
#include "remoteconfig/services/CasesFile.h"
#include "remoteconfig/services/WzLocalConfigService.h"
#include "remoteconfig/services/WzQvServiceMan.h"
#include "services/device/PlayerInfo.h"
#include "services/modules/SysModules.h"

namespace rc = remoteconfig;

void MyQvSessionController::FirstStart() {
  StartSession();
  EnterForeground();
}

QvMain::QvMain() : host_(std::make_shared<rc::WzQvServiceMan>()) {}

void QvMain::UseCases(const std::filesystem::path& file) {
  std::vector<rc::Topic> cases;
  const std::vector<Json> topics = rc::ReadCasesFile(file);
  try {
    // The SDK would ignore a misspelt id or key without a word.
    QvConfigManager::Instance().ReadValues(Json::parse(Paths::ReadFile(file).value()));
  } catch (const std::exception& failure) {
    throw std::runtime_error(fmt::format("{}: {}", file.string(), failure.what()));
  }
  // FindTopic's result is used without a test, which relies on ReadValues above having thrown for
  // an unknown id. The id handed on is the one the game's topic holds.
  for (const Json& topic : topics) {
    const auto* known = QvConfigManager::Instance().FindTopic(topic.at("dungeon_id").get<std::string>());
    cases.push_back(rc::WzLocalConfigService::GetTopic(std::string(known->TopicId()), topic));
  }
  // Assigned last, so a file that is refused leaves the host's earlier preset cases as they were.
  host_->presetCases = std::move(cases);
}

void QvMain::Init(bool bIsGdpr) {
  // After this return initComplete_ stays false, so the property setters go on doing nothing.
  if (!RemoteConfigManager::Instance().IsIntegratedQvFirstAppVersion()) return;
  host_->Init();
  // Must be set before Initialize, because OnSdkStarted reads it from the callback.
  customerUserId_ = PlayerInfo::Instance().GetUserUniqueIdentiferCode();
  rc::QvInitOption option{.sessionController = &MyQvSessionController::Instance()};
  host_->AddModelsAndServices(option);

  // The promise is also broken, which ends the wait, when the SDK's thread takes no more work.
  auto started = std::make_shared<std::promise<void>>();
  const std::future<void> startUp = started->get_future();
  QvSDK::InitializeCallback callback{
      .onSuccess =
          [this, bIsGdpr, started] {
            // Posts OnInitSuccess before the promise is answered. It is therefore queued by the
            // time Init stops waiting, and cannot run earlier, as Init holds the main thread.
            OnSdkStarted(bIsGdpr);
            // Behind the start's follow-ups, which settle the current cases.
            rc::ThreadSwitcher::RunOnSerialThread([started] { started->set_value(); });
          },
      .onFail =
          [started] {
            QvDebugLog("InitCallback OnFail");
            started->set_value();
          },
  };
  // Gives up this function's own share of the promise. While it was held, dropping the callback
  // could not break the promise, and the wait below might never end.
  started.reset();
  QvSDK::Instance().Initialize(std::move(option), std::move(callback));
  // A wait returns normally on a broken promise, where get() would throw. After a failure Init
  // returns as usual, but OnInitSuccess has not been posted.
  startUp.wait();
}

void QvMain::OnSdkStarted(bool bIsGdpr) {
  QvDebugLog("InitCallback OnSuccess");
  if (const auto user = QvSDK::Instance().UserProperty()) {
    user->Edit().SetIsGdprConsentGranted(bIsGdpr).SetCustomerUserId(customerUserId_).Apply();
  }
  MainThread::Post(this, [this] { OnInitSuccess(); });
}

void QvMain::OnInitSuccess() {
  host_->ReportAdvertisingId(customerUserId_);
  QvConfigManager::Instance().InitAllTopics();
  // After the topics listen, so that they hear of this session's download however soon it comes.
  MyQvSessionController::Instance().FirstStart();
  QvOverrideConfigManager::Instance().SetQvInitSuccess(true);
  QvOverrideConfigManager::Instance().TryOverride();
  // The manager writes through this class's own setters, so a value it sends before initComplete_
  // is set below is dropped.
  userPropertyManager_ = std::make_shared<QvUserPropertyManager>(QvUserPropertyManager::Setters{
      .level = [this](const std::string& key, int value) { SetLevelCustomProperty(key, value); },
      .text = [this](const std::string& key, const std::string& value) { SetCustomProperty(key, value); },
      .number = [this](const std::string& key, double value) { SetCustomProperty(key, value); },
  });
  initComplete_ = true;
  SysModules::Instance().AdManager().SetupOptPolicyMode();
}

// The common gate of the three setters; it also gives nothing when the SDK has no user property to
// offer.
std::optional<QvUserProperty> QvMain::UserPropertyFor(const std::string& key) const {
  return initComplete_ && !key.empty() ? QvSDK::Instance().UserProperty() : std::nullopt;
}

// An empty value is dropped, so this cannot be used to clear a property. The numeric setters pass
// 0 on.
void QvMain::SetCustomProperty(const std::string& key, const std::string& value) {
  if (const auto user = UserPropertyFor(key); user && !value.empty()) user->Edit().Set(key, value).Apply();
}

void QvMain::SetCustomProperty(const std::string& key, double value) {
  if (const auto user = UserPropertyFor(key)) user->Edit().Set(key, value).Apply();
}

void QvMain::SetLevelCustomProperty(const std::string& key, int value) {
  if (const auto user = UserPropertyFor(key)) user->Edit().SetLevel(key, value).Apply();
}

// Does not look at initComplete_: an event is logged as soon as the SDK hands out a logger, and
// dropped before that.
void QvMain::LoggerAppEvent(std::string name, std::optional<double> value) {
  if (const auto logger = QvSDK::Instance().AppEventLogger()) logger->LogEvent(std::move(name), value);
}

void QvMain::OnNetworkConnected() { Instance().host_->ReportNetworkConnected(); }

void QvMain::QvDebugLog(std::string_view text) { Logging::Debug("<color=red>[QV] {} </color>", text); }
