/*
 * Keeps one process-wide map from address to factory, which registration fills and lookup reads.
 */
#include "engine/scene/Templates.h"

#include <map>

namespace engine {
namespace {

// Built on first use and never destroyed, so static initialisers may register in whatever order
// they run.
std::map<std::string, Templates::Factory, std::less<>>& Factories() {
  static auto& factories = *new std::map<std::string, Templates::Factory, std::less<>>;
  return factories;
}

}  // namespace

bool Templates::Register(std::string address, Factory factory) {
  return Factories().emplace(std::move(address), std::move(factory)).second;
}

bool Templates::Has(std::string_view address) { return Factories().contains(address); }

Node* Templates::Instantiate(std::string_view address, Node& parent, bool active) {
  const auto found = Factories().find(address);
  if (found == Factories().end()) return nullptr;
  // "ui/shop/Row" gives "Row"; without a slash, npos + 1 wraps to 0 and the whole address is the
  // name.
  return &parent.Adopt(found->second(), std::string(address.substr(address.rfind('/') + 1)), active);
}

}  // namespace engine
