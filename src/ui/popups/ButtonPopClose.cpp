/*
 * Closes a pop-up from a button: the click is wired up in `Awake`, and `Close` plays the sound and
 * starts the hide.
 */
#include "ui/popups/ButtonPopClose.h"

#include "core/Logging.h"
#include "resources/sound/SoundManager.h"
#include "ui/kit/Buttons.h"
#include "ui/panel/UIManager.h"
#include "ui/popups/PopOperationManager.h"

void ButtonPopClose::Awake() {
  if (auto* tappable = GetNode().Get<kit::Tappable>()) tappable->SetSound("");
  if (auto* button = GetNode().Get<Button>()) button->OnClick.Add(this, [this] { OnClicked(); });
}

void ButtonPopClose::Close(UIPanel* panel) {
  Logging::Debug("ButtonPopClose OnClicked");
  SoundManager::PlaySound("button_close");
  UI().HidePanel(panel);
  // The hide has only been started here, so the panel may still be closing during this call.
  PopOperationManager::Instance().TryShow();
}

UIPanel* ButtonPopClose::GetClosePanel() const { return GetNode().GetInParents<UIPanel>(); }
