#pragma once

#include "config/HintBtnType.h"
#include "config/topics/QvTopicData.h"

/// When a stuck player is shown a word: the tip of the day that the rule is for, the most coins and hints that the
/// player may own, and the wrong words in a row that it takes.
struct GameStuckPlayerProtectTrigger {
  int Times = 0;
  int LeftCoinNum = 0;
  int LeftHintNum = 0;
  int SpellWrongCount = 0;

  bool operator==(const GameStuckPlayerProtectTrigger&) const = default;
};

/// The remote values of the puzzle and its screen: hints, bonus words, praise and the aids for a stuck player.
struct PuzzleTopics {
  QvTopicData QvCfgColorByWordTest{"ColorByWordTest", "dungeon-7v5uamqg1", "qv_color"};
  TopicBool ColorByWordSwitch{QvCfgColorByWordTest, "switch", true};
  TopicInt ColorRewardAdOpenLevel{QvCfgColorByWordTest, "level_reward_ad_open", 3};
  TopicText ColorByWordLevelRewardNumbers{QvCfgColorByWordTest, "level_reward_number", "30,20,15,15,10"};
  TopicInt ColorFreeCoinsBtnShowLevel{QvCfgColorByWordTest, "free_coins_button", 4};
  /// The built-in rewards, unless the server has assigned the player a variation.
  std::vector<int> GetColorLevelRewardNum() const;

  QvTopicData QvCfgHintAdd{"HintAdd", "dungeon-80ufodax2", "qv_hint_improve"};
  TopicText HintOpenLevel{QvCfgHintAdd, "hint_open_level", "3|75|16|31"};
  TopicInt FireWorkPrice{QvCfgHintAdd, "firework_value", 250};
  TopicBool HintAddSwitch{QvCfgHintAdd, "is_func_on", false};
  TopicInt FireWorkLetterNum{QvCfgHintAdd, "firework_letter", 3};
  TopicText PaperPlaneMode{QvCfgHintAdd, "paperplane_reveal", "word"};  // or "letter"
  TopicInt PaperPlanePrice{QvCfgHintAdd, "paperplane_value", 250};
  TopicBool NewHintGuideSwitch{QvCfgHintAdd, "hint_guide", false};

  QvTopicData QvCfgHintOpenLevel{"HintOpenLevel", "dungeon-8sy96dsoi", "qv_hint_open_level"};
  TopicInt HintMagnifierOpenLevel{QvCfgHintOpenLevel, "hint", 3};
  TopicInt HintRocketOpenLevel{QvCfgHintOpenLevel, "rocket", 17};
  TopicInt HintPlaneOpenLevel{QvCfgHintOpenLevel, "plane", 31};
  int HintUnLockLevel(HINT_BTN_TYPE type) const;

  QvTopicData QvCfgGameWinopt{"GameWinopt", "dungeon-857qrn8tb", "qv_ns_complete2"};
  TopicBool GameWinOptSwitch{QvCfgGameWinopt, "is_leveljump_on", false};

  QvTopicData QvCfgExtraWords{"ExtraWords", "dungeon-8eew7qww2"};
  TopicBool GetExtraWordsSwitch{QvCfgExtraWords, "bonus_word_switch", true};
  TopicInt GetExtraWordsShowLevel{QvCfgExtraWords, "bonus_word_show_level", 4};
  TopicInt ExtraWordsProgressNum{QvCfgExtraWords, "bonus_word_progress_num", 5};
  TopicInt ExtraWordsExchangeCoin{QvCfgExtraWords, "bonus_word_exchange_coin", 1};
  TopicObject ExtraWordsNewBonusArray{QvCfgExtraWords, "new_bonus_array"};
  // The game goes by "new_bonus_array"; the two plain numbers above it have no reader.
  std::vector<int> GetExtraWordsProgressArr() const;
  int GetExtraWordsExchangeCoin() const;

  QvTopicData QvCfgFeedback{"Feedback", "dungeon-8f99ymg73", "qv_spell_bonus_opt"};
  TopicBool IsNewFeedbackOpen{QvCfgFeedback, "new_spell_effect_switch", false};
  TopicInt GetFeedbackWordNum{QvCfgFeedback, "new_spell_effect_num", 4};

  QvTopicData QvCfgSpeltRewardBox{"SpeltRewardBox", "dungeon-8gn0vbba8", "qv_wrongspellads"};
  TopicInt GetRewardBoxSpeltNum{QvCfgSpeltRewardBox, "spell_num", 2};
  TopicBool GetRewardBoxAutoMove{QvCfgSpeltRewardBox, "auto_move", true};
  TopicInt GetRewardBoxMaxNumLevel{QvCfgSpeltRewardBox, "max_num_level", 3};

  QvTopicData QvCfgLevelCompleteStyle{"LevelCompleteStyle", "dungeon-8guc7ohv9", "qv_levelcomplete_style"};
  TopicInt GetLevelCompleteIconStyle{QvCfgLevelCompleteStyle, "icon_style", 2};

  QvTopicData QvCfgLetterSelector{"LetterSelector", "dungeon-8qd56azc5", "qv_letter_selector"};
  TopicBool LetterSelectorSwitch{QvCfgLetterSelector, "switch", true};

  QvTopicData QvCfgGameStuck{"GameStuck", "dungeon-8hmvpsteb", "qv_item_shake"};
  TopicBool IsGameStuckOpen{QvCfgGameStuck, "shake_func", false};
  TopicInt GetGameStuckTipInterval{QvCfgGameStuck, "shake_stuck_time", 30};
  TopicInt GetGameStuckSpellWrongNum{QvCfgGameStuck, "wrong_spell_shake", 2};
  TopicBool GetGameStuckShakeHintLoop{QvCfgGameStuck, "hint_loop", false};

  QvTopicData QvCfgGameStuckPlayerProtect{"GameStuckPlayerProtect", "dungeon-8o6lkfdf3", "qv_daily_auto_hint"};
  TopicBool IsGameStuckPlayerProtectOpen{QvCfgGameStuckPlayerProtect, "daily_auto_hint_switch", false};
  TopicObject GameStuckPlayProtectRules{QvCfgGameStuckPlayerProtect, "rules"};
  int GetGameStuckPlayerProtectTimes() const;
  /// The first rule for the `tipTimes`th tip of the day among the entries whose range holds `level`.
  std::optional<GameStuckPlayerProtectTrigger> GetGameStuckPlayerProtectTrigger(int level, int tipTimes) const;

  // Settled experiments.
  int GetInspirationValueType() const { return 1; }
  bool SpellGuideOptSwitch() const { return true; }
  bool SpellDiaplayOptSwitch() const { return true; }
  bool ColorCGGuideOptSwitch() const { return true; }
  int TodayCommonLevelCount() const { return 2; }
  int DailyChallengeWrongTimes() const { return 2; }
  int DailyChallengBoxMaxShowTimes() const { return 2; }
  bool TaskDailyGoalsSwitch() const { return true; }
  std::vector<std::string> GetTaskDailyGoalsValues() const;
};
