#include "ui/panel/PanelSetting.h"

#include <map>

namespace {

std::map<std::type_index, PanelType>& Types() {
  static auto& types = *new std::map<std::type_index, PanelType>;
  return types;
}

}  // namespace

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
