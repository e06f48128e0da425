#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"

class PostcardPrint;
class UIPanel;

/// A finished postcard as one of the gifts in its box.
class FootPrintCardShow : public Node {
 public:
  /// An unknown card changes nothing.
  void RefreshCard(int cardId);
  /// Hands the card over to `FootPrintPop`. A `parentPanel` then fades out, and `hideCallBack` runs when it has.
  void OnCardCollect(UIPanel* parentPanel, Action hideCallBack);
  /// The card's container, free to be moved and scaled.
  Node& IconTrans() const { return *cardContainer_; }

 private:
  void Build() override;

  Node* cardContainer_ = nullptr;
  PostcardPrint* card_ = nullptr;
};
