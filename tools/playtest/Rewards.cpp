#include "playtest/Rewards.h"

#include "economy/rewards/BoxFlyPop.h"
#include "economy/rewards/GiftBox.h"
#include "economy/rewards/OpenGiftBoxUI.h"
#include "economy/rewards/RewardReceivePanel.h"
#include "ui/fly/FlyItemUI.h"
#include "ui/kit/Kit.h"

namespace playtest {
namespace {

constexpr Vec2 kCorner{-260, 420};

MoveByPath* PathFromCorner(Node& item) {
  auto& path = item.AddComponent<MoveByPath>();
  path.pfItem = &item;
  path.param.SetPath({kCorner, {}});
  path.param.pathTime = 0.4s;
  return &path;
}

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
  pop.LoadBox(nullptr, &box, giftId, {});
  box.Destroy();
}

}  // namespace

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
  } else {
    return false;
  }
  return true;
}

}  // namespace playtest
