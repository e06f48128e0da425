#pragma once

#include "config/topics/QvTopicData.h"

enum class VibrationModule { GetCoin, TouchLetter, SpeltCombo, SpeltWrong, FireworkUse, ClickButton };

/// How the variant of a language's level data is chosen.
struct LanguageQuestionTestMode {
  static constexpr int Close = 0;
  static constexpr int Random = 1;
  static constexpr int AbilityTest = 2;
};

/// The remote values of notifications, vibration, music, looks and languages.
struct PresentationTopics {
  QvTopicData QvCfgLocalNotify{"LocalNotify", "dungeon-8hn018p4c", "qv_app_push"};
  TopicBool LocalNotifySwitch{QvCfgLocalNotify, "push_func", false};
  TopicObject LocalNotifyConfig{QvCfgLocalNotify, "push_config"};
  TopicInt LocalNotifyNum{QvCfgLocalNotify, "push_num", 2};
  TopicInt LocalNotifyMode{QvCfgLocalNotify, "push_mode", 1};
  TopicObject LocalNotifyTime{QvCfgLocalNotify, "static_time"};
  /// The fixed times of the notifications, in seconds since midnight.
  std::vector<std::int64_t> GetLocalNotifyTimeArr() const;

  QvTopicData QvCfgVibration{"Vibration", "dungeon-8p7t017n4", "qv_vibration"};
  TopicBool VibrationSwitch{QvCfgVibration, "switch", true};
  TopicBool VibrationDefaultOpen{QvCfgVibration, "auto_open", false};
  TopicInt VibrationLevel{QvCfgVibration, "vibration_level", 1};
  bool VibrationModuleOpen(VibrationModule module) const;

  QvTopicData QvCfgRate{"Rate", "dungeon-8d59mbsjz", "qv_rate_alert"};
  TopicInt RateLevel{QvCfgRate, "pop_rate_level", 21};

  // That experiment is over: the value is still reported, but every player has the same style.
  QvTopicData QvCfgUIStyleSet{"UIStyleSet", "dungeon-81jup4hu3", "qv_ui_newstyle"};
  TopicInt UIStyleSet{QvCfgUIStyleSet, "style_set", 0};
  int GetUIStyle() const { return 2; }
  bool GetHomePageStyle() const { return true; }

  QvTopicData QvCfgBgmTest{"BgmTest", "dungeon-81puhiet5", "qv_bgm_style"};
  TopicInt GetMainBGM{QvCfgBgmTest, "bgm_main", 0};
  TopicInt GetColorBGM{QvCfgBgmTest, "bgm_color", 0};
  TopicInt GetClassicBGM{QvCfgBgmTest, "bgm_classic", 0};

  QvTopicData QvCfgBGEffectTest{"BGEffectTest", "dungeon-8cxzp85wy", "qv_bgeffect_opt"};
  TopicBool BGEffectOn{QvCfgBGEffectTest, "is_particle_on", false};

  QvTopicData QvCfgMultiLanguageConfig{"MultiLanguageConfig", "dungeon-88jvvlpsg"};
  TopicBool MultiLanguageIsOpen{QvCfgMultiLanguageConfig, "is_language_open", true};

  QvTopicData QvCfgLanguageQuestion{"LanguageQuestion", "dungeon-8fhgrcsd5", "qv_cross_level"};
  TopicInt GetTestLanguageModel{QvCfgLanguageQuestion, "model", 0};  // a LanguageQuestionTestMode
  TopicText TestLanguage{QvCfgLanguageQuestion, "language", "pt"};
  TopicText GetTestRandomLanguageIndex{QvCfgLanguageQuestion, "cross_version", "00"};
  TopicObject LevelAbilityRange{QvCfgLanguageQuestion, "level_ability_range"};
  /// The variant of the current language's level data to play at `level`. None and "00" mean the standard data.
  std::optional<std::string> GetTestLanguageIndex(int level) const;
  /// The first variant whose range holds the player's average ability; none while the ability is still being tested.
  std::optional<std::string> GetTestAbilityLanguageIndex(int level) const;
};
