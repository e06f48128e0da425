/*
 * Shows reward panels without playing up to them: PresentRewards picks a branch by the panel's
 * name, and a helper builds the box or item that the panel animates before handing it over. Those
 * nodes hang from the UI root, so each helper destroys its own: OpenBox and FlyItem when the panel
 * closes, FlyBox once LoadBox has returned.
 */
#include "playtest/Rewards.h"

#include "economy/bag/BagManager.h"
#include "economy/rewards/BoxFlyPop.h"
#include "economy/rewards/GiftBox.h"
#include "economy/rewards/HintDisplay.h"
#include "economy/rewards/OpenGiftBoxUI.h"
#include "economy/rewards/RewardReceivePanel.h"
#include "engine/scene/Templates.h"
#include "playtest/Driver.h"
#include "ui/fly/FlyItemUI.h"
#include "ui/kit/Kit.h"
#include "ui/tips/AutoLayoutTipPanel.h"

namespace playtest {
namespace {

constexpr Vec2 kCorner{-260, 420};

// Ties two places together: the template is registered under this name, and TipOverGift passes it
// as RewardPath, so that the fill callback finds a HintDisplay on its cell.
constexpr const char* kTipReward = "Playtest/TipReward";
REGISTER_TEMPLATE(HintDisplay, kTipReward);

// The movement is a component of the item it moves, on a path of two points from kCorner to {0,
// 0}.
MoveByPath* PathFromCorner(Node& item) {
  auto& path = item.AddComponent<MoveByPath>();
  path.pfItem = &item;
  path.param.SetPath({kCorner, {}});
  path.param.pathTime = 0.4s;
  return &path;
}

// The callbacks hold the box by reference, so it has to outlive them; onClose, which destroys it,
// must stay the last to use it.
void OpenBox(const std::vector<Hint>& rewards) {
  auto& box = UI().UIRoot().Add<GiftBox>("box", GiftBox::kFullSize, "Kit/gift_blue");
  OpenGiftBoxUIArgs args;
  args.boxTransform = &box;
  args.boxMoveByPath = PathFromCorner(box);
  args.rewards = rewards;
  args.onBoxFlyAnimStart = &OpenGiftBoxUI::PlayShowBg;
  args.onBoxFlyAnimEnd = [&box](OpenGiftBoxUI&) { box.Play(GiftBox::kReady); };
  args.onBoxOpenAnim = [&box](OpenGiftBoxUI&) { box.Open(); };
  args.onGetBtnClick = &OpenGiftBoxUI::PlayHideBg;
  args.onClose = [&box](OpenGiftBoxUI&) { box.Destroy(); };
  UI().ShowPanel<OpenGiftBoxUI>(args);
}

void FlyItem(Hint reward) {
  auto& item = UI().UIRoot().Add<OpenGiftBoxItemVisual>("item");
  item.Setup(reward, 1.4f);
  FlyItemUIArgs args;
  args.itemTransform = &item;
  args.itemMoveByPath = PathFromCorner(item);
  args.reward = reward;
  args.onClose = [&item](FlyItemUI&) { item.Destroy(); };
  UI().ShowPanel<FlyItemUI>(args);
}

void FlyBox(BoxFlyPop& pop, int giftId) {
  auto& box = UI().UIRoot().Add<GiftBox>("box", 90.0f, "Kit/gift_green");
  box.SetWorldPosition(kCorner);
  // As the game's boxes do, what comes out goes into the bag.
  pop.LoadBox(&UI().UIRoot(), &box, giftId, [](const std::vector<Hint>& rewards) {
    for (const Hint& reward : rewards) BagManager::Instance().AddItem(reward.Id, reward.Num, false, "playtest");
  });
  box.Destroy();
}

void TipOverGift(const std::vector<Hint>& rewards) {
  Node* gift = Driver::FindVisible("gift");
  if (!gift) Fail("there is no gift to point at");
  // The cell's index picks the reward, so RewardCount must not exceed the size of the list.
  const auto fill = [&](int index, Node& cell) { cell.Get<HintDisplay>()->SetHintShow(rewards[index], kit::kTimes); };
  UI().ShowPanel<AutoLayoutTipPanel>()
      ->SetBasic(
          {.ArrowTargetOffset = {0, 40}, .BestDirection = AutoLayoutTipPanel::Direction::Top, .TouchClose = true})
      .SetRewardTip({.RewardCount = static_cast<int>(rewards.size()), .RewardPath = kTipReward, .RewardCallBack = fill})
      .SetTarget(*gift)
      .Apply();
}

}  // namespace

// FlyItemUI gets the first reward alone, and the two box pops take just its Id, as a gift id,
// ignoring its Num. On an empty list at(0) throws.
bool PresentRewards(std::string_view panel, const std::vector<Hint>& rewards) {
  if (panel == "RewardReceivePanel") {
    UI().ShowPanel<RewardReceivePanel>(rewards)->SetEffectBg(true);
  } else if (panel == "CompensationRewardPanel") {
    UI().ShowPanel<CompensationRewardPanel>()->SetDescriptionEnable(false).SetRewards(rewards);
  } else if (panel == "OpenGiftBoxUI") {
    OpenBox(rewards);
  } else if (panel == "FlyItemUI") {
    FlyItem(rewards.at(0));
  } else if (panel == "BoxFlyPop") {
    FlyBox(*UI().ShowPanel<BoxFlyPop>(), rewards.at(0).Id);
  } else if (panel == "DailyBoxFlyPop") {
    FlyBox(*UI().ShowPanel<DailyBoxFlyPop>(), rewards.at(0).Id);
  } else if (panel == "AutoLayoutTipPanel") {
    TipOverGift(rewards);
  } else {
    return false;
  }
  return true;
}

}  // namespace playtest
