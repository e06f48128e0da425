#pragma once

#include "config/topics/IQVOverride.h"
#include "config/topics/QvTopics.h"
#include "core/Singleton.h"
#include "platform/OrderedMap.h"

/// The game's view of remote config: `QvConfigManager::Instance().IntersOpenLevel()`. The getters are declared by
/// feature in the bases of QvTopics. Each answers its built-in default until the SDK has started, and a served value of
/// the wrong form is logged and never raised.
class QvConfigManager : public QvTopics, public IQVOverrideCheck, public Singleton<QvConfigManager> {
 public:
  /// At start-up, before the SDK starts: hands the custom overrides to `overrider` (which may be null) and restores
  /// the analytics parameters of the last run.
  void PreInit(IQVOverride* overrider);
  static bool PreInited() { return preInited_; }
  /// Binds every topic to the SDK, once that has started.
  void InitAllTopics();

  /// Puts values in force above the SDK's, as if they had just been fetched; for tests and tools:
  ///   UseLocalValues(R"({"AdCondition": {"inters_start_level": 2}, "NewCurrency": {"first_coin": {"coin": 50}}})");
  /// Throws as ReadValues does.
  void UseLocalValues(std::string_view json);
  bool HasLocalQvFile() const { return hasLocalValues_; }

  /// What the analytics pipeline adds to every event: the values of each served topic, under its analytics key.
  const OrderedMap<std::string, std::string>& EsParams() const { return esParams_; }

  bool CheckNeedOverride(std::string_view topicId, std::string_view key, std::string_view triggerValue) const override;

 private:
  void InitRecordedESValues();
  void OnFetched(QvTopicData& topic);
  void OnTopicConfigFetched(const QvTopicData& topic);
  void RecordESValue(const QvTopicData& topic);
  void NotifyFeature(const QvTopicData& topic);

  static inline bool preInited_ = false;
  IQVOverride* qvConfigOverrider_ = nullptr;
  OrderedMap<std::string, std::string> esParams_;
  bool hasLocalValues_ = false;
};
