/*
 * Runs a reward's visit as a chain in which each step starts the next. OnOpen borrows the item and
 * starts its flight in; the end of that flight brings up the stage with its button, and the button
 * starts the collect flight, which closes the panel. Callbacks from args_ run between the steps
 * and may close the panel, which empties args_. The dimming runs beside this chain on a tween of
 * its own.
 */
#include "ui/fly/FlyItemUI.h"

#include "economy/rewards/OpenGiftBoxUI.h"
#include "resources/sound/SoundManager.h"
#include "resources/sound/SoundNames.h"
#include "resources/tweengraph/TweenGraphView.h"
#include "ui/kit/Kit.h"

REGISTER_PANEL(FlyItemUI, PanelLayer::PopFunc, PanelEffect::None);
PANEL_BACK_KEY(FlyItemUI, Refused, refusal::kEndsByItself);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 title{0, 400};
  Vec2 description{0, -200};
  Vec2 claim{0, -380};
} kPlaces;

constexpr Vec2 kItemPoint{0, 80};

}  // namespace

void FlyItemUI::Build() {
  bg_ = &kit::Veil(*this);
  stage_ = &Add("stage");
  stage_->AddComponent<TweenGraphView>("RewardExit");
  kit::Rays(*stage_, 900).SetPosition(kItemPoint);
  title_ = &kit::Text(*stage_, "title", "", kit::Headline(68), 660);
  title_->SetPosition(kPlaces.title);
  TextStyle wrapped = kit::Light(36);
  wrapped.wrap = true;
  description_ = &stage_->Add<Label>("description", "", wrapped);
  description_->Sized(600, 130).SetPosition(kPlaces.description);
  getBtn_ = &kit::Button(
                 *stage_, "claim", kit::Green, kit::Key("reward_claim"), [this] { OnGetBtn(); }, kit::kLargeButtonSize)
                 .SetPosition(kPlaces.claim);
  animContent_ = &Add("animContent");
}

void FlyItemUI::OnOpen(const PanelData& data) {
  bg_->SetAlpha(0);
  stage_->Get<TweenGraphView>()->Refresh();
  stage_->SetAlpha(0);
  getBtn_->SetActive(false);
  isBgShown_ = false;
  // These defaults go in before PlayItemFlyAnim, whose start callback is handed the panel and may
  // replace them through the same setters.
  SetTitleEnable(true).SetDescriptionEnable(true).SetTitleKey("text_your_reward");
  kit::SetCaption(*description_, "");
  const auto* args = data.If<FlyItemUIArgs>();
  if (!args) return Close();
  args_ = *args;
  held_.Hold(args_.reward.Id, args_.reward.Num);
  if (Node* item = args_.itemTransform.Get()) {
    itemHome_ = item->Parent();
    item->SetParent(*animContent_, /*keepWorldPose=*/true);
  }
  PlayItemFlyAnim();
  PlayShowBgAnim();
}

void FlyItemUI::OnClose(const PanelData&) {
  const FlyItemUIArgs args = std::exchange(args_, {});
  // The item has to leave before DestroyChildren, which would destroy it with the panel's own
  // visuals. One that has already been moved out of the panel is left where it is.
  if (args.itemTransform && itemHome_ && args.itemTransform->IsWithin(*this)) {
    args.itemTransform->SetActive(false).SetParent(*itemHome_, /*keepWorldPose=*/true);
  }
  animContent_->DestroyChildren();
  held_.LetGoAll();
  if (args.onClose && args.owner.IsAlive()) args.onClose(*this);
}

FlyItemUI& FlyItemUI::SetTitleEnable(bool show) {
  title_->SetActive(show);
  return *this;
}

FlyItemUI& FlyItemUI::SetDescriptionEnable(bool show) {
  description_->SetActive(show);
  return *this;
}

FlyItemUI& FlyItemUI::SetTitleKey(std::string translateId) {
  kit::SetCaption(*title_, kit::Key(std::move(translateId)));
  return *this;
}

FlyItemUI& FlyItemUI::SetDescriptionKey(std::string translateId) {
  kit::SetCaption(*description_, kit::Key(std::move(translateId)));
  return *this;
}

