/*
 * Sets the shop flag before sending the event, so listeners already read true.
 */
#include "ui/UIGlobalVariable.h"

#include "core/EventCenter.h"

void UIGlobalVariable::OnEnterShop() {
  hasEnterShop_ = true;
  EventCenter::Send(EventKeys::EventOnEnterShopPanel);
}
