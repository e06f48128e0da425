/*
 * Keeps one set of hooks and answers each call through it. Calls about the panel look it up by its
 * registered class, and `void` as that class means that none has registered.
 */
#include "ui/panel/HomeRoute.h"

#include "core/Logging.h"
#include "ui/panel/UIManager.h"

namespace {

HomeRoute::Hooks& Registered() {
  // Made on first use, so Register also works while the static objects of other files are being
  // initialised.
  static HomeRoute::Hooks hooks;
  return hooks;
}

}  // namespace

bool HomeRoute::Register(Hooks hooks) {
  if (Registered().panel != typeid(void)) Logging::Error("A second home screen registers: {0}", hooks.panel.name());
  // A second registration is logged and still replaces the first.
  Registered() = std::move(hooks);
  return true;
}

UIPanel* HomeRoute::Get() {
  const Hooks& hooks = Registered();
  return hooks.panel == typeid(void) ? nullptr : UI().GetPanel(hooks.panel);
}

UIPanel* HomeRoute::Show() {
  const Hooks& hooks = Registered();
  return hooks.panel == typeid(void) ? nullptr : UI().ShowPanel(hooks.panel);
}

bool HomeRoute::IsShown() {
  const Hooks& hooks = Registered();
  return hooks.panel != typeid(void) && UI().IsPanelShow(hooks.panel);
}

void HomeRoute::EnterGame(Seconds delay) {
  if (UIPanel* home = Get()) Registered().enterGame(*home, delay);
}

Node* HomeRoute::MainPage() {
  UIPanel* home = Get();
  return home ? Registered().mainPage(*home) : nullptr;
}

Node* HomeRoute::FindEntry(std::string_view name) {
  UIPanel* home = Get();
  return home ? Registered().findEntry(*home, name) : nullptr;
}

bool HomeRoute::IsMainPageInView() {
  const UIPanel* home = Get();
  return home && Registered().mainPageInView(*home);
}

bool HomeRoute::IsPopPending() {
  const Hooks& hooks = Registered();
  // Tested because it may be empty; the other hooks are called untested once a panel is found, so
  // they must be set.
  return hooks.popPending && hooks.popPending();
}
