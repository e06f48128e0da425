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

/// What the back key does on a panel. docs/back-key.md lists those that refuse it, with the reason given here.
enum class BackKey {
  /// What the panel's way out does, as a tap on it would (`UIPanel::WayOut`); a panel without one closes.
  WayOut,
  /// Nothing: it neither leaves the panel nor reaches what lies below.
  Refused,
  /// What lies below answers it, as though the panel were not there: it does not stand in the player's way.
  PassedOn,
};

constexpr auto NamesOf(BackKey) {
  using enum BackKey;
  return std::to_array<EnumName<BackKey>>({{WayOut, "WayOut"}, {Refused, "Refused"}, {PassedOn, "PassedOn"}});
}

struct BackKeyRule {
  BackKey Kind = BackKey::WayOut;
  /// Why the key does not lead out, where it does not.
  std::string_view Why;
};

/// The reasons that several panels share for refusing the back key.
namespace refusal {
inline constexpr std::string_view kAnswer = "answering it is the only way on";
inline constexpr std::string_view kEndsByItself = "it ends by itself, in a moment";
inline constexpr std::string_view kPaid =
    "what it shows is paid already: its claim is how the player sees it, and a grant whose pop-up was not claimed "
    "waits for it";
inline constexpr std::string_view kOwnButtons = "its own buttons are the way out";
}  // namespace refusal

/// A panel class as the UI manager knows it.
struct PanelType {
  std::type_index Id;
  std::string Name;
  /// Empty for the usual "UIPrefab/Panels/" and the name.
  std::string RedirectPath;
  PanelSetting Setting;
  std::function<std::unique_ptr<UIPanel>()> Create;

  /// Its rule for the back key: its way out unless `PANEL_BACK_KEY` says otherwise.
  const BackKeyRule& BackRule() const;

  static bool Register(PanelType type);
  static bool SetBackKey(std::type_index id, BackKeyRule rule);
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
/// The back key's rule for a panel class that it does not lead out of, written beside its registration:
///
///     PANEL_BACK_KEY(RewardReceivePanel, Refused, refusal::kPaid);
#define PANEL_BACK_KEY(Type, kind, why) \
  static const bool kBackKey##Type = PanelType::SetBackKey(typeid(Type), {BackKey::kind, why})
/// The same for a panel whose template has another path.
#define REGISTER_PANEL_AT(Type, path, ...)                   \
  static const bool kRegistered##Type = PanelType::Register( \
      {typeid(Type), #Type, path, PanelSetting{__VA_ARGS__}, [] { return std::make_unique<Type>(); }})
