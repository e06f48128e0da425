/*
 * Registers a pop-up panel on the top layer, and opens it from Update with the message that was
 * set.
 */
#include "remoteconfig/services/QvAssertCtrl.h"

#include "ui/kit/Kit.h"

namespace {

class QvAssertPop : public UIPanel {
 protected:
  void Build() override { text_ = &kit::Paragraph(kit::Dialog(*this, "Remote config", {.tone = kit::Coral}), ""); }

  void OnOpen(const PanelData& data) override {
    if (const auto* message = data.If<std::string>()) text_->SetText(*message);
  }

 private:
  Label* text_ = nullptr;
};

REGISTER_PANEL_AT(QvAssertPop, "UIPrefab/Popup/QvAssertPop", PanelLayer::Top, PanelEffect::Black);

}  // namespace

void QvAssertCtrl::Update() {
  // The message is tested first, so waiting without one does not use up the single showing. A
  // direct ShowPopup leaves the flag alone.
  if (!message_.empty() && !std::exchange(isPopup_, true)) ShowPopup(message_);
}

void QvAssertCtrl::ShowPopup(const std::string& text) { UI().ShowPanel<QvAssertPop>(text); }
