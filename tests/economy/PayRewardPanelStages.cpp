#include "economy/payreward/PayRewardManager.h"
#include "economy/payreward/PayRewardUI.h"
#include "economy/shop/IAPManager.h"
#include "support/Frames.h"
#include "support/PanelStage.h"
#include "support/RemoteValues.h"
#include "support/TopLevel.h"
#include "ui/panel/UIManager.h"

namespace {

/// The purchase bonus under way in the classic economy, opened by its button on the home page.
UIPanel* OpenBonus() {
  UseRemoteValues(R"({"NewCurrency": {"economy_switch": 0}})");
  SetTopLevel(20);
  IAPManager::Instance().Init();
  PayRewardManager& bonus = PayRewardManager::Instance();
  bonus.Init();
  RunFrames(0.1s);
  // Its button shows only while it runs.
  return bonus.Switch() ? UI().ShowPanel<PayRewardUI>() : nullptr;
}

}  // namespace

PANEL_STAGE(PayRewardUI, {.BeforeStart = UseShippedRemoteValues, .Open = OpenBonus});
