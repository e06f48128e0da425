/*
 * Ties the tap of the Button on its own node to the shop panel; a node without a Button is left as
 * it is.
 */
#include "app/debug/btn_test.h"

#include "economy/shop/PopShopV1.h"
#include "engine/widgets/Button.h"
#include "ui/panel/UIManager.h"

void btn_test::Awake() {
  if (auto* button = GetNode().Get<Button>()) button->OnClick.Add(this, OnBtnTest);
}

void btn_test::OnBtnTest() { UI().ShowPanel<PopShopV1>(); }
