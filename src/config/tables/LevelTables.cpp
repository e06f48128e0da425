#include "config/tables/LevelTables.h"

#include <set>

#include "config/tables/Columns.h"
#include "config/tables/Container.h"
#include "platform/Log.h"

namespace {

template <class Record>
struct Banks {
  std::map<std::string, std::string> bytesCache;
  std::map<std::string, std::map<int, Record>> dataCache;

  static Banks& Instance() {
    static Banks& banks = *new Banks;
    return banks;
  }
};

}  // namespace

template <class Record>
void Bank<Record>::SetDataWithName(std::string_view bytes, const std::string& configName, bool loadConfig) {
  auto& banks = Banks<Record>::Instance();
  if (!loadConfig) {
    // Walking the headers first keeps a damaged bank from taking the place of a sound one that arrives later.
    for (RowReader rows(bytes, KeyKind::Int); !rows.AtEnd();) rows.Next();
    banks.dataCache.try_emplace(configName);
    banks.bytesCache.try_emplace(configName, bytes);
    return;
  }
  Dictionary& records = banks.dataCache[configName];
  std::set<int> ids;
  for (RowReader rows(bytes, KeyKind::Int); !rows.AtEnd();) {
    auto record = LoadItem<Record>(rows.Next().record);
    const int id = record.id;
    if (!ids.insert(id).second) throw ConfigError(fmt::format("duplicate key {}", id));
    // A row left by a damaged pack gives way to that of the sound one fetched in its place.
    records.insert_or_assign(id, std::move(record));
  }
}

template <class Record>
auto Bank<Record>::Decode(std::string_view bytes) -> std::optional<Dictionary> {
  Dictionary records;
  try {
    for (RowReader rows(bytes, KeyKind::Int); !rows.AtEnd();) {
      auto record = LoadItem<Record>(rows.Next().record);
      const int id = record.id;
      if (!records.try_emplace(id, std::move(record)).second) return std::nullopt;
    }
  } catch (const ConfigError&) {
    return std::nullopt;
  }
  return records;
}

template <class Record>
void Bank<Record>::Adopt(const std::string& configName, Dictionary records) {
  Dictionary& bank = Banks<Record>::Instance().dataCache[configName];
  for (auto& [id, record] : records) bank.insert_or_assign(id, std::move(record));
}

template <class Record>
const Record* Bank<Record>::Get(const std::string& configName, int id) {
  const Dictionary* records = GetDictionary(configName);
  if (!records) return nullptr;
  const auto record = records->find(id);
  return record != records->end() ? &record->second : GetConfigInCache(configName, id);
}

template <class Record>
auto Bank<Record>::GetDictionary(const std::string& configName) -> const Dictionary* {
  const auto& dataCache = Banks<Record>::Instance().dataCache;
  const auto bank = dataCache.find(configName);
  return bank == dataCache.end() ? nullptr : &bank->second;
}

template <class Record>
std::optional<std::vector<const Record*>> Bank<Record>::GetList(const std::string& configName) {
  const Dictionary* records = GetDictionary(configName);
  if (!records) return std::nullopt;
  std::vector<const Record*> list;
  for (const auto& [id, record] : *records) list.push_back(&record);
  return list;
}

template <class Record>
const Record* Bank<Record>::GetConfigInCache(const std::string& configName, int id) {
  auto& banks = Banks<Record>::Instance();
  const auto bytes = banks.bytesCache.find(configName);
  if (bytes == banks.bytesCache.end()) return nullptr;
  try {
    for (RowReader rows(bytes->second, KeyKind::Int); !rows.AtEnd();) {
      const PackedRow row = rows.Next();
      if (row.intKey != id) continue;
      auto record = LoadItem<Record>(row.record);
      const int key = record.id;
      return &banks.dataCache[configName].try_emplace(key, std::move(record)).first->second;
    }
  } catch (const ConfigError& error) {
    platform::Log::Error("Level {} of {} is damaged: {}", id, configName, error.what());
  }
  return nullptr;
}

template class Bank<DataCrossdata>;
template class Bank<DataDailycrossdatav2>;
template class Bank<DataStorycrossdata>;
template class Bank<DataCrossdatacomplex>;

std::optional<DataCrossdata> DataCrossdatacomplex::GetCrossData(const std::string& configName, int level,
                                                                int complexity) {
  const DataCrossdatacomplex* record = Get(configName, level);
  if (!record || !record->complexes.contains(complexity)) return std::nullopt;
  return DataCrossdata{{.id = record->id, .grid = record->complexes.at(complexity), .letters = record->letters}};
}
