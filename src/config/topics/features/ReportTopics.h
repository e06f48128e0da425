/*
 * Declares two remote values, each a JSON object with a built-in text as its default. Both map an
 * event name to the rule for reporting it, so an event is added or dropped by its top-level key.
 * One kind of rule counts actions and measures time in hours from the install. The other compares
 * ad revenue by country and measures time in minutes from the first login, so a limit can't be
 * copied from one to the other unconverted.
 */
#pragma once

#include "config/topics/QvTopicData.h"

/// The rules by which a player's milestones and ad revenue are reported to the attribution services.
struct ReportTopics {
  /// An event is reported when its action has happened "count" times within so many hours of the install.
  static constexpr std::string_view kDefaultRoasEvents = R"({
    "int_show_1": {"count": 1, "hours_after_install": 8760},
    "int_show_3": {"count": 3, "hours_after_install": 8760},
    "int_show_5": {"count": 5, "hours_after_install": 8760},
    "rwd_show_1": {"count": 1, "hours_after_install": 8760},
    "rwd_show_3": {"count": 3, "hours_after_install": 8760},
    "rwd_show_5": {"count": 5, "hours_after_install": 8760},
    "classic_win_lifetime_5": {"count": 5, "hours_after_install": 8760},
    "classic_win_lifetime_10": {"count": 10, "hours_after_install": 8760},
    "classic_win_lifetime_15": {"count": 15, "hours_after_install": 8760},
    "classic_win_lifetime_20": {"count": 20, "hours_after_install": 8760},
    "new_login_7day_2": {"count": 2, "hours_after_install": 168},
    "new_login_7day_3": {"count": 3, "hours_after_install": 168},
    "new_login_7day_4": {"count": 4, "hours_after_install": 168},
    "new_login_7day_5": {"count": 5, "hours_after_install": 168},
    "any_hint_2": {"count": 2, "hours_after_install": 8760},
    "any_hint_5": {"count": 5, "hours_after_install": 8760},
    "any_hint_10": {"count": 10, "hours_after_install": 8760},
    "any_hint_15": {"count": 15, "hours_after_install": 8760},
    "any_hint_20": {"count": 20, "hours_after_install": 8760},
    "any_iap_1": {"count": 1, "hours_after_install": 8760},
    "player_active_time_60": {"count": 60, "hours_after_install": 8760},
    "player_active_time_120": {"count": 120, "hours_after_install": 8760},
    "player_active_time_180": {"count": 180, "hours_after_install": 8760},
    "player_active_time_300": {"count": 300, "hours_after_install": 8760},
    "player_active_time_480": {"count": 480, "hours_after_install": 8760}
  })";
  // Members are initialised in the order of their declaration, so this must stay above the value
  // that is built from it.
  QvTopicData QvCfgRoasEventsConfig{"RoasEventsConfig", "dungeon-8saz074xb"};
  // The limits are hours: 8760 is 365 days and 168 is 7 days, so by default "new_login_7day_3"
  // asks for 3 within the first week. The numbers in a name are only part of the key; the rule
  // itself is in "count" and "hours_after_install".
  TopicObject GetRoasEventConfig{QvCfgRoasEventsConfig, "roas_event_config", kDefaultRoasEvents};

  /// An event is reported when the ad revenue passes the country's threshold within "time" minutes of the first login.
  static constexpr std::string_view kDefaultRevenueEvents = R"({
    "revenue_24_30": {"time": 1440, "country": {
      "GP": 0.00035, "UA": 0.00044, "VE": 0.00125, "MQ": 0.00133, "IN": 0.00147, "GE": 0.00199, "EC": 0.00217,
      "CH": 0.0027, "PE": 0.00338, "CO": 0.00353, "LT": 0.00411, "MY": 0.00426, "AR": 0.00461, "BR": 0.00753,
      "PL": 0.00816, "MX": 0.00876, "TH": 0.00901, "PH": 0.01022, "NL": 0.01249, "DZ": 0.01392, "RU": 0.0161,
      "PT": 0.01773, "IT": 0.02173, "CL": 0.02224, "DE": 0.03021, "FR": 0.03234, "AU": 0.04545, "ID": 0.04791,
      "US": 0.06137, "UK": 0.07534, "TR": 0.07928, "CA": 0.08751, "normal": 0.00035}}
  })";
  QvTopicData QvCfgRevenueReportEventsConfig{"RevenueReportEventsConfig", "dungeon-8saz8fs5c"};
  // The limit here is in minutes, so 1440 is 24 hours. By default the "US" entry asks for revenue
  // above 0.06137 in that time, and "normal" holds 0.00035, the same as the lowest country entry.
  TopicObject GetRevenueReportConfig{QvCfgRevenueReportEventsConfig, "revenue_event_config", kDefaultRevenueEvents};
};
