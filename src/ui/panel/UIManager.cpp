/*
 * Opens, covers, refocuses and closes panels. ShowPanel runs OpenForm and then the show tween;
 * HidePanel runs the hide tween, whose end calls CloseForm, which parks the panel in a pool for
 * its next opening. Both ways end in RefreshLayer, which pauses what is covered. A pause takes
 * effect at once but also queues an event for the end of the frame, when the layer's records, the
 * closing of covered panels and the banner follow. Each opening gets a new serial id and closing
 * sets it to 0, so queued entries can tell whether their visit is over.
 */
#include "ui/panel/UIManager.h"

#include "ads/GameAdManager.h"
#include "core/Logging.h"
#include "engine/Engine.h"
#include "engine/Timer.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Input.h"
#include "engine/scene/Restless.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Particles.h"
#include "ui/kit/Purchase.h"
#include "ui/panel/EffectPanel.h"

namespace Word {
namespace {

/// A pop-up takes no tap for this long after it opens, whether or not it has a show of its own.
constexpr Seconds kFirstMoments = 0.5s;
/// Where the finger last let go, in world coordinates; none before the first tap.
std::optional<Vec2> lastTap;
/// The sheet that keeps a pop-up's taps off in its first moments; unlike the panel's own block it lets the back key
/// through.
constexpr std::string_view kHoldSheet = "first_moments";
constexpr float kHoldSide = 4000;

Node* HoldSheet(UIPanel& panel) {
  for (int i = 0; i < panel.ChildCount(); ++i)
    if (panel.Child(i).Name() == kHoldSheet) return &panel.Child(i);
  return nullptr;
}

void HoldTaps(UIPanel& panel, Seconds time) {
  // The sheet stays a child of the panel, also in the pool, and is used again at the next opening.
  Node* sheet = HoldSheet(panel);
  if (!sheet) sheet = &panel.Add(std::string(kHoldSheet)).Sized(kHoldSide, kHoldSide).SetHitTarget(true);
  sheet->SetActive(true).BringToFront();
  Timer::After(panel.WhileOpen(), time, [sheet] { sheet->SetActive(false); });
}

}  // namespace

UIManager::UIManager() : root_(Scene::Root().Add("UI").Stretch()), pool_(root_.Add("Closed").Stretch()) {
  std::vector<std::string> sortingLayers{"Default"};
  for (const auto& [layer, name] : NamesOf(PanelLayer{})) sortingLayers.emplace_back(name);
  sortingLayers.emplace_back(kOverlaySortingLayer);
  // Must come before the layers are made, because each LayerListener sets its root's sorting by
  // layer name in its constructor.
  Scene::DefineSortingLayers(std::move(sortingLayers));
  for (const auto& [layer, name] : NamesOf(PanelLayer{})) layers_.emplace_back(layer, root_);
}

void UIManager::Init() {
  Input::OnAnyPointerUp().Add(this, [](const PointerEvent& event) { lastTap = event.position; });
  Input::OnBackKey().Add(this, [this] {
    // A full-screen ad has the key to itself.
    const Node* top = Scene::HitTest({});
    if (top && !top->IsWithin(root_) && top->EffectiveSorting().layer == Scene::SortingLayer(kOverlaySortingLayer))
      return;
    HandleUIBackAction();
  });
  Engine::OnResize().Add(this, [this] {
    for (UIPanel* panel : OpenPanels()) panel->LayoutPanel();
  });
}

void UIManager::Update() {
  HoldVeiled();
  if (closeFailurePanels_.empty()) return;
  // Copied, because pop_front destroys the entry while its values are still needed. An entry from
  // an earlier visit has another serial id and is dropped without closing anything.
  const auto [panel, serialId] = closeFailurePanels_.front();
  const bool held = panel && panel->serialId_ == serialId;
  if (held && !panel->tracked_) return;  // Still opening: it keeps its place and the panels behind it wait.
  closeFailurePanels_.pop_front();
  if (held) HidePanel(panel.Get());
}

namespace {

void Hold(UIPanel& panel, bool held) {
  panel.ForEach(
      [held](Node& node) {
        if (auto* motion = node.Get<engine::Restless>()) {
          Tween::HoldAll(&node, held);
          // Its clips' sequences belong to its animator, so a loop that is a clip stands still with it.
          if (auto* clips = node.Get<engine::Animator>()) Tween::HoldAll(clips, held);
          // Standing still, it is drawn into one picture with what lies around it.
          motion->SetEnabled(!held);
        }
        if (auto* particles = dynamic_cast<engine::Particles*>(&node)) particles->SetHeld(held);
      },
      true);
}

}  // namespace

// Runs at each update but calls Hold only for panels whose state differs from the last time. A
// Home panel is held under a whole veil in Pop; a panel in the veil's own layer is not.
void UIManager::HoldVeiled() {
  const std::vector<UIPanel*> open = OpenPanels();
  std::vector<Weak<UIPanel>> held;
  for (UIPanel* panel : open) {
    const auto veils = [layer = panel->Setting().Layer](const UIPanel* above) {
      return above->Setting().Layer > layer && above->IsVeiledWhole();
    };
    // Closing panels are left out, so one that begins to close while held is released and its
    // motion can run on.
    if (panel->IsOpen() && !panel->IsClosing() && std::ranges::any_of(open, veils)) held.emplace_back(panel);
  }
  const auto among = [](const std::vector<Weak<UIPanel>>& panels, const UIPanel* panel) {
    return std::ranges::any_of(panels, [panel](const Weak<UIPanel>& other) { return other.Get() == panel; });
  };
  for (const Weak<UIPanel>& was : held_) {
    if (UIPanel* panel = was.Get(); panel && !among(held, panel)) Hold(*panel, false);
  }
  for (const Weak<UIPanel>& now : held) {
    if (!among(held_, now.Get())) Hold(*now.Get(), true);
  }
  held_ = std::move(held);
}

PanelSetting UIManager::GetDefaultPanelSetting(std::type_index type) {
  const PanelType* known = PanelType::Find(type);
  return known ? known->Setting : PanelSetting::Default();
}

UIPanel* UIManager::ShowPanel(std::type_index id, PanelData data, std::optional<PanelSetting> chosen) {
  const PanelType* type = PanelType::Find(id);
  if (!type) {
    Logging::Error("the panel {} is not registered", id.name());
    return nullptr;
  }
  const PanelSetting setting = chosen.value_or(type->Setting);
  UIPanel* open = setting.MultiplePanel ? nullptr : GetPanel(id);
  if (open && open->closing_) {  // Refreshing it would only let it vanish a moment later.
    FinishHide(*open);
    // Looked up again, because the close handler may have opened the panel anew.
    open = GetPanel(id);
  }
  if (open) {
    // A visible panel keeps its place; one out of view is moved to the top of its layer.
    open->IsVisible() ? open->OnOpenAgain() : RefocusForm(*open, data);
    return open;
  }

  UIPanel& panel = OpenForm(*type, setting, data);
  // Until this is set, a HidePanel called from the panel's own OnOpen is queued for Update, so
  // that no half-opened panel is closed.
  panel.tracked_ = true;
  // Read before the block below, so that a panel which OnOpen made unclickable isn't made
  // clickable by the end of its show.
  const bool wasClickable = panel.IsCanClickUI();
  GetLayerListener(setting.Layer).OnPanelOpen(panel);
  const bool popUp =
      !panel.IsBaseUI() && !panel.IsNewBaseUI() && (setting.Effect != PanelEffect::None || HasClip(panel, "show"));
  // Added before the show starts: a show that ends at once would otherwise miss it and leave the
  // panel blocked.
  panel.ShowAnimFinishedCallBack.Add(panel.WhileOpen(),
                                     [&panel, wasClickable, popUp, spot = lastTap, openedAt = Time::Now()] {
                                       if (!wasClickable || panel.closing_) return;
                                       panel.ResumeUIClick();
                                       if (!popUp) return;
                                       // A tap that was meant for what stood there a moment ago lands on nothing, and a
                                       // purchase that came up under the finger's last spot waits longer still.
                                       if (spot) kit::HoldPurchasesUnder(panel, *spot);
                                       // A show of 0.2 s leaves 0.3 s to hold; one of 0.5 s or
                                       // more leaves nothing.
                                       const double left = kFirstMoments.count() - (Time::Now() - openedAt);
                                       if (left > 0) HoldTaps(panel, Seconds(left));
                                     });
  panel.DisableUIClick();
  // When the show fails, its end is run by hand, or the panel would never take taps.
  if (!Guarded(type->Name, [&] { panel.DoShowTween(setting.ShowTween); })) panel.OnShowEnd();
  if (setting.Effect != PanelEffect::None && panel.IsOpen() && !panel.closing_) {
    panel.OnEffectPanelShow(PlaceEffectUnder(panel));
  }
  return &panel;
}

void UIManager::HidePanel(UIPanel* panel, PanelData data, std::optional<PanelTween> tween, bool hideEffectPanel) {
  // A second call during the hide would add a second CloseForm.
  if (!panel || !panel->IsOpen() || panel->closing_) return;
  if (!panel->tracked_) {
    closeFailurePanels_.emplace_back(panel, panel->serialId_);
    return;
  }
  panel->closing_ = true;
  // Comes after `closing_` is set, so that the search for another user of the backdrop passes over
  // this panel.
  if (hideEffectPanel) TryHidePanelEffect(*panel);
  GetLayerListener(panel->setting_.Layer).RecordHide(PanelHistory(*panel));
  panel->HideAnimFinishedCallBack.Add(panel->WhileOpen(), [this, panel, data] { CloseForm(*panel, data); });
  panel->DisableUIClick();
  if (!Guarded(panel->Name(), [&] { panel->DoHideTween(tween.value_or(panel->setting_.HideTween)); }))
    panel->OnHideEnd();
}

UIPanel& UIManager::OpenForm(const PanelType& type, const PanelSetting& setting, const PanelData& data) {
  LayerListener& layer = GetLayerListener(setting.Layer);
  const auto closed = pool_.Children();
  // Closed panels are found by class name, which Adopt gave them as their node name.
  const auto kept = std::ranges::find(closed, type.Name, &Node::Name);
  UIPanel* panel = kept == closed.end() ? nullptr : static_cast<UIPanel*>(*kept);
  if (panel) {
    panel->SetParent(layer.root_);
  } else {
    auto created = type.Create();
    panel = created.get();
    panel->type_ = &type;
    panel->setting_ = setting;
    panel->Stretch();
    layer.root_.Adopt(std::move(created), type.Name, /*active=*/false);
  }
  // Set for a reused panel too, since this opening may have been given other settings than the
  // last.
  panel->setting_ = setting;
  panel->serialId_ = ++lastSerialId_;
  // Listed before OnOpen runs, so GetPanel already finds it from there.
  layer.panels_.push_back(panel);
  panel->SetAlpha(1).SetActive(true);
  Guarded(type.Name, [&] { panel->OnOpen(data); });
  RefreshLayer(layer);
  return *panel;
}

void UIManager::RefocusForm(UIPanel& panel, const PanelData& data) {
  LayerListener& layer = GetLayerListener(panel.setting_.Layer);
  std::erase(layer.panels_, &panel);
  // The list and the order of the nodes must agree: the last in the list counts as the top panel.
  layer.panels_.push_back(&panel);
  panel.BringToFront();
  RefreshLayer(layer);
  if (panel.setting_.Effect != PanelEffect::None) PlaceEffectUnder(panel);
  panel.OnRefocus(data);
}

void UIManager::CloseForm(UIPanel& panel, const PanelData& data) {
  // Forgotten here, so the next panel with this effect gets a backdrop opened anew.
  if (auto* backdrop = dynamic_cast<EffectPanel*>(&panel)) effectPanelDic_.erase(backdrop->Effect());
  LayerListener& layer = GetLayerListener(panel.setting_.Layer);
  std::erase(layer.panels_, &panel);
  // Must come before the id is cleared: the event keeps the old id, no longer matches at the end
  // of the frame, and so works from its record instead of the panel. The flag also stays set in
  // the pool, which lets the next opening count as a resume.
  SetPaused(panel, true);
  panel.serialId_ = 0;
  panel.tracked_ = panel.closing_ = false;
  panel.visit_.Renew();
  panel.ResumeUIClick();
  if (Node* sheet = HoldSheet(panel)) sheet->SetActive(false);
  if (auto* animator = panel.Get<Animator>()) animator->StopAll();
  panel.SetParent(pool_);
  // Last, because the handler may open this very panel again.
  Guarded(panel.Name(), [&] { panel.OnClose(data); });
  RefreshLayer(layer);
}

void UIManager::FinishHide(UIPanel& panel) {
  const int visit = panel.serialId_;
  if (auto* animator = panel.Get<Animator>()) {
    for (const char* clip : {"hide", "anim_hide"}) animator->Current(clip).Complete();
  }
  // Completing a clip may already have closed the panel, which changes its id; the end is run by
  // hand only if it has not.
  if (panel.serialId_ == visit) panel.OnHideEnd();
}

void UIManager::RefreshLayer(LayerListener& layer) {
  bool covered = false;
  const auto panels = layer.panels_;  // Pausing runs the panels' own code.
  // Goes from the top down. With A, B and C from the bottom up, where only B pauses what it
  // covers, C and B run and A is paused.
  for (auto panel = panels.rbegin(); panel != panels.rend(); ++panel) {
    // The list is a copy, so a panel in it may have been closed by the code of one handled before
    // it.
    if (!(*panel)->IsOpen()) continue;
    SetPaused(**panel, covered);
    covered |= (*panel)->setting_.PauseCoverPanel;
  }
}

void UIManager::SetPaused(UIPanel& panel, bool paused) {
  if (std::exchange(panel.paused_, paused) == paused) return;
  // One timer serves the whole batch; a queue that isn't empty has its dispatch coming.
  if (events_.empty()) Timer::EndOfFrame(this, [this] { DispatchEvents(); });
  events_.push_back({paused, &panel, panel.serialId_, panel.setting_.Layer, PanelHistory(panel), panel.IsBaseUI()});
  panel.SetActive(!paused);
  Guarded(panel.Name(), [&] { paused ? panel.OnPause() : panel.OnResume(); });
}

void UIManager::DispatchEvents() {
  // An event leaves the queue after it is handled, so those added meanwhile join this loop and
  // start no second timer.
  for (; !events_.empty(); events_.pop_front()) {
    FormEvent event = events_.front();
    if (event.panel && event.panel->serialId_ != event.serialId) event.panel = {};  // That visit is over.
    Guarded("panel event", [&] { event.paused ? OnPanelPaused(event) : OnPanelResumed(event); });
  }
}

void UIManager::OnPanelPaused(const FormEvent& event) {
  // The panel may have been resumed since the event was queued, and then it must stay open.
  if (UIPanel* covered = event.panel.Get(); covered && covered->paused_) {
    covered->closing_ ? FinishHide(*covered) : HidePanel(covered);
  }
  GetLayerListener(event.layer).OnPanelPause(event.record);
  if (event.isBaseView) willHideViewName_ = event.record.PanelName;
  CheckBannerVisible();
}

void UIManager::OnPanelResumed(const FormEvent& event) {
  UIPanel* panel = event.panel.Get();
  if (!panel) return;
  GetLayerListener(event.layer).OnPanelResume(*panel);
  if (event.isBaseView) willShowViewName_ = panel->PanelName();
  if (event.isBaseView && !panel->IsNewBaseUI() && !panel->closing_) {
    // OpenPanels returns a copy, so hiding panels inside the loop doesn't disturb it.
    for (UIPanel* other : OpenPanels()) {
      if (other != panel && other->IsBaseUI()) HidePanel(other);
    }
  }
  CheckBannerVisible();
}

EffectPanel& UIManager::PlaceEffectUnder(UIPanel& owner) {
  const PanelEffect effect = owner.setting_.Effect;
  // EffectPanel registers with no effect of its own, so showing it doesn't lead back here.
  if (!effectPanelDic_.contains(effect)) effectPanelDic_[effect] = ShowPanel<EffectPanel>();
  EffectPanel& backdrop = *effectPanelDic_[effect];
  if (std::exchange(backdrop.closing_, false)) {  // Taken over while fading out.
    // The pending callback would still close the backdrop under its new owner.
    backdrop.HideAnimFinishedCallBack.Clear();
    backdrop.ResumeUIClick();
  }
  backdrop.SetParent(*owner.Parent()).Stretch().SetSiblingIndex(owner.SiblingIndex());
  backdrop.ShowEffect(effect);
  backdrop.BindPanel(&owner);
  return backdrop;
}

void UIManager::TryHidePanelEffect(UIPanel& closing) {
  const PanelEffect effect = closing.setting_.Effect;
  if (effect == PanelEffect::None) return;
  UIPanel* heir = nullptr;
  for (UIPanel* panel : OpenPanels()) {
    // One that is closing has given the backdrop up already, and would never give it up again.
    if (panel->tracked_ && !panel->closing_ && panel->setting_.Effect == effect) heir = panel;
  }
  if (heir) {
    PlaceEffectUnder(*heir);
  } else if (const auto found = effectPanelDic_.find(effect); found != effectPanelDic_.end()) {
    EffectPanel& backdrop = *found->second;
    closing.OnEffectPanelHide(backdrop);
    // Unbound before hiding, because a backdrop that still has a panel closes without fading.
    backdrop.BindPanel(nullptr);
    HidePanel(&backdrop);
  }
}

UIPanel* UIManager::GetPanel(std::type_index type) const {
  for (const LayerListener& layer : layers_) {
    for (UIPanel* panel : layer.panels_) {
      // Covered and closing panels are found too; with several instances, the one lowest down is
      // returned.
      if (panel->Type().Id == type) return panel;
    }
  }
  return nullptr;
}

bool UIManager::IsPanelShow(std::type_index type) const {
  const UIPanel* panel = GetPanel(type);
  return panel && panel->IsVisible();
}

std::vector<UIPanel*> UIManager::OpenPanels() const {
  std::vector<UIPanel*> panels;
  for (const LayerListener& layer : layers_) {
    std::ranges::copy_if(layer.panels_, std::back_inserter(panels),
                         [](const UIPanel* panel) { return panel->Type().Id != typeid(EffectPanel); });
  }
  return panels;
}

int UIManager::GetPanelCountBaseOnLayer(PanelLayer base) const {
  size_t count = 0;
  // The base layer itself is not counted: for Pop, only Top is. Backdrops register in Blur, the
  // lowest layer, so they never count.
  for (const LayerListener& layer : layers_) count += layer.layer_ > base ? layer.panels_.size() : 0;
  return static_cast<int>(count);
}

bool UIManager::IsHasActivePanel(const std::vector<PanelLayer>& layers) {
  return std::ranges::any_of(layers, [this](PanelLayer layer) { return GetLayerPanelCount(layer) > 0; });
}

void UIManager::ToggleVisible(bool visible) { root_.SetAlpha(visible ? 1 : 0).SetBlocksInput(visible); }

void UIManager::HandleUIBackAction() {
  for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
    if (layer->OnNativeBackTrigger()) return;
  }
}

void UIManager::CheckBannerVisible() {
  // One top panel that forbids the banner is enough, whichever layer it is in.
  if (std::ranges::any_of(layers_, &LayerListener::CheckBannerForbid)) {
    GameAdManager::Instance().HideBanner();
    return;
  }
  if (const auto panels = OpenPanels(); !panels.empty())
    GameAdManager::Instance().ShowBanner(panels.back()->Type().Name);
}

}  // namespace Word
