/*
 * Writes topic-driven changes into the loaded configuration tables. Init turns the override
 * document into a list of triggers for each topic; TryOverride asks the check which of them hold,
 * writes their cells and then runs the topic's custom override, which comes back in through
 * TryOverrideConfigValues. Both ways end in WriteTable, which reports the outcome for each table
 * as one event.
 */
#include "config/topics/QvOverrideConfigManager.h"

#include "config/tables/TableType.h"
#include "core/EventCenter.h"
#include "core/Logging.h"
#include "platform/Json.h"

namespace {

constexpr std::string_view kAllRows = "all";

/// Throws unless `json` is an object.
const Json::object_t& Members(const Json& json) { return json.get_ref<const Json::object_t&>(); }

// Counts down one level per call. At depth 1 only `json` itself must be an object, so the field
// values below it may have any form.
void RequireObjects(const Json& json, int depth) {
  for (const auto& member : Members(json)) {
    if (depth > 1) RequireObjects(member.second, depth - 1);
  }
}

// A failure never stops the other fields, rows and cells from being written.

bool WriteField(const Columns& row, const std::string& name, const Json& value) {
  if (!row.Has(name)) return false;
  try {
    row.Set(name, value);
    return true;
  } catch (const std::exception& failure) {
    Logging::Error(failure);
    return false;
  }
}

// An empty set of fields counts as a failure. `&=` does not short-circuit, so every field is tried
// even after one has failed.
bool WriteRow(const Columns& row, const Json& fields) {
  bool ok = !fields.empty();
  for (const auto& [name, value] : Members(fields)) ok &= WriteField(row, name, value);
  return ok;
}

// "all" writes the fields to every row the table lists, and succeeds on a table that lists none.
// Any other id must name a loaded row.
bool WriteCell(const TableType& table, const std::string& cellId, const Json& fields) {
  if (cellId != kAllRows) {
    const std::optional<Columns> row = table.Get(cellId);
    return row && WriteRow(*row, fields);
  }
  bool ok = true;
  for (const Columns& row : table.GetList()) ok &= WriteRow(row, fields);
  return ok;
}

// Without cells no event is sent. Otherwise one event names all cells, written or not, and a
// single failed field or an unknown table makes it the failure event.
void WriteTable(std::string_view configName, const Json& cells) {
  if (cells.empty()) return;
  const TableType* table = TableType::Find(configName);
  std::vector<std::string> cellIds;
  bool ok = true;
  for (const auto& [cellId, fields] : Members(cells)) {
    cellIds.push_back(cellId);
    ok &= table && WriteCell(*table, cellId, fields);
  }
  EventCenter::Send(ok ? EventKeys::EventOnConfigOverrideSuccess : EventKeys::EventOnConfigOverrideFailed, configName,
                    cellIds);
}

}  // namespace

void QvOverrideConfigManager::Init(std::string_view document, const IQVOverrideCheck& check) {
  constexpr int kLevels = 6;  // topics, keys, trigger values, tables, rows and fields
  const Json topics = Json::parse(document).at("config");
  // Checked before any member changes, so a malformed document throws and leaves the earlier
  // triggers in place.
  RequireObjects(topics, kLevels);

  // Only the address is kept, so `check` must live as long as overrides may run.
  check_ = &check;
  overrideQvTopics_.clear();
  for (const auto& [topicId, keys] : Members(topics)) {
    auto& triggers = overrideQvTopics_[topicId];
    for (const auto& [key, values] : Members(keys)) {
      for (const auto& [value, configs] : Members(values))
        triggers.push_back({key, value, std::make_shared<Json>(configs)});
    }
    TryOverride(topicId);
  }
}

void QvOverrideConfigManager::AddCustomOverrideConfig(std::string_view topicId, CustomOverride custom) {
  customOverrideTopics_.emplace(std::string(topicId), std::move(custom));
}

void QvOverrideConfigManager::TryOverride() {
  // Waits until both the topics and the tables are ready, then runs once; later calls return here.
  // The overload for a single topic does not look at these flags.
  if (!qvInitSuccess_ || !loadConfigComplete_ || isOverride_) return;
  isOverride_ = true;
  for (const std::string& topicId : overrideQvTopics_.Keys()) TryOverride(topicId);
  for (const std::string& topicId : customOverrideTopics_.Keys()) TryOverride(topicId);
}

// Several triggers of a topic may hold, and each is then written in turn, so the last write to a
// field stays. The custom override runs after them, whether or not any held.
void QvOverrideConfigManager::TryOverride(std::string_view topicId) {
  if (const auto* triggers = overrideQvTopics_.Find(topicId)) {
    for (const OverrideTrigger& trigger : *triggers) {
      if (!check_->CheckNeedOverride(topicId, trigger.topicKey, trigger.triggerValue)) continue;
      for (const auto& [configName, cells] : Members(*trigger.configs)) WriteTable(configName, cells);
    }
  }
  if (const CustomOverride* custom = customOverrideTopics_.Find(topicId)) (*custom)(*this);
}

void QvOverrideConfigManager::TryOverrideConfigValues(std::string_view configName, const Json& overrideCells) {
  Json cells;
  for (const auto& cell : overrideCells.items()) {
    // Rows without fields are dropped here because WriteRow would count them as failures. If none
    // remain, WriteTable returns without an event.
    if (!cell.value().empty()) cells[cell.key()] = cell.value();
  }
  WriteTable(configName, cells);
}
