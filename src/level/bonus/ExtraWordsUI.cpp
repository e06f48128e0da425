/*
 * Lists the bonus words found, shows the bar toward the next coins and plays the coins'
 * collection. A tap on collect claims the coins from the manager, then moves the coin icon out of
 * the dialog into the effect panel and runs LeaveFlight, Burst, ReturnFlight and EndEffect, each
 * started by the step before. Tweens and timers last while the panel is open, so closing can cut
 * the chain short; OnOpen therefore starts with EndEffect, which puts the icon back.
 * `openNativeBack_` is false from the claim to EndEffect, which blocks the back key and makes
 * OnClose send the coin count.
 */
#include "level/bonus/ExtraWordsUI.h"

#include "config/ItemId.h"
#include "economy/bag/BagManager.h"
#include "economy/counters/ShopBtnGroup.h"
#include "level/dictionary/ExtraWordUI.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/words/ExtraWordsManager.h"
#include "resources/sound/SoundManager.h"
#include "services/analytics/Logger.h"
#include "ui/fly/FlyEffects.h"
#include "ui/kit/Kit.h"

REGISTER_PANEL(ExtraWordsUI, PanelLayer::Pop, PanelEffect::TiledBlack);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 heading{0, -34};
  Vec2 dictionary{-30, -26};
  Vec2 progress{-24, 4};
  Vec2 star{42, 8};
  Vec2 coinPlace{-52, 10};
  Vec2 coinText{0, -48};
  Vec2 counters{-94, -58};
  Vec2 coin{0, 0};
} kPlaces;

/// The frame stands above the bonus-word button, which stays in sight.
constexpr float kFrameLift = 150;

constexpr Seconds kBackdropInTime = 0.5s, kBackdropOutTime = 0.45s;
// The burst starts 0.55 + 0.6 = 1.15 s after the tap, and the return 0.4 s after the last coin
// lands.
constexpr Seconds kLeaveTime = 0.55s, kBurstDelay = 0.6s, kFlyTime = 0.8s, kReturnDelay = 0.4s, kBackTime = 0.45s;
constexpr Seconds kFlyCoinsSoundDelay = 0.3s;
constexpr float kShownScale = 2.6f;
constexpr int kFlyCount = 14;
/// Bends the coin's way to the middle of the screen and back.
constexpr Vec2 kBend{170, -90};

const ExtraWords& Model() { return ExtraWordsManager::Instance().Data(); }
int Coins() { return BagManager::Instance().GetItemNum(ItemId::Coin); }

}  // namespace

void ExtraWordsUI::Build() {
  auto& body = kit::Dialog(*this, kit::Key("bonus_title"), {.width = 642, .onClose = [this] { Close(); }});
  body.Parent()->At(0, kFrameLift);
  const float width = kit::InnerWidth(body);

  Node& list = kit::ListRow(body, "found", 236);
  kit::Text(list, "heading", kit::Key("bonus_found"), kit::Muted(26), width - 170)
      .SetAnchor(Align::Top)
      .SetPosition(kPlaces.heading);
  wordsText_ = &kit::Paragraph(list, "", 40);
  wordsText_->SetName("words").Stretch({20, 20, 66, 14});
  noWordsText_ = &kit::Paragraph(list, kit::Key("bonus_none"), 30).Stretch({30, 30, 66, 14});
  dictionaryButton_ = &kit::RoundButton(
      list, "dictionary", kit::Blue, "Kit/book", [this] { OnDictionaryButton(); }, 68);
  dictionaryButton_->SetAnchor(Align::TopRight).SetPosition(kPlaces.dictionary);

  Node& row = body.Add("progress").Sized(width, 104);
  progressBar_ = &row.Add<kit::Bar>("bar", Vec2{width - 130, 52}, kit::Gold);
  progressBar_->SetPosition(kPlaces.progress);
  kit::Icon(row, "star", "Kit/star", 84).SetAnchor(Align::Left).SetPosition(kPlaces.star);
  coinParent_ = &row.Add("coin_place").SetAnchor(Align::Right).SetPosition(kPlaces.coinPlace);
  coinIcon_ = &kit::Icon(*coinParent_, "coin", "Kit/coin", 92);
  coinText_ = &kit::Text(*coinIcon_, "amount", "", kit::Headline(34, kit::Green));
  coinText_->SetPosition(kPlaces.coinText);
  collectBtn_ =
      &kit::Button(body, "collect", kit::Green, kit::Key("bonus_collect"), [this] { OnCollectBtn(); }, {340, 100});
  // Comes after the dialog, so that the backdrop and the counter lie over it.
  BuildEffect();
}

