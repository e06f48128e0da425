#pragma once

#include <memory>

#include "config/HintBtnType.h"
#include "config/tables/GameSettings.h"
#include "core/Singleton.h"

/// The game's fixed settings that are not table rows (assets/config/game_setting.json). Main thread only.
class GameSettingManager : public Singleton<GameSettingManager> {
 public:
  /// Replaces the document. Throws ConfigError, and changes nothing, when a required key is missing or malformed.
  void InitGameSettingData(std::string_view text);

  /// The value at a dotted path inside "config"; zero or empty when it is missing or of another form.
  /// T is int, float, std::vector<int> or, for any other form, Json.
  template <class T>
  T GetValueByPath(std::string_view path) const;

  // Hints. A type that is no button throws.

  /// The price in coins. The rocket and the paper plane have remote prices.
  int HintCost(HINT_BTN_TYPE hint, bool withCostRatio = true) const;
  /// The count and the coin price of a pack.
  std::pair<int, int> HintPurchase(HINT_BTN_TYPE hint) const;
  int HintOpenLevel(HINT_BTN_TYPE hint) const;

  // Grants and rewards

  int GetFirstCoin() const { return settings_.firstcoin; }
  int GetFirstDiamond() const { return settings_.firstDiamond; }
  int GetFirstCrown() const { return settings_.firstCrown; }
  int ExtraWordsReward() const { return settings_.extrawordsReward; }
  int GetFaceBookRewardNum() const { return settings_.facebookReward; }
  int FreePaperPlaneNumber() const { return settings_.freePaperPlaneNumber; }

  // Levels

  int MaxLevelCount() const { return settings_.maxLevelCount; }
  int GetEncourageSpeed() const { return settings_.encourageSpeed; }
  int GetEncourageDiscount() const { return settings_.encourageDiscount; }
  /// The first and the last level of the test.
  std::pair<int, int> GetAbilityTestLevelRange() const { return settings_.abilityTestLevelRange; }
  /// 0 for an action without a weight.
  float GetAbilityTestHandleWeight(std::string_view handle) const;

  // Links and accounts

  const std::string& PrivacyPolicyUrl() const { return settings_.urlprivacyPolicy; }
  const std::string& ServiceUrl() const { return settings_.urlServiceAndroid; }
  const std::string& GetFeedbackEmailAddress() const { return settings_.emailAddress; }
  bool GetFBSwitch() const { return settings_.fbSwitch; }
  bool GetAppleSwitch() const { return settings_.appleSwitch; }
  int GetFbDataFixTimes() const { return settings_.fbDataFixTimes; }
  int GetpoprateLevel() const { return settings_.popratelevel; }
  bool GetIosPushMute() const { return settings_.iosPushClose; }

  // Languages

  /// The languages on offer, in menu order.
  std::vector<std::string> GetAllLanguageCodeList() const;
  /// The SIM country codes, and the languages, for which consent is asked.
  std::vector<std::string> GetGDPRCountryCodeList() const;
  std::vector<std::string> GetGDPRLanguageCodeList() const;
  int AudiencesLanguageLevel() const { return settings_.audiencesLanguageLevel; }
  float AudiencesLanguageMultilang() const { return settings_.audiencesLanguageMultilang; }
  float AudiencesLanguageChange() const { return settings_.audiencesLanguageChange; }

  // Ads

  /// The top level from which rewarded-ad buttons show.
  int RewardOpen() const;
  int RewardWinOpen() const;
  int BannerPreLoadLevel() const;
  int InterstitialLoadDuration() const;
  /// The time of the lowest-numbered interval that the level has reached, or else of the first.
  int InterstitialInterval(int level) const;
  /// Replaces the part of the document that the two getters above read.
  void SetInterstitialConfig(const Json& interstitial);
  bool HelpRewardAds() const { return settings_.rewardAds; }
  bool WrongSpellAds() const { return settings_.wrongSpellAds; }
  int WrongWordsAds() const { return settings_.wrongWords; }
  int WrongTotalAdsNumInPerLevel() const { return settings_.wrongAdsTotal; }
  bool GetRewardConfirmDefaultValue() const { return settings_.reward_confirm_default_value; }
  bool GuideRemoveAdsSwitch() const { return settings_.guideRemoveAds; }
  int GuideRemoveAdsLevel() const { return settings_.guideRemoveLevel; }

  // Shop

  int GetShopSwitsh() const { return settings_.shopSwitsh; }
  int GetShopAllItemShow() const { return settings_.shopAllItemShow; }
  int GetNewPlayerPackSwitsh() const { return settings_.newPlayerPackSwitsh; }
  int GetDailyPackSwitch() const { return settings_.dailyPackSwitch; }
  int GetRemoveAdsSwitch() const { return settings_.removeAdsSwitch; }
  int GetNewPlayerPackStartLevel() const { return settings_.newPlayerPackStartLevel; }
  int GetSubscriptionStartLevel() const { return settings_.subscriptionPopStartLevel; }
  const std::vector<RewardItem>& GetVipDailyRewards() const { return settings_.vipDailyRewards; }
  /// How much more a subscriber earns, in percent.
  int GetVipMoreThan() const { return settings_.vipMoreThan; }

  // Daily challenge and tasks

  int GetDailyChallengeOpenLevel() const { return settings_.dailyChallengeOpenLevel; }
  int GetDailyChallengeFreeNum() const { return settings_.dailyChallengeFreeNum; }
  int GetDailyChallengeAdsNum() const { return settings_.dailyChallengeAdsNum; }
  int GetDailyChallengeBtnHintNum() const { return settings_.dailyChallengeBtnHintNum; }
  bool GetDailyChallengeSwitch() const { return settings_.dailyChallengeSwtich; }
  bool GetTaskSwitch() const { return settings_.taskSwitch; }
  int GetTaskOpenLevel() const { return settings_.taskOpenLevel; }
  bool DailyChallengeOptSwitch() const { return settings_.dailyChallengeOptSwitch; }
  int TodayCommonLevelCount() const { return settings_.todayCommonLevelCount; }
  int DailyChallengeMaxSpeltWrongTimes() const { return settings_.maxSpeltWrongTimes; }
  int DailyChallengBoxMaxShowTimes() const { return settings_.boxRewardMaxShowTimes; }

 private:
  /// Reads the live document; throws when the key is missing.
  template <class T>
  T Required(std::string_view path) const;

  std::shared_ptr<Json> config_;
  GameSettings settings_;
};
