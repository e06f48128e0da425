/*
 * Shows the reward's amount in a dialog that merely closes, since FaceBookManager adds the coins
 * before it opens this panel. Build makes the reward cell and OnOpen finds it by name to set the
 * amount, so Build must run first.
 */
#include "profile/account/FaceBookRewardUI.h"

#include "config/GameSettingManager.h"
#include "ui/kit/Kit.h"

REGISTER_PANEL(FaceBookRewardUI, PanelLayer::Pop, PanelEffect::TiledBlack);
PANEL_BACK_KEY(FaceBookRewardUI, Refused, refusal::kPaid);

void FaceBookRewardUI::Build() {
  auto& body = kit::Dialog(*this, kit::Key("fb_reward_title"), {.onClose = [this] { Close(); }});
  kit::Twinkle(body.Add<kit::RewardCell>("reward", 180), {260, 220});
  kit::Paragraph(body, kit::Key("fb_reward_text"));
  kit::Button(body, "claim", kit::Green, kit::Key("fb_reward_claim"), [this] { Close(); });
}

void FaceBookRewardUI::OnOpen(const PanelData&) {
  Find<kit::RewardCell>("reward")->Set("Kit/coins_2",
                                       fmt::format("{0}", GameSettingManager::Instance().GetFaceBookRewardNum()));
}
