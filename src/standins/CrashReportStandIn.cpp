/*
 * Guesses whether the previous run crashed from a stored foreground flag, which is set at Enable
 * and on each resume and cleared on pause and on quit, so that a run cut off in between leaves it
 * standing for the next Enable to find.
 */
#include "engine/Engine.h"
#include "engine/Timer.h"
#include "platform/Prefs.h"
#include "services/sdk/CrashReportSdk.h"
#include "standins/StandInLog.h"

namespace {

/// Takes a run that ended in the foreground without quitting for a crash.
class CrashReportStandIn : public ICrashReportSdk, public Owner {
 public:
  void Enable(OwnerRef owner, Action onEnabled) override {
    StandInLog::Record(kService, "enable");
    // Read before the next line sets the flag for this run; the other way round, every run would
    // count as crashed.
    crashed_ = Prefs::GetInt(kInForeground) != 0;
    Prefs::SetInt(kInForeground, 1);
    Engine::OnPause().Add(this, [](bool paused) { Prefs::SetInt(kInForeground, !paused); });
    Engine::OnQuit().Add(this, [] { Prefs::SetInt(kInForeground, 0); });
    Timer::NextFrame(std::move(owner), std::move(onEnabled));
  }
  void ReportUnhandledExceptions() override { StandInLog::Record(kService, "report_unhandled"); }
  bool HasCrashedInLastSession() const override { return crashed_; }
  void SetUserId(const std::string& id) override { StandInLog::Record(kService, "user_id", {{"id", id}}); }

 private:
  static constexpr const char* kService = "crashes";
  static constexpr const char* kInForeground = "standins.crashes.in_foreground";

  bool crashed_ = false;
};

}  // namespace

std::unique_ptr<ICrashReportSdk> ICrashReportSdk::Create() { return std::make_unique<CrashReportStandIn>(); }
