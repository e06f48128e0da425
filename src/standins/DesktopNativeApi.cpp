// The app's native layer on the desktop, fed by the window's notices and the system's locale and time zone.

#include <map>
#include <mutex>

#include "engine/Engine.h"
#include "engine/Window.h"
#include "platform/Crypto.h"
#include "platform/Http.h"
#include "platform/KeyStore.h"
#include "platform/Prefs.h"
#include "platform/SystemInfo.h"
#include "platform/Text.h"
#include "services/sdk/DeviceSdks.h"
#include "standins/StandInLog.h"

namespace {

constexpr const char* kLastActiveKey = "native_last_active_time";
constexpr const char* kAdvertisingIdName = "advertising-id";
/// The design canvas is that of a phone with two pixels to a density-independent one.
constexpr float kCanvasUnitsPerDp = 2;

/// A session is one stay in the foreground. The first is already under way when the bridge connects.
class DesktopNativeApi : public INativeApi, public Owner {
 public:
  // Keeps only the bridge's address, so the bridge must outlive the notices subscribed to here. It
  // is set first, since the handlers call through it.
  void Connect(FerrowBridgeInterface& bridge) override {
    bridge_ = &bridge;
    sessionStart_ = Clock::Monotonic();
    Engine::OnPause().Add(this, [this](bool paused) { paused ? Leave() : Return(); });
    Engine::OnQuit().Add(this, [this] { Leave(); });
    Network::OnChange(this, [this](bool reachable) {
      bridge_->OnConnectionChanged(reachable ? FerrowBridgeInterface::kConnected : "net_disconnected");
    });
  }

  void HideLoading() override { StandInLog::Record("native", "hide_loading"); }
  const Facts& GetFacts() const override { return facts_; }
  std::string CountryCode() const override { return SystemInfo::CountryCode(); }
  std::string LanguageCode() const override { return SystemInfo::Locale(); }
  int TimeZoneMs() const override { return static_cast<int>(TimeSpan(TimeZone::BaseUtcOffset()).count()); }

  // Looks in memory, then in the key store, and makes a new GUID only when both are empty. The
  // GUID is stored, so later runs give the same id.
  std::string AdvertisingId() override {
    const std::lock_guard guard(mutex_);
    if (advertisingId_.empty()) advertisingId_ = KeyStore::Get(kAdvertisingIdName).value_or("");
    if (advertisingId_.empty()) {
      advertisingId_ = Crypto::NewGuid();
      KeyStore::Set(kAdvertisingIdName, advertisingId_);
    }
    return advertisingId_;
  }

  // In Unix seconds, as Leave writes it; 0 when nothing is stored or the text is no number.
  int64_t LastActiveTime() const override { return Text::ParseLong(Prefs::GetString(kLastActiveKey)).value_or(0); }
  /// The desktop opens it, when the game has a window on screen; the log shows the call either way.
  void OpenUrl(const std::string& url) override {
    const bool opened = engine::Desktop::OpenUrl(url);
    StandInLog::Record("native", "open_url", {{"url", url}, {"opened", opened}});
  }

  // Held until the next Return, which files the trip under this format. A second click before then
  // replaces the first.
  void WatchAdReturn(const std::string& adFormat) override { clickedFormat_ = adFormat; }

  // Returns come first, then leaves, each list oldest first: trips from 1000 to 5000 and from 9000
  // to 9500 give "5000,9500_1000,9000". Without a trip the text is empty, with no underscore.
  std::string AdReturnTimes(const std::string& adFormat) const override {
    const std::lock_guard guard(mutex_);
    const auto trips = adTrips_.find(adFormat);
    if (trips == adTrips_.end()) return {};
    return Text::Join(trips->second.returns, ",") + "_" + Text::Join(trips->second.leaves, ",");
  }

  void ClearAdReturnTimes(const std::string& adFormat) override {
    const std::lock_guard guard(mutex_);
    adTrips_.erase(adFormat);
  }

 private:
  // Unix milliseconds. The entries at one index of both lists belong to one trip, so they must be
  // added together.
  struct AdTrips {
    std::vector<int64_t> leaves;
    std::vector<int64_t> returns;
  };

  // A pause followed by a quit ends one session, not two, because the second call finds the leave
  // time set. The session's length comes from the monotonic clock, which a change of the system's
  // time doesn't touch.
  void Leave() {
    if (leftAtMs_) return;
    leftAtMs_ = Clock::UnixMs();
    Prefs::SetString(kLastActiveKey, std::to_string(Clock::UnixSeconds()));
    bridge_->OnMoveToBackground();
    bridge_->SessionEnd(std::chrono::duration_cast<TimeSpan>(Clock::Monotonic() - sessionStart_).count());
  }

  // Does nothing unless Leave came first, so a stray resume starts no second session.
  void Return() {
    if (!leftAtMs_) return;
    // The exchange empties the clicked format, so one click accounts for one trip and later
    // absences aren't counted as ad visits.
    if (const auto format = std::exchange(clickedFormat_, std::nullopt)) {
      const std::lock_guard guard(mutex_);
      adTrips_[*format].leaves.push_back(*leftAtMs_);
      adTrips_[*format].returns.push_back(Clock::UnixMs());
    }
    leftAtMs_.reset();
    sessionStart_ = Clock::Monotonic();
    bridge_->SessionStart();
    bridge_->OnMoveToForeground();
  }

  // Read once, at construction. The API level is the text before the first dot, "14" for "14.2",
  // and a canvas 1000 units wide counts as 500 dp.
  const Facts facts_ = {.osVersion = SystemInfo::OsVersion(),
                        .apiLevel = Text::Split(SystemInfo::OsVersion(), '.').front(),
                        .brand = SystemInfo::DeviceBrand(),
                        .model = SystemInfo::DeviceModel(),
                        .cpu = SystemInfo::ProcessorType(),
                        .screenWidthDp = static_cast<int>(Screen::kDesignSize.x / kCanvasUnitsPerDp),
                        .screenHeightDp = static_cast<int>(Screen::kDesignSize.y / kCanvasUnitsPerDp)};
  FerrowBridgeInterface* bridge_ = nullptr;
  std::chrono::microseconds sessionStart_{0};
  /// Set while in the background.
  std::optional<int64_t> leftAtMs_;
  std::optional<std::string> clickedFormat_;

  // Guards the two members below it. Mutable, so that the const AdReturnTimes can lock it.
  mutable std::mutex mutex_;
  std::string advertisingId_;
  std::map<std::string, AdTrips> adTrips_;
};

}  // namespace

std::unique_ptr<INativeApi> INativeApi::Create() { return std::make_unique<DesktopNativeApi>(); }
