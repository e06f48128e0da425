#include "activities/pass/DTravelPass.h"

#include "save/SettingsX.h"

std::vector<std::string> DTravelPass::PurchaseDates() const {
  return SettingsX::GetStringArray(StoreKey(Keys::PurchaseDates));
}
