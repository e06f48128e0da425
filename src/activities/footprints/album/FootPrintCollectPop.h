#pragma once

#include "engine/widgets/Button.h"
#include "ui/panel/UIPanel.h"

class PostcardSheet;

/// A collected postcard, held up close. A tap turns it over.
class FootPrintCollectPop : public UIPanel {
 public:
  /// Right after opening. A card without a row leaves the pop-up empty.
  void SetCard(int cardId);

  float GetBottomHeight() const override { return 0; }

 private:
  void Build() override;
  void OnOpen(const PanelData& data) override;
  void CheckNeedGuide();
  void OnAreaBtnClicked();

  Button* areaBtn_ = nullptr;
  PostcardSheet* card_ = nullptr;
  Node* guideHand_ = nullptr;
};
