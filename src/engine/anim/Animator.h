#pragma once

#include <map>

#include "engine/anim/Tween.h"
#include "engine/scene/Node.h"

namespace engine {

/// A node's named clips. Designed tweens, animator states and skeletal animations are all clips: a function that fills
/// a fresh sequence at each play. Events part-way are its callbacks. Starting a clip stops the others of its track.
///
///     AddClip(*this, "show", [this](Tween clip) {
///       clip.Append(Tween::Fade(*this, 1, 0.2s).From(0)).InsertCallback(0.1s, [this] { OnAnimShowGrid(); });
///     });
///     PlayClip(*this, "show", [this] { OnShowEnd(); });
class Animator : public Component {
 public:
  using Builder = std::function<void(Tween clip)>;

  void Add(std::string name, Builder builder, int track = 0);
  bool Has(std::string_view name) const { return clips_.contains(name); }
  std::vector<std::string> Names() const;

  /// Plays a clip from its start. `onEnd` is dropped if the clip is stopped or replaced first. A missing clip is a
  /// logged error, and `onEnd` runs at once so that no flow is left waiting.
  Tween Play(std::string_view name, Action onEnd = {});
  /// From its last pose to its first, without its events.
  Tween PlayBackwards(std::string_view name, Action onEnd = {});
  /// Plays a clip from its start over and over as one endless tween, until it is stopped or replaced. Replaying it
  /// from its own end instead would make a tween that ends every few frames, so the screen would never settle.
  Tween Loop(std::string_view name);
  /// The clip's latest play; empty before the first.
  Tween Current(std::string_view name) const;
  bool IsPlaying(std::string_view name) const { return Current(name).IsPlaying(); }
  Seconds Length(std::string_view name) const;
  /// Shows the clip's first or last pose, without its events.
  void PoseAtStart(std::string_view name);
  void PoseAtEnd(std::string_view name);
  void StopAll();
  /// How many times as fast its clips run.
  void SetSpeed(float speed);

  /// A clip's name: before it starts, while those it replaces still play; and when it has played to its end.
  Signal<const std::string&> OnClipStart, OnClipEnd;

  /// Numbers for the clips to go by; 0 until set.
  void SetParameter(const std::string& name, float value) { parameters_[name] = value; }
  float Parameter(const std::string& name) const { return parameters_.contains(name) ? parameters_.at(name) : 0; }

 private:
  struct Clip {
    Builder builder;
    int track = 0;
    Tween current;
  };

  Tween Begin(std::string_view name, Action onEnd, bool backwards);

  std::map<std::string, Clip, std::less<>> clips_;
  float speed_ = 1;
  std::map<std::string, float> parameters_;
};

inline void AddClip(Node& node, std::string name, Animator::Builder builder, int track = 0) {
  node.GetOrAdd<Animator>().Add(std::move(name), std::move(builder), track);
}

inline Tween PlayClip(Node& node, std::string_view name, Action onEnd = {}) {
  return node.GetOrAdd<Animator>().Play(name, std::move(onEnd));
}

inline Tween LoopClip(Node& node, std::string_view name) { return node.GetOrAdd<Animator>().Loop(name); }

inline bool HasClip(Node& node, std::string_view name) {
  const auto* animator = node.Get<Animator>();
  return animator && animator->Has(name);
}

}  // namespace engine
