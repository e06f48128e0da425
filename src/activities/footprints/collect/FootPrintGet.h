#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"

class FootPrintGridView;
class PostcardSheet;

// In both classes `offsetY` is how far the album still has to slide while the card flies to its slot.

/// Takes a card over from a gift, holds it up, flashes it and flies it into the album.
class FootPrintGetV1 : public Node {
 public:
  /// Puts a likeness in the card's place and hides the card itself, which its own panel will need again.
  void SetCard(Node* card);
  void ShowCard(Action callback);
  /// Flashes the card, and calls back when it is time to fly.
  void DelayCollectCard(Action callback);
  /// `column` is the slot's, from 0.
  void FlyCard(FootPrintGridView& target, int column, float offsetY, Action callback);
  /// Drops the card, and whatever waits on it.
  void Clear();

 private:
  void Build() override;

  Node* rays_ = nullptr;
  Weak<Node> card_;
};

/// The same journey for a card with two sides, which shows its details first.
class FootPrintGet : public Node {
 public:
  /// An unknown card changes nothing.
  void SetCard(int cardId);
  bool LoadCardSuccess() const { return loadCardSuccess_; }
  /// Shows the card and turns it over.
  void StartRotateCard(Action callback);
  void StartFlashCard();
  void StartCollectCard(FootPrintGridView& holder, float offsetY, Action callback);

 private:
  void Build() override;
  void OnEnable() override;

  PostcardSheet* card_ = nullptr;
  bool loadCardSuccess_ = false;
};
