/*
 * Builds the bar at the top of a level screen with its coin and diamond counters, and fills two
 * nodes handed in from outside: one gets the bonus button with its count badge, the other the ad
 * button. Build creates the parts that the other methods reach through plain pointers, so it has
 * to run before them. After that the bar mostly reacts to events, through listeners that last as
 * long as it is enabled. The two slide clips are made once in Build and started by name.
 */
#include "level/screen/MainPlayGroundMenu.h"

#include "economy/counters/ShopBtnGroup.h"
#include "engine/widgets/Stack.h"
#include "level/bonus/ExtraWordsBtn.h"
#include "level/screen/ButtonWatchAD.h"
#include "puzzle/play/GameManager.h"
#include "puzzle/words/ExtraWordsManager.h"
#include "ui/kit/Kit.h"

namespace {
constexpr float kCounterScale = 0.8f;
/// Where its parts stand, from their anchors: the counters on its line, the bonus count on its button's corner.
constexpr struct {
  Vec2 coins{176, MainPlayGroundMenu::kLineY}, diamonds{-176, MainPlayGroundMenu::kLineY};
  Vec2 bonusCount{-10, -10};
} kPlaces;
}  // namespace

void MainPlayGroundMenu::Build() {
  SetAnchors(Align::TopLeft, Align::TopRight).SetPivot(Align::Top).SetSizeDelta({0, kHeight});
  // One counter on each side of the title: coins on the left and diamonds on the right, as everywhere.
  shopBtnGroup_ = &Add<ShopBtnGroup>("counters");
  // Left on, the group's own Stack would compete with the places set by hand for the two counters
  // below.
  shopBtnGroup_->Get<Stack>()->SetEnabled(false);
  shopBtnGroup_->SetPivot(Align::Center).Stretch();
  shopBtnGroup_->CoinBtn()->SetAnchor(Align::Left).SetPosition(kPlaces.coins).SetScale(kCounterScale);
  shopBtnGroup_->DiamondBtn()->SetAnchor(Align::Right).SetPosition(kPlaces.diamonds).SetScale(kCounterScale);
  extraWordsBtn_.Add<ExtraWordsBtn>("bonus");
  bonusLabel_ = &extraWordsBtn_.Add<kit::Badge>("bonus_count", kit::Green);
  bonusLabel_->SetAnchor(Align::TopRight).SetPosition(kPlaces.bonusCount).SetActive(false);
  rewardBtn_ = &watchAdPlace_.Add<ButtonWatchAD>("reward_btn");
  rewardBtn_->SetShopBtnGroup(shopBtnGroup_);

  // The delay keeps the last level's title out of sight until the new one is set.
  AddClip(*this, "menu_show", [this](Tween clip) { clip.Append(kit::SlideIn(*this, {0, kHeight}, 0.12s)); });
  AddClip(*this, "menu_hide", [this](Tween clip) { clip.Append(kit::SlideOut(*this, {0, kHeight})); });
}

void MainPlayGroundMenu::InitUI(const std::string& panelName) { shopBtnGroup_->InitBtnGroup(panelName); }

void MainPlayGroundMenu::OnEnable() {
  shopBtnGroup_->RefreshBtnText();
  EventCenter::AddListener(EventKeys::EventCoinFlyComplete, WhileEnabled(), [this](const EventObj& event) {
    shopBtnGroup_->CoinBtn()->OnAddComplete(event.Param1.As<int>());
  });
  // The sender passes a node to be moved: it is put on the coin counter's world position, so the
  // sender needs no access to this bar.
  EventCenter::AddListener(EventKeys::EventSetPositionMainGround, WhileEnabled(), [this](const EventObj& event) {
    event.Param1.As<Node*>()->SetWorldPosition(shopBtnGroup_->CoinBtn()->WorldPosition());
  });
  EventCenter::AddListener(EventKeys::EventMainExtraSpeltEnd, WhileEnabled(), [this] { UpdateBonusNum(); });
  EventCenter::AddListener(ExtraWordsEvent::OnLetterFlyLastArrive, WhileEnabled(), [this] { UpdateBonusNum(); });
  EventCenter::AddListener(ExtraWordsEvent::OnSpellWord, WhileEnabled(), [this] { RefreshExtraWordsBtnActive(); });
  // The listeners hear only of later changes, so the switch is read once here for whatever changed
  // while the bar was off.
  RefreshExtraWordsBtnActive();
}

void MainPlayGroundMenu::ShowAnim() { PlayClip(*this, "menu_show"); }

void MainPlayGroundMenu::HideAnim() { PlayClip(*this, "menu_hide"); }

void MainPlayGroundMenu::UpdateBonusNum() {
  const int count = GameManager::Instance().CurGameData()->GetBonusCount();
  bonusLabel_->SetText(std::to_string(count));
  // At a count of 0 the badge is hidden; at 3 it reads "3" and comes in front of its siblings.
  bonusLabel_->SetActive(count > 0).BringToFront();
}

void MainPlayGroundMenu::TryShowWatchBtn() { rewardBtn_->TryBtnShow(RewardGameModule::MainPlay); }

void MainPlayGroundMenu::RefreshExtraWordsBtnActive() {
  // The badge is a child of this node, so it disappears together with the button.
  extraWordsBtn_.SetActive(ExtraWordsManager::Instance().Switch());
}
