#pragma once

#include <map>
#include <memory>

#include "config/HintBtnType.h"
#include "save/ADataPersistance.h"

struct EventObj;

enum class ToolsBuffType { LimitTimeFreeGetHint1 = 0, DirectlyGet = 1 };

constexpr auto NamesOf(ToolsBuffType) {
  using enum ToolsBuffType;
  return std::to_array<platform::EnumName<ToolsBuffType>>(
      {{LimitTimeFreeGetHint1, "LimitTimeFreeGetHint1"}, {DirectlyGet, "DirectlyGet"}});
}

/// A time-limited right attached to a hint item. A kind overrides the happenings that concern it.
class IToolsBuff {
 public:
  virtual ~IToolsBuff() = default;

  virtual ToolsBuffType BuffType() const = 0;
  virtual HINT_BTN_TYPE HintType() const = 0;
  /// Whether it is running.
  virtual bool IsValid() const = 0;
  virtual int TooolId() const = 0;

  virtual void OnObtainBuff(int count) = 0;
  virtual void OnConsumeBuff(int count) {}
  virtual void OnObtainBuffTool(int count) {}
  virtual void OnConsumeBuffTool() {}
  virtual void OnBuffValid() = 0;
  virtual void OnBuffInvalid() = 0;
  virtual void OnRuleChange() {}
};

/// A spell of free hints: a stock of them, and an end time at which a countdown switches the buff off.
class ToolsFreeTimeHint : public IToolsBuff, public ADataPersistance, public Owner {
 public:
  /// Seconds for each unit of buff time.
  static constexpr int64_t BuffTime = 900;

  /// It is valid from the start when hints are left in stock.
  ToolsFreeTimeHint(ToolsBuffType buffType, int toolId);

  ToolsBuffType BuffType() const override { return buffType_; }
  HINT_BTN_TYPE HintType() const override;
  bool IsValid() const override { return isValid_; }
  int TooolId() const override { return toolId_; }
  void OnObtainBuff(int) override { OnBuffValid(); }
  void OnBuffValid() override;
  void OnBuffInvalid() override;

  int BuffHintCount() const { return GetData(KeyHintCount, 0); }
  int GetBuffHints() const { return BuffHintCount(); }
  void OnBuffHintCountChange(int delta);
  /// In Unix seconds; -1 when there is none.
  int64_t GetBuffEndTime() const { return GetData<int64_t>(KeyBuffEndTime, -1); }
  /// Adds to the stored end, even one that has passed; without one, to the present.
  void OnBuffTimeChange(int units);
  int64_t GetLastUseBuffHintTime() const { return GetData<int64_t>(KeyLastUseBuffHintTime); }
  /// Stores the present.
  void SetLastUseBuffHintTime();
  Seconds CoolingTime() const { return 0s; }
  std::string CountDownEventName() const { return std::string(NameOf(buffType_)); }

 private:
  static constexpr std::string_view KeyHintCount = "FreeTimeHintCount", KeyBuffEndTime = "KeyBuffEndTime",
                                    KeyLastUseBuffHintTime = "KeyLastUseBuffHintTime";

  void RigistLifeCountDown();

  ToolsBuffType buffType_;
  int toolId_;
  bool isValid_ = false;
};

/// Keeps one buff of each kind and hands it the events meant for it. No feature grants a buff yet, so nothing starts
/// it.
class ToolBuffManager : public Singleton<ToolBuffManager> {
 public:
  void Init();
  /// Null for a kind that has no buff.
  IToolsBuff* GetToolBuff(ToolsBuffType type) const;

  // Each event carries the `ToolsBuffType` and a count.
  void OnObtainBuff(const EventObj& event);
  void OnConsumeBuff(const EventObj& event);
  void OnObtainBuffTool(const EventObj& event);
  void OnConsumeBuffTool(const EventObj& event);
  void OnRuleChange();

 private:
  /// Null too, with a logged error, when the event lacks a parameter.
  IToolsBuff* BuffOf(const EventObj& event) const;

  std::map<ToolsBuffType, std::unique_ptr<IToolsBuff>> toolBuffs_;
};
