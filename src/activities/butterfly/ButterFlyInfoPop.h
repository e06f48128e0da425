#pragma once

#include <memory>

#include "ui/panel/TiledBgUI.h"

class ButterFlyInfo;
class UIButterFlyGrid;
namespace engine {
class Label;
}

/// Introduces a kind of butterfly the first time one sits on the grid: its quality, in its colour, and the words the
/// player has before it flies away. Opened with the level's `ButterFlyInfo` (a `shared_ptr`).
class ButterFlyInfoPop : public TiledBgUI {
 public:
  /// The name key and the colour of a quality; empty for an unknown one.
  static std::string_view QualityKey(int quality);
  static std::string_view QualityColor(int quality);

 private:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnClose(const PanelData& data) override;

  Node *gridNode_ = nullptr, *butterFlyTran_ = nullptr;
  engine::Label *title_ = nullptr, *textInfo_ = nullptr;
  UIButterFlyGrid* butterFlyGrid_ = nullptr;
  std::shared_ptr<ButterFlyInfo> butterFlyInfo_;
};

/// Gives free paper planes the first time a rare or legendary butterfly sits on the grid, and flies them to the paper
/// plane's button.
class ButterFlyPlanePop : public TiledBgUI {
 private:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnClose(const PanelData& data) override;
  void OnOpenClick();
  void ShowPlane();

  Node *mainPanel_ = nullptr, *effectParent_ = nullptr, *picture_ = nullptr;
  engine::Label* planeCount_ = nullptr;
  int planeNumber_ = 0;
  std::shared_ptr<ButterFlyInfo> butterFlyInfoData_;
};
