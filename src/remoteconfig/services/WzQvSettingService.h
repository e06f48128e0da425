#pragma once

#include <filesystem>
#include <memory>
#include <mutex>

#include "platform/JsonFwd.h"
#include "remoteconfig/sdk/base/SettingsService.h"

namespace remoteconfig {

/// The SDK's settings as one JSON object, kept in memory and saved whole to a file.
class WzQvSettingService final : public SettingsService {
 public:
  explicit WzQvSettingService(std::filesystem::path settingsFile);
  ~WzQvSettingService() override;

  /// Loads the file. One that does not parse is set aside, and the settings start empty.
  bool Init() override;
  /// When the write fails, the changes go with the next Apply.
  void Apply() override;

 private:
  /// A member that does not convert is logged and reads as absent.
  bool Read(const char* key, Value& value) const override;
  void Write(const char* key, const Value& value) override;
  void RemoveKey(const char* key) override;

  const std::filesystem::path settingsFile_;
  mutable std::mutex mutex_;
  std::unique_ptr<platform::Json> json_;
  std::string savedText_;
};

}  // namespace remoteconfig
