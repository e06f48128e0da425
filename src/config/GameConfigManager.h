#pragma once

#include "core/Singleton.h"

class TableType;

/// Loads the packed containers and hands each entry to its table or its manager. Main thread only.
///
/// Loading is synchronous. When a container is missing or damaged, the reason is logged, the answer is false and the
/// callback does not run; what was read before the damage stays.
class GameConfigManager : public Singleton<GameConfigManager> {
 public:
  using Callback = std::function<void()>;

  /// Loads the settings and the tables, once. The game cannot run when this fails.
  bool Init(const Callback& callback = {});
  /// True once the main container has arrived.
  bool Inited() const { return inited_; }

  /// Makes the levels of a language available, from the shipped or the downloaded pack, and switches the word library
  /// to it.
  bool LoadCrossData(const std::string& languageCode, bool isLocalCrossData, const Callback& callback = {});

  /// Reads the main container or, with a language code, the pack of that language.
  bool LoadConfigSync(std::string_view bytes, const std::string& languageCode = {});

  /// The table class of an entry name, or null.
  const TableType* GetConfigType(std::string_view configName) const;

 private:
  bool Load(std::string_view address, const std::string& languageCode, const Callback& callback);

  bool inited_ = false;
};
