// The outside analytics, attribution, crash and configuration services. They send nothing anywhere: each records its
// calls in the StandInLog, and what they answer comes from the "standins.*" settings.

#include "platform/AppSettings.h"
#include "platform/Crypto.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/MainThread.h"
#include "platform/SystemInfo.h"
#include "services/sdk/AnalyticsSdks.h"
#include "standins/StandInLog.h"

using Analysis::Params;
using Analysis::TextMap;
using Analysis::Value;

namespace {

// Packs a whole parameter set into one value, so that it fits as a single argument of a log
// record.
Value Nested(const Params& params) { return Value::Nested{params.ToJsonText()}; }

// Goes through Params so that both kinds of parameter set end up as the same JSON form.
Value Nested(const TextMap& texts) {
  Params params;
  for (const auto& [key, text] : texts) params[key] = text;
  return Nested(params);
}

/// Lasts as long as the installation, and differs from service to service.
std::string InstallId(const std::string& service) {
  // Nothing is stored: the id is computed anew from the service's name and the device's
  // identifier, so equal inputs give the same id at every call.
  return Crypto::Hex(Crypto::Md5(service + SystemInfo::DeviceUniqueIdentifier()));
}

// Counts as started only after Start with a key that is not empty. Events are recorded in either
// case; only the status returned differs.
class FlurryStandIn : public IFlurrySdk {
 public:
  void Start(const Options& options) override {
    started_ = !options.apiKey.empty();
    // Records whether there is a key, not the key itself.
    StandInLog::Record("flurry", "start", {{"has_key", started_}, {"crash_reporting", options.crashReporting}});
  }

  Status LogEvent(const std::string& name, const TextMap& params) override {
    StandInLog::Record("flurry", "event", {{"name", name}, {"params", Nested(params)}});
    return started_ ? Status::Recorded : Status::LoggingDelayed;
  }

 private:
  bool started_ = false;
};

// Is an Owner so that the answer it posts to the main thread can be tied to its own lifetime.
class AppsFlyerStandIn : public IAppsFlyerSdk, public Owner {
 public:
  void WaitForCustomerUserId() override { Record("wait_for_user_id"); }
  void SetHost(const std::string& prefix, const std::string& host) override {
    Record("host", {{"host", prefix + host}});
  }
  void Init(const std::string& devKey, const std::string& appId, Receiver& receiver) override {
    // Only the address is kept, so the receiver must outlive this object's use of it. A later Init
    // replaces it.
    receiver_ = &receiver;
    Record("init", {{"has_key", !devKey.empty()}, {"app_id", appId}});
  }
  void SetCustomerUserId(const std::string& id) override { Record("user_id", {{"id", id}}); }
  void Start() override { Record("start"); }

  /// A text in the setting stands for a failure with that text.
  void RequestConversionData() override {
    Record("request_conversion_data");
    // Before Init there is nobody to answer: the request is in the log, but no callback follows.
    if (!receiver_) return;
    // Posted rather than called directly, because the interface promises callbacks in a later
    // frame. The setting is read when the post runs, not when the request is made.
    MainThread::Post(this, [this] {
      const Json answer = AppSettings::Get("standins.conversion_data");
      // A setting of "timeout" ends in OnConversionDataFailed with that text; an object ends in
      // OnConversionData as JSON text.
      if (answer.is_string()) {
        receiver_->OnConversionDataFailed(answer.get<std::string>());
      } else {
        receiver_->OnConversionData(JsonText(answer));
      }
    });
  }

  void SendEvent(const std::string& name, const TextMap& params) override {
    Record("event", {{"name", name}, {"params", Nested(params)}});
  }
  std::string AppsFlyerId() override { return InstallId("appsflyer"); }

 private:
  // Puts the service's name on the records in one place, so that the calls above name only
  // themselves.
  static void Record(std::string_view call, const Params& arguments = {}) {
    StandInLog::Record("appsflyer", call, arguments);
  }

