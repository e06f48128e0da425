/*
 * Lists the benefits of a Facebook sign-in above a button that starts it. Build lays out the fixed
 * parts, and OnOpen then fills in what belongs to one opening: where the player came from and the
 * size of the reward. The button does not close the panel. It hands over to UserDataManager, and
 * the panel closes when the LoginSuccess event arrives.
 */
#include "profile/account/FaceBookConnectUI.h"

#include "config/GameSettingManager.h"
#include "core/EventCenter.h"
#include "profile/account/FaceBookManager.h"
#include "profile/account/UserDataManager.h"
#include "resources/sound/SoundManager.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"

REGISTER_PANEL(FaceBookConnectUI, PanelLayer::Pop, PanelEffect::TiledBlack);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  // Both offsets count from the row's left edge, since the icon and the text are anchored there
  // with Align::Left.
  Vec2 benefitIcon{52, 0};
  Vec2 benefitText{100, 0};
} kPlaces;

struct Benefit {
  const char *name, *icon, *textId;
};
constexpr Benefit kBenefits[] = {
    {"upload", "UIImage/facebook/upload", "fb_connect_upload"},
    {"multiple", "UIImage/facebook/devices", "fb_connect_multiple_devices"},
    {"reward", "Kit/coin", "fb_connect_reward"},
    {"save_wall", "UIImage/facebook/save", "fb_connect_save_wall"},
};

}  // namespace

void FaceBookConnectUI::Build() {
  auto& body = kit::Dialog(*this, kit::Key("fb_connect_title"));
  Node& list = kit::Column(body, 12);
  for (const Benefit& benefit : kBenefits) {
    Shape& row = kit::ListRow(list, benefit.name, 96);
    kit::Icon(row, "icon", benefit.icon, 64).SetAnchor(Align::Left).SetPosition(kPlaces.benefitIcon);
    Label& text = kit::Text(row, "text", kit::Key(benefit.textId), kit::Ink(30), 440);
    // With its pivot at the left too, the text starts at 100 whatever its width.
    text.SetPivot(Align::Left).SetAnchor(Align::Left).SetPosition(kPlaces.benefitText);
    // Every row at one size: a long benefit takes two lines rather than smaller letters.
    text.Sized(440, 84);
    text.EditStyle().align = Align::Left;
    text.EditStyle().wrap = true;
  }
  // The caption is set in OnOpen, which finds the button by the name "connect"; the two names must
  // stay the same.
  kit::Button(
      body, "connect", kit::Blue, "",
      [] {
        SoundManager::PlayButtonClick();
        UserDataManager::Instance().OnLogin(LoginType::FB);
      },
      kit::kLargeButtonSize)
      .SetIcon("Kit/coin")
      .SetSound("");
}

void FaceBookConnectUI::OnOpen(const PanelData& data) {
  const auto* list = data.If<std::vector<std::string>>();
  // Data that is no list of texts, or an empty list, leaves the source empty, and OnLoginSuccess
  // then closes without logging.
  openSource_ = list && !list->empty() ? list->front() : "";
  // A reward of 50 reads "+50".
  Find<kit::TextButton>("connect")->SetCaption(
      fmt::format("+{0}", GameSettingManager::Instance().GetFaceBookRewardNum()));
  EventCenter::AddListener(FaceBookEvent::LoginSuccess, WhileOpen(), [this] { OnLoginSuccess(); });
}

void FaceBookConnectUI::OnLoginSuccess() {
  if (!openSource_.empty()) {
    Analysis::Logger::Log("connect_facebook", {{"facebook_way", openSource_}}, false, false, true);
  }
  Close();
}
