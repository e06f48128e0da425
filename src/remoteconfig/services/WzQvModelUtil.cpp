/*
 * Maps each stored record type to the columns of its table, pairing a column with functions that
 * turn one field into text and back. Describe lists the columns of one record, and ColumnsOf
 * builds that list on first use and then hands out the same vector. WzQvTable creates, writes and
 * reads its tables by these lists, and WzQvSettingService reads a nested event by the one for
 * EventData. The key must stand first in each list, because WzQvTable takes the front column as
 * the key.
 */
#include "remoteconfig/services/WzQvModelUtil.h"

#include "remoteconfig/services/StoredForms.h"

namespace remoteconfig {
namespace {

constexpr const char* kTextKey = "TEXT PRIMARY KEY";
/// Stands for "no value" in the column "task_value", which never holds NULL.
constexpr double kDefaultEventValue = -1e-7;

// ToText and FromText are chosen by the type of the field, and must undo each other for a record
// to survive storage. Column keeps only the pointers to the name and type, so pass string
// literals.
template <class D, class T>
Column<D> Field(const char* name, T D::*field, const char* sqlType = "TEXT") {
  return {name, sqlType, [field](const D& record) { return ToText(record.*field); },
          [field](const std::string& text, D& record) { FromText(text, record.*field); }};
}

// An event without a value is written as -1e-7 and loses it again on reading, while a value such
// as 2.5 passes through unchanged. The comparison is exact, so it relies on -1e-7 coming back as
// the same double.
Column<EventData> EventValueColumn() {
  return {"task_value", "DOUBLE",
          [](const EventData& event) { return ToText(event.eventValue.value_or(kDefaultEventValue)); },
          [](const std::string& text, EventData& event) {
            FromText(text, event.eventValue);
            if (event.eventValue == kDefaultEventValue) event.eventValue.reset();
          }};
}

// Has no general definition: a record can be stored only if it has a specialization below.
template <class D>
std::vector<Column<D>> Describe();

// The names address columns of tables that may already be on the device. CreateTable leaves such a
// table as it is, so a renamed or added column would not exist there.
template <>
std::vector<Column<AppEventMeta>> Describe() {
  return {Field("task_name", &AppEventMeta::eventName, kTextKey),  //
          Field("r_dungeon_ids", &AppEventMeta::relatedTopicIds),  //
          Field("have_another_task", &AppEventMeta::isOtherAppEvent)};
}

template <>
std::vector<Column<CurrentCase>> Describe() {
  return {Field("dungeon_id", &CurrentCase::topicId, kTextKey),  //
          Field("npc_id", &CurrentCase::caseId),                 //
          Field("first", &CurrentCase::isDefault)};
}

template <>
std::vector<Column<TopicCase>> Describe() {
  return {Field("dungeon_id", &TopicCase::topicId, kTextKey),
          Field("npc_id", &TopicCase::caseId),
          Field("npc_type", &TopicCase::caseType),
          Field("npc_mul", &TopicCase::caseLan),
          Field("vm", &TopicCase::keyToXMap),
          Field("first", &TopicCase::isDefault),
          Field("boss_info", &TopicCase::resStatus)};
}

template <>
std::vector<Column<TopicMeta>> Describe() {
  return {Field("dungeon_id", &TopicMeta::topicId, kTextKey),  //
          Field("dungeon_type", &TopicMeta::topicType),        //
          Field("dungeon_name", &TopicMeta::topicName),        //
          Field("multi_game", &TopicMeta::isSpMultiLan),       //
          Field("sub_tasks", &TopicMeta::topicParams)};
}

template <>
std::vector<Column<TopicEventMeta>> Describe() {
  return {Field("dungeon_id", &TopicEventMeta::topicId, kTextKey),  //
          Field("dungeon_tasks", &TopicEventMeta::topicEvents)};
}

template <>
std::vector<Column<TopicUpdateInfo>> Describe() {
  return {Field("dungeon_id", &TopicUpdateInfo::topicId, kTextKey),             //
          Field("dungeon_refresh_ts", &TopicUpdateInfo::lastFetchSuccessTime),  //
          Field("first", &TopicUpdateInfo::isDefault),                          //
          Field("npc_id", &TopicUpdateInfo::caseId)};
}

// The database assigns the key when WzQvTable leaves it out, and AUTOINCREMENT keeps it from
// giving a deleted id to a later event. The names are also the members that WzQvSettingService
// looks up in a stored event.
template <>
std::vector<Column<EventData>> Describe() {
  return {Field("finished_task_count", &EventData::countId, "INTEGER PRIMARY KEY AUTOINCREMENT"),
          Field("fix_task", &EventData::needToFix),
          Field("task_name", &EventData::eventName),
          EventValueColumn(),
          Field("task_type", &EventData::eventType),
          Field("task_timestamp", &EventData::timestamp),
          Field("dungeon_task_info", &EventData::topicDataList),
          Field("subtask_ids", &EventData::objectsIds),
          Field("subtask_progress", &EventData::paramIndexToValueMap),
          Field("subtask_version", &EventData::paramsVersion, "INTEGER"),
          Field("task_id", &EventData::eventId),
          Field("trigger_sid", &EventData::sessionUuid),
          Field("nw", &EventData::adNetwork),
          Field("oc", &EventData::occasionType)};
}

}  // namespace

// The static is initialized once even if several threads come here first. Its std::vector(...)
// deduces the type that Describe returns, and does not wrap that vector in another.
template <class D>
const std::vector<Column<D>>& ColumnsOf() {
  // Never destroyed: the worker threads still write while the process exits.
  static const auto& columns = *new std::vector(Describe<D>());
  return columns;
}

// The template is defined only in this file, so a record used elsewhere needs its instantiation
// here as well as its Describe.
template const std::vector<Column<AppEventMeta>>& ColumnsOf();
template const std::vector<Column<CurrentCase>>& ColumnsOf();
template const std::vector<Column<TopicCase>>& ColumnsOf();
template const std::vector<Column<TopicMeta>>& ColumnsOf();
template const std::vector<Column<TopicEventMeta>>& ColumnsOf();
template const std::vector<Column<TopicUpdateInfo>>& ColumnsOf();
template const std::vector<Column<EventData>>& ColumnsOf();

}  // namespace remoteconfig
