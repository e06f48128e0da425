/*
 * Introduces a hint over a darkened screen, with a card that explains it and a copy of its button
 * laid over the real one. `UpdateUI` fills the guide for one hint and `ShowAnim` brings it in.
 * Pressing the copy runs `CloseGuide`, which blocks clicks and fades the guide out; `OnHidden`
 * then gives the screen back and, depending on a remote switch, either uses the hint at once or
 * just grants one. The guide counts as completed from `UpdateUI` on, not from the press.
 */
#include "level/hints/HintGuide.h"

#include <cmath>

#include "config/ItemId.h"
#include "config/topics/QvConfigManager.h"
#include "core/EventCenter.h"
#include "core/EventKeys.h"
#include "core/Logging.h"
#include "economy/bag/BagManager.h"
#include "economy/counters/CoinFlyManager.h"
#include "economy/counters/ShopBtnGroup.h"
#include "level/guide/Hint4UsePanel.h"
#include "level/hints/ButtonHint.h"
#include "level/hints/Hint4UseHelper.h"
#include "level/hints/HintBtnManager.h"
#include "level/hints/HintLayer.h"
#include "level/screen/BasePlayGround.h"
#include "level/screen/MainPlayGroundMenu.h"
#include "resources/sound/SoundManager.h"
#include "ui/kit/Kit.h"
#include "ui/popups/PopOperationManager.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 showcase{0, 230};
  Vec2 ribbon{0, 52};
  Vec2 sheet{0, -132};
  Vec2 hintText{0, -20};
  Vec2 firstCoins{0, -330};
  Vec2 firstCoinsIcon{-110, 0};
  Vec2 firstCoinsCount{30, 0};
  Vec2 firstCoinsText{0, -62};
} kPlaces;

using enum HINT_BTN_TYPE;

constexpr Seconds kFadeTime = 0.2s;
constexpr float kVeilSide = 4000, kArrowOffset = 130;
constexpr int kFreeHints = 5;
/// The arrow's glow and ring grow and fade in this many steps each way.
constexpr int kBeckonSteps = 10;
constexpr int kFirstCoinIcons = 10;
constexpr Seconds kFirstCoinFlyTime = 0.8s;

struct Introduction {
  const char *picture, *title, *text;
};
/// By `HINT_BTN_TYPE`.
constexpr Introduction kIntroductions[] = {{"Kit/hint_1", "hint_name_magnifier", "hint1_text"},
                                           {"Kit/hint_2", "hint_name_compass", "hint2_text"},
                                           {"Kit/hint_3", "hint_name_rocket", "hint3_text"},
                                           {"Kit/hint_4", "hint_name_paper_plane", "new_hint2_text"}};

}  // namespace

void HintGuide::Build() {
  // Starts transparent, for `ShowAnim` to fade in. The veil goes in first and takes the touches,
  // so that the button copy added over it can be pressed while the screen below cannot.
  Stretch().SetAlpha(0);
  // Drawn with what stands still below it, as one picture.
  kit::Plate(*this, "veil", kit::Flat(kit::kNight.WithAlpha(0.8f), 0), {kVeilSide, kVeilSide})
      .SetHitTarget(true)
      .SetStill(true);
  BuildCard();
  spotlight_ = &Add("spotlight");
  Node& glow = kit::Icon(*spotlight_, "glow", "Kit/glow", 280).SetColor(kit::Gold.top);
  Node& ring = kit::Icon(*spotlight_, "ring", "Kit/ring", 210).SetColor(kit::Gold.top);
  currentButtonHint_ = &Add<ButtonHint>("try_hint");
  arrow_ = &Add("arrow");
  Node& tip = kit::Icon(*arrow_, "tip", "Kit/arrow", 104).SetColor(kit::Gold.top);

  // The tip moves as a picture shifted by whole pixels; the glow and the ring grow and fade in steps, so that the
  // frames between two steps draw nothing new.
  tip.SetMoving(true);
  // Rounds the progress to tenths: at 0.34 it counts as 0.3, and a scale going from 0.85 to 1.1
  // stands at 0.925.
  const auto scaleInSteps = [](Node& node, float from, float to, Seconds time) {
    return Tween::Number(&node, 0, 1, time, [&node, from, to](float along) {
      node.SetScale(Lerp(from, to, std::round(along * kBeckonSteps) / kBeckonSteps));
    });
  };
  const auto fadeInSteps = [&ring](Seconds time) {
    return Tween::Number(&ring, 0, 1, time,
                         [&ring](float along) { ring.SetAlpha(1 - std::round(along * kBeckonSteps) / kBeckonSteps); });
  };
  // The two helpers are copied into the clip's builder, so it does not depend on locals of
  // `Build`; the nodes it refers to belong to the guide.
  AddClip(*this, "beckon", [&, scaleInSteps, fadeInSteps](Tween clip) {
    // Tip and glow go out and back in 0.45 s each, ending where they began, and the ring takes the
    // whole 0.9 s. The ring's jump back to its small size is not seen, because it has faded out by
    // then.
    clip.Append(Tween::Shift(tip, {10, 0}, 0.45s).From(Vec2{-22, 0}).SetEase(Ease::InOutSine))
        .Join(scaleInSteps(glow, 0.85f, 1.1f, 0.45s))
        .Append(Tween::Shift(tip, {-22, 0}, 0.45s).SetEase(Ease::InOutSine))
        .Join(scaleInSteps(glow, 1.1f, 0.85f, 0.45s))
        .Insert(0s, scaleInSteps(ring, 0.45f, 1, 0.9s))
        .Insert(0s, fadeInSteps(0.9s).SetEase(Ease::InQuad))
        .SetLoops(-1);
  });
}

