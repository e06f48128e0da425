#pragma once

#include <array>
#include <map>

#include "level/hints/HintEffect.h"

class UILetterGridBase;

/// Shows the hints at work, out of a pool of effects. It changes no cell: it only says when something has landed on
/// one. Whatever is under way when it becomes inactive is dropped, with its callbacks.
class HintFlights : public Node {
 public:
  using Cells = std::vector<UILetterGridBase*>;
  using AnimCallBack = Action;
  using CellCallBack = std::function<void(UILetterGridBase&)>;

  /// The magnifier.
  void PlayParticleFlyMoveAnim(const Node& origin, UILetterGridBase& target, AnimCallBack onLand);
  /// The compass: copies of a wheel letter go to the cells, one after another.
  void PlayParticleHint2FlyMoveAnim(const Cells& cells, const Node& origin, CellCallBack onLand, AnimCallBack onEnd);
  /// The rocket bursts over the middle of the grid and throws a bomb at each cell. They land together, in order.
  void PlayParticleHint3FlyMoveAnim(const Node& origin, Node& grid, const Cells& cells, CellCallBack onLand);
  /// The paper plane.
  void PlayParticleHint4FlyMoveAnim(const Node& origin, UILetterGridBase& target, AnimCallBack onLand);
  /// Sweeps both ways along a word from the cell at `picked`, turning its cells over; `onReveal` runs for each.
  void PlayWordModeSweep(const Cells& word, int picked, bool horizontal, const CellCallBack& onReveal);
  void PlayParticleSingleBombAnim(const Node& target);

  /// The paper plane's way between two points of the world: four cubic segments, each as its end and then its two
  /// control points, that loop the loop half-way.
  static std::array<Vec2, 12> GetBezierPath(Vec2 from, Vec2 to);

 private:
  void Build() override;
  void OnDisable() override;

  /// An idle effect or a new one, playing at a point of the world.
  HintEffect& DequeueEffect(HINT_EFFECT_TYPE type, Vec2 world, float scale = 1);
  void EnqueueEffect(HintEffect& effect);
  void EnqueueEffectAfter(HintEffect& effect, Seconds delay);
  /// Ends a flight, leaving its sparks time to die.
  void Land(HintEffect& effect);

  void PlayParticleBigBombAnim(Node& grid);
  void ThrowBomb(Vec2 from, UILetterGridBase& cell);
  Tween FlyLetterCopy(Vec2 from, UILetterGridBase& cell, Seconds delay, const CellCallBack& onLand);
  void PlayHint4WordModeStartEffect(const Node& from, const Node& to, Seconds time, HINT_EFFECT_TYPE direction);

  std::map<HINT_EFFECT_TYPE, std::vector<HintEffect*>> dicEffect_;
  std::vector<HintEffect*> usingEffectList_;
  Node *effects_ = nullptr, *letterCopies_ = nullptr;
};
