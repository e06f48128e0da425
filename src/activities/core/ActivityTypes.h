#pragma once

/// The numbers an activity type may take: a feature's row of activity_type_list lies in the first range, and the
/// scratch types that tests add lie in the second, so that neither can take the other's.
struct ActivityTypeRange {
  int first = 0;
  int last = 0;
  constexpr bool Holds(int type) const { return type >= first && type <= last; }
};
inline constexpr ActivityTypeRange kFeatureTypes{100, 899};
inline constexpr ActivityTypeRange kTestTypes{900, 999};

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
