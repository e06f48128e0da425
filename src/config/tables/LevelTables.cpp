/*
 * Keeps level banks as packed bytes and decodes a record for use when it is first asked for. For
 * each record type, Banks holds two maps under the same bank names: the bytes, and the records
 * decoded so far. Get tries the decoded records, then falls back on GetConfigInCache, which scans
 * the bytes and files what it finds. A bank has to pass through SetDataWithName or Keep before a
 * lookup can succeed.
 */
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
    // Allocated once and never deleted, so records handed out by pointer are not destroyed with
    // the other statics at exit.
    static Banks& banks = *new Banks;
    return banks;
  }
};

}  // namespace

template <class Record>
void Bank<Record>::SetDataWithName(std::string_view bytes, const std::string& configName, bool checkAll) {
  if (checkAll) {
    if (!Sound(bytes)) throw ConfigError(configName + ": a damaged record or an id twice");
    Keep(bytes, configName);
    return;
  }
  // Walking the headers first keeps a damaged bank from taking the place of a sound one that arrives later.
  for (RowReader rows(bytes, KeyKind::Int); !rows.AtEnd();) rows.Next();
  auto& banks = Banks<Record>::Instance();
  // The empty dictionary marks the bank as stored; without it GetDictionary returns null and Get
  // ends before it reaches the bytes.
  banks.dataCache.try_emplace(configName);
  banks.bytesCache.try_emplace(configName, bytes);
}

template <class Record>
void Bank<Record>::Keep(std::string_view bytes, const std::string& configName) {
  // A sound bank takes the place of one that came before it, as a pack fetched again after a damaged one.
  auto& banks = Banks<Record>::Instance();
  // Destroys the records decoded from the former bytes, so pointers that Get returned for this
  // bank must not be used after this.
  banks.dataCache[configName].clear();
  banks.bytesCache.insert_or_assign(configName, std::string(bytes));
}

template <class Record>
void Bank<Record>::LetGo(const std::string& configName) {
  auto& banks = Banks<Record>::Instance();
  banks.dataCache.erase(configName);
  banks.bytesCache.erase(configName);
}

template <class Record>
bool Bank<Record>::Sound(std::string_view bytes) {
  std::set<int> ids;
  try {
    for (RowReader rows(bytes, KeyKind::Int); !rows.AtEnd();) {
      if (!ids.insert(LoadItem<Record>(rows.Next().record).id).second) return false;
    }
  } catch (const ConfigError&) {
    return false;
  }
  return true;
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
      // Other rows are passed over undecoded, so damage inside one of their records does not stop
      // this lookup.
      if (row.intKey != id) continue;
      auto record = LoadItem<Record>(row.record);
      const int key = record.id;
      // The map does not move its nodes, so the pointer stays valid as more records join. A
      // damaged record is not filed: asking again scans and logs again.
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
  // There is no fallback to default_complex: with grids for 1 and 2, asking for 3 returns nothing,
  // and asking for 2 returns a copy with that grid and an empty coin_word.
  if (!record || !record->complexes.contains(complexity)) return std::nullopt;
  return DataCrossdata{{.id = record->id, .grid = record->complexes.at(complexity), .letters = record->letters}};
}
