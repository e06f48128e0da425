/*
 * Defines the formats, event names and chances that ad events carry, and gives each enum a table
 * from enumerator to text. The reporters pass an AdFormat and an EventName along with an ad, while
 * LogAdChance turns its AdChance into text before recording it. The tables are constexpr overloads
 * of one function, told apart by the enum type alone, so a new enumerator needs its own entry in
 * the matching table.
 */
#pragma once

// The names that ad events carry. Their times are Unix milliseconds, and a time below 1 stands for "now".

#include "core/Prelude.h"
#include "platform/EnumNames.h"

namespace EventV1 {
class GEvent;
}

namespace quillet::helper {

using EventV1::GEvent;

// Default event time of the AdReporter methods. Being below 1, it reads as "now" and cannot be
// confused with a present-day Unix time.
constexpr int64_t kNow = -1;

enum class AdFormat { interstitial, banner, mrec, native, rewardedvideo, splash };
// The parameter has no name because only its type matters, to pick the overload. std::to_array
// takes its length from the list, so the array itself does not reveal a forgotten format.
constexpr auto NamesOf(AdFormat) {
  using enum AdFormat;
  return std::to_array<EnumName<AdFormat>>({{interstitial, "interstitial"},
                                            {banner, "banner"},
                                            {mrec, "mrec"},
                                            {native, "native"},
                                            {rewardedvideo, "rewardedvideo"},
                                            {splash, "splash"}});
}

/// The values are the collector's type numbers.
enum class EventName {
  request_summary,
  ad_chance,
  ad_impression,
  ad_click,
  ad_return,
  ad_reward,
  // Counting starts at 0, so ad_reward is 5 and 6 stays unused. Without the explicit 7 this would
  // become 6, and slot_event and session_duration_event, now 8 and 9, would shift down as well.
  device_event = 7,
  slot_event,
  session_duration_event,
};
constexpr auto NamesOf(EventName) {
  using enum EventName;
  return std::to_array<EnumName<EventName>>({{request_summary, "request_summary"},
                                             {ad_chance, "ad_chance"},
                                             {ad_impression, "ad_impression"},
                                             {ad_click, "ad_click"},
                                             {ad_return, "ad_return"},
                                             {ad_reward, "ad_reward"},
                                             {device_event, "device_event"},
                                             {slot_event, "slot_event"},
                                             {session_duration_event, "session_duration_event"}});
}

/// The occasions on which a game may show an ad.
enum class AdChance {
  bnr_bottom,
  bnr_top,
  int_levelstart,
  int_levelcomplete,
  int_partcomplete,
  int_sessionstart,
  rwd_extracoin,
  rwd_extrabooster,
  rwd_freecoin,
  rwd_freebooster,
  rwd_replay,
  rwd_extrastep,
  rwd_limitedfeature,
  nat_bnr,
  nat_card,
};
constexpr auto NamesOf(AdChance) {
  using enum AdChance;
  return std::to_array<EnumName<AdChance>>({{bnr_bottom, "bnr_bottom"},
                                            {bnr_top, "bnr_top"},
                                            {int_levelstart, "int_levelstart"},
                                            {int_levelcomplete, "int_levelcomplete"},
                                            {int_partcomplete, "int_partcomplete"},
                                            {int_sessionstart, "int_sessionstart"},
                                            {rwd_extracoin, "rwd_extracoin"},
                                            {rwd_extrabooster, "rwd_extrabooster"},
                                            {rwd_freecoin, "rwd_freecoin"},
                                            {rwd_freebooster, "rwd_freebooster"},
                                            {rwd_replay, "rwd_replay"},
                                            {rwd_extrastep, "rwd_extrastep"},
                                            {rwd_limitedfeature, "rwd_limitedfeature"},
                                            {nat_bnr, "nat_bnr"},
                                            {nat_card, "nat_card"}});
}

}  // namespace quillet::helper
