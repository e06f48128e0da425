/*
 * Fetches a container whole, by asset address or by file path, and passes a missing one on as an
 * empty optional after logging it, so the caller need only stop.
 */
#include "config/GameConfigUtil.h"

#include "core/Logging.h"
#include "engine/Assets.h"
#include "platform/Paths.h"

std::optional<std::string> GameConfigUtil::LoadConfigMobile(std::string_view address) {
  std::optional<std::string> bytes = Assets::LoadBytes(address);
  if (!bytes) Logging::Error("The configuration \"{}\" is missing", address);
  return bytes;
}

std::optional<std::string> GameConfigUtil::LoadConfigEditor(const std::filesystem::path& path) {
  std::optional<std::string> bytes = Paths::ReadFile(path);
  if (!bytes) Logging::Error("Data path not Exist: {} !!!", path.string());
  return bytes;
}
