#include "app/debug/btn_test.h"

#include "engine/widgets/Button.h"
#include "ui/panel/UIManager.h"

void btn_test::Awake() {
  if (auto* button = GetNode().Get<Button>()) button->OnClick.Add(this, OnBtnTest);
}

void btn_test::OnBtnTest() {
  if (const PanelType* shop = PanelType::Find("PopShopV1")) UI().ShowPanel(shop->Id);
}
