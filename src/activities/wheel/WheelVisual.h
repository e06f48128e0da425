#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/Prelude.h"
#include "engine/scene/Node.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

/// What one cell of a wheel shows.
struct WheelCellLook {
  float angle = 0;
  std::string bg, icon, count;
};

/// One cell: its wedge, its prize and the highlights of a draw. It sits on an arm turned by its angle, so that it
/// points out from the middle of the disc. Its clips are "Grid_Show", "Grid_Hide", "Grid_Appear", "Grid_Up",
/// "Grid_Select", "Grid_UnSelect_Disappear" on the cell, "Normal_Item_Appear", "Special_Item_Appear", "Item_Get_Coins",
/// "Item_Get_Props", "Item_Get_Box", "Item_Raise" on its prize and "Normal_Grid_Sweep", "Special_Grid_Sweep" on its
/// sweep.
class NormalGridVisual : public Node {
 public:
  explicit NormalGridVisual(bool special) : special_(special) {}

  /// Fits the wedge to a wheel of 360 / `degrees` cells: eight or six.
  void SetSpan(float degrees);
  void Setup(const WheelCellLook& look);
  void RefreshView(const WheelCellLook& look);
  Vec2 GetIconPosition() const;
  void SetItemActive(bool active);

  void Show();
  void Hide();
  void PlayGridAppearAnim();
  void PlayItemAppearAnim();
  void PlayToSpecialAnim();
  void PlaySelectAnim(bool isSelect, Action complete = {});
  void PlayUnSelectHideAnim(Action complete = {});
  void PlayLightSweepAnim(Seconds delay, Action complete = {});
  void PlayDrawLightSweepAnim(Action complete = {}) { PlayLightSweepAnim(drawSweepDelay, std::move(complete)); }
  void PlayHitLightSweepAnim(Action complete = {}) { PlayLightSweepAnim(hitSweepDelay, std::move(complete)); }
  void PlayLightGlowAnim(Seconds delay, bool audio, Action complete = {});
  void PlayNormalLightGlowAnim(bool audio, Action complete = {}) {
    PlayLightGlowAnim(glowDelay, audio, std::move(complete));
  }
  void PlaySpecialLightGlowAnim(bool audio, Action complete = {}) {
    PlayLightGlowAnim(glowSpecialDelay, audio, std::move(complete));
  }
  void PlayGetCoinAnim();
  void PlayItemScaleAnim();
  void PlayGetBoxAnim(Action complete = {});
  /// What it shows now.
  const WheelCellLook& Look() const { return look_; }
  /// Its prize went up: it shows `look` with a swell, while an arrow and the gain rise from it and fade.
  void PlayRaiseAnimation(const WheelCellLook& look);

  static constexpr float kRadius = 196;
  static constexpr Seconds drawSweepDelay = 0.1s, glowDelay = 0s, glowSpecialDelay = 0.2s, glowDuration = 0.8s,
                           hitSweepDelay = 0.05s, itemShineDelay = 0.15s, itemShineDuration = 0.6s,
                           soundLightGlowDelay = 0s, soundLightSweepDelay = 0.05s;

 protected:
  void Build() override;
  void OnEnable() override;
  /// Turns the count over while the cell is on the lower half of the wheel, so that it reads upright wherever the
  /// disc stops.
  void LateUpdate() override;

 private:
  void AddClips();

  bool special_;
  Node *cell_ = nullptr, *item_ = nullptr, *sweep_ = nullptr, *glow_ = nullptr;
  engine::Image *bg_ = nullptr, *icon_ = nullptr, *select_ = nullptr, *unSelect_ = nullptr;
  engine::Label* numText_ = nullptr;
  WheelCellLook look_;
};

/// A disc of cells under the pointer at the top, which spins to bring a cell under it. The rim's lights have the
/// clips "Normal_Lights_Standby", "Normal_Light_Play" (or "Special_...") and the body "Wheel_Appear" or
/// "Special_Appear".
class WheelVisual : public Node {
 public:
  explicit WheelVisual(bool special) : special_(special) {}

  void CreateGrids(const std::vector<WheelCellLook>& cells);
  bool HasGrids() const { return !cells_.empty(); }
  /// Null for an index past the cells.
  NormalGridVisual* GetGrid(int index) const;
  int GridCount() const { return static_cast<int>(cells_.size()); }
  void RefreshGrid(int index, const WheelCellLook& look);
  void ShowGrids();
  void HideGrids();
  /// Runs `action` in `gridDic` order.
  void ForeachGridDic(const std::function<void(int, NormalGridVisual&)>& action) const;
  /// Runs `action` clockwise from the top.
  void OrderForeachGridDic(const std::function<void(int, NormalGridVisual&)>& action) const;

  Node& Center() const { return *center_; }
  /// Turns the disc to `rotation` degrees through the whole difference, then calls back.
  void SpinTo(float rotation, Action onStop);
  void PlayIdleLights();
  void PlayDrawLights();
  /// The entry: the body, then the cells and their prizes in turn. `onComplete` when input may start.
  void PlayAppearAnim(Action onComplete);
  void PlayAppearAnimAuto();
  void PlayToSpecialAnim();

  int rotateLap = 3;
  Seconds rotateTime = 2s;
  static constexpr float kSize = 560;
  static constexpr Seconds gridAppearDelay = 0.15s, gridAppearInterval = 0.05s, itemAppearDelay = 0.35s,
                           itemAppearInterval = 0.05s, gridUpDelay = 0.1s, gridUpInterval = 0.04s,
                           soundAppearDelay = 0s, soundDrawDelay = 0.05s;

 protected:
  void Build() override;

 private:
  bool special_;
  Node *center_ = nullptr, *lights_ = nullptr;
  std::vector<NormalGridVisual*> cells_;
};

/// The veil over a wheel with no spin left today, saying so above the time to the next spin (`timeText`). It has the
/// clips "Finsh_Appear" and, without the bounce, "Finsh_Appear_02".
Node& AddFinishCover(Node& parent, engine::Label*& timeText);
