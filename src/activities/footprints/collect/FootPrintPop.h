#pragma once

#include "engine/widgets/Button.h"
#include "ui/panel/UIPanel.h"

class FootPrintGetV1;
class FootPrintGridAdapter;

/// The celebration that ends a level group: the finished card is held up and flies into the album, the next card's
/// slot opens, and a button leads on. It grants nothing.
class FootPrintPop : public UIPanel {
 public:
  /// Takes the card over and starts the sequence. Until then the pop-up is invisible.
  void SetCard(Node* card);
  /// The album has scrolled to the finished card.
  bool AllReady() const { return allReady_; }

  float GetBottomHeight() const override { return 0; }

 private:
  void Build() override;
  void AddClips();
  void OnOpen(const PanelData& data) override;
  void OnClose(const PanelData& data) override;
  void CollectCard();
  void OpenNextCard();
  void CollectedEnd();
  void OnContinueBtnClick();

  Node* ribbon_ = nullptr;
  FootPrintGridAdapter* gridAdapter_ = nullptr;
  FootPrintGetV1* footPrintGetV1_ = nullptr;
  Button* continueBtn_ = nullptr;
  int finishedCard_ = 0, nextCard_ = 0;
  /// The country that the finished card completes, or 0.
  int completedCountry_ = 0;
  bool allReady_ = false;
};
