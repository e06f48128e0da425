#pragma once

#include "ui/panel/UIPanel.h"

/// A panel as a layer remembers it, also after it has closed.
struct PanelHistory {
  PanelHistory() = default;
  explicit PanelHistory(const UIPanel& panel);

  bool IsValid() const { return Type != nullptr; }
  template <class T>
  bool Is() const {
    return Type && Type->Id == typeid(T);
  }

  const PanelType* Type = nullptr;
  std::string PanelName;
  PanelSetting Setting;
};

/// One screen layer: its root node, its open panels from the bottom up, and which of them came and went last.
class LayerListener {
 public:
  LayerListener(PanelLayer layer, Node& uiRoot);

  PanelLayer Layer() const { return layer_; }
  /// Panels and their backdrops are its children. It is invisible while the layer has no panel.
  Node& LayerRoot() const { return root_; }
  const std::vector<UIPanel*>& Panels() const { return panels_; }
  UIPanel* TopPanel() const { return panels_.empty() ? nullptr : panels_.back(); }

  /// For the home layer, the older of the last two panels shown.
  PanelHistory LastPanel() const;
  const PanelHistory& CurrentPanel() const { return current_; }
  const PanelHistory& WillShowPanel() const { return current_; }
  const PanelHistory& WillHidePanel() const { return last_; }

  bool CheckBannerForbid() const { return TopPanel() && TopPanel()->ForbidBanner(); }
  /// Offers the back key to the top panel and says whether it took it.
  bool OnNativeBackTrigger();

 private:
  friend class Word::UIManager;
  void OnPanelOpen(UIPanel& panel);
  void OnPanelResume(const UIPanel& panel);
  void OnPanelPause(const PanelHistory& panel);
  void RecordShow(const UIPanel& panel);
  void RecordHide(const PanelHistory& panel);
  void ToggleLayerVisible(bool visible);

  PanelLayer layer_;
  Node& root_;
  std::vector<UIPanel*> panels_;
  PanelHistory current_, last_;
  std::vector<PanelHistory> viewHistoryStack_;
};
