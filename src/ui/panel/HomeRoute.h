#pragma once

#include <functional>
#include <string_view>
#include <typeindex>

#include "core/Prelude.h"

class UIPanel;
namespace engine {
class Node;
}

/// The home screen as the features reach it without naming it: its panel class and the few things they ask of it,
/// which home/HomePage.cpp gives when it registers. Each answers nothing, or null, while there is no home screen.
class HomeRoute {
 public:
  struct Hooks {
    std::type_index panel = typeid(void);
    std::function<void(UIPanel& home, Seconds delay)> enterGame;
    std::function<engine::Node*(UIPanel& home)> mainPage;
    /// An entry of the main page by name, while it shows.
    std::function<engine::Node*(UIPanel& home, std::string_view name)> findEntry;
    std::function<bool(const UIPanel& home)> mainPageInView;
    /// A pop-up of the home page's queue is about to show.
    std::function<bool()> popPending;
  };
  static bool Register(Hooks hooks);

  /// The home screen once it has been made, shown or not.
  static UIPanel* Get();
  static UIPanel* Show();
  static bool IsShown();
  /// Starts the next level from the home screen after a delay in which it takes no input.
  static void EnterGame(Seconds delay);
  /// The home screen's main page, where the entries stand.
  static engine::Node* MainPage();
  /// An entry of the main page while it shows.
  static engine::Node* FindEntry(std::string_view name);
  /// The main page is the one in view.
  static bool IsMainPageInView();
  static bool IsPopPending();
};
