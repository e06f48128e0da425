#pragma once

#include "ads/AdTypes.h"
#include "ui/panel/UIPanel.h"

/// Covers the screen while an ad is fetched or a purchase is under way. It is opened with `Args`.
class Loading : public UIPanel {
 public:
  enum class LoadingType { Ad, ShopPurchase };
  struct Args {
    LoadingType loadingType = LoadingType::Ad;
    AdType adType{};
  };

  float GetBottomHeight() const override { return 0; }

  void ToggleCloseBtn(bool shown) { closeBtn_->SetActive(shown); }
  void ToggleLoadingText(bool shown) { loadingText_->SetActive(shown); }

 protected:
  void Build() override;
  void OnOpen(const PanelData& data) override;

 private:
  void OnClickCloseBtn();

  Node* closeBtn_ = nullptr;
  Node* loadingText_ = nullptr;
  Args args_;
};
