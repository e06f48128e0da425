/*
 * Turns the settings document into a GameSettings, one dotted path at a time. Read asks a
 * SettingsReader for each value; the reader finds it through Select, converts it and throws a
 * ConfigError that carries the path when either step fails. Values are checked for type and form,
 * and in some cases for a 16-bit range, but not against each other.
 */
#include "config/tables/GameSettings.h"

#include <fmt/core.h>

#include <utility>

#include "config/tables/Bytes.h"
#include "platform/Json.h"
#include "platform/Text.h"

using platform::Json;

namespace {

// Typed access to the document by path. It keeps only a reference, so the document must outlive
// it.
class SettingsReader {
 public:
  explicit SettingsReader(const Json& config) : config_(config) {}

  int Int(std::string_view path) const { return As<int>(path, "an integer"); }
  bool Bool(std::string_view path) const { return As<bool>(path, "true or false"); }
  float Float(std::string_view path) const { return As<float>(path, "a number"); }
  std::string String(std::string_view path) const { return As<std::string>(path, "a text"); }

  /// A 16-bit integer, written as a number or as a text.
  int ShortText(std::string_view path) const {
    const Json& value = At(path);
    // Both spellings go through one parser: 12 is first turned into text, "12" is taken as it
    // stands, and both give 12.
    const auto number =
        platform::Text::ParseInt(value.is_string() ? value.get<std::string>() : platform::JsonText(value));
    // The range is checked after parsing, so 32767 passes while 32768 fails, though it fits an
    // int.
    if (!number || !std::in_range<std::int16_t>(*number)) Fail(path, "is not a 16-bit integer");
    return *number;
  }

  // Keeps the first two integers in the order written and ignores the rest: [3, 50, 9] gives {3,
  // 50}. The two aren't compared, so a range may come out with its larger end first.
  std::pair<int, int> Pair(std::string_view path) const {
    const auto numbers = As<std::vector<int>>(path, "a list of integers");
    if (numbers.size() < 2) Fail(path, "has fewer than two integers");
    return {numbers[0], numbers[1]};
  }

  std::map<std::string, float> Weights(std::string_view path) const {
    return As<std::map<std::string, float>>(path, "an object of numbers");
  }

  // One malformed text rejects the whole list, while an empty list gives no rewards.
  std::vector<RewardItem> Rewards(std::string_view path) const {
    std::vector<RewardItem> rewards;
    for (const std::string& text : As<std::vector<std::string>>(path, "a list of texts")) {
      try {
        rewards.push_back(RewardItem::Parse(text));
      } catch (const ConfigError& error) {
        // The parse error knows the text but not the setting, so it is wrapped to name both.
        Fail(path, fmt::format("is not a list of rewards: {}", error.what()));
      }
    }
    return rewards;
  }

 private:
  // Never returns, which is why callers can use a pointer or optional right after their check
  // without an else.
  [[noreturn]] static void Fail(std::string_view path, std::string_view reason) {
    throw ConfigError(fmt::format("the setting \"{}\" {}", path, reason));
  }

  // The result points into the document and isn't a copy.
  const Json& At(std::string_view path) const {
    const Json* value = GameSettings::Select(config_, path);
    if (!value) Fail(path, "is missing");
    return *value;
  }

  // Keeps two failures apart: At reports a path that leads nowhere as missing, and a value that
  // doesn't convert is reported here with the wanted type.
  template <class T>
  T As(std::string_view path, std::string_view wanted) const {
    std::optional<T> value = platform::JsonAs<T>(At(path));
    if (!value) Fail(path, fmt::format("is not {}", wanted));
    return *value;
  }

  const Json& config_;
};

}  // namespace

// Walks down one member for each piece of the path: "iap.subscription.moreThan" enters "iap", then
// "subscription", and returns the address of "moreThan". The first name not found ends the walk
// with null. A member whose own name holds a dot can't be reached, because the path is split at
// every dot.
const Json* GameSettings::Select(const Json& config, std::string_view path) {
  const Json* value = &config;
  for (const std::string& name : platform::Text::Split(path, '.')) {
    const auto member = value->find(name);
    if (member == value->end()) return nullptr;
    value = &*member;
  }
  return value;
}

