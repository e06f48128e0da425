/*
 * Reads the pass's stored purchase dates and stage indexes, where an index outside 0 to
 * kMostStages is logged and replaced by the caller's fallback.
 */
#include "activities/pass/DTravelPass.h"

#include "save/CheckedNumber.h"
#include "save/SettingsX.h"

std::vector<std::string> DTravelPass::PurchaseDates() const {
  return SettingsX::GetStringArray(StoreKey(Keys::PurchaseDates));
}

int DTravelPass::StageIndex(std::string_view key, int absent) const {
  if (!Has(key)) return absent;
  const int idx = Read<int>(key, absent);
  if (0 <= idx && idx <= kMostStages) return idx;
  CheckedNumber::LogOutOfRange(StoreKey(key), std::to_string(idx));
  return absent;
}
