#pragma once

#include "config/topics/IQVOverride.h"
#include "core/Singleton.h"
#include "platform/OrderedMap.h"

/// Rewrites rows of the loaded tables for the players whose topic values call for it, as the override document
/// (assets/config/game_qvoverride.json) and the custom overrides say. Nothing is undone before the next launch.
///
/// Each table write is announced with EventOnConfigOverrideSuccess or EventOnConfigOverrideFailed, carrying the table's
/// name and the row keys (a std::vector<std::string>). Main thread only.
class QvOverrideConfigManager : public Singleton<QvOverrideConfigManager>, public IQVOverride {
 public:
  /// Takes in `{"config": {TOPIC: {KEY: {TRIGGER VALUE: {TABLE: {ROW KEY or "all": {FIELD: value}}}}}}}` and applies
  /// the triggers that hold already. Throws, and changes nothing, when the text has another form.
  void Init(std::string_view document, const IQVOverrideCheck& check);

  void SetQvInitSuccess(bool success) { qvInitSuccess_ = success; }
  void SetLoadConfigComplete(bool complete) { loadConfigComplete_ = complete; }
  /// Applies the overrides of every topic, at the first call that finds both of the above set.
  void TryOverride();

  void AddCustomOverrideConfig(std::string_view topicId, CustomOverride custom) override;
  void TryOverride(std::string_view topicId) override;
  void TryOverrideConfigValues(std::string_view configName, const Json& overrideCells) override;

 private:
  struct OverrideTrigger {
    std::string topicKey;
    std::string triggerValue;
    /// The cells to write, by table name.
    std::shared_ptr<const Json> configs;
  };

  const IQVOverrideCheck* check_ = nullptr;
  OrderedMap<std::string, std::vector<OverrideTrigger>> overrideQvTopics_;
  OrderedMap<std::string, CustomOverride> customOverrideTopics_;
  bool qvInitSuccess_ = false;
  bool loadConfigComplete_ = false;
  bool isOverride_ = false;
};
