// The generated configuration, read by the real SDK.

#include <gmock/gmock.h>

#include "config/topics/QvConfigManager.h"
#include "config/topics/QvOverrideConfigManager.h"
#include "platform/MainThread.h"
#include "platform/Paths.h"
#include "platform/Prefs.h"
#include "remoteconfig/services/QvMain.h"
#include "support/LogCapture.h"

namespace {

// The order matters: the install version is stored and PreInit done before the SDK starts, and the
// posted work is run last so that the values have arrived when the caller reads them.
QvConfigManager& StartAsAFreshInstall() {
  Prefs::SetString("app_first_version", "2.0.0");
  auto& config = QvConfigManager::Instance();
  config.PreInit(&QvOverrideConfigManager::Instance());
  QvMain::Instance().Init(true);
  MainThread::RunPosted();
  return config;
}

TEST(ShippedConfig, ReplacesTheDefaultsOnceTheSdkHasStarted) {
  LogCapture log;
  // Read before the start on purpose, to show that the coins checked below come from the SDK and
  // not from the defaults.
  EXPECT_EQ(QvConfigManager::Instance().GetFirstCoin(), 0);
  const auto& config = StartAsAFreshInstall();
  EXPECT_TRUE(config.NewCurrencyUser());
  EXPECT_GT(config.GetFirstCoin(), 0);
  EXPECT_TRUE(config.IsGameStuckOpen() && config.IsNewFeedbackOpen() && config.BGEffectOn());
  EXPECT_TRUE(config.LocalNotifySwitch());
  EXPECT_THAT(config.GetLocalNotifyTimeArr(), testing::SizeIs(config.LocalNotifyNum()));
  EXPECT_EQ(config.GetPreventionRepeatRate(), 0.699999988079071);
  EXPECT_EQ(config.GetTestRandomLanguageIndex(), "00");
  // Other errors may be logged; only those mentioning LocalConfig fail the test.
  EXPECT_THAT(log.Errors(), testing::Each(testing::Not(testing::HasSubstr("LocalConfig"))));
}

TEST(ShippedConfig, TheClassicEconomyCaseGivesItsPlayersTheSharedOffers) {
  // The case must be chosen before the SDK starts. The install version is the same 2.0.0, so the
  // case alone turns the new currency off.
  QvMain::Instance().UseCases(Paths::AssetDir() / "Qv/cases/classic-economy.json");
  const auto& config = StartAsAFreshInstall();
  EXPECT_FALSE(config.NewCurrencyUser());
  EXPECT_THAT(config.GetShopProducts(), testing::Not(testing::Contains("word_removeads")));
  EXPECT_GT(config.GetExtraWordsExchangeCoin(), 0);
}

}  // namespace
