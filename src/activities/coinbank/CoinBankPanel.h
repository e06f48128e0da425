#pragma once

#include <array>
#include <string>
#include <string_view>

#include "ui/kit/Entry.h"
#include "ui/panel/UIPanel.h"

class ShopBtnGroup;
namespace engine {
class Image;
class Label;
class Particles;
}  // namespace engine
namespace kit {
class Bar;
class TextButton;
}  // namespace kit

/// The piggy bank: its coins and time left, the purchase of a full bank, a free take for an ad, or more play.
/// Opened with [from the level-complete screen, show the new bank level].
class CoinBankPanel : public UIPanel {
 public:
  /// The free take's caption keeps to this width in these languages, or when it is wider at its full size.
  static constexpr float defaultTextWidth = 136;
  static constexpr std::array<std::string_view, 1> textAdLanguageList{"cz"};

  float GetBottomHeight() const override { return 0; }

  /// A count in the digits of the text's sprite sheet, then its coin: "<sprite=3><sprite=0><sprite=5><sprite=10>"
  /// for 305.
  static std::string ToSpriteNumber(int number);
  /// The free take's caption takes the narrower box.
  static bool NeedsTextLimit(std::string_view language, float textWidth);
  /// The piggy of the current bank level breaks where it stands, and the coins of the latest purchase fly from it into
  /// the counter; then the panel closes when the cycle is over, or shows the next bank level. The purchase has granted
  /// the coins: this only shows them arrive. A second call while it runs is ignored.
  void BreakPiggy();

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void OnRefocus(const PanelData&) override { PlayAnimatorShow(); }

 private:
  void RefreshAll();
  void RefreshCountdown();
  void RefreshProgress();
  void RefreshButtons();
  void SetPiggyMode(bool shake);
  void OnAdButton();
  void OnBuyBtn();
  void OnPlayButton();
  void AfterFreeTake();
  void AfterPurchase(int coins);
  void CheckTextWidth();
  void AfterBreak();

  bool isWinPanelShow_ = false, isShake4AdShow_ = false, isBreaking_ = false, textLimited_ = false;
  ShopBtnGroup* shopBtnGroup_ = nullptr;
  engine::Label *descriptionLabel_ = nullptr, *timeLabel_ = nullptr, *progressLabel_ = nullptr,
                *reachedLabel_ = nullptr, *discountLabel_ = nullptr;
  engine::Image *panelIcon_ = nullptr, *nextIcon_ = nullptr, *pig_ = nullptr;
  Node *statePanel_ = nullptr, *maxImage_ = nullptr, *levelUpEffect_ = nullptr, *loading_ = nullptr,
       *discountTag_ = nullptr, *buttons_ = nullptr;
  kit::Bar* progress_ = nullptr;
  kit::TextButton *adButton_ = nullptr, *buyBtn_ = nullptr, *playBtn_ = nullptr;
  /// One for each bank level.
  std::array<engine::Particles*, 4> pigBoomEffects_{};
};

/// The piggy breaks, and its coins fly into the counter. Opened with [on the way from the level-complete screen].
class CoinBankPurchaseSuccess : public UIPanel {
 public:
  float GetBottomHeight() const override { return 0; }
  /// Its claim, which flies the coins home and closes it.
  engine::Button* WayOut() const override;

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;

 private:
  void OnClaim();

  bool fromWinPanel_ = false;
  ShopBtnGroup* shopBtnGroup_ = nullptr;
  engine::Image* pig_ = nullptr;
  std::array<engine::Particles*, 4> pigBoomEffects_{};
  Node* coins_ = nullptr;
  engine::Label* numText_ = nullptr;
  kit::TextButton* claimBtn_ = nullptr;
};

/// The coin bank's entry on the home page, with the buying time left.
class CoinBankBtn : public kit::Entry {
 public:
  CoinBankBtn();
  void RefreshView();

 protected:
  void OnEnable() override;

 private:
  void RefreshTime();
};
