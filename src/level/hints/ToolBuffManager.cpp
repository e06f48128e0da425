/*
 * Keeps a buff that gives free hints for a limited time, and routes buff events to it. The buff
 * saves its hint count and end time and sets its countdown again when it is constructed, so it
 * carries on after a restart. The manager creates the buff in `Init` and finds it by the type in
 * an event's first parameter.
 */
#include "level/hints/ToolBuffManager.h"

#include "config/ItemId.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "core/TimerManager.h"

// Validity at start-up rests on the saved hint count; the end time matters only to the countdown.
ToolsFreeTimeHint::ToolsFreeTimeHint(ToolsBuffType buffType, int toolId)
    : ADataPersistance("FreeTimeHintBuff"), buffType_(buffType), toolId_(toolId), isValid_(BuffHintCount() > 0) {
  if (isValid_) RigistLifeCountDown();
}

HINT_BTN_TYPE ToolsFreeTimeHint::HintType() const { return ItemIdConvertUtil::ItemId2HintType(toolId_); }

void ToolsFreeTimeHint::OnBuffValid() {
  isValid_ = true;
  RigistLifeCountDown();
}

void ToolsFreeTimeHint::OnBuffInvalid() {
  isValid_ = false;
  TimerManager::Instance().RemoveCountDownListener(CountDownEventName());
}

void ToolsFreeTimeHint::OnBuffHintCountChange(int delta) {
  // Never goes below zero: with 2 left, a change of -3 saves 0.
  SaveData(KeyHintCount, std::max(0, BuffHintCount() + delta));
}

// Extends a saved end, or counts from now when there is none. Two units on an end of 6000 give
// 6000 + 2 * `BuffTime`. This only saves; a countdown takes the new end when `RigistLifeCountDown`
// next runs.
void ToolsFreeTimeHint::OnBuffTimeChange(int units) {
  const int64_t end = GetBuffEndTime();
  SaveData(KeyBuffEndTime, (end < 1 ? Clock::UnixSeconds() : end) + units * BuffTime);
}

void ToolsFreeTimeHint::SetLastUseBuffHintTime() { SaveData(KeyLastUseBuffHintTime, Clock::UnixSeconds()); }

void ToolsFreeTimeHint::RigistLifeCountDown() {
  const int64_t end = GetBuffEndTime();
  // Without a saved end no countdown is set, so time alone will not end the buff.
  if (end > 0)
    TimerManager::Instance().AddCoundDownListener(this, CountDownEventName(), end, {}, [this] { OnBuffInvalid(); });
}

void ToolBuffManager::Init() {
  constexpr auto kFreeMagnifiers = ToolsBuffType::LimitTimeFreeGetHint1;
  toolBuffs_[kFreeMagnifiers] = std::make_unique<ToolsFreeTimeHint>(kFreeMagnifiers, ItemId::Magnifier);
}

IToolsBuff* ToolBuffManager::GetToolBuff(ToolsBuffType type) const {
  const auto found = toolBuffs_.find(type);
  return found == toolBuffs_.end() ? nullptr : found->second.get();
}

// Both parameters are required, even for `OnConsumeBuffTool`, which reads only the type. Null
// means either a malformed event, which is logged, or a type without a buff, which is not.
IToolsBuff* ToolBuffManager::BuffOf(const EventObj& event) const {
  if (!event.Param1.IsEmpty() && !event.Param2.IsEmpty()) return GetToolBuff(event.Param1.As<ToolsBuffType>());
  Logging::Error("please check event param,need two param!");
  return nullptr;
}

void ToolBuffManager::OnObtainBuff(const EventObj& event) {
  if (IToolsBuff* buff = BuffOf(event)) buff->OnObtainBuff(event.Param2.As<int>());
}

void ToolBuffManager::OnConsumeBuff(const EventObj& event) {
  if (IToolsBuff* buff = BuffOf(event)) buff->OnConsumeBuff(event.Param2.As<int>());
}

void ToolBuffManager::OnObtainBuffTool(const EventObj& event) {
  if (IToolsBuff* buff = BuffOf(event)) buff->OnObtainBuffTool(event.Param2.As<int>());
}

void ToolBuffManager::OnConsumeBuffTool(const EventObj& event) {
  if (IToolsBuff* buff = BuffOf(event)) buff->OnConsumeBuffTool();
}

void ToolBuffManager::OnRuleChange() {
  for (const auto& [type, buff] : toolBuffs_) buff->OnRuleChange();
}
