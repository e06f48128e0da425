#pragma once

#include <memory>
#include <typeindex>

#include "core/Prelude.h"
#include "platform/EnumNames.h"

class UIPanel;

/// The screen layers, lowest first. Each is also the sorting layer of the same name.
enum class PanelLayer { Blur, Home, Game, Func, PopFunc, Pop, Top };

constexpr auto NamesOf(PanelLayer) {
  using enum PanelLayer;
  return std::to_array<EnumName<PanelLayer>>({{Blur, "Blur"},
                                              {Home, "Home"},
                                              {Game, "Game"},
                                              {Func, "Func"},
                                              {PopFunc, "PopFunc"},
                                              {Pop, "Pop"},
                                              {Top, "Top"}});
}

/// The sorting layer above every panel, for the launch screen and what outside services draw.
constexpr std::string_view kOverlaySortingLayer = "Overlay";

/// The backdrop drawn directly under a panel.
enum class PanelEffect { None, Blur, Black, DarkBlack, TiledBlack, Colorful };

enum class PanelTween { None, Fade };

/// How a panel opens.
struct PanelSetting {
  PanelLayer Layer = PanelLayer::Pop;
  PanelEffect Effect = PanelEffect::None;
  /// Opening it closes the panels it covers in its own layer.
  bool PauseCoverPanel = true;
  /// Another instance may open while one is open.
  bool MultiplePanel = false;
  PanelTween ShowTween = PanelTween::None, HideTween = PanelTween::None;
  /// Appended to the class name in the panel's name and template path.
  std::string VersionCode;

  static PanelSetting Default() { return {PanelLayer::Pop, PanelEffect::Black}; }
};

/// A panel class as the UI manager knows it.
struct PanelType {
  std::type_index Id;
  std::string Name;
  /// Empty for the usual "UIPrefab/Panels/" and the name.
  std::string RedirectPath;
  PanelSetting Setting;
  std::function<std::unique_ptr<UIPanel>()> Create;

  static bool Register(PanelType type);
  /// Null when the class is not registered.
  static const PanelType* Find(std::type_index id);
  static const PanelType* Find(std::string_view name);
  /// In alphabetical order.
  static std::vector<std::string> Names();
};

/// Makes a panel class known, with the members of its `PanelSetting`. Write it in the class's .cpp file:
///
///     REGISTER_PANEL(RateUs, PanelLayer::PopFunc, PanelEffect::TiledBlack);
#define REGISTER_PANEL(Type, ...) REGISTER_PANEL_AT(Type, "", __VA_ARGS__)
/// The same for a panel whose template has another path.
#define REGISTER_PANEL_AT(Type, path, ...)                   \
  static const bool kRegistered##Type = PanelType::Register( \
      {typeid(Type), #Type, path, PanelSetting{__VA_ARGS__}, [] { return std::make_unique<Type>(); }})
