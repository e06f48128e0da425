#pragma once

#include <map>
#include <variant>

#include "core/Prelude.h"
#include "engine/anim/Tween.h"
#include "engine/scene/Node.h"

/// A node as a graph refers to it: set at run time, or named in the file.
struct TweenNode {
  Weak<Node> node;
  /// A descendant of the view's node; "." is that node itself.
  std::string name;
};

/// Whatever a step's field or a view's property can hold.
using TweenValue = std::variant<bool, int, float, Vec2, Color, std::string, TweenNode, Easing>;
using TweenProperties = std::map<std::string, TweenValue, std::less<>>;

/// One field of a step: a plain value, or bound to one of the view's properties.
struct DoTweenPropertyReference {
  TweenValue value;
  /// Empty for a plain value.
  std::string propertyReferenceName;
};

enum class TweenKind {
  Prepare,
  Spine,
  ParticleSystem,
  Animation,
  Fade,
  Move,
  MoveToTarget,
  PathToTarget,
  Rotation,
  Scale,
  SortingLayer,
  Shake,
  Punch,
  Delay,
};

/// What one step does to one node.
struct DoTweenReference {
  using Fields = std::map<std::string, DoTweenPropertyReference, std::less<>>;

  TweenKind kind = TweenKind::Delay;
  /// Only those that the file sets.
  Fields fields;
  /// For an animation step, by the animator's names.
  Fields parameters, triggers;

  /// Its tween is fitted to where things stand when it is built, so a run that holds it is never replayed as it was.
  bool IsDynamic() const { return kind == TweenKind::PathToTarget; }
};

/// A step, and the steps that start together when it has completed. One without a reference just passes on.
struct DoTweenFlowNode {
  std::optional<DoTweenReference> reference;
  std::vector<DoTweenFlowNode> children;
};

struct DoTweenFlowReference {
  /// Several flows may share one; they play together.
  std::string id;
  bool autoPlay = false;
  DoTweenFlowNode flow;
};

/// A tween graph as it is stored in assets/tweengraphs (whose README gives the form). It never changes once read, so
/// any number of views can share it.
struct DoTweenAsset {
  std::vector<DoTweenFlowReference> flowReferences;
  /// The values that each view starts with.
  TweenProperties propertyReferences;

  /// The graph of that file name. A missing or faulty one is a logged error and has no flows.
  static std::shared_ptr<const DoTweenAsset> Load(const std::string& name);
  /// Throws, naming the fault.
  static std::shared_ptr<const DoTweenAsset> Parse(std::string_view json);
};

/// "float", "node" and so on, as the files write it.
std::string_view TypeNameOf(const TweenValue& value);
