#pragma once

#include "resources/tweengraph/DoTweenHandle.h"

/// Plays the flows of a tween graph (a file in assets/tweengraphs) on its node, by id.
///
///     auto& graph = bubble.AddComponent<TweenGraphView>("TipBubble");
///     graph.Play("disappear", [this] { OnHidden(); });
class TweenGraphView : public Component {
 public:
  /// The id of the flows that play by themselves.
  static constexpr std::string_view AutoPlayId = "autoplay";

  explicit TweenGraphView(const std::string& graphName) : TweenGraphView(DoTweenAsset::Load(graphName)) {}
  explicit TweenGraphView(std::shared_ptr<const DoTweenAsset> asset) : tweenAsset_(std::move(asset)) {}

  /// Starts the auto-play flows. Happens once: when the node is first active, or at the first `Play`.
  void Init();
  bool Inited() const { return parser_.has_value(); }
  /// Runs once, right after the initialisation.
  Action InitCallBack;

  /// A replay first undoes the last run, unless that has gone stale. False, and the callback is dropped, when there is
  /// no such id or it is still playing.
  bool Play(std::string_view tweenId, Action callBack = {});
  bool IsPlaying(std::string_view tweenId, bool includeInfiniteLoop = false) const;
  // These answer false for an id that has not been played.
  bool Pause(std::string_view tweenId) { return Apply(tweenId, &DoTweenHandle::Pause); }
  bool Resume(std::string_view tweenId) { return Apply(tweenId, &DoTweenHandle::Resume); }
  bool Finish(std::string_view tweenId) { return Apply(tweenId, &DoTweenHandle::Finish); }
  bool Rewind(std::string_view tweenId) { return Apply(tweenId, &DoTweenHandle::Rewind); }
  /// Makes the next `Play` of that id, or of every id, start from how things stand instead of undoing the last run.
  void Refresh(std::string_view tweenId = {});

  /// For the steps built from now on. False before `Init`, for an unknown name and for a value of another type.
  bool SetPropertyValue(std::string_view name, TweenValue value);
  bool SetPropertyValue(std::string_view name, Node* node) { return SetPropertyValue(name, TweenNode{.node = node}); }
  /// T is one of TweenValue's types, or `Node*`. The empty value when there is no such property.
  template <class T>
  T GetPropertyValue(std::string_view name) const {
    if constexpr (std::is_same_v<T, Node*>) {
      return parser_ ? parser_->Resolve(GetPropertyValue<TweenNode>(name)) : nullptr;
    } else {
      const TweenValue* value = parser_ ? parser_->GetPropertyValue(name, T{}) : nullptr;
      return value ? std::get<T>(*value) : T{};
    }
  }

 private:
  void Awake() override { Init(); }
  void OnDestroy() override;
  /// False when no flow is wanted.
  bool PlayTweenInternal(std::string_view tweenId, const std::function<bool(const DoTweenFlowReference&)>& isWanted,
                         Action callBack);
  DoTweenHandle* GetTweenHandle(std::string_view tweenId) const;
  bool Apply(std::string_view tweenId, void (DoTweenHandle::*operation)());

  std::shared_ptr<const DoTweenAsset> tweenAsset_;
  std::optional<DoTweenParser> parser_;
  std::map<std::string, std::unique_ptr<DoTweenHandle>, std::less<>> tweenHandles_;
  /// Replaced handles, whose endless steps may still be playing.
  std::vector<std::unique_ptr<DoTweenHandle>> dirtyTweenHandles_;
};
