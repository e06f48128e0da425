/*
 * Answers feature questions by forwarding to one of two singletons: the remote topics or the
 * settings document. Some getters first compare the version that was installed first with a
 * threshold, and either switch the feature off or take the settings value for older players. The
 * version code is the one piece of state held here; the values themselves are fetched again on
 * each call.
 */
#include "config/RemoteConfigManager.h"

#include "config/GameSettingManager.h"
#include "config/topics/QvConfigManager.h"
#include "core/Tools.h"
#include "platform/Prefs.h"
#include "platform/Text.h"
#include "services/modules/SysModules.h"

namespace {

// These are compared with the first installed version, not the running one, so a player who
// updates past a threshold stays in the older group. Raising one moves existing players out of the
// newer group.
constexpr std::string_view kDailyTopicVersion = "1.3.5";
constexpr std::string_view kLuckyLetterVersion = "1.4.9";
constexpr std::string_view kSevenDayLoginVersion = "1.5.8";
constexpr std::string_view kNewCurrencyVersion = "1.9.4";

// Looking the singletons up at each call means that no getter here holds on to an earlier answer.
const QvConfigManager& Topics() { return QvConfigManager::Instance(); }
const GameSettingManager& Settings() { return GameSettingManager::Instance(); }

}  // namespace

// The preference is read once, so a later write to it does not change the cohort for the life of
// this object.
RemoteConfigManager::RemoteConfigManager()
    : firstAppVersionCode_(Tools::CovertVersionToCode(Prefs::GetString(SysModules::APP_FIRST_VERSION))) {}

// Both sides go through CovertVersionToCode, so the test compares numbers rather than text and is
// right only while codes grow with the version. The limit is inclusive: a first install of exactly
// "1.4.9" gets the lucky letters.
bool RemoteConfigManager::InstalledSince(std::string_view version) const {
  return IsUseQvRemoteConfig(Tools::CovertVersionToCode(version));
}

bool RemoteConfigManager::IsIntegratedQvFirstAppVersion() const { return InstalledSince(QvIntegratedVersion); }

bool RemoteConfigManager::NewUser_1940() const { return InstalledSince(kNewCurrencyVersion); }

// Both conditions must hold. For an older install the answer is false without asking the topic, so
// the remote switch cannot turn the feature on for that player.
bool RemoteConfigManager::LuckyLetterSwitch() const {
  return InstalledSince(kLuckyLetterVersion) && Topics().LuckyLetterSwitch();
}

// Follows the same rule as LuckyLetterSwitch with its own threshold: the cohort can veto the
// topic, and the topic can still switch the feature off for newer players.
bool RemoteConfigManager::Ac7DaysLoginOpen() const {
  return InstalledSince(kSevenDayLoginVersion) && Topics().Ac7DaysLoginOpen();
}

// Here the cohort picks the source instead of switching something off: first installs from "1.3.5"
// on read the topic, and older ones keep the number of the settings document.
int RemoteConfigManager::TodayCommonLevelCount() const {
  return InstalledSince(kDailyTopicVersion) ? Topics().TodayCommonLevelCount() : Settings().TodayCommonLevelCount();
}

// Shares its threshold with TodayCommonLevelCount and DailyChallengBoxMaxShowTimes, so one player
// gets all three numbers from the same source.
int RemoteConfigManager::DailyChallengeMaxSpeltWrongTimes() const {
  return InstalledSince(kDailyTopicVersion) ? Topics().DailyChallengeWrongTimes()
                                            : Settings().DailyChallengeMaxSpeltWrongTimes();
}

int RemoteConfigManager::DailyChallengBoxMaxShowTimes() const {
  return InstalledSince(kDailyTopicVersion) ? Topics().DailyChallengBoxMaxShowTimes()
                                            : Settings().DailyChallengBoxMaxShowTimes();
}

// The choice rests on the topic's own NewCurrencyUser flag, not on NewUser_1940, so the two can
// disagree for a player. Without the flag the amount is the plain RewardOutput.
int RemoteConfigManager::GetRewardNum() const {
  return Topics().NewCurrencyUser() ? Topics().NewCurrencyRewardAdCoins() : RewardOutput();
}

