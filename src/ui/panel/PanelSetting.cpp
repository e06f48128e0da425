/*
 * Keeps panel types and back-key rules in two maps by class. They meet only in BackRule, so a
 * class may register its type and its rule in either order.
 */
#include "ui/panel/PanelSetting.h"

#include <map>

namespace {

std::map<std::type_index, PanelType>& Types() {
  // Made on first use and never destroyed, so registration during static initialisation and
  // lookups during exit both find it.
  static auto& types = *new std::map<std::type_index, PanelType>;
  return types;
}

std::map<std::type_index, BackKeyRule>& BackKeys() {
  static auto& rules = *new std::map<std::type_index, BackKeyRule>;
  return rules;
}

}  // namespace

const BackKeyRule& PanelType::BackRule() const {
  static const BackKeyRule kWayOut;
  const auto found = BackKeys().find(Id);
  return found == BackKeys().end() ? kWayOut : found->second;
}

bool PanelType::SetBackKey(std::type_index id, BackKeyRule rule) { return BackKeys().emplace(id, rule).second; }

// The first registration of a class stays and a second returns false. Map entries don't move, so
// pointers from Find remain valid as more classes register.
bool PanelType::Register(PanelType type) { return Types().emplace(type.Id, type).second; }

const PanelType* PanelType::Find(std::type_index id) {
  const auto found = Types().find(id);
  return found == Types().end() ? nullptr : &found->second;
}

const PanelType* PanelType::Find(std::string_view name) {
  for (const auto& [id, type] : Types()) {
    if (type.Name == name) return &type;
  }
  return nullptr;
}

std::vector<std::string> PanelType::Names() {
  std::vector<std::string> names;
  for (const auto& [id, type] : Types()) names.push_back(type.Name);
  std::ranges::sort(names);
  return names;
}
