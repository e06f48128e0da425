#pragma once

#include "engine/scene/Node.h"

/// Registers a node type, whose `Build` makes its look, under an asset address. Write it in the type's .cpp file.
#define REGISTER_TEMPLATE(Type, address)      \
  static const bool TEMPLATE_FLAG(__LINE__) = \
      ::engine::Templates::Register(address, [] { return std::make_unique<Type>(); })
#define TEMPLATE_FLAG(line) TEMPLATE_FLAG_AT(line)
#define TEMPLATE_FLAG_AT(line) kRegisteredAtLine##line

namespace engine {

/// Ready-made subtrees by address, for callers that know an address rather than a type.
class Templates {
 public:
  using Factory = std::function<std::unique_ptr<Node>()>;

  static bool Register(std::string address, Factory factory);
  static bool Has(std::string_view address);
  /// Builds the template under `parent`, named after the address's last part; null for an unknown address.
  static Node* Instantiate(std::string_view address, Node& parent, bool active = true);
};

}  // namespace engine
