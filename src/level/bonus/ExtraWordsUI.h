#pragma once

#include "engine/widgets/Label.h"
#include "ui/panel/TiledBgUI.h"

class ShopBtnGroup;
namespace kit {
class Bar;
}

/// The bonus pop-up: the level's bonus words, the bar toward the next coins, and their collection. It may be opened
/// with an `Action`, which runs when it has closed.
class ExtraWordsUI : public TiledBgUI {
 public:
  /// The back key closes it, except during the coin effect, when it does nothing.
  void OnInvokeNativeBackTrigger() override {
    if (openNativeBack_) Close();
  }

 private:
  void Build() override;
  void BuildEffect();
  void OnOpen(const PanelData& data) override;
  void OnClose(const PanelData&) override;

  void ShowWords();
  void RefreshProgress();
  /// A negative number shows what a claim would give, or else the worth of one bar.
  void RefreshCoinNum(int coins);
  void OnDictionaryButton();
  void OnCollectBtn();

  // The coin effect, step by step. The coins are in the bag before it starts.
  void LeaveFlight();
  void Burst();
  void ReturnFlight();
  void EndEffect();

  Label *wordsText_ = nullptr, *coinText_ = nullptr;
  kit::Bar* progressBar_ = nullptr;
  Node *noWordsText_ = nullptr, *collectBtn_ = nullptr, *dictionaryButton_ = nullptr;
  Node *coinParent_ = nullptr, *coinIcon_ = nullptr, *effectPanel_ = nullptr, *backdrop_ = nullptr, *rays_ = nullptr;
  ShopBtnGroup* shopBtnGroup_ = nullptr;
  Action hideAction_;
  bool openNativeBack_ = true;
};
