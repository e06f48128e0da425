#pragma once

#include "core/Singleton.h"

/// Feature switches and numbers, whether they come from a remote topic, the settings document or the player's cohort:
/// the version that was first installed on the device.
///
/// The cohort is read when the manager is first used, which must be after the first launch has been recorded.
class RemoteConfigManager : public Singleton<RemoteConfigManager> {
 public:
  static constexpr std::string_view QvIntegratedVersion = "1.3.4";

  RemoteConfigManager();

  // By cohort

  /// Whether the first installed version has at least that code.
  bool IsUseQvRemoteConfig(int limitVersionCode) const { return firstAppVersionCode_ >= limitVersionCode; }
  /// Whether the remote-config SDK runs for this player.
  bool IsIntegratedQvFirstAppVersion() const;
  bool NewUser_1940() const;
  bool LuckyLetterSwitch() const;
  bool Ac7DaysLoginOpen() const;
  int TodayCommonLevelCount() const;
  int DailyChallengeMaxSpeltWrongTimes() const;
  int DailyChallengBoxMaxShowTimes() const;

  // Fixed

  bool GameOutputTestSwitch() const { return true; }
  bool HintAddSwitch() const { return true; }
  int GetrewardHintPopMaxTimes() const { return 100; }

  // Sound

  int MainBGM() const;
  int ColorBGM() const;
  int ClassicBGM() const;

  // Coins

  /// The coins of one rewarded ad.
  int GetRewardNum() const;
  int RewardOutput() const;
  int ExtraWordOutput() const;
  int GetCurrentLevelGroupRewardCoin() const;
  int FirWorkPrice() const;

  // Ads

  bool ToForegrounsAdSwitch() const;
  int PlayerOnlineTime() const;
  int EnterBackgroundTime() const;
  float PlayAdProbability() const;
  bool BannerProtect() const;
  int BannerProtectMaxShowCount() const;
  bool HelpRewardSwitch() const;
  bool SpellWrongSwitch() const;
  int SpellWrongTimes() const;
  int SpellWrongTriggerAdsMaxNum() const;

  // Invalid ad traffic

  bool IVTPreventionSwitch() const;
  bool IVTPreventionClickSwitch() const;
  bool IVTPreventionUnityForceSwitch() const;
  int IVTPreventionFastClickTime() const;
  int IVTPreventionFastReturnTime() const;
  int IVTPreventionFastClickCount() const;
  int IVTPreventionFastReturnCount() const;
  int IVTPreventionUnityFastClickCount() const;
  int IVTPreventionUnityFastReturnCount() const;
  int IVTPreventionPermanentCount() const;
  int IVTPreventionClickCount() const;
  int IVTPreventionClickDuration() const;
  int IVTPreventionClickResetDuration() const;

  // Lucky letters

  int LuckyIntervalLevel() const;
  int LuckyLetterNumber() const;
  int LuckyBonusGold() const;
  int LuckyUnlockLevel() const;
  int LuckyIntervalTime() const;
  int LuckyDurationTime() const;

  // Coin bank

  bool HasCoinBank() const;
  int CoinBankOpenTopLevel() const;
  bool HasCoinBankFreeTakeBtn() const;
  int CoinBankGroupId() const;
  int CoinBankCorssGetCoinNum() const;
  int CoinBankDurationTime() const;
  int CoinBankIntervalTime() const;

  // Colouring mode

  bool ColorByWordSwitch() const;
  bool ColorGuideCGSwitch() const;
  int ColorRewardAdOpenLevel() const;
  int ColorFreeCoinsBtnShowLevel() const;
  bool ColorSpeltPromptOpt() const;
  bool ColorDisplayOptSwitch() const;
  int ColorCoinsOutput() const;
  int ColorLevelRewardNum() const;
  int MInspirationsValueType() const;

  // Other features

  bool MultiLanguageConfigIsOpen() const;
  bool GameWinOpt() const;
  int HomePageStyle() const;
  int UIStyleSet() const;
  int Ac7DaysLoginOpenLength() const;
  bool TaskOptV1() const;
  std::vector<std::string> TaskDailyGoalsValues() const;
  std::string PropsData() const;
  /// The level at which each hint button opens.
  std::vector<std::string> HintUnlcokLVs() const;

 private:
  bool InstalledSince(std::string_view version) const;

  int firstAppVersionCode_;
};
