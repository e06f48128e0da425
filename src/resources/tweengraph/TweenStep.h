#pragma once

#include "resources/tweengraph/DoTweenParser.h"

/// Builds the tween of one step, of whichever kind, with the values that its fields have in one view.
class TweenStep {
 public:
  TweenStep(DoTweenParser& parser, const DoTweenReference& reference) : parser_(parser), reference_(reference) {}

  /// Nothing when the step is refused; `ErrorReason` may then say why.
  std::optional<Tween> Build();
  const std::string& ErrorReason() const { return errorReason_; }
  bool IsFrom() const { return Get("From", false); }

 private:
  using Result = std::optional<Tween>;

  /// Nothing when the file leaves the field unset.
  template <class T>
  std::optional<T> Find(std::string_view field) const {
    const auto found = reference_.fields.find(field);
    if (found == reference_.fields.end()) return std::nullopt;
    return std::get<T>(parser_.Bind(reference_, found->second));
  }
  template <class T>
  T Get(std::string_view field, T fallback = {}) const {
    return Find<T>(field).value_or(fallback);
  }
  /// The view's own node when the field is unset.
  Node* GetNode(std::string_view field) const { return parser_.Resolve(Get(field, TweenNode{.name = "."})); }
  Seconds Duration() const { return Seconds(Get<float>("Duration")); }
  bool IsSequence() const;
  Result Refuse(std::string reason);

  Result BuildKind(Node& subject);
  /// A sequence that begins with the step's delay.
  Tween Timeline(OwnerRef owner) const;
  /// A timeline that ends in `action`, which reads the step's fields as they are by then.
  Tween Later(Node& subject, std::function<void(const TweenStep&, Node&)> action) const;
  Tween Prepare(Node& subject) const;
  Result Spine(Node& subject);
  Result ParticleSystem(Node& subject);
  Result Animation(Node& subject);
  Result MoveToTarget(Node& subject);
  Result PathToTarget(Node& subject);
  Tween Rotation(Node& subject) const;
  Tween SortingLayer(Node& subject) const;
  Result Shake(Node& subject) const;
  Result Punch(Node& subject) const;

  DoTweenParser& parser_;
  const DoTweenReference& reference_;
  std::string errorReason_;
};