void HintGuide::BuildCard() {
  constexpr float kWidth = 500, kTextWidth = kWidth - 60;
  card_ = &Add("card").At({0.5f, 0.58f}, 0, 0);
  Node& showcase = card_->Add("showcase").SetPosition(kPlaces.showcase);
  kit::Rays(showcase, 520);
  picture_ = &kit::Icon(showcase, "picture", "", 210);
  kit::Hover(picture_->SetMoving(true));
  kit::Twinkle(showcase, {300, 260});

  // Over the sunburst, kept as a picture, so that the turning costs the sunburst's pixels alone.
  Node& ribbon = kit::Ribbon(*card_, "", kit::Blue, kWidth + 40).SetPosition(kPlaces.ribbon).SetStill(true);
  title_ = ribbon.Find<Label>("title");
  // The sheet hangs from the band, in front of the ribbon's tails.
  Node& sheet =
      kit::Plate(ribbon, "sheet", kit::Paper(36), {kWidth, 250}).SetPosition(kPlaces.sheet).SetColor(kit::kCream);
  sheet.SetSiblingIndex(ribbon.Find("band")->SiblingIndex());

  firstCoins_ = &card_->Add("first_coins").SetPosition(kPlaces.firstCoins).SetStill(true);
  kit::Icon(*firstCoins_, "coin", "Kit/coin", 84).SetPosition(kPlaces.firstCoinsIcon);
  firstCoinsCount_ = &kit::Text(*firstCoins_, "amount", "", kit::Headline(60), 220);
  firstCoinsCount_->SetPosition(kPlaces.firstCoinsCount);
  kit::Text(*firstCoins_, "text", kit::Key("hint_first_coins"), kit::Light(32), kWidth)
      .SetPosition(kPlaces.firstCoinsText);
  firstCoins_->SetActive(false);
  hintText_ = &kit::Paragraph(sheet, "");
  hintText_->Sized(kTextWidth, 170).SetPosition(kPlaces.hintText);
}

void HintGuide::OnDisable() {
  // The beckoning loops without end, so it has to be stopped here. With the alpha at 0 and clicks
  // off, the next showing starts afresh.
  GetOrAdd<Animator>().StopAll();
  SetAlpha(0);
  canClick_ = false;
}

void HintGuide::UpdateUI(HINT_BTN_TYPE type, ButtonHint& originButton) {
  hintBtnType_ = type;
  canClick_ = true;
  originButtonHint_ = &originButton;
  originButton.MarkGuiding(true);
  currentButtonHint_->MarkGuiding(true);
  // A press on the copy closes the guide and does not use the hint by itself; that is left to
  // `OnHidden`.
  currentButtonHint_->UpdateHintButton(type, [this](HINT_BTN_TYPE) {
    SoundManager::PlaySound("button_click");
    CloseGuide();
  });
  currentButtonHint_->OnlyShowIcon();
  PointAt(originButton.WorldPosition());
  TrySetHintGuidText();

  // Marked on opening, so a guide that is broken off does not come back. From here on the hint
  // also counts as unlocked.
  HintBtnManager::Instance().MarkGuideCompleted(type);
  const auto& topics = QvConfigManager::Instance();
  // Free hints are granted in one of two places: here with the switch on, or a single one in
  // `OnHidden` with it off.
  if (topics.NewHintGuideSwitch()) Grant(topics.NewCurrencyUser() ? topics.GetFreeHintNum(type) : kFreeHints);
  // Passing 0 for the other hints also clears coins left over from an earlier guide.
  ShowFirstCoins(type == HINT_1 ? BagManager::Instance().TryAddNewUserFirstCoin() : 0);
}

void HintGuide::ShowFirstCoins(int coins) {
  firstCoinsGranted_ = coins;
  firstCoins_->SetActive(coins > 0);
  if (coins <= 0) return;
  kit::SetCaption(*firstCoinsCount_, fmt::format("+{0}", coins));
  kit::PopIn(*firstCoins_, 0.4s);
  // The counter shows them when they land.
  ShopBtnBase* counter = playGround_.MenuNode().GetShopBtnGroup().CoinBtn();
  // The coins are in the bag already, so the counter is set back by their number: with 120 in the
  // bag and 50 of them new, it shows 70.
  counter->ForceSetText(std::max(BagManager::Instance().GetItemNum(ItemId::Coin) - coins, 0));
}