Vec2 FlyItemUI::GetItemPosition() const { return ToWorld(kItemPoint); }

void FlyItemUI::Notify(const FlyItemUIArgs::Callback& callback) {
  // A copy, since it may close the panel and so clear the original.
  if (const auto call = callback; call && args_.owner.IsAlive()) call(*this);
}

void FlyItemUI::PlayItemFlyAnim() {
  // Clicks are blocked from here through the flight and the stage's pop-in, whose end sets Idle.
  SetState(State::Anim);
  Notify(args_.onItemFlyAnimStart);
  MoveByPathExtensionPro::PlayMoveByPathTo(WhileOpen(), args_.itemMoveByPath.Get(), GetItemPosition(), [this] {
    getBtn_->SetActive(true);
    Tween::Sequence(WhileOpen()).Append(kit::PopIn(*stage_)).OnComplete([this] { SetState(State::Idle); });
    Notify(args_.onItemFlyAnimEnd);
  });
}

void FlyItemUI::PlayShowBgAnim() {
  if (!args_.playShowBgAnim) return;
  isBgShown_ = true;
  // The target is out of 255 while the fade takes 0 to 1: 255 gives 1 and 51 gives 0.2.
  backgroundFade_ =
      Tween::Sequence(WhileOpen())
          .AppendInterval(args_.showBgDelay)
          .Append(Tween::Fade(*bg_, args_.bgTargetAlpha / 255, args_.showBgDuration).SetEase(Ease::Linear));
}

void FlyItemUI::DoHideTween(PanelTween) {
  // Taking the flag down lets the fade-out run once for each showing. A dimming that was never
  // shown ends the hide at once.
  if (!args_.playHideBgAnim || !std::exchange(isBgShown_, false)) return OnHideAnimEnd();
  backgroundFade_.Kill();
  backgroundFade_ = Tween::Sequence(WhileOpen())
                        .AppendInterval(args_.hideBgDelay)
                        .Append(Tween::Fade(*bg_, 0, args_.hideBgDuration).SetEase(Ease::Linear))
                        .OnComplete([this] { OnHideAnimEnd(); });
}

void FlyItemUI::OnGetBtn() {
  Notify(args_.onGetBtnClick);
  stage_->Get<TweenGraphView>()->Play("tuichu");
  // IsOpen is asked after the callback, which may have closed the panel. The flag alone would not
  // tell, since it is true again in an emptied args_.
  args_.playCollectAnim&& IsOpen() ? PlayCollectRewardAnim() : Close();
}

OpenGiftBoxItemVisual& FlyItemUI::CreateItemVisual() {
  auto& visual = animContent_->Add<OpenGiftBoxItemVisual>("item");
  Node* item = args_.itemTransform.Get();
  // A copy needs both the flag and a living item; otherwise the reward's usual look starts from
  // the panel's item point. Either way the original is hidden, so that it does not stand beside
  // its double.
  if (args_.cloneItemTransform && item) {
    visual.SetWorldPosition(item->WorldPosition());
    visual.HideContent();
    Node& copy = item->CopyLook(visual);
    if (args_.onCloneItemTransform && args_.owner.IsAlive()) args_.onCloneItemTransform(copy);
  } else {
    visual.SetWorldPosition(GetItemPosition());
    visual.Setup(args_.reward);
  }
  if (item) item->SetActive(false);
  return visual;
}

void FlyItemUI::PlayCollectRewardAnim() {
  SetState(State::Anim);
  const OpenGiftBoxItemType type = OpenGiftBoxUI::GetType(args_.reward.Id);
  if (type == OpenGiftBoxItemType::Coin) SoundManager::PlaySound(SOUND_NAME::ComFlyCoins);
  CreateItemVisual().PlayCollectAnim(type, args_.TargetOf(type), [this, type] {
    // Landing comes before Close, since OnClose lets go of whatever is still held.
    held_.Land(args_.reward.Id);
    if (const auto call = args_.onItemFlyArrvied; call && args_.owner.IsAlive()) call(type);
    Close();
  });
}
