/*
 * Keeps a list of data objects sorted by falling priority and drives their life cycle through it.
 * Objects are identified by their dynamic type, either directly or by the name made from it, with
 * a linear search each time. The group steps walk over a copy of the list, as a step may change
 * it. DataComponent fills the manager from type names and then initialises what it holds.
 */
#include "core/modules/DataManager.h"

#include <algorithm>
#include <stdexcept>

#include "core/Logging.h"
#include "core/TypeName.h"

namespace {

// GFData has virtual functions, so typeid gives the type of the whole object. A lookup by a base
// class therefore does not find an object of a derived one.
const std::type_info& TypeOf(const GFData& data) { return typeid(data); }

}  // namespace

std::string GFData::Name() const { return TypeName(TypeOf(*this)); }

std::vector<GFData*> DataManager::GetAllData() const {
  std::vector<GFData*> all;
  for (const DataInfo& info : infos_) all.push_back(info.data.get());
  return all;
}

GFData* DataManager::GetData(const std::string& name) const {
  if (name.empty()) throw std::logic_error("Param data name invaild.");
  const auto found = std::ranges::find_if(infos_, [&](const DataInfo& info) { return info.data->Name() == name; });
  return found == infos_.end() ? nullptr : found->data.get();
}

GFData& DataManager::AddData(std::unique_ptr<GFData> data, int priority) {
  if (!data) throw std::logic_error("Can not add null data");
  if (Find(TypeOf(*data))) throw std::logic_error(fmt::format("Data Type '{0}' is already exist.", data->Name()));
  // Inserting before the first lower priority keeps equal ones in the order added: with 5, 0, 0 a
  // new 3 goes second and a new 0 last.
  const auto lower = std::ranges::find_if(infos_, [&](const DataInfo& info) { return info.priority < priority; });
  return *infos_.insert(lower, {std::move(data), priority})->data;
}

void DataManager::RemoveData(GFData& data) {
  if (&Get(TypeOf(data)) != &data) {
    throw std::logic_error(fmt::format("Data '{0}' is not the same instance.", data.Name()));
  }
  data.Unload();
  data.Shutdown();
  // Erased last, so the object lives through both steps, and searched for afresh because those
  // steps may have changed the list. `data` dangles afterwards.
  std::erase_if(infos_, [removed = &data](const DataInfo& info) { return info.data.get() == removed; });
}

void DataManager::Shutdown() {
  // The list stays filled during the loop, so objects can still look each other up while they shut
  // down.
  for (const DataInfo& info : std::vector(infos_.rbegin(), infos_.rend())) info.data->Shutdown();
  infos_.clear();
}

GFData* DataManager::Find(const std::type_info& type) const {
  const auto found = std::ranges::find_if(infos_, [&](const DataInfo& info) { return TypeOf(*info.data) == type; });
  return found == infos_.end() ? nullptr : found->data.get();
}

GFData& DataManager::Get(const std::type_info& type) const {
  if (GFData* data = Find(type)) return *data;
  throw std::logic_error(fmt::format("Data Type '{0}' is not exist.", TypeName(type)));
}

void DataManager::ForAll(void (GFData::*step)()) {
  // A step may add or remove objects.
  for (const DataInfo& info : std::vector(infos_)) {
    // Skips an object that an earlier step removed, even if another of the same type has taken its
    // place.
    if (Find(TypeOf(*info.data)) == info.data.get()) std::invoke(step, *info.data);
  }
}

void DataComponent::Start(const std::vector<std::string>& dataTypeNames) const {
  std::vector<std::unique_ptr<GFData>> created;
  for (const std::string& name : dataTypeNames) {
    const auto factory = factories_.find(name);
    if (factory == factories_.end()) return Logging::Error("Can not find data type '{0}'.", name);
    created.push_back(factory->second());
  }
  // Everything is added before the first Init runs, so an Init can find the other named types.
  for (auto& data : created) DataManager::Instance().AddData(std::move(data));
  DataManager::Instance().InitAllData();
}
