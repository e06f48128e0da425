#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"

class UIPanel;

/// On a button: a tap plays the closing sound, closes the nearest panel around it and lets the pop-up queue go on.
/// The close button of a `kit::Dialog` has one, unless it was given another action.
class ButtonPopClose : public Component {
 public:
  /// The same without a button.
  static void Close(UIPanel* panel);

  void OnClicked() { Close(GetClosePanel()); }
  UIPanel* GetClosePanel() const;

 protected:
  void Awake() override;
};
