#include "activities/luckyletter/LuckyLetterPop.h"

#include "activities/luckyletter/ActivityLuckyLetter.h"
#include "core/EventCenter.h"
#include "core/EventKeys.h"
#include "engine/anim/Animator.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "resources/sound/SoundManager.h"
#include "ui/kit/Entry.h"
#include "ui/kit/Kit.h"
#include "ui/popups/PopOperationManager.h"

REGISTER_PANEL(LuckyLetterPop, PanelLayer::PopFunc, PanelEffect::Black);

namespace {

ActivityLuckyLetter* Lucky() { return ActivityManager::Instance().LuckyLetter(); }

}  // namespace

void LuckyLetterPop::Build() {
  auto& body =
      kit::Dialog(*this, kit::Key("lucky_letter_title"), {.width = 620, .tone = kit::Gold, .closeButton = false});
  auto& stage = body.Add("stage").Sized(360, 220);
  kit::Rays(stage, 320);
  auto& tile = kit::Plate(stage, "tile", kit::Raised(kit::Gold, 28, 10), {150, 150});
  kit::Text(tile, "letter", "A", kit::Headline(96, kit::Coral), 130);
  point_ = &kit::Icon(tile, "coin", "UIImage/dynamic/item/itm_11", 64);
  point_->At(Align::TopRight, -6, -6);
  kit::Paragraph(body, kit::Key("lucky_letter_text"), 32);
  kit::Button(body, "ok", kit::Green, kit::Key("lucky_letter_go"), [this] { OnGo(); });
}

void LuckyLetterPop::OnOpen(const PanelData&) { PlayAnimatorShow(); }

void LuckyLetterPop::OnGo() {
  SoundManager::PlaySound("button_close");
  EventCenter::Send(EventKeys::EventLuckyLetterActive, point_->WorldPosition());
  Close();
  PopOperationManager::Instance().TryShow();
}

// ---- The countdown

void ActivityCountDown::Build() {
  node_ = &Add("countdown");
  text_ = &kit::TimeTag(*node_, "lucky_time");
  AddClip(*node_, "splash", [this](Tween clip) { clip.Append(Tween::Punch(*node_, 0.25f, 0.5s)); });
}

void ActivityCountDown::OnEnable() {
  EventCenter::AddListener(EventKeys::EventLuckyLetterActive, WhileEnabled(), [this](const EventObj& event) {
    const auto from = event.Param1.If<Vec2>();
    if (!from) return StartCountDown();
    auto& icon = Add<Image>("flying_coin", "UIImage/dynamic/item/itm_11");
    icon.Sized(160, 160).SetWorldPosition(*from);
    Tween::Scale(icon, 0.5f, 0.5s);
    Tween::MoveWorld(icon, node_->WorldPosition(), 0.5s).OnComplete([this, &icon] {
      icon.Destroy();
      SoundManager::PlaySound("com_reward");
      StartCountDown();
    });
  });
  Timer::Every(WhileEnabled(), 1s, [this] {
    if (leftTime_ <= 0) return;
    --leftTime_;
    WriteText();
  });
  RefreshLuckyLetter();
}

void ActivityCountDown::RefreshLuckyLetter() {
  ActivityLuckyLetter* lucky = Lucky();
  if (!lucky || !lucky->IsActivityOpen()) {
    leftTime_ = 0;
    node_->SetActive(false);
    return;
  }
  if (lucky->CanPopActiveUI()) {
    node_->SetActive(false);
    return;
  }
  StartCountDown();
}

void ActivityCountDown::StartCountDown() {
  ActivityLuckyLetter* lucky = Lucky();
  leftTime_ = lucky ? lucky->CountDownTime() : 0;
  WriteText();
  if (node_->IsActive()) PlayClip(*node_, "splash");
}

void ActivityCountDown::WriteText() {
  node_->SetActive(leftTime_ >= 1);
  if (leftTime_ < 1) return;
  const int hours = leftTime_ / 3600, minutes = leftTime_ / 60 - hours * 60, seconds = leftTime_ % 60;
  kit::SetCaption(*text_, fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds));
}
