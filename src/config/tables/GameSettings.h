/*
 * Holds the settings as plain typed members, so that their users need neither paths nor JSON. Read
 * fills every member or throws, which means the initial values below last only in an object that
 * was made without it. Select is the untyped way in, for a single value of the same document.
 */
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "config/tables/Hint.h"
#include "platform/JsonFwd.h"

/// The required values of the settings document. The game reads them through GameSettingManager.
struct GameSettings {
  /// Reads the document's member "config". Throws ConfigError, naming the key, when one is missing or malformed.
  static GameSettings Read(const platform::Json& config);
  /// The value at a dotted path such as "iap.subscription.moreThan"; null when there is none.
  static const platform::Json* Select(const platform::Json& config, std::string_view path);

  // Sizes the three arrays and also sets how many keys Read asks for: with 5, each of the three
  // hint objects would need a "hint5".
  static constexpr int kHintCount = 4;
  std::array<int, kHintCount> hintOpen{};
  std::array<int, kHintCount> hintCost{};
  // The first two integers of each list, in the order written.
  std::array<std::pair<int, int>, kHintCount> hintPurchase{};

  // The 5 is no fallback for a document without the key, since Read throws then.
  int fbDataFixTimes = 5;
  std::string urlprivacyPolicy;
  std::string urlService;
  std::string urlServiceAndroid;
  std::string emailAddress;
  int popratelevel = 0;
  int encourageSpeed = 0;
  int encourageDiscount = 0;
  int extrawordsReward = 0;
  bool iosPushClose = false;
  int firstcoin = 0;
  int facebookReward = 0;
  bool fbSwitch = false;
  bool appleSwitch = false;
  int dailyChallengeOpenLevel = 0;
  int dailyChallengeFreeNum = 0;
  int dailyChallengeAdsNum = 0;
  int dailyChallengeBtnHintNum = 0;
  bool dailyChallengeSwtich = false;
  bool reward_confirm_default_value = false;
  bool taskSwitch = false;
  int taskOpenLevel = 0;
  bool rewardAds = false;
  bool wrongSpellAds = false;
  int wrongWords = 0;
  int wrongAdsTotal = 0;
  bool dailyChallengeOptSwitch = false;
  int todayCommonLevelCount = 0;
  int maxSpeltWrongTimes = 0;
  int boxRewardMaxShowTimes = 0;
  bool guideRemoveAds = false;
  int guideRemoveLevel = 0;
  int maxLevelCount = 0;
  std::pair<int, int> abilityTestLevelRange;
  std::map<std::string, float> abilityTestHandleWeight;
  int firstDiamond = 0;
  int firstCrown = 0;
  int audiencesLanguageLevel = 0;
  float audiencesLanguageMultilang = 0;
  float audiencesLanguageChange = 0;
  int freePaperPlaneNumber = 0;
  // An int, as are the other iap switches below; Read takes no true or false for them.
  int shopSwitsh = 0;
  int shopAllItemShow = 0;
  int newPlayerPackSwitsh = 0;
  int dailyPackSwitch = 0;
  int removeAdsSwitch = 0;
  int newPlayerPackStartLevel = 0;
  int subscriptionPopStartLevel = 0;
  // An entry written without a weight keeps -1 and so counts as fixed.
  std::vector<RewardItem> vipDailyRewards;
  int vipMoreThan = 0;
  int subscriptionPopIntervals = 0;
  int subscriptionPopWinCondition = 0;
  int removeAdPopIntervals = 0;
  int removeAdPopAdCountConditon = 0;
};
