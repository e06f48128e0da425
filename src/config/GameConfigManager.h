#pragma once

#include <future>
#include <map>
#include <set>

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
  /// to it. Once it has, the levels and words of every other language are let go of.
  bool LoadCrossData(const std::string& languageCode, bool isLocalCrossData, const Callback& callback = {});

  /// Reads the pack of a language on another thread and decodes there what is decoded whole as it is taken in, so
  /// that `LoadCrossData` of the same pack later only hands it over. The pack is read again if it is loaded from
  /// elsewhere.
  void PrepareCrossData(const std::string& languageCode, bool isLocalCrossData);

  /// Reads the main container or, with a language code, the pack of that language.
  bool LoadConfigSync(std::string_view bytes, const std::string& languageCode = {});

  /// The table class of an entry name, or null.
  const TableType* GetConfigType(std::string_view configName) const;

 private:
  /// What takes in each entry of a container that was decoded with it, by entry name.
  using Decoded = std::map<std::string, std::function<void()>, std::less<>>;
  /// A container as it was read ahead.
  struct Prepared {
    std::optional<std::string> bytes;
    Decoded decoded;
  };

  bool Load(std::string_view address, const std::string& languageCode, const Callback& callback);
  bool LoadConfigSync(std::string_view bytes, const std::string& languageCode, const Decoded& decoded);
  /// Makes the words of a language whose pack is in the ones played, and lets go of the other languages' packs.
  void SwitchTo(const std::string& languageCode);

  bool inited_ = false;
  /// The entries that each language's pack delivered.
  std::map<std::string, std::set<std::string>> takenIn_;
  std::string preparedAddress_;
  std::future<Prepared> prepared_;
};
