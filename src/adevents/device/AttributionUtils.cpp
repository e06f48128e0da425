/*
 * Keeps three ids in locked caches, so a getter answers at once from any thread while reads of the
 * id service and the preferences are posted to the main thread. A getter of the first two ids that
 * finds nothing posts a fresh load yet still returns the empty value, so the id turns up in a
 * later call. The third id has no such retry and changes only through a load or a save.
 */
#include "adevents/device/AttributionUtils.h"

#include "adevents/ThreadSwitcher.h"
#include "platform/MainThread.h"
#include "platform/Prefs.h"
#include "services/device/IDs.h"

namespace quillet::helper {
namespace {

constexpr std::string_view kFerrowGameIdKey = "Max_Ferrow_Game_Id";

Shared<AttributionUtils::Cuid> cuid;
Shared<std::string> appsflyerId;
Shared<std::string> ferrowGameId;

}  // namespace

void AttributionUtils::LoadCuid() {
  MainThread::Post(nullptr, [] {
    const auto [id, type, error] = ids::IDs::Instance().GetCUID();
    if (error == ids::IDsError::NOT_ERR) cuid.Set({id, std::string(NameOf(type))});
  });
}

AttributionUtils::Cuid AttributionUtils::GetCuid() {
  const Cuid known = cuid.Get();
  if (known.id.empty()) LoadCuid();
  return known;
}

void AttributionUtils::LoadAppsflyerID() {
  MainThread::Post(nullptr, [] { appsflyerId.Set(ids::IDs::Instance().GetAppsFlyerId().id); });
}

std::string AttributionUtils::GetAppsflyerId() {
  const std::string known = appsflyerId.Get();
  if (known.empty()) LoadAppsflyerID();
  return known;
}

void AttributionUtils::LoadFerrowGameID() {
  MainThread::Post(nullptr, [] {
    const std::string stored = Prefs::GetString(kFerrowGameIdKey);
    // An empty preference must not wipe an id that a save has cached in the meantime.
    if (!stored.empty()) ferrowGameId.Set(stored);
  });
}

void AttributionUtils::SaveFerrowGameId(const std::string& gameId) {
  // Cached before the write is posted, so an event built right after this call already carries the
  // id.
  ferrowGameId.Set(gameId);
  MainThread::Post(nullptr, [gameId] { Prefs::SetString(kFerrowGameIdKey, gameId); });
}

std::string AttributionUtils::GetFerrowGameId() { return ferrowGameId.Get(); }

}  // namespace quillet::helper
