/*
 * Asks for confirmation before the application ends: one button logs the departure and requests
 * the quit, the other takes the UI's general back action.
 */
#include "profile/settings/Quit.h"

#include "economy/bag/BagManager.h"
#include "engine/Engine.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"

REGISTER_PANEL(Quit, PanelLayer::Top, PanelEffect::TiledBlack);

void Quit::Build() {
  auto& body = kit::Dialog(*this, kit::Key("quit_title"));
  kit::Icon(body, "picture", "Kit/app_icon", 180);
  kit::Paragraph(body, kit::Key("quit_text"));
  auto& buttons = kit::Row(body);
  kit::Button(buttons, "quit", kit::Coral, kit::Key("quit_yes"), [this] { OnYesClick(); });
  kit::Button(buttons, "stay", kit::Green, kit::Key("quit_no"), [] { UI().HandleUIBackAction(); });
}

void Quit::OnYesClick() {
  // Logged before the quit is requested, so the event with the coin balance is handed over while
  // the game still runs normally.
  Analysis::Logger::Log("app_leave", {{"coins", BagManager::Instance().GetItemNum(ItemId::Coin)}});
  Engine::RequestQuit();
}
