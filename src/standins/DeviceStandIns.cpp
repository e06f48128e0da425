// Device ids, local notifications and haptics on a machine that has none of them. Each records its calls in the
// StandInLog.

#include <mutex>

#include "platform/AppSettings.h"
#include "platform/MainThread.h"
#include "services/sdk/DeviceSdks.h"
#include "standins/StandInLog.h"

namespace {

class DeviceIdsStandIn : public IDeviceIdsSdk, public Owner {
 public:
  void SetCUID(const std::string& cuid) override {
    StandInLog::Record("ids", "set_cuid", {{"id", cuid}});
    const std::lock_guard guard(mutex_);
    cuid_ = cuid;
  }

  void Init() override {
    StandInLog::Record("ids", "init");
    started_ = true;
  }

  // Falls back on the advertising id when no CUID was set. With a GAID of "a", a CUID of "b" gives
  // "b" of kind "UUID"; none, or "a" itself, gives "a" of kind "GAID". Before Init the kind is
  // "NULL" and the error is GetGAID's "NOT_INIT".
  Answer GetCUID() override {
    // Fetched before the lock is taken, so mutex_ isn't held during the call into the native
    // layer, which takes a lock of its own.
    const Answer gaid = GetGAID();
    if (!started_) return {.error = gaid.error, .kind = "NULL"};
    const std::lock_guard guard(mutex_);
    const std::string id = cuid_.empty() ? gaid.id : cuid_;
    return {.id = id, .error = "NOT_ERR", .kind = id == gaid.id ? "GAID" : "UUID"};
  }

  Answer GetGAID() override {
    if (!started_) return {.error = "NOT_INIT"};
    return {.id = Sdk<INativeApi>().AdvertisingId(), .error = "NOT_ERR"};
  }

  void GetGAIDAsync(std::function<void(const Answer&)> onComplete) override {
    // The id is read when the posted task runs, not at the call, so an Init in between still
    // counts.
    MainThread::Post(this, [this, onComplete] { onComplete(GetGAID()); });
  }

 private:
  // Atomic because it is read and written without mutex_, which guards cuid_ alone.
  std::atomic<bool> started_ = false;
  std::mutex mutex_;
  std::string cuid_;
};

class NotificationStandIn : public INotificationSdk {
 public:
  void Initialize(const Channel& channel) override {
    StandInLog::Record("notifications", "channel",
                       {{"id", channel.id}, {"name", channel.name}, {"description", channel.description}});
  }

  std::optional<int> Schedule(const Notification& notification) override {
    // Nothing is delivered: the entry is the whole effect. The id is raised while the entry is
    // built, so the first notification gets 1 and the return below gives the id just logged.
    StandInLog::Record("notifications", "schedule",
                       {{"id", ++lastId_},
                        {"title", notification.title},
                        {"body", notification.body},
                        {"time", notification.deliveryTime.Format("yyyy-MM-dd HH:mm:ss")},
                        {"badge", notification.badgeNumber},
                        {"reschedule", notification.reschedule},
                        {"group", notification.group},
                        {"small_icon", notification.smallIcon},
                        {"large_icon", notification.largeIcon}});
    return lastId_;
  }

  void CancelAllScheduled() override { StandInLog::Record("notifications", "cancel_all"); }
  void DismissAllDisplayed() override { StandInLog::Record("notifications", "dismiss_all"); }

  std::optional<int> LastClickedId() const override {
    // The setting plays the part of a tapped notification. Absent, it is -1, and a negative number
    // means none; 0 counts as an id.
    const auto id = static_cast<int>(AppSettings::GetInt("standins.clicked_notification", -1));
    return id < 0 ? std::nullopt : std::optional(id);
  }

 private:
  int lastId_ = 0;
};

class HapticsStandIn : public IHapticsSdk {
 public:
  bool IsSupported() const override { return AppSettings::GetBool("standins.haptics_supported", true); }
  bool IsPlaying() const override { return Clock::Monotonic() < playsUntil_; }

  // A length of zero moves the end to now, and IsPlaying, which asks for strictly earlier, turns
  // false at once.
  void Stop() override { Play("stop", {}, 0s); }
  void PlayPreset(Preset preset) override { Play("preset", {{"name", NameOf(preset)}}, kTapLength); }
  void PlayEmphasis(float amplitude, float frequency) override {
    Play("emphasis", {{"amplitude", amplitude}, {"frequency", frequency}}, kTapLength);
  }
  void PlayConstant(float amplitude, float frequency, Seconds duration) override {
    Play("constant", {{"amplitude", amplitude}, {"frequency", frequency}, {"duration", duration.count()}}, duration);
  }
  void PlayClip(const std::string& assetPath) override { Play("clip", {{"path", assetPath}}, kClipLength); }

 private:
  static constexpr Seconds kTapLength = 40ms;
  static constexpr Seconds kClipLength = 1s;

  // Nothing vibrates; the length only decides how long IsPlaying holds. The latest call sets the
  // end, even an earlier one: a tap 200 ms into a one-second clip ends it at 240 ms instead of
  // 1000.
  void Play(std::string_view call, const Analysis::Params& arguments, Seconds length) {
    StandInLog::Record("haptics", call, arguments);
    playsUntil_ = Clock::Monotonic() + std::chrono::duration_cast<std::chrono::microseconds>(length);
  }

  std::chrono::microseconds playsUntil_{0};
};

}  // namespace

std::unique_ptr<IDeviceIdsSdk> IDeviceIdsSdk::Create() { return std::make_unique<DeviceIdsStandIn>(); }
std::unique_ptr<INotificationSdk> INotificationSdk::Create() { return std::make_unique<NotificationStandIn>(); }
std::unique_ptr<IHapticsSdk> IHapticsSdk::Create() { return std::make_unique<HapticsStandIn>(); }
