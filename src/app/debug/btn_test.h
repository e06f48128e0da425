#pragma once

#include "core/Prelude.h"
#include "engine/scene/Node.h"

/// For a developer to put on any button: a tap then opens the shop.
class btn_test : public Component {
 public:
  static void OnBtnTest();

 protected:
  void Awake() override;
};
