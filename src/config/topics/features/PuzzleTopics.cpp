#include "config/topics/features/PuzzleTopics.h"

#include "config/topics/TopicJson.h"

namespace {

int IntegerOrZero(const Json& object, const std::string& member) {
  return ConvertJson<int>(object.value(member, Json(0)));
}

std::optional<GameStuckPlayerProtectTrigger> FindTrigger(const Json& entries, int level, int tipTimes) {
  for (const Json& entry : entries.get_ref<const Json::array_t&>()) {
    if (!entry.is_object()) throw std::invalid_argument("an entry is not an object");
    if (!entry.contains("level_range") || !entry.contains("rules")) continue;
    const auto range = ConvertJson<std::vector<int>>(entry["level_range"]);
    if (level < range.at(0) || level > range.at(1)) continue;
    for (const Json& rule : entry["rules"]) {
      if (IntegerOrZero(rule, "times") != tipTimes) continue;
      return GameStuckPlayerProtectTrigger{.Times = tipTimes,
                                           .LeftCoinNum = IntegerOrZero(rule, "coins_max"),
                                           .LeftHintNum = IntegerOrZero(rule, "hints_max"),
                                           .SpellWrongCount = IntegerOrZero(rule, "wrong_continuity")};
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<int> PuzzleTopics::GetColorLevelRewardNum() const {
  const auto parse = [](const std::string& text) { return ParseIntegers(text, ','); };
  if (QvCfgColorByWordTest.HasServedVariation()) return ParseOrDefault(ColorByWordLevelRewardNumbers, parse);
  return parse(std::get<std::string>(ColorByWordLevelRewardNumbers.ValueDefault()));
}

int PuzzleTopics::HintUnLockLevel(HINT_BTN_TYPE type) const {
  if (type == HINT_BTN_TYPE::HINT_1) return HintMagnifierOpenLevel();
  if (type == HINT_BTN_TYPE::HINT_3) return HintRocketOpenLevel();
  if (type == HINT_BTN_TYPE::HINT_4) return HintPlaneOpenLevel();
  return 0;
}

std::vector<int> PuzzleTopics::GetExtraWordsProgressArr() const {
  return TopicJson(ExtraWordsNewBonusArray)["numbers"].Or(std::vector<int>{});
}

int PuzzleTopics::GetExtraWordsExchangeCoin() const { return TopicJson(ExtraWordsNewBonusArray)["rewards"].Or(0); }

int PuzzleTopics::GetGameStuckPlayerProtectTimes() const {
  return TopicJson(GameStuckPlayProtectRules)["daily_auto_hint_times"].Or(0);
}

std::optional<GameStuckPlayerProtectTrigger> PuzzleTopics::GetGameStuckPlayerProtectTrigger(int level,
                                                                                            int tipTimes) const {
  const auto find = [&](const Json& entries) { return FindTrigger(entries, level, tipTimes); };
  return TopicJson(GameStuckPlayProtectRules)["daily_auto_hint"].Read(find).value_or(std::nullopt);
}

std::vector<std::string> PuzzleTopics::GetTaskDailyGoalsValues() const { return {"5", "10", "15"}; }
