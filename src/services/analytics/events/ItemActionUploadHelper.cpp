/*
 * Turns a change in the player's items into analytics events, chosen by reason and item id.
 * Additions and costs are reported; other reasons are dropped.
 */
#include "core/Logging.h"
#include "economy/bag/BagManager.h"
#include "services/analytics/Logger.h"
#include "services/analytics/events/ActionUploadHelpers.h"

namespace {

constexpr std::pair<int, const char*> kUploadItemNames[] = {
    {ItemId::Coin, "Coin"}, {ItemId::Magnifier, "Hint"}, {ItemId::PaperPlane, "Plane"}, {ItemId::Rocket, "Rocket"}};

void Upload(std::string_view name, const Analysis::Params& params) {
  Logging::Debug("ItemActionUpload: {} {}", name, params.ToJsonText());
  Analysis::Logger::Log(name, params);
}

}  // namespace

void ItemActionUploadHelper::ReportItemChange(int itemId, int amount, ItemNumChangeReason reason,
                                              std::string_view source) {
  const bool got = reason == ItemNumChangeReason::Add;
  if (!got && reason != ItemNumChangeReason::Cost) return;
  // An item that is not in the table sends nothing from this loop; Crown has its own event below.
  for (const auto& [id, name] : kUploadItemNames) {
    if (id == itemId) Upload(got ? "item_got" : "item_use", {{"v1", amount}, {"s1", name}, {"s2", source}});
  }
  if (itemId == ItemId::Crown) {
    // Read at this moment, so whether the total includes the change depends on when the caller
    // reports it.
    const int total = BagManager::Instance().GetItemNum(ItemId::Crown);
    Upload("crown_count", {{"type", got ? "add" : "sub"}, {"total", total}, {"change_count", amount}});
  }
}
