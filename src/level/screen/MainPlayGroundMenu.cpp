#include "level/screen/MainPlayGroundMenu.h"

#include "ads/ButtonWatchAD.h"
#include "economy/counters/ShopBtnGroup.h"
#include "engine/widgets/Stack.h"
#include "level/bonus/ExtraWordsBtn.h"
#include "puzzle/play/GameManager.h"
#include "puzzle/words/ExtraWordsManager.h"
#include "ui/kit/Kit.h"

void MainPlayGroundMenu::Build() {
  SetAnchors(Align::TopLeft, Align::TopRight).SetPivot(Align::Top).SetSizeDelta({0, kHeight});
  // One above the other, so that the title keeps the middle.
  shopBtnGroup_ = &Add<ShopBtnGroup>("counters");
  shopBtnGroup_->Get<Stack>()->Layout().axis = Axis::Vertical;
  shopBtnGroup_->Get<Stack>()->Layout().spacing = 2;
  shopBtnGroup_->SetPivot(Align::Right).At(Align::Right, -16, -2).SetScale(0.76f);
  extraWordsBtn_.Add<ExtraWordsBtn>("bonus");
  bonusLabel_ = &extraWordsBtn_.Add<kit::Badge>("bonus_count", kit::Green);
  bonusLabel_->At(Align::TopRight, -10, -10).SetActive(false);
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
  // TODO(activities): show the weekend button when WeekendCollectionManager::CanShowEnterBtn(true)
  EventCenter::AddListener(EventKeys::EventSetPositionMainGround, WhileEnabled(), [this](const EventObj& event) {
    event.Param1.As<Node*>()->SetWorldPosition(shopBtnGroup_->WorldPosition());
  });
  EventCenter::AddListener(EventKeys::EventMainExtraSpeltEnd, WhileEnabled(), [this] { UpdateBonusNum(); });
  EventCenter::AddListener(ExtraWordsEvent::OnLetterFlyLastArrive, WhileEnabled(), [this] { UpdateBonusNum(); });
  EventCenter::AddListener(ExtraWordsEvent::OnSpellWord, WhileEnabled(), [this] { RefreshExtraWordsBtnActive(); });
  RefreshExtraWordsBtnActive();
}

void MainPlayGroundMenu::ShowAnim() { PlayClip(*this, "menu_show"); }

void MainPlayGroundMenu::HideAnim() { PlayClip(*this, "menu_hide"); }

void MainPlayGroundMenu::UpdateBonusNum() {
  const int count = GameManager::Instance().CurGameData()->GetBonusCount();
  bonusLabel_->SetText(std::to_string(count));
  bonusLabel_->SetActive(count > 0).BringToFront();
}

void MainPlayGroundMenu::TryShowWatchBtn() { rewardBtn_->TryBtnShow(RewardGameModule::MainPlay); }

void MainPlayGroundMenu::RefreshExtraWordsBtnActive() {
  extraWordsBtn_.SetActive(ExtraWordsManager::Instance().Switch());
}
