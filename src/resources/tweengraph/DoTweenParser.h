#pragma once

#include <set>

#include "resources/tweengraph/DoTweenAsset.h"

/// Holds one view's property values and turns the steps of its graph into tweens. It remembers which steps read which
/// properties, so that the view can tell when a run has gone stale.
class DoTweenParser : public Owner {
 public:
  struct Parsed {
    Tween tween;
    bool isFrom = false;
    /// A start state: to be completed as soon as it starts.
    bool needFinishRightNow = false;
  };

  /// Names of nodes are looked for below `root`.
  DoTweenParser(Node& root, TweenProperties properties) : root_(root), properties_(std::move(properties)) {}

  /// Nothing for a step that only passes on, and for one that cannot be built, whose reason is logged. Throws when a
  /// step that is no single tween asks for `From`.
  std::optional<Parsed> ParseTweenFlowNode(const DoTweenFlowNode& node);
  /// A property that it read has been set since.
  bool IsTweenReferenceDirty(const DoTweenReference& reference) const { return dirty_.contains(&reference); }

  /// Null for an unknown name. One that holds another type than `like` is a logged error too.
  const TweenValue* GetPropertyValue(std::string_view name, const TweenValue& like) const;
  /// False for an unknown name, and with a logged error for a value of another type.
  bool SetPropertyValue(std::string_view name, TweenValue value);

  /// The value that a field of `reference` has in this view.
  const TweenValue& Bind(const DoTweenReference& reference, const DoTweenPropertyReference& field);
  Node* Resolve(const TweenNode& node) const;

 private:
  Node& root_;
  TweenProperties properties_;
  std::map<std::string, std::set<const DoTweenReference*>, std::less<>> readers_;
  /// A step stands here once for each change that it has not been built for.
  std::multiset<const DoTweenReference*> dirty_;
};
