/*
 * Builds tweens through a short-lived TweenStep and tracks which steps read which property. Bind
 * records a reader, SetPropertyValue marks the readers dirty, and a successful build takes one
 * mark off again.
 */
#include "resources/tweengraph/DoTweenParser.h"

#include "core/Logging.h"
#include "resources/tweengraph/TweenStep.h"

std::optional<DoTweenParser::Parsed> DoTweenParser::ParseTweenFlowNode(const DoTweenFlowNode& node) {
  if (!node.reference) return std::nullopt;
  const DoTweenReference& reference = *node.reference;
  TweenStep step(*this, reference);
  const std::optional<Tween> tween = step.Build();
  if (!step.ErrorReason().empty()) Logging::Error(step.ErrorReason());
  if (!tween) return std::nullopt;
  // Erasing by iterator removes a single entry. A step whose property was set twice stays dirty
  // after one build.
  if (const auto stale = dirty_.find(&reference); stale != dirty_.end()) dirty_.erase(stale);
  return Parsed{*tween, step.IsFrom(), reference.kind == TweenKind::Prepare};
}

const TweenValue* DoTweenParser::GetPropertyValue(std::string_view name, const TweenValue& like) const {
  const auto found = properties_.find(name);
  if (found == properties_.end()) return nullptr;
  if (found->second.index() == like.index()) return &found->second;
  Logging::Error("{0} get value error: valueType={1}  inputType={2}", name, TypeNameOf(found->second),
                 TypeNameOf(like));
  return nullptr;
}

bool DoTweenParser::SetPropertyValue(std::string_view name, TweenValue value) {
  const auto found = properties_.find(name);
  if (found == properties_.end()) return false;
  // A property keeps the type the file gave it, which the steps bound to it rely on.
  if (found->second.index() != value.index()) {
    Logging::Error("{0} set value error: valueType={1}  inputType={2}", name, TypeNameOf(found->second),
                   TypeNameOf(value));
    return false;
  }
  found->second = std::move(value);
  const auto& readers = readers_[found->first];
  // Marks every step that has read the property, even if the new value equals the old.
  dirty_.insert(readers.begin(), readers.end());
  return true;
}

const TweenValue& DoTweenParser::Bind(const DoTweenReference& reference, const DoTweenPropertyReference& field) {
  const auto found = properties_.find(field.propertyReferenceName);
  // A plain field names no property, so it ends here with the file's value.
  if (found == properties_.end()) return field.value;
  readers_[found->first].insert(&reference);
  return found->second;
}

Node* DoTweenParser::Resolve(const TweenNode& node) const {
  if (node.name.empty()) return node.node.Get();
  return node.name == "." ? &root_ : root_.Find(node.name);
}