void HintGuide::FlyFirstCoins() {
  // Takes the number and clears it, so that the same coins cannot fly twice.
  const int coins = std::exchange(firstCoinsGranted_, 0);
  if (coins <= 0) return;
  ShopBtnBase* counter = playGround_.MenuNode().GetShopBtnGroup().CoinBtn();
  // The coins fly under the playground and not under the guide, which is inactive after 0.2 s
  // while they need 0.8 s. The event then brings the counter to the bag's true number.
  CoinFlyManager::Instance().FlyIcon(
      &playGround_, kFirstCoinIcons, firstCoins_->WorldPosition(), coins, counter, kFirstCoinFlyTime, {},
      [] { EventCenter::Send(EventKeys::EventAssetsCoinNumChange, BagManager::Instance().GetItemNum(ItemId::Coin)); });
}

void HintGuide::PointAt(Vec2 world) {
  currentButtonHint_->SetWorldPosition(world);
  spotlight_->SetWorldPosition(world);
  // The arrow stands on the inner side of the button and is mirrored to suit: right of a button in
  // the left half, left of the others. Its place is taken from the copy's local position, so the
  // copy has to be moved first.
  const float side = world.x < 0 ? -1 : 1;
  arrow_->SetScale({side, 1}).SetPosition(currentButtonHint_->Position() - Vec2{side * kArrowOffset, 0});
}

void HintGuide::TrySetHintGuidText() {
  // `NONE` has no entry in `kIntroductions`, so it must not reach the index below.
  if (hintBtnType_ == NONE) return Logging::Error("{} not find guid text", NameOf(hintBtnType_));
  const Introduction& introduction = kIntroductions[static_cast<int>(hintBtnType_)];
  picture_->SetPicture(introduction.picture);
  kit::SetCaption(*title_, kit::Key(introduction.title));

  // The rocket's text takes the number of letters it reveals. The paper plane has a text of its
  // own for the word mode and shares the plain case in the letter mode.
  const auto& topics = QvConfigManager::Instance();
  if (hintBtnType_ == HINT_3) {
    kit::SetCaption(*hintText_, kit::Key(introduction.text, topics.FireWorkLetterNum()));
  } else if (hintBtnType_ != HINT_4 || topics.PaperPlaneMode() == Hint4UseMode::Letter) {
    kit::SetCaption(*hintText_, kit::Key(introduction.text));
  } else if (topics.PaperPlaneMode() == Hint4UseMode::Word) {
    kit::SetCaption(*hintText_, kit::Key("paper_plane_new_guide"));
  }
}

void HintGuide::Grant(int count) const {
  BagManager::Instance().AddItem(ItemIdConvertUtil::HintType2ItemId(hintBtnType_), count, true, "hint_init");
}

void HintGuide::ShowAnim() {
  SoundManager::PlaySound(SOUND_NAME::GameHintShow);
  // The fade lives as long as the node is enabled, so the guide has to be active before this is
  // called.
  Tween::Sequence(WhileEnabled()).Append(Tween::Fade(*this, 1, kFadeTime)).Join(kit::PopIn(*card_));
  PlayClip(*this, "beckon");
}

void HintGuide::CloseGuide() {
  // Lets one press through. A second one during the fade would run the closing steps, and so the
  // use of the hint, again.
  if (!std::exchange(canClick_, false)) return;
  originButtonHint_->MarkGuiding(false);
  currentButtonHint_->MarkGuiding(false);
  // Clicks stay off during the fade and are turned on again by `OnHidden`.
  playGround_.DisableUIClick();
  FlyFirstCoins();
  Tween::Sequence(WhileEnabled()).Append(Tween::Fade(*this, 0, kFadeTime)).OnComplete([this] { OnHidden(); });
  PopOperationManager::Instance().TryShow();
}

void HintGuide::OnHidden() {
  playGround_.ResumeUIClick();
  SetActive(false);
  // Comes after the guide has been marked as completed, so the newly unlocked hint gets its button
  // now.
  playGround_.UpdateHintBtnShow();
  playGround_.SetForceNoTouchLetterContainer(false);
  // With the switch off, the player gets one hint and is left to use it.
  if (!QvConfigManager::Instance().NewHintGuideSwitch()) return Grant(1);
  // With the switch on, the press on the copy is carried out as a click on the real hint, which
  // can be paid for from the hints granted in `UpdateUI`. For the paper plane the guidance then
  // goes on in its panel.
  playGround_.GetHintLayer().OnHintBtnClick(hintBtnType_);
  if (hintBtnType_ == HINT_BTN_TYPE::HINT_4) playGround_.GetHintLayer().GetHint4UsePanel().GuideUseLetterGrid();
}
