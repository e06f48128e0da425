#pragma once

#include "activities/core/WinScreenHooks.h"
#include "core/Prelude.h"
#include "engine/scene/Node.h"

/// Brings the parts of the level-complete panel in one after another, each by its clip "show".
class GameWinTweenFlowController : public Component {
 public:
  /// A feature's part, and the node that the panel put in its place.
  struct Part {
    const WinPanelPart* hooks;
    Node* view;
  };
  struct Groups {
    Node *level, *completed, *light, *progress, *next;
    std::vector<Part> parts;
  };

  explicit GameWinTweenFlowController(Groups groups) : groups_(std::move(groups)) {}

  /// At the end of a level group the flow stops at the progress, whose parts lead on. Otherwise the parts beside the
  /// crowns that come at this visit pop in, and next waits for them.
  void PlayTween(const WinVisit& visit);
  /// Fades the parts out, to leave the screen to the gift box.
  void ClearStage();
  /// Once a visit. Next takes taps when it has arrived.
  void ShowNext();

 private:
  void OnEnable() override;
  /// The groups that come in and go out as one, besides next.
  std::vector<Node*> Stage() const;

  Groups groups_;
  bool nextShown_ = false;
};
