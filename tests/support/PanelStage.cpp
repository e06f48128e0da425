/*
 * Keeps the stages in one map by panel name, filled by the static initializers of PANEL_STAGE.
 */
#include "support/PanelStage.h"

#include <map>
#include <string>

namespace {

std::map<std::string, PanelStage, std::less<>>& Stages() {
  // Built on first use, as static initializers of different files run in no set order, and never
  // destroyed.
  static auto& stages = *new std::map<std::string, PanelStage, std::less<>>;
  return stages;
}

}  // namespace

bool PanelStage::Add(std::string_view panel, PanelStage stage) {
  return Stages().emplace(std::string(panel), std::move(stage)).second;
}

const PanelStage* PanelStage::Find(std::string_view panel) {
  const auto found = Stages().find(panel);
  return found == Stages().end() ? nullptr : &found->second;
}
