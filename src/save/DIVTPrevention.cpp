/*
 * Zeroes the daily click counts by scanning the stored keys for their prefix and suffix, as no
 * list of ad types is kept.
 */
#include "save/DIVTPrevention.h"

#include "platform/Prefs.h"

void DIVTPrevention::ClearADTodayClickCounts() {
  const std::string prefix = ConvertKey("");
  for (const std::string& key : Prefs::Keys()) {
    if (key.starts_with(prefix) && key.ends_with(ClickKey(""))) SaveData(key.substr(prefix.size()), 0);
  }
}
