#pragma once

/// The kinds of timed activity, which are the ids of `activity_type_list`. The scheduler registers their managers in
/// this order (NewActivityManager.cpp).
namespace NewActivityType {
inline constexpr int TYPE_7DAYS_LOGIN = 101;
inline constexpr int TYPE_DAILY_GOALS = 102;
inline constexpr int TYPE_COLLECTION = 103;
inline constexpr int TYPE_WEEK_COLLECT = 201;
inline constexpr int TYPE_TRAVEL_PASS = 401;
inline constexpr int TYPE_COLLECT_LETTER = 501;
inline constexpr int TYPE_DAILY_RANK = 601;
inline constexpr int TYPE_WEEKEND_RANK = 701;
}  // namespace NewActivityType

/// The activities that the code names; their rows are in `activity_list`.
namespace NewActivityId {
inline constexpr int ID_7DAYS_REARD = 1001;
inline constexpr int ID_DAILY_GOALS = 1002;
inline constexpr int ID_COLLECTION_LASVEGAS = 1003;
inline constexpr int ID_COLLECTION_DANUBE = 1023;
inline constexpr int ID_COLLECTION_RIO = 1033;
inline constexpr int ID_WEEKCOLLECT_1 = 2001;
inline constexpr int ID_WEEKCOLLECT_2 = 2021;
inline constexpr int ID_WEEKCOLLECT_3 = 2031;
inline constexpr int ID_TRAVEL_PASS_1 = 4011;
inline constexpr int ID_COLLECT_LETTER_1 = 5011;
inline constexpr int ID_DAILY_RANK = 6011;
inline constexpr int ID_WEEKEND_RANK = 7011;
}  // namespace NewActivityId

/// Where a reward step stands.
enum class RewardStatus { Lock = 0, Claim = 1, Rewarded = 2 };

/// Which clock an activity type runs on (`use_web_time`).
enum class ActivityTimeMode { Local = 0, WebTime = 1, WebTimeAndControl = 2 };

/// What a run's close grants by itself (`close_auto_reward`).
enum class AutoRewardHandle { None = 0, AutoRewardClaim = 1, AutoRewardWithoutRewarded = 2 };

/// Whether those grants are shown at home (`close_auto_reward_ui`).
enum class AutoRewardUiHandle { None = 0, PopInHome = 1 };

/// When an activity's entry asks for a tap (`is_notice`).
enum class EnumActivityOpenNotice { None = 0, EachTime = 1, FirstTime = 2 };

/// The root of every activity's red dots: "Home.Events.Activity.TYPE.ID", with "WaitClick" or "DETAIL.Reward" below.
inline constexpr const char* kActivityNoticeRoot = "Home.Events.Activity";
