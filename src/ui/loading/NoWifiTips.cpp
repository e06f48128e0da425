/*
 * Tells the player that the network is needed, and runs the callbacks that the opener has set for
 * retrying and closing. Each opening clears both, so they must be set after ShowPanel. Closing
 * also sends NoWifiViewClose, which a retry does not.
 */
#include "ui/loading/NoWifiTips.h"

#include "resources/sound/SoundManager.h"
#include "ui/kit/Kit.h"
#include "ui/loading/LoadingEvent.h"

REGISTER_PANEL(NoWifiTips, PanelLayer::Top, PanelEffect::TiledBlack, /*PauseCoverPanel=*/false);
PANEL_BACK_KEY(NoWifiTips, Refused, refusal::kOwnButtons);

void NoWifiTips::Build() {
  auto& body = kit::Dialog(*this, kit::Key("no_wifi_title"), {.onClose = [this] { CloseUI(); }});
  kit::Icon(body, "picture", "Launch/no_wifi", 200);
  kit::Paragraph(body, kit::Key("no_wifi_text"));
  kit::Button(body, "retry", kit::Green, kit::Key("no_wifi_retry"), [this] { Retrys(); }, {340, 104});
}

void NoWifiTips::OnOpen(const PanelData& data) {
  LaunchPopup::OnOpen(data);
  onlyRetry_ = false;
  actionRetry_.Clear();
  actionClose_.Clear();
}

void NoWifiTips::OnOpenAgain() { Tween::Shake(*Find("picture"), {16, 0}, 0.4s); }

void NoWifiTips::SetRetryCallback(OwnerRef owner, Action callback, bool onlyCallRetry) {
  // Cleared first, so a new callback replaces the old one.
  actionRetry_.Clear();
  actionRetry_.Add(std::move(owner), std::move(callback));
  onlyRetry_ = onlyCallRetry;
}

void NoWifiTips::SetCloseCallback(OwnerRef owner, Action callback) {
  actionClose_.Clear();
  actionClose_.Add(std::move(owner), std::move(callback));
}

void NoWifiTips::Retrys() {
  if (actionRetry_.IsEmpty()) return;
  // Read before the call, because the callback may set a new retry and change the flag with it.
  const bool stays = onlyRetry_;
  actionRetry_.CallAndClear();
  // A callback that has set another retry still needs the pop-up, so it stays open without a
  // sound.
  if (stays || !actionRetry_.IsEmpty()) return;
  SoundManager::PlaySound(SOUND_NAME::ButtonClose);
  Close();
}

void NoWifiTips::CloseUI() {
  actionClose_();
  EventCenter::Send(LoadingEvent::NoWifiViewClose);
  Close();
}
