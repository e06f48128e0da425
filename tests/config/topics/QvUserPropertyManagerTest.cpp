/*
 * Sends user property events and checks which properties the manager pushes out. The manager is
 * never called directly: Report goes through the event centre, and the three injected setters
 * write to one list of text lines. Language tests need the real tables loaded first, because the
 * number of levels before a decision comes from the game settings.
 */
#include "config/topics/QvUserPropertyManager.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "config/GameSettingManager.h"
#include "platform/Prefs.h"
#include "support/LogCapture.h"
#include "support/RealTables.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class UserProperties : public testing::Test {
 protected:
  static void Report(QvUserPropertyKey key, EventParam value) {
    EventCenter::Send(EventKeys::EventTryChangeQvUserProperty, key, std::move(value));
  }
  /// Completes levels in these languages in turn.
  static void Play(int levels, const std::vector<std::string>& languages) {
    // Cycles through the list, so it must not be empty: the remainder by its size would be
    // undefined.
    for (int i = 0; i < levels; ++i) Report(QvUserPropertyKey::LevelLanguage, languages[i % languages.size()]);
  }
  static std::size_t LevelsToDecide() { return GameSettingManager::Instance().AudiencesLanguageLevel(); }

  QvUserPropertyManager::Setters Recorders() {
    const auto record = [this](const std::string& name, const auto& value) {
      pushed.push_back(fmt::format("{}={}", name, value));
    };
    return {record, record, record};
  }

  // Declared before the manager so that it is built first and destroyed last; the setters write
  // into it.
  std::vector<std::string> pushed;
  QvUserPropertyManager manager{Recorders()};
};

TEST_F(UserProperties, NumbersArePushedOnlyInTheirOwnType) {
  Report(QvUserPropertyKey::Level, 12);
  Report(QvUserPropertyKey::Level31Score, 0.125f);
  Report(QvUserPropertyKey::Level5Score, 3);
  Report(QvUserPropertyKey::Level16Hard, 4);
  Report(QvUserPropertyKey::Level16Hard, 4.0f);
  Report(QvUserPropertyKey::Level, {});
  // Capturing starts here, so only the next two reports are checked for errors.
  const LogCapture log;
  Report(QvUserPropertyKey::Level, 12.0f);
  Report(QvUserPropertyKey::LevelLanguage, 3);
  // The score 0.125 is cut to two decimals before it reaches the setter. Sending Level16Hard as
  // both integer and float yields one push.
  EXPECT_THAT(pushed, ElementsAre("level=12", "lv31_score=0.12", "lv16_hard=4"));
  EXPECT_THAT(log.Errors(), ElementsAre(HasSubstr("level"), HasSubstr("language")));
}

// A price of 0 pushes nothing. The 2.0 is below the maximum of 4.5, so it only raises the sum to
// 6.5.
TEST_F(UserProperties, PaymentsAddUpAndTheLargestIsKept) {
  for (const float price : {4.5f, 0.0f, 2.0f}) {
    Report(QvUserPropertyKey::MaxPay, price);
    Report(QvUserPropertyKey::AccumulatedPay, price);
  }
  EXPECT_THAT(pushed,
              ElementsAre("pay_level_maxpay=4.5", "pay_level_accumulated_pay=4.5", "pay_level_accumulated_pay=6.5"));
  EXPECT_EQ(Prefs::GetString("QvUserPropertyMaPay_max_pay"), "4.5");
}

// Until the decision "fr" is pushed; "en" then comes once and ends the pushes, although more
// levels follow.
TEST_F(UserProperties, ADominantLanguageIsFinal) {
  LoadRealTables();
  Play(1, {"fr"});
  Play(100, {"en"});
  EXPECT_LE(pushed.size(), LevelsToDecide());
  EXPECT_EQ(pushed.back(), "language=en");
  pushed.pop_back();
  EXPECT_THAT(pushed, testing::Each("language=fr"));
}

TEST_F(UserProperties, TwoFrequentLanguagesAreMultilang) {
  LoadRealTables();
  Play(100, {"en", "fr"});
  EXPECT_EQ(pushed.back(), "language=multilang");
  EXPECT_EQ(std::ranges::count(pushed, "language=multilang"), 1);
}

// Six languages share the levels evenly and none stands out, so "es", the first one played, is
// pushed up to one level past the limit and then no more.
TEST_F(UserProperties, WithoutADecisionTheFirstLanguageStays) {
  LoadRealTables();
  Play(100, {"es", "en", "pt", "ru", "de", "fr"});
  EXPECT_EQ(pushed, std::vector<std::string>(LevelsToDecide() + 1, "language=es"));
}

}  // namespace