void ExtraWordsUI::BuildEffect() {
  effectPanel_ = &Add("effect").Stretch();
  backdrop_ = &kit::Veil(*effectPanel_);
  rays_ = &effectPanel_->Add("glory");
  kit::Rays(*rays_, 720);
  shopBtnGroup_ = &Add<ShopBtnGroup>("counters", /*withDiamonds=*/false);
  // Over the level's own coin counter, which it stands in for.
  shopBtnGroup_->SetAnchor(Align::TopRight).SetPosition(kPlaces.counters);
  shopBtnGroup_->CoinBtn()->Init({false, ShopBtnBase::Background::ShopBtnPopBg});

  // Waits for half the flight, then grows the rays in the other half, so both end together at 0.55
  // s.
  AddClip(*effectPanel_, "Get_gold_coins", [this](Tween clip) {
    clip.AppendInterval(kLeaveTime / 2).Append(Tween::Scale(*rays_, 1, kLeaveTime / 2).From(0));
  });
  // Lasts 0.4 + 2.4 = 2.8 s. The amount changes after 0.6 + 0.8 = 1.4 s, when Burst has begun and
  // its fly time has passed, from what was claimed to the worth of one bar.
  AddClip(*effectPanel_, "Get_gold_coins_02", [this](Tween clip) {
    clip.AppendCallback([this] { kit::Sparkle(*effectPanel_, coinIcon_->WorldPosition(), 20, 340); })
        .Append(Tween::Punch(*coinIcon_, 0.2f, 0.4s, kShownScale))
        .AppendInterval(2 * (kBurstDelay + kFlyTime) - 0.4s)
        .InsertCallback(kBurstDelay + kFlyTime, [this] { RefreshCoinNum(ExtraWords::QvRewardCoin()); });
  });
  AddClip(*effectPanel_, "Get_gold_coins_03",
          [this](Tween clip) { clip.Append(Tween::Scale(*rays_, 0, kBackTime / 2)); });
}

void ExtraWordsUI::OnOpen(const PanelData& data) {
  const auto* hideAction = data.If<Action>();
  hideAction_ = hideAction ? *hideAction : Action();
  EndEffect();
  ShowWords();
  RefreshProgress();
  RefreshCoinNum(-1);
  shopBtnGroup_->CoinBtn()->ForceSetText(Coins());
}

void ExtraWordsUI::OnClose(const PanelData&) {
  // Closed in the middle of the effect, it has yet to tell the other counters.
  if (!openNativeBack_) EventCenter::Send(EventKeys::EventAssetsCoinNumChange, Coins());
  // Emptied before it runs, so it cannot run a second time.
  if (hideAction_) std::exchange(hideAction_, {})();
}

void ExtraWordsUI::ShowWords() {
  std::string text = Text::Join(ExtraWordsManager::Instance().GetWords(), "    ");
  noWordsText_->SetActive(text.empty());
  dictionaryButton_->SetActive(!text.empty() && MultiLanguageManager::Instance().IsEnglish());
  wordsText_->SetText(std::move(text));
}

void ExtraWordsUI::RefreshProgress() {
  progressBar_->SetValue(Model().GetProgress());
  progressBar_->GetLabel().SetText(fmt::format("{0}/{1}", Model().Progress(), Model().ProgressTotal()));
  collectBtn_->SetActive(Model().CanGetCoin());
}

void ExtraWordsUI::RefreshCoinNum(int coins) {
  // A claim of 20 shows "x20"; with 0 to claim, the reward of one bar is shown instead.
  if (coins < 0) coins = Model().GetCoinNum() > 0 ? Model().GetCoinNum() : ExtraWords::QvRewardCoin();
  coinText_->SetText(fmt::format(" x{0} ", coins));
}