// All or nothing: the first setting that fails throws, and the half-filled local is dropped with
// it. A new line here therefore makes its key required in every document that is read.
GameSettings GameSettings::Read(const Json& config) {
  const SettingsReader read(config);
  GameSettings settings;
  for (int i = 0; i < kHintCount; ++i) {
    // Keys count from 1 and the arrays from 0, so index 0 takes "hint1" and index 3 takes "hint4".
    const std::string hint = fmt::format("hint{0}", i + 1);
    settings.hintOpen[i] = read.Int("hint.hintOpen." + hint);
    settings.hintCost[i] = read.Int("hint.hintCost." + hint);
    settings.hintPurchase[i] = read.Pair("hint.hintPurchase." + hint);
  }
  // Settings read with ShortText may be written as numbers or as texts.
  settings.fbDataFixTimes = read.ShortText("fbDataFixTimes");
  settings.urlprivacyPolicy = read.String("url.privacyPolicy");
  settings.urlService = read.String("url.serviceUrl");
  // Required on every platform, like the address before it.
  settings.urlServiceAndroid = read.String("url.serviceUrlAndroid");
  settings.emailAddress = read.String("feedbackEmail");
  settings.popratelevel = read.ShortText("popratelevel");
  settings.encourageSpeed = read.Int("encourage.speed");
  settings.encourageDiscount = read.Int("encourage.discount");
  settings.extrawordsReward = read.ShortText("extrawordsReward");
  settings.iosPushClose = read.Bool("iosPushClose");
  settings.firstcoin = read.ShortText("firstcoin");
  settings.facebookReward = read.ShortText("facebookReward");
  settings.fbSwitch = read.Bool("accountLoginSystem.facebookSwitch");
  settings.appleSwitch = read.Bool("accountLoginSystem.appleSwitch");
  settings.dailyChallengeOpenLevel = read.ShortText("dailyChallengeOpenLevel");
  settings.dailyChallengeFreeNum = read.ShortText("dailyChallengeFreeNum");
  settings.dailyChallengeAdsNum = read.ShortText("dailyChallengeAdsNum");
  settings.dailyChallengeBtnHintNum = read.ShortText("dailyChallengeBtnHintNum");
  // The path must match the document's spelling letter for letter, or the whole read fails.
  settings.dailyChallengeSwtich = read.Bool("dailyChallengeSwtich");
  settings.reward_confirm_default_value = read.Bool("ad.reward_confirm_default_value");
  settings.taskSwitch = read.Bool("task.taskSwitch");
  settings.taskOpenLevel = read.Int("task.taskOpenLevel");
  settings.rewardAds = read.Bool("rewardAdOpt.reward_ads_func");
  settings.wrongSpellAds = read.Bool("rewardAdOpt.wrong_spell_ads");
  settings.wrongWords = read.Int("rewardAdOpt.wrong_words");
  settings.wrongAdsTotal = read.Int("rewardAdOpt.wrong_ads_total");
  settings.dailyChallengeOptSwitch = read.Bool("dailyChallengeOpt.dailyChallengeOptSwitch");
  settings.todayCommonLevelCount = read.Int("dailyChallengeOpt.todayCommonLevelCount");
  settings.maxSpeltWrongTimes = read.Int("dailyChallengeOpt.maxSpeltWrongTimes");
  settings.boxRewardMaxShowTimes = read.Int("dailyChallengeOpt.boxRewardMaxShowTimes");
  settings.guideRemoveAds = read.Bool("guideRemoveOpt.guide_remove");
  settings.guideRemoveLevel = read.Int("guideRemoveOpt.guide_remove_level");
  settings.maxLevelCount = read.Int("level.maxLevelCount");
  settings.abilityTestLevelRange = read.Pair("level.level_ability.level_ability_test_range");
  settings.abilityTestHandleWeight = read.Weights("level.level_ability.level_test_weight");
  settings.firstDiamond = read.Int("hardCurrency.first_num");
  settings.firstCrown = read.Int("hardCurrency.first_crown");
  settings.audiencesLanguageLevel = read.Int("multiLanguage.audiences_language_level");
  settings.audiencesLanguageMultilang = read.Float("multiLanguage.audiences_language_multilang");
  settings.audiencesLanguageChange = read.Float("multiLanguage.audiences_language_change");
  settings.freePaperPlaneNumber = read.ShortText("free_paperplane_number");
  // The switches of this group are read as integers, unlike the Bool ones above, so their members
  // are ints too.
  settings.shopSwitsh = read.Int("iap.shopSwitsh");
  settings.shopAllItemShow = read.Int("iap.shopAllItemShow");
  settings.newPlayerPackSwitsh = read.Int("iap.newPlayerPackSwitsh");
  settings.dailyPackSwitch = read.Int("iap.dailyPackSwitch");
  settings.removeAdsSwitch = read.Int("iap.removeAdsSwitch");
  settings.newPlayerPackStartLevel = read.Int("iap.newPlayerPackStartLevel");
  // The key has no "Pop", unlike the member it fills.
  settings.subscriptionPopStartLevel = read.Int("iap.subscriptionStartLevel");
  // The path is fixed, so the "android" list is used whatever the platform.
  settings.vipDailyRewards = read.Rewards("iap.subscription.android");
  settings.vipMoreThan = read.Int("iap.subscription.moreThan");
  settings.subscriptionPopIntervals = read.Int("iap.subscriptionPopIntervals");
  settings.subscriptionPopWinCondition = read.Int("iap.subscriptionPopWinCondition");
  settings.removeAdPopIntervals = read.Int("iap.removeAdPopIntervals");
  settings.removeAdPopAdCountConditon = read.Int("iap.removeAdPopAdCountConditon");
  return settings;
}