  Receiver* receiver_ = nullptr;
};

// Its answers are posted under the caller's owner, not its own, since it keeps no state and is no
// Owner itself.
class FirebaseStandIn : public IFirebaseSdk {
 public:
  void CheckAndFixDependencies(OwnerRef owner, std::function<void(const std::string&)> onDone) override {
    // Without the setting the status is kAvailable, so the SDK counts as usable by default; any
    // other text there plays a failed check.
    MainThread::Post(owner, [onDone] { onDone(AppSettings::GetString("standins.firebase_status", kAvailable)); });
  }
  void EnableAnalyticsCollection() override { StandInLog::Record("firebase", "enable_analytics"); }
  void EnableCrashCollection() override { StandInLog::Record("firebase", "enable_crash_reports"); }
  void SetCrashUserId(const std::string& id) override { StandInLog::Record("firebase", "crash_user_id", {{"id", id}}); }
  void GetInstanceId(OwnerRef owner, std::function<void(const std::string&)> onDone) override {
    MainThread::Post(owner, [onDone] { onDone(InstallId("firebase")); });
  }
  void LogEvent(const std::string& name, const Params& params) override {
    StandInLog::Record("firebase", "event", {{"name", name}, {"params", Nested(params)}});
  }
};

class FacebookEventsStandIn : public IFacebookEventsSdk {
 public:
  void LogAppEvent(const std::string& name) override { StandInLog::Record("facebook", "event", {{"name", name}}); }
  void LogPurchase(float amount, const std::string& currency, const TextMap& params) override {
    StandInLog::Record("facebook", "purchase",
                       {{"amount", amount}, {"currency", currency}, {"params", Nested(params)}});
  }
};

// Serves the values straight from the settings. A fetch changes nothing in them; it only
// announces, in a later frame, where they are said to come from.
class EngineConfigStandIn : public IEngineConfigSdk, public Owner {
 public:
  void SetCustomUserId(const std::string& id) override { StandInLog::Record("engine_config", "user_id", {{"id", id}}); }

  void Fetch(const Params& userAttributes, const Params& appAttributes) override {
    StandInLog::Record("engine_config", "fetch", {{"user", Nested(userAttributes)}, {"app", Nested(appAttributes)}});
    MainThread::Post(this, [this] {
      const Origin origin = Network::IsReachable() ? Origin::Remote : Origin::Cached;
      // Having no values outweighs the network: an empty setting gives Default even when online.
      // Otherwise the origin is Remote when the network can be reached and Cached when it cannot.
      FetchCompleted(Values().empty() ? Origin::Default : origin);
    });
  }

  TextMap Values() const override {
    // Read at every call, so Values needs no earlier Fetch and there is no cached copy to renew.
    const Json setting = AppSettings::Get("standins.engine_config");
    TextMap values;
    for (const auto& [key, value] : setting.items()) {
      // A text is taken as it is, because JsonText would put quotes around it; other values become
      // their JSON text, so true gives "true".
      values[key] = value.is_string() ? value.get<std::string>() : JsonText(value);
    }
    return values;
  }
};

}  // namespace

std::unique_ptr<IFlurrySdk> IFlurrySdk::Create() { return std::make_unique<FlurryStandIn>(); }
std::unique_ptr<IAppsFlyerSdk> IAppsFlyerSdk::Create() { return std::make_unique<AppsFlyerStandIn>(); }
std::unique_ptr<IFirebaseSdk> IFirebaseSdk::Create() { return std::make_unique<FirebaseStandIn>(); }
std::unique_ptr<IFacebookEventsSdk> IFacebookEventsSdk::Create() { return std::make_unique<FacebookEventsStandIn>(); }
std::unique_ptr<IEngineConfigSdk> IEngineConfigSdk::Create() { return std::make_unique<EngineConfigStandIn>(); }
