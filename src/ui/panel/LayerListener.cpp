/*
 * Remembers which panels of a layer came and went, as UIManager reports it, and shows the layer's
 * root while it holds panels. Records are copies, so they outlast the visit they describe.
 */
#include "ui/panel/LayerListener.h"

#include "resources/background/BackGroundManager.h"

PanelHistory::PanelHistory(const UIPanel& panel) {
  // Leaves Type null, so IsValid is false and RecordHide ignores the panel.
  if (!panel.RecordHistory()) return;
  Type = &panel.Type();
  PanelName = panel.PanelName();
  Setting = panel.Setting();
}

LayerListener::LayerListener(PanelLayer layer, Node& uiRoot)
    : layer_(layer), root_(uiRoot.Add(std::string(NameOf(layer))).Stretch().SetSorting(NameOf(layer))) {
  ToggleLayerVisible(false);
}

PanelHistory LayerListener::LastPanel() const {
  if (layer_ != PanelLayer::Home) return last_;
  // After A, B and C have resumed in turn, the stack holds B and C, and this gives B. With one
  // entry there is no earlier panel.
  return viewHistoryStack_.size() < 2 ? PanelHistory{} : viewHistoryStack_.front();
}

bool LayerListener::OnNativeBackTrigger() {
  UIPanel* top = TopPanel();
  if (layer_ == PanelLayer::Blur || !top || !top->AcceptNativeBackTrigger()) return false;
  // A panel on its way out swallows the key, or a second press would run its closing steps twice.
  if (!top->IsClosing()) top->OnInvokeNativeBackTrigger();
  return true;
}

void LayerListener::OnPanelOpen(UIPanel& panel) {
  RecordShow(panel);
  panel.LayoutPanel();
  if (layer_ == PanelLayer::Home || layer_ == PanelLayer::Game) {
    BackGroundManager::Instance().OnUISceneChange(panel.PanelName());
  }
}

void LayerListener::OnPanelResume(const UIPanel& panel) {
  RecordShow(panel);
  ToggleLayerVisible(true);
  if (layer_ != PanelLayer::Home || !panel.RecordHistory()) return;
  if (viewHistoryStack_.size() == 2) viewHistoryStack_.erase(viewHistoryStack_.begin());
  viewHistoryStack_.emplace_back(panel);
}

void LayerListener::OnPanelPause(const PanelHistory& panel) {
  RecordHide(panel);
  // A covered panel is still in the list, so pausing it doesn't hide the layer.
  if (panels_.empty()) ToggleLayerVisible(false);
}

void LayerListener::RecordShow(const UIPanel& panel) {
  if (panel.RecordHistory()) current_ = PanelHistory(panel);
}

void LayerListener::RecordHide(const PanelHistory& panel) {
  if (!panel.IsValid()) return;
  last_ = panel;
  // HidePanel calls this before the closing panel leaves the list, so `current_` can still name
  // that panel until a later call.
  current_ = TopPanel() ? PanelHistory(*TopPanel()) : PanelHistory{};
}

void LayerListener::ToggleLayerVisible(bool visible) { root_.SetAlpha(visible ? 1 : 0).SetBlocksInput(visible); }
