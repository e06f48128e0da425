#pragma once

#include <deque>
#include <map>

#include "core/Singleton.h"
#include "ui/panel/LayerListener.h"

namespace Word {

/// Opens, closes, finds and stacks every screen.
///
/// What an open or a close does to other panels (closing those it covers, closing the other base views, the banner)
/// follows at the end of the frame, not inside the call.
class UIManager : public Singleton<UIManager> {
 public:
  UIManager();

  /// Connects the back key. Once, at start-up.
  void Init();
  /// Every frame: closes a panel that asked to be closed while it was still opening.
  void Update();

  /// Opens the panel, or refreshes it when it is open already. Null when the class is not registered.
  template <class T>
  T* ShowPanel(PanelData data = {}, std::optional<PanelSetting> setting = {}) {
    return static_cast<T*>(ShowPanel(typeid(T), std::move(data), std::move(setting)));
  }
  UIPanel* ShowPanel(std::type_index type, PanelData data = {}, std::optional<PanelSetting> setting = {});

  template <class T>
  void HidePanel(PanelData data = {}, bool hideEffectPanel = true) {
    HidePanel(GetPanel(typeid(T)), std::move(data), std::nullopt, hideEffectPanel);
  }
  /// Starts the panel's hide; it closes when that ends. Null, closed and closing panels are left alone.
  void HidePanel(UIPanel* panel, PanelData data = {}, std::optional<PanelTween> tween = {},
                 bool hideEffectPanel = true);

  /// The open panel of exactly that class, or null.
  template <class T>
  T* GetPanel() const {
    return static_cast<T*>(GetPanel(typeid(T)));
  }
  UIPanel* GetPanel(std::type_index type) const;
  template <class T>
  bool IsPanelShow() const {
    return IsPanelShow(typeid(T));
  }
  bool IsPanelShow(std::type_index type) const;
  /// From the bottom up, without backdrops.
  std::vector<UIPanel*> OpenPanels() const;
  static PanelSetting GetDefaultPanelSetting(std::type_index type);

  LayerListener& GetLayerListener(PanelLayer layer) { return layers_.at(static_cast<size_t>(layer)); }
  template <class T>
  bool IsLayerCurrentPanel() {
    return LayerOf<T>().CurrentPanel().template Is<T>();
  }
  template <class T>
  bool IsLayerLastPanel() {
    return LayerOf<T>().LastPanel().template Is<T>();
  }
  template <class T>
  bool IsLayerWillShowPanel() {
    return LayerOf<T>().WillShowPanel().template Is<T>();
  }
  template <class T>
  bool IsLayerWillHidePanel() {
    return LayerOf<T>().WillHidePanel().template Is<T>();
  }
  int GetLayerPanelCount(PanelLayer layer) { return static_cast<int>(GetLayerListener(layer).Panels().size()); }
  UIPanel* GetLayerFirstActivePanel(PanelLayer layer) { return GetLayerListener(layer).TopPanel(); }
  /// How many panels are open in the layers above `base`.
  int GetPanelCountBaseOnLayer(PanelLayer base) const;
  bool IsHasActivePanel(const std::vector<PanelLayer>& layers);

  /// The names of the base view that last went, and of the one that last came.
  const std::string& WillHideViewName() const { return willHideViewName_; }
  const std::string& WillShowViewName() const { return willShowViewName_; }

  /// Covers the canvas and is always active, so it also owns delays that must outlive a panel.
  Node& UIRoot() const { return root_; }
  void ToggleVisible(bool visible);
  /// Offers the back key to the top panel of each layer, from the top down, until one takes it.
  void HandleUIBackAction();
  /// Shows or hides the ad banner for the panels now open.
  void CheckBannerVisible();

 private:
  /// A pause or a resume, which remembers the visit that it is about.
  struct FormEvent {
    bool paused;
    Weak<UIPanel> panel;
    int serialId;
    PanelLayer layer;
    PanelHistory record;
    bool isBaseView;
  };

  template <class T>
  LayerListener& LayerOf() {
    return GetLayerListener(GetDefaultPanelSetting(typeid(T)).Layer);
  }

  UIPanel& OpenForm(const PanelType& type, const PanelSetting& setting, const PanelData& data);
  void RefocusForm(UIPanel& panel, const PanelData& data);
  void CloseForm(UIPanel& panel, const PanelData& data);
  void FinishHide(UIPanel& panel);
  void RefreshLayer(LayerListener& layer);
  void SetPaused(UIPanel& panel, bool paused);
  /// A panel that lies under a higher layer's veil faded in whole shows only faintly through it: what moves by itself
  /// in it (what `engine::Restless` marks, and its particles) stands still there, so that it costs no frames, and goes
  /// on from where it stood as the veil begins to leave.
  void HoldVeiled();
  void DispatchEvents();
  void OnPanelPaused(const FormEvent& event);
  void OnPanelResumed(const FormEvent& event);

  EffectPanel& PlaceEffectUnder(UIPanel& owner);
  void TryHidePanelEffect(UIPanel& closing);

  Node& root_;
  /// Closed panels wait here, inactive, for their next open.
  Node& pool_;
  std::vector<LayerListener> layers_;
  std::map<PanelEffect, EffectPanel*> effectPanelDic_;
  std::deque<std::pair<Weak<UIPanel>, int>> closeFailurePanels_;
  /// Panels whose own motion stands still under a higher layer's veil faded in whole (`HoldVeiled`).
  std::vector<Weak<UIPanel>> held_;
  std::deque<FormEvent> events_;
  int lastSerialId_ = 0;
  std::string willHideViewName_, willShowViewName_;
};

}  // namespace Word

/// Short for `Word::UIManager::Instance()`.
inline Word::UIManager& UI() { return Word::UIManager::Instance(); }
