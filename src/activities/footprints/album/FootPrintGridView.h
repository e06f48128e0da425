#pragma once

#include "activities/footprints/FootPrintDataManager.h"
#include "ui/kit/Buttons.h"

class PostcardPrint;

/// One card of the album: locked, in play with its progress, or finished. A finished card opens for a closer look, and
/// the one in play leads to its level.
class FootPrintGridView : public kit::Tappable {
 public:
  FootPrintGridView();

  /// A card without a row keeps the last look and takes no taps.
  void SetCard(int cardId);
  void SetCardState(FootPrintCardState state);

  /// Leaves the slot empty for the card that is flying in.
  void MarkAsGetCard();
  /// That card has landed.
  void MarkAsNormalCard();
  /// Breaks the lock and brings the progress bar in.
  void MarkAsOpenCard(Action callback);

 private:
  void Build() override;
  void AddClips();
  void OnCardClicked();

  int cardId_ = 0;
  PostcardPrint* print_ = nullptr;
  Node *tape_ = nullptr, *openMask_ = nullptr, *lock_ = nullptr, *glow_ = nullptr;
  kit::Bar* progress_ = nullptr;
};