// The topic holds the levels in one text joined by "|", so "3|8|15" stands for three levels. The
// pieces stay text, and a caller that needs numbers has to parse them.
std::vector<std::string> RemoteConfigManager::HintUnlcokLVs() const {
  return Text::Split(Topics().HintOpenLevel(), '|');
}

int RemoteConfigManager::MainBGM() const { return Topics().GetMainBGM(); }
int RemoteConfigManager::ColorBGM() const { return Topics().GetColorBGM(); }
int RemoteConfigManager::ClassicBGM() const { return Topics().GetClassicBGM(); }

// Also the fallback of GetRewardNum, so a change here reaches players outside the new currency as
// well.
int RemoteConfigManager::RewardOutput() const { return Topics().RewardAdGold(); }
int RemoteConfigManager::ExtraWordOutput() const { return Topics().ExtraWordGold(); }
int RemoteConfigManager::GetCurrentLevelGroupRewardCoin() const { return Topics().ClassicChapterGold(); }
int RemoteConfigManager::FirWorkPrice() const { return Topics().FireWorkPrice(); }

// The topic calls this the background ad switch; the getter is named after the return to the
// foreground.
bool RemoteConfigManager::ToForegrounsAdSwitch() const { return Topics().GetBackgroundAdSwitch(); }
int RemoteConfigManager::PlayerOnlineTime() const { return Topics().GetOnlineTiem(); }
int RemoteConfigManager::EnterBackgroundTime() const { return Topics().GetOutTime(); }
float RemoteConfigManager::PlayAdProbability() const { return Topics().GetShowProbablity(); }
bool RemoteConfigManager::BannerProtect() const { return Topics().BannerProtectionSwitch(); }
int RemoteConfigManager::BannerProtectMaxShowCount() const { return Topics().BannerProtectionShowCount(); }
// This and the next three getters read the settings document for every cohort, unlike the ad
// getters above, which read topics.
bool RemoteConfigManager::HelpRewardSwitch() const { return Settings().HelpRewardAds(); }
bool RemoteConfigManager::SpellWrongSwitch() const { return Settings().WrongSpellAds(); }
int RemoteConfigManager::SpellWrongTimes() const { return Settings().WrongWordsAds(); }
int RemoteConfigManager::SpellWrongTriggerAdsMaxNum() const { return Settings().WrongTotalAdsNumInPerLevel(); }

// The switches are not applied to the limits below: those return their numbers even while a switch
// is off, so a caller must test the switch itself.
bool RemoteConfigManager::IVTPreventionSwitch() const { return Topics().IVTPreventionSwitch(); }
bool RemoteConfigManager::IVTPreventionClickSwitch() const { return Topics().IVTPreventionClickSwitch(); }
bool RemoteConfigManager::IVTPreventionUnityForceSwitch() const { return Topics().IVTPreventionUnityForceSwitch(); }
int RemoteConfigManager::IVTPreventionFastClickTime() const { return Topics().IVTPreventionFastClickTime(); }
int RemoteConfigManager::IVTPreventionFastReturnTime() const { return Topics().IVTPreventionFastReturnTime(); }
int RemoteConfigManager::IVTPreventionFastClickCount() const { return Topics().IVTPreventionFastClickCount(); }
int RemoteConfigManager::IVTPreventionFastReturnCount() const { return Topics().IVTPreventionFastReturnCount(); }
// Unity has its own fast-click and fast-return counts, apart from the general ones above.
int RemoteConfigManager::IVTPreventionUnityFastClickCount() const {
  return Topics().IVTPreventionUnityFastClickCount();
}
int RemoteConfigManager::IVTPreventionUnityFastReturnCount() const {
  return Topics().IVTPreventionUnityFastReturnCount();
}
int RemoteConfigManager::IVTPreventionPermanentCount() const { return Topics().IVTPreventionPermanentCount(); }
int RemoteConfigManager::IVTPreventionClickCount() const { return Topics().IVTPreventionClickCount(); }
int RemoteConfigManager::IVTPreventionClickDuration() const { return Topics().IVTPreventionClickDuration(); }
int RemoteConfigManager::IVTPreventionClickResetDuration() const { return Topics().IVTPreventionClickResetDuration(); }