void ExtraWordsUI::OnDictionaryButton() {
  ExtraWordManager::Instance().SetDicWords(ExtraWordsManager::Instance().GetWords());
  UI().ShowPanel<ExtraWordUI>();
}

void ExtraWordsUI::OnCollectBtn() {
  Analysis::Logger::Log("bonus_collect_click");
  // Comes before RefreshProgress, so that the bar and the button show the state after the claim.
  ExtraWordsManager::Instance().GetCoin();
  openNativeBack_ = false;
  effectPanel_->SetActive(true);
  // Keeping the world pose makes the coin start its flight from where it stands in the dialog. The
  // amount is its child and flies along.
  coinIcon_->SetParent(*effectPanel_, /*keepWorldPose=*/true);
  // The amount on the coin is not refreshed here, so it still shows the claim while it flies.
  RefreshProgress();
  LeaveFlight();
}

void ExtraWordsUI::LeaveFlight() {
  PlayClip(*effectPanel_, "Get_gold_coins");
  const Vec2 middle = effectPanel_->WorldPosition();
  // The scale and the fade start together with the path. The backdrop takes 0.5 s of the flight's
  // 0.55 s, so it is fully shown before the next clip starts.
  Tween::Sequence(WhileOpen())
      .Append(
          Tween::Path(*coinIcon_, {middle + kBend, middle}, kLeaveTime, PathType::CatmullRom).SetEase(Ease::InOutSine))
      .Join(Tween::Scale(*coinIcon_, kShownScale, kLeaveTime))
      .Join(Tween::Fade(*backdrop_, 1, kBackdropInTime).From(0))
      .AppendCallback([this] { PlayClip(*effectPanel_, "Get_gold_coins_02"); })
      .AppendInterval(kBurstDelay)
      .AppendCallback([this] { Burst(); });
}

void ExtraWordsUI::Burst() {
  SoundManager::PlaySound(SOUND_NAME::ComFlyCoins, false, kFlyCoinsSoundDelay);
  ShopBtnBase* counter = shopBtnGroup_->CoinBtn();
  const auto param = UITools::GetParamFlyEffect(FlyEffectType::Coin, kFlyCount,
                                                {coinIcon_->WorldPosition(), {}, counter->IconTrans().WorldPosition()},
                                                {0.5f, 1, 1.3f});
  // Runs for each coin that lands: the counter bumps each time, but the total changes and the
  // return starts only with the last.
  UITools::FlyEffectByGroup(WhileOpen(), *this, kFlyTime, param, [this, counter](bool isLast) {
    counter->Bump();
    if (!isLast) return;
    EventCenter::Send(EventKeys::EventAssetsCoinNumChange, Coins());
    counter->ForceSetText(Coins());
    Timer::After(WhileOpen(), kReturnDelay, [this] { ReturnFlight(); });
  });
}

void ExtraWordsUI::ReturnFlight() {
  PlayClip(*effectPanel_, "Get_gold_coins_03");
  const std::vector<Vec2> path{effectPanel_->WorldPosition() + kBend, coinParent_->WorldPosition()};
  Tween::Sequence(WhileOpen())
      .Append(Tween::Path(*coinIcon_, path, kBackTime, PathType::CatmullRom).SetEase(Ease::InOutSine))
      .Join(Tween::Scale(*coinIcon_, 1, kBackTime))
      .Append(Tween::Fade(*backdrop_, 0, kBackdropOutTime))
      .AppendCallback([this] { EndEffect(); });
}

// Called at the end of the effect and on opening, so it has to work from any stage of the effect,
// and also when none ran.
void ExtraWordsUI::EndEffect() {
  effectPanel_->GetOrAdd<Animator>().StopAll();
  effectPanel_->SetActive(false);
  // The world pose is not kept here: position and scale are set outright, whatever the flight had
  // left.
  coinIcon_->SetParent(*coinParent_).SetPosition(kPlaces.coin).SetScale(1);
  openNativeBack_ = true;
}
