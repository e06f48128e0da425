/*
 * Reports when a player reaches a configured number of some activity soon enough after installing.
 * InitEventMap reads the milestones from the remote configuration and keeps those still within
 * reach, grouped by activity. TriggerEvent then raises the activity's stored counter and offers
 * the new count to each milestone in turn until one fires.
 */
#include "services/reports/CommerceEventReport.h"

#include "config/topics/QvConfigManager.h"
#include "core/Logging.h"
#include "platform/Json.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "services/analytics/FileWriteManager.h"
#include "services/analytics/Logger.h"
#include "services/device/PlayerInfo.h"

namespace {

struct Activity {
  CommerceEvent event;
  /// Names the stored counter.
  std::string_view name;
  /// A milestone is called PREFIX_DIGITS.
  std::string_view prefix;
};

constexpr Activity kActivities[] = {{CommerceEvent::AdInterstitial, "AdInterstitial", "int_show"},
                                    {CommerceEvent::AdReward, "AdReward", "rwd_show"},
                                    {CommerceEvent::ClassicGameWin, "ClassicGameWin", "classic_win_lifetime"},
                                    {CommerceEvent::NewBieLogin7Day, "NewBieLogin7Day", "new_login_7day"},
                                    {CommerceEvent::AnyHint, "AnyHint", "any_hint"},
                                    {CommerceEvent::AnyIAP, "AnyIAP", "any_iap"},
                                    {CommerceEvent::PlayerActiveTime, "PlayerActiveTime", "player_active_time"}};

// The search result is used unchecked, so an event passed here needs a row in kActivities. The
// name is part of the storage key, as in "commerce_event_AdReward"; renaming it would start the
// count afresh.
std::string CounterKey(CommerceEvent event) {
  return fmt::format("commerce_event_{}", std::ranges::find(kActivities, event, &Activity::event)->name);
}

std::optional<CommerceEvent> EventOfMilestone(const std::string& name) {
  const std::string stem = Text::TrimEnd(name, "0123456789");
  for (const Activity& activity : kActivities) {
    // "int_show_5" is trimmed to "int_show_" and matches; "int_show_" has no digits to lose and is
    // refused. The digits only tell names apart, since the required count comes from the rule.
    if (stem != name && stem == fmt::format("{}_", activity.prefix)) return activity.event;
  }
  return std::nullopt;
}

/// 0 when the member is missing, or (logged) no number.
int ReadNumber(const std::string& milestone, const Json& rule, const std::string& key) {
  if (!rule.contains(key)) return 0;
  // Both 5 and "5" are accepted, and a fraction is rounded.
  if (rule[key].is_number()) return Text::RoundToInt(rule[key].get<double>());
  const auto number = Text::ParseInt(JsonAs<std::string>(rule[key]).value_or(""));
  if (!number) Logging::Error("The milestone {} has no number for \"{}\"", milestone, key);
  return number.value_or(0);
}

void WriteLog(std::string_view line) { FileWriteManager::WriteLog(Analysis::FileWriteType::CommerceEvent, line); }

}  // namespace

bool CommerceEventReport::REvent::Trigger(int hours, int count) const {
  // The count must match exactly, so a milestone at 5 fires on 5 and not again on 6. The hour
  // limit is inclusive.
  if (hours > hoursAfterInstall || count != requestCount) return false;
  Analysis::Logger::LogCommerce(eventName, {}, /*toAppsFlyer=*/true, /*toFirebase=*/true);
  Analysis::Logger::Log("roas_event_general", {{"event_name", eventName}});
  WriteLog("roas_event_general " + eventName);
  return true;
}

void CommerceEventReport::TriggerEvent(CommerceEvent event, int increment) {
  // An activity without an entry in the map is not even counted.
  if (!eventMap_.contains(event)) return;
  const int hours = PlayerInfo::Instance().HoursToInstall();
  const int count = IncrEventCount(event, increment);
  for (const REvent& milestone : eventMap_[event]) {
    const bool fired = milestone.Trigger(hours, count);
    WriteLog(Text::Format("TriggerEvent {0} {1} {2} {3}", milestone.eventName, hours, count, fired));
    // At most one milestone fires per call; of two that both match, the earlier in the list wins.
    if (fired) return;
  }
}

int CommerceEventReport::EventCount(CommerceEvent event) { return Prefs::GetInt(CounterKey(event)); }

int CommerceEventReport::IncrEventCount(CommerceEvent event, int step) {
  const int count = EventCount(event) + step;
  Prefs::SetInt(CounterKey(event), count);
  return count;
}

void CommerceEventReport::InitEventMap() {
  const auto config = QvConfigManager::Instance().GetRoasEventConfig();
  // Leaves the milestones of an earlier call in place.
  if (!config) return;
  eventMap_.clear();
  for (const auto& [name, rule] : config->items()) {
    const auto event = EventOfMilestone(name);
    if (!event) continue;
    // Creates the entry even if the milestone is dropped below, so that TriggerEvent goes on
    // counting this activity.
    auto& milestones = eventMap_[*event];
    const int count = ReadNumber(name, rule, "count");
    const int hours = ReadNumber(name, rule, "hours_after_install");
    // Also drops rules with a missing or unreadable number, which ReadNumber returns as 0.
    if (count < 1 || hours < 1) continue;
    // A counter already at 5 would next reach 6, past a milestone at 5.
    if (PlayerInfo::Instance().HoursToInstall() >= hours || EventCount(*event) >= count) continue;
    WriteLog(Text::Format("InitEventMap {0} {1} {2}", name, count, hours));
    milestones.push_back({name, count, hours});
  }
}