// None of these numbers looks at the cohort. LuckyLetterSwitch does that, so it has to be asked
// before they are acted on.
int RemoteConfigManager::LuckyIntervalLevel() const { return Topics().LuckyLetterIntervalLevel(); }
int RemoteConfigManager::LuckyLetterNumber() const { return Topics().LuckyLetterLetterNumber(); }
int RemoteConfigManager::LuckyBonusGold() const { return Topics().LuckyLetterBonusGold(); }
int RemoteConfigManager::LuckyUnlockLevel() const { return Topics().LuckyLetterUnlockLevel(); }
int RemoteConfigManager::LuckyIntervalTime() const { return Topics().LuckyLetterIntervalTime(); }
int RemoteConfigManager::LuckyDurationTime() const { return Topics().LuckyLetterDurationTime(); }

// The other coin bank getters do not consult this flag and answer even when it is false.
bool RemoteConfigManager::HasCoinBank() const { return Topics().GetHasCoinBank(); }
int RemoteConfigManager::CoinBankOpenTopLevel() const { return Topics().GetCoinBankOpenTopLevel(); }
bool RemoteConfigManager::HasCoinBankFreeTakeBtn() const { return Topics().GetHasCoinBankFreeTakeBtn(); }
int RemoteConfigManager::CoinBankGroupId() const { return Topics().GetCoinBankGroupId(); }
int RemoteConfigManager::CoinBankCorssGetCoinNum() const { return Topics().GetCoinBankCrossGetCoinNum(); }
int RemoteConfigManager::CoinBankDurationTime() const { return Topics().GetCoinBankDurationTime(); }
int RemoteConfigManager::CoinBankIntervalTime() const { return Topics().GetCoinBankIntervalTime(); }

bool RemoteConfigManager::ColorByWordSwitch() const { return Topics().ColorByWordSwitch(); }
bool RemoteConfigManager::ColorGuideCGSwitch() const { return Topics().ColorCGGuideOptSwitch(); }
int RemoteConfigManager::ColorRewardAdOpenLevel() const { return Topics().ColorRewardAdOpenLevel(); }
int RemoteConfigManager::ColorFreeCoinsBtnShowLevel() const { return Topics().ColorFreeCoinsBtnShowLevel(); }
bool RemoteConfigManager::ColorSpeltPromptOpt() const { return Topics().SpellGuideOptSwitch(); }
bool RemoteConfigManager::ColorDisplayOptSwitch() const { return Topics().SpellDiaplayOptSwitch(); }
// Reads the same topic value as ColorLevelRewardNum, so the two amounts cannot be tuned apart.
int RemoteConfigManager::ColorCoinsOutput() const { return Topics().ColorPaintingGold(); }
int RemoteConfigManager::ColorLevelRewardNum() const { return Topics().ColorPaintingGold(); }
int RemoteConfigManager::MInspirationsValueType() const { return Topics().GetInspirationValueType(); }

bool RemoteConfigManager::MultiLanguageConfigIsOpen() const { return Topics().MultiLanguageIsOpen(); }
bool RemoteConfigManager::GameWinOpt() const { return Topics().GameWinOptSwitch(); }
int RemoteConfigManager::HomePageStyle() const { return Topics().GetHomePageStyle(); }
int RemoteConfigManager::UIStyleSet() const { return Topics().GetUIStyle(); }
// Gives the length without a cohort test; whether the event runs at all is up to Ac7DaysLoginOpen.
int RemoteConfigManager::Ac7DaysLoginOpenLength() const { return Topics().Ac7DaysLength(); }
bool RemoteConfigManager::TaskOptV1() const { return Topics().TaskDailyGoalsSwitch(); }
std::vector<std::string> RemoteConfigManager::TaskDailyGoalsValues() const {
  return Topics().GetTaskDailyGoalsValues();
}
std::string RemoteConfigManager::PropsData() const { return Topics().GetNumsOfProps(); }
