#pragma once

#include "config/tables/Hint.h"
#include "ui/panel/TiledBgUI.h"

namespace engine {
class Image;
class Label;
}  // namespace engine

/// Shows what a purchase has put into the bag. It grants nothing itself.
class IapSuccessPop : public TiledBgUI {
 public:
  struct Receipt {
    std::string productId;
    std::vector<Hint> rewards;
    /// Runs once the rewards have been collected.
    Action onClosed;
  };

  /// Opens it; while it shows another receipt, this one waits its turn.
  static void Present(Receipt receipt);

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnClose(const PanelData& data) override;

 private:
  void ShowProduct();
  void ShowRewards(const std::vector<Hint>& rewards);
  void OnCollectClick();

  Node* shopCover_ = nullptr;
  Label* title_ = nullptr;
  Image* picture_ = nullptr;
  Node* coinEffectPanel_ = nullptr;
  Node* items_ = nullptr;
  std::string productId_;
  Action onClosed_;
};
