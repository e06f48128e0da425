/*
 * Shows a card for each milestone that PayRewardManager still holds, and a countdown while the
 * bonus is limited in time. OnOpen restarts the list if that is due, subscribes to events, fills
 * the list through SetupData and starts the timer. From then on events rebuild the cards, shrink
 * one away or close the panel. Scrolling and removal share one touch mask: each turns touch off as
 * it starts and on again as it completes.
 */
#include "economy/payreward/PayRewardUI.h"

#include "core/Tools.h"
#include "economy/payreward/PayRewardItemVisual.h"
#include "economy/payreward/PayRewardManager.h"
#include "engine/scene/Restless.h"
#include "ui/kit/Entry.h"
#include "ui/kit/Kit.h"
#include "ui/kit/SolidBacking.h"

REGISTER_PANEL(PayRewardUI, PanelLayer::PopFunc, PanelEffect::None);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 rays{0, 40};
  Vec2 twinkle{0, 70};
  Vec2 ribbon{0, 44};
  Vec2 about{0, -66};
  Vec2 time{0, -130};
  Vec2 close{-56, -52};
} kPlaces;

constexpr float kHeaderHeight = 330;
constexpr Seconds kScrollTime = 0.4s, kRemoveTime = 0.3s;

}  // namespace

void PayRewardUI::Build() {
  kit::SolidBacking(*this, {kit::Purple.bottom, kit::kNight});
  content_ = &Add("content").Stretch();

  header_ = &content_->Add("header").Sized(750, kHeaderHeight).At(Align::Top, 0, -kHeaderHeight / 2);
  kit::Rays(*header_, 760).SetPosition(kPlaces.rays).SetAlpha(0.4f);
  kit::Twinkle(*header_, {700, 170}).SetPosition(kPlaces.twinkle);
  kit::Ribbon(*header_, kit::Key("purchase_bonus_title"), kit::Coral, 460).SetPosition(kPlaces.ribbon);
  kit::Text(*header_, "about", kit::Key("purchase_bonus_about"), kit::Light(30), 680).SetPosition(kPlaces.about);
  timeText_ = &kit::TimeTag(*header_, "time_left");
  // The label sits inside the tag, so the parent is what has to be moved, and hidden in
  // RefreshTime.
  timeText_->Parent()->SetPosition(kPlaces.time);
  // What stands over the sunburst is kept as pictures, so that the turning costs the sunburst's pixels alone.
  for (Node* still : header_->Children()) {
    if (!still->Get<engine::Restless>()) still->SetStill(true);
  }

  list_ = &kit::ScrollList(*content_, "milestones", {}, 0);
  list_->Stretch({.top = kHeaderHeight}).SetStill(true);
  // Begins below the header, so the close button stays within reach while the list is covered.
  touchMask_ = &content_->Add("touch_mask").Stretch({.top = kHeaderHeight}).SetHitTarget(true);
  kit::CloseButton(*content_, [this] { Close(); }).SetAnchor(Align::TopRight).SetPosition(kPlaces.close);
  BuildClips();
}

void PayRewardUI::BuildClips() {
  AddClip(*this, "show", [this](Tween clip) {
    clip.Append(kit::FadeIn(*this)).Join(kit::SlideIn(*header_, {0, 160})).Join(kit::SlideIn(*list_, {0, -240}));
  });
  AddClip(*this, "hide", [this](Tween clip) { clip.Append(kit::FadeOut(*this)); });
}

void PayRewardUI::OnOpen(const PanelData&) {
  PayRewardManager::Instance().TryReinit();
  // Subscribed before SetupData, which sends this very event when nothing is left to show.
  EventCenter::AddListener(PayRewardEvent::ColseUI, WhileOpen(), [this] { Close(); });
  EventCenter::AddListener(PayRewardEvent::OnQvFetched, WhileOpen(), [this] { SetupData(); });
  EventCenter::AddListener(PayRewardEvent::Received, WhileOpen(),
                           [this](const EventObj& event) { AnimatedRemove(event.Param1.As<int>()); });
  SetupData();
  list_->SetDistance(0);
  // Comes after SetupData, whose refresh lets Switch save the closing time. Before that
  // RemainingTime answers -1, which would close the panel at once.
  RefreshTime();
  Timer::Every(WhileOpen(), 1s, [this] { RefreshTime(); });
}

void PayRewardUI::OnClose(const PanelData&) { list_->Content().DestroyChildren(); }

void PayRewardUI::SetupData() {
  auto& bonus = PayRewardManager::Instance();
  bonus.RefreshAllItemState();
  list_->Content().DestroyChildren();
  for (const PayRewardItemPtr& item : bonus.PayRewardItems())
    list_->Content().Add<PayRewardItemVisual>(item->Id(), *this, item);
  // A rebuild may destroy a card in the middle of an animation that had turned touch off.
  SetTouch(true);
  if (bonus.PayRewardItems().empty()) EventCenter::Send(PayRewardEvent::ColseUI);
}

std::vector<PayRewardItemVisual*> PayRewardUI::Cards() const {
  return list_->Content().GetInChildren<PayRewardItemVisual>();
}

void PayRewardUI::RefreshTime() {
  const bool limited = PayRewardManager::DurationOpen();
  timeText_->Parent()->SetActive(limited);
  if (!limited) return;
  const int64_t remaining = PayRewardManager::RemainingTime();
  // At exactly 0 the panel still stands; it closes on the first tick below that.
  if (remaining < 0) return Close();
  timeText_->SetText(Tools::UniversalSecondsToTimeStr(remaining));
}

void PayRewardUI::PlayAutoScrollAnim() {
  float distance = 0;
  for (const PayRewardItemVisual* card : Cards()) {
    if (card->Item()->State() == PayRewardState::Claim) {
      SetTouch(false);
      // The distance is the height of the cards above: two of 200 give 400, cut to what the list
      // can scroll. The item is captured by value, so it outlives its card.
      list_->ScrollTo(std::min(distance, list_->MaxDistance()), kScrollTime, [this, item = card->Item()] {
        // Touch returns before the event goes out, so a listener that turns it off again is not
        // overruled.
        SetTouch(true);
        EventCenter::Send(PayRewardEvent::PlayCanClaimAnim, item);
      });
      return;
    }
    distance += card->Size().y;
  }
}

void PayRewardUI::AnimatedRemove(int index) {
  // Looked up before Complete, which destroys the card of an earlier removal and could shift the
  // index.
  Node& card = list_->Content().Child(index);
  removal_.Complete();
  // Must follow Complete, because the earlier removal's callback turns touch back on.
  SetTouch(false);
  removal_ = Tween::Resize(card, {card.Size().x, 0}, kRemoveTime).OnComplete([this, &card] {
    card.Destroy();
    SetTouch(true);
  });
}
