/*
 * Runs the piggy bank from opening to payout, and its entry on the home page. Opening the bank
 * panel subscribes to purchase and free-take events and fills the view from the activity object
 * and its saved record; the ad and buy buttons only start something, and the view follows when the
 * event comes back. A purchase leaves its coin count in ActivityCoinBank::TempAddCoin and swaps
 * the bank panel for the success panel, which reads that count. Claiming flies the coins to the
 * counter, then reopens the bank panel or, once the bank is finished, hands over to
 * PopOperationManager.
 */
#include "activities/coinbank/CoinBankPanel.h"

#include "activities/coinbank/ActivityCoinBank.h"
#include "activities/coinbank/CoinBankIds.h"
#include "ads/GameAdManager.h"
#include "config/ItemId.h"
#include "config/RemoteConfigManager.h"
#include "config/topics/QvConfigManager.h"
#include "core/EventCenter.h"
#include "core/EventKeys.h"
#include "core/PriceTool.h"
#include "core/Tools.h"
#include "economy/bag/BagManager.h"
#include "economy/counters/CoinFlyManager.h"
#include "economy/counters/ShopBtnGroup.h"
#include "economy/shop/IAPManager.h"
#include "economy/shop/IapEvent.h"
#include "economy/shop/ShopDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/Restless.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/Particles.h"
#include "profile/language/MultiLanguageManager.h"
#include "resources/GameDynamicRes.h"
#include "resources/sound/SoundManager.h"
#include "resources/sound/SoundNames.h"
#include "save/DShop.h"
#include "services/device/VibrateHelper.h"
#include "ui/kit/Kit.h"
#include "ui/kit/Purchase.h"
#include "ui/popups/PopOperationManager.h"
#include "ui/tips/TipsManager.h"

REGISTER_PANEL(CoinBankPanel, PanelLayer::PopFunc, PanelEffect::Black);
REGISTER_PANEL(CoinBankPurchaseSuccess, PanelLayer::PopFunc, PanelEffect::DarkBlack);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 state{-50, 60};
  Vec2 coin{10, 0};
  Vec2 full{40, 0};
  Vec2 discountTag{-10, 10};
  Vec2 loading{-36, 0};
} kPlaces;

constexpr float kPigSize = 300;
constexpr Seconds kFlyTime = 0.8s;
// The piggy breaks this long after its shards start flying, and its coins fly out in this time.
constexpr Seconds kBreakDelay = 0.3s, kBreakFlyTime = 0.5s;
// Up to this many coins fly out as a few icons, more as a stream.
constexpr int kFewCoins = 100, kFewIcons = 10, kManyIcons = 100;

// Can be null, so the code here tests the pointer before each use; the record below comes as a
// reference and needs no test.
ActivityCoinBank* Bank() { return ActivityManager::Instance().CoinBank(); }
DActivityCoinBank& Record() { return DActivityCoinBank::Instance(); }
bool CanGoToNextLevel() { return QvConfigManager::Instance().GetCoinBankCanGoToNextLevelSwitch(); }
int Coins() { return BagManager::Instance().GetItemNum(ItemId::Coin); }

// A missing vector or one that is too short reads as false, so callers may leave out trailing
// flags: {true} gives true for index 0 and false for index 1.
bool Flag(const PanelData& data, size_t index) {
  const auto* flags = data.If<std::vector<bool>>();
  return flags && flags->size() > index && (*flags)[index];
}

/// A time left as every countdown of the game writes it.
kit::Caption TimeCaption(int64_t seconds) { return Tools::TimeLeftText(seconds); }

// Registers the three clips that both panels play by name on their piggy. One of them loops
// without end, so code that switches the piggy to another state stops its animator first.
void AddPiggyClips(Node& pig) {
  // Its shine sweeps over it again and again: what lies below it and over it stays a picture.
  pig.AddComponent<engine::Restless>();
  // In steps of a fiftieth of white, so that the frames between two steps are the same and need not be drawn again.
  const auto shine = [&pig](float from, float to) {
    // A flash of 0.113 becomes 5.65 fiftieths, rounds to 6 and is set as 0.12.
    return Tween::Number(&pig, from, to, 0.6s, [&pig](float flash) { pig.SetFlash(std::round(flash * 50) / 50); });
  };
  AddClip(pig, "saoguang", [shine](Tween clip) {
    // One round takes 2 s: 0.6 s up, 0.6 s down and 0.8 s of rest.
    clip.Append(shine(0, 0.25f)).Append(shine(0.25f, 0)).AppendInterval(0.8s).SetLoops(-1);
  });
  AddClip(pig, "huanghuang", [&pig](Tween clip) {
    // Lasts 0.8 s in all, the same time AfterFreeTake waits before it lets the coins fly. Change
    // the two together.
    clip.Append(Tween::Shake(pig, {0, 0}, 0.1s)).Append(Tween::Punch(pig, 0.12f, 0.7s));
  });
  AddClip(pig, "suilie", [&pig](Tween clip) {
    // Runs 0.7 s: the shake, then the growth and the longer fade side by side. It leaves the piggy
    // at scale 1.25 and fully transparent, which is why SetPiggyMode and BreakPiggy restore scale,
    // alpha and flash before they show it again.
    clip.Append(Tween::Shake(pig, {14, 0}, 0.4s, 8))
        .Append(Tween::Scale(pig, 1.25f, 0.2s))
        .Join(Tween::Fade(pig, 0, 0.3s));
  });
}

/// Shards and gold flying out of the piggy; a fuller bank level throws more of them, and farther.
Particles& BoomEffect(Node& stage, int bankLevel) {
  // Level 1 throws 30 shards at speeds of 320 to 640, level 4 throws 60 at 500 to 1000.
  auto& shards = stage.Add<Particles>(fmt::format("break_{0}", bankLevel),
                                      ParticleStyle{.colors = {kit::Coral.top, kWhite, kit::Gold.top},
                                                    .life = {0.6f, 1.1f},
                                                    .speed = {260.0f + 60.0f * bankLevel, 520.0f + 120.0f * bankLevel},
                                                    .size = {14, 30},
                                                    .spin = {-540, 540},
                                                    .gravity = {0, -900},
                                                    .speedKept = 0.2f,
                                                    .burst = 20 + 10 * bankLevel});
  // Kept out of the stage's layout and hidden until a break needs it, so that it neither moves its
  // neighbours nor shows early.
  shards.Sized(kPigSize * 0.6f, kPigSize * 0.5f).AddComponent<IgnoreLayout>();
  shards.SetActive(false);
  return shards;
}

}  // namespace

// ---- The panel

std::string CoinBankPanel::ToSpriteNumber(int number) {
  // Each digit doubles as its own index in the sprite sheet. Whatever is not a digit is skipped,
  // so a minus sign is lost and -12 reads like 12.
  std::string tags;
  for (const char digit : std::to_string(number)) {
    if (digit >= '0' && digit <= '9') tags += fmt::format("<sprite={0}>", digit);
  }
  return tags + "<sprite=10>";
}

bool CoinBankPanel::NeedsTextLimit(std::string_view language, float textWidth) {
  // A listed language is limited whatever its width; for the others a caption of exactly 136 still
  // counts as fitting.
  return std::ranges::find(textAdLanguageList, language) != textAdLanguageList.end() || textWidth > defaultTextWidth;
}

// Creates the widgets once and leaves state-dependent captions and pictures blank; RefreshAll and
// its helpers fill them in on each opening.
void CoinBankPanel::Build() {
  auto& body = kit::Dialog(*this, kit::Key("piggy_bank_01"), {.width = 660, .tone = kit::Gold});
  shopBtnGroup_ = &Add<ShopBtnGroup>("counters");
  shopBtnGroup_->InitBtnGroup("CoinBankPanel");
  TextStyle description = kit::Ink(32);
  description.wrap = true;  // the longer languages take two lines rather than a tiny one
  descriptionLabel_ = &kit::Text(body, "description", "", description, 560);
  timeLabel_ = &kit::TimeTag(body, "time");
  auto& stage = body.Add("stage").Sized(kPigSize + 120, kPigSize + 20);
  levelUpEffect_ = &kit::Rays(stage, kPigSize + 160);
  levelUpEffect_->SetName("level_up");
  panelIcon_ = &kit::Icon(stage, "illustration", "", kPigSize);
  pig_ = &kit::Icon(stage, "piggy", "", kPigSize);
  AddPiggyClips(*pig_);
  // Levels count from 1 and the array from 0, so the effect of level 3 sits at index 2.
  for (int level = 1; level <= static_cast<int>(pigBoomEffects_.size()); ++level)
    pigBoomEffects_[level - 1] = &BoomEffect(stage, level);
  statePanel_ = &stage.Add("state").SetAnchor(Align::BottomRight).SetPosition(kPlaces.state);
  nextIcon_ = &kit::Icon(*statePanel_, "next", "", 96);
  maxImage_ = &kit::Icon(*statePanel_, "max", "Kit/crown", 80);
  auto& bar = body.Add("progress_row").Sized(520, 70);
  progress_ = &bar.Add<kit::Bar>("progress", Vec2{460, 56}, kit::Gold);
  kit::Icon(bar, "coin", "Kit/coin", 70).SetAnchor(Align::Left).SetPosition(kPlaces.coin);
  progressLabel_ = &progress_->GetLabel();
  // Beside the coin, not under it.
  reachedLabel_ = &kit::Text(bar, "full", "", kit::Headline(40), 420);
  reachedLabel_->SetPosition(kPlaces.full);
  buttons_ = &kit::Row(body).SetName("buttons");
  adButton_ = &kit::Button(*buttons_, "free_take", kit::Blue, kit::Key("piggy_bank_free"), [this] { OnAdButton(); });
  adButton_->SetIcon("Kit/video").SetSound("");
  buyBtn_ = &kit::Button(*buttons_, "buy", kit::Green, "", [this] { OnBuyBtn(); });
  discountTag_ = &kit::Plate(*buyBtn_, "discount", kit::Raised(kit::Coral, ShapeStyle::kRound, 4), {110, 44});
  discountTag_->SetAnchor(Align::TopRight).SetPosition(kPlaces.discountTag);
  discountLabel_ = &kit::Text(*discountTag_, "discount_text", "", kit::Light(24), 100);
  kit::MarkPurchase(*buyBtn_);
  // The spinner lives inside the buy button. OnBuyBtn shows it, and RefreshButtons hides it again.
  loading_ = &kit::Icon(*buyBtn_, "loading", "Kit/ring", 56);
  loading_->SetAnchor(Align::Right).SetPosition(kPlaces.loading);
  AddClip(*loading_, "spin",
          [this](Tween clip) { clip.Append(Tween::Rotate(*loading_, -360, 1s).From(0)).SetLoops(-1); });
  playBtn_ = &kit::Button(*buttons_, "play", kit::Green, kit::Key("piggy_bank_02"), [this] { OnPlayButton(); });
}

// The first flag says the panel was opened from the level-complete screen and decides where
// OnPlayButton leads; the second lights the rays that mark a new bank level. Listeners and timer
// are bound to WhileOpen(), so each opening registers its own set.
void CoinBankPanel::OnOpen(const PanelData& data) {
  isWinPanelShow_ = Flag(data, 0);
  levelUpEffect_->SetActive(Flag(data, 1));
  // A shake cut short by closing would not have reached the callback that clears this, and the ad
  // button would stay dead.
  isShake4AdShow_ = false;
  shopBtnGroup_->RefreshBtnText();
  ActivityCoinBank::DoButtonShopTween(*shopBtnGroup_, 0.3s);
  EventCenter::AddListener(CoinBankEventKeys::EventAfterBuyCoinBank, WhileOpen(),
                           [this](const EventObj& event) { AfterPurchase(event.Param1.Or(0)); });
  EventCenter::AddListener(CoinBankEventKeys::EventAfterFreeTakeCoin, WhileOpen(), [this] { AfterFreeTake(); });
  // A failed purchase changes no coins, so refreshing the buttons is enough: it takes the spinner
  // away.
  EventCenter::AddListener(IapEvent::PurchaseFail, WhileOpen(), [this] { RefreshButtons(); });
  Timer::Every(WhileOpen(), 1s, [this] { RefreshCountdown(); });
  RefreshAll();
  PlayAnimatorShow();
}

// Redraws the whole panel from the activity and the record, so it can be called after any change
// of level or coins. Without an activity it leaves the view as it was.
void CoinBankPanel::RefreshAll() {
  ActivityCoinBank* bank = Bank();
  if (!bank) return;
  const int level = Record().CurrentCoinBankLevel();
  const bool full = bank->HasReachedCurLevel();
  kit::SetCaption(*descriptionLabel_, kit::Key(full ? "piggy_bank_04" : "piggy_bank_03"));
  panelIcon_->SetPicture(GameDynamicRes::GetCoinBankBigIconByLevel(level));
  // The breakable piggy stops at picture 4: level 2 shows picture 2, level 6 shows picture 4. With
  // the switch for further levels off it shows picture 4 at any level.
  pig_->SetPicture(GameDynamicRes::GetCoinBankBigIconByLevel(CanGoToNextLevel() ? std::min(level, 4) : 4));
  statePanel_->SetActive(CanGoToNextLevel());
  const bool last = level >= bank->GetCoinBankMaxLevel();
  maxImage_->SetActive(last);
  nextIcon_->SetActive(!last);
  // Only asked for below the last level, as there is no level + 1 to picture beyond it.
  if (!last) nextIcon_->SetPicture(GameDynamicRes::GetCoinBankSmallIconByLevel(level + 1));
  adButton_->SetActive(RemoteConfigManager::Instance().HasCoinBankFreeTakeBtn() && full);
  // The caption is measured only while the button is on show.
  if (adButton_->IsActive()) CheckTextWidth();
  if (full) {
    // A full bank shows the shining piggy, one still filling the plain illustration. Just one of
    // the two is visible, since they share the same place on the stage.
    SetPiggyMode(false);
  } else {
    panelIcon_->SetActive(true);
    pig_->SetActive(false);
  }
  RefreshCountdown();
  RefreshProgress();
  RefreshButtons();
}

// Runs every second and from RefreshAll. A positive time is shown and zero only hides the tag; a
// negative one closes the panel, unless the bank is already finished.
void CoinBankPanel::RefreshCountdown() {
  ActivityCoinBank* bank = Bank();
  if (!bank) return;
  const int64_t left = bank->GetLeftBuyTime();
  // The label sits inside the tag, so its parent is switched to make the tag's background vanish
  // with the text.
  timeLabel_->Parent()->SetActive(left > 0);
  if (left > 0) kit::SetCaption(*timeLabel_, TimeCaption(left));
  if (left < 0 && !Record().HasFinishCoinBank()) {
    Close();
    panelIcon_->SetActive(true);
    pig_->SetActive(false);
  }
}

// Shows either the bar with its fraction or, for a full bank, a line with the coin count; the two
// take turns in the same row.
void CoinBankPanel::RefreshProgress() {
  ActivityCoinBank* bank = Bank();
  if (!bank) return;
  const int coins = Record().CurrentCoinBankCoin(), max = bank->GetCoinBankMaxCoin();
  const bool full = bank->HasReachedCurLevel();
  progress_->SetActive(!full);
  reachedLabel_->SetActive(full);
  if (full) {
    // Czech uses one plural form for 2 to 4 and another from 5 on, so 4 coins take the "_sub" text
    // and 5 the regular one.
    const bool sub = MultiLanguageManager::Instance().GetCurLanguageType() == "cz" && coins < 5;
    kit::SetCaption(*reachedLabel_, kit::Key(sub ? "show_regular_coin_sub" : "show_regular_coin", coins));
  } else {
    // A maximum of zero would divide by zero, so the bar stays empty then. With 150 of 600 coins
    // it stands at 0.25.
    progress_->SetValue(max > 0 ? static_cast<float>(coins) / static_cast<float>(max) : 0);
    kit::SetCaption(*progressLabel_, fmt::format("{0}/{1}", coins, max));
  }
}

// Offers the purchase when the bank is full and more play when it is not. It also ends the waiting
// state of the buy button, so it serves as the answer to a failed purchase.
void CoinBankPanel::RefreshButtons() {
  ActivityCoinBank* bank = Bank();
  if (!bank) return;
  const bool full = bank->HasReachedCurLevel();
  buyBtn_->SetActive(full);
  playBtn_->SetActive(!full);
  const MShopItem* item = ShopDataManager::Instance().GetMShopItemByProductId(bank->ProductId());
  // The store's own text where it sells the bank, so that it reads as every other price.
  buyBtn_->SetCaption(item ? item->LocalizedPriceString() : PriceTool::PriceText(bank->GetCoinBankCost()));
  // Without a shop item there is no discount to read, so the tag is hidden and its text left
  // alone.
  discountTag_->SetActive(item != nullptr && item->GetConfShopItem().discount > 0);
  if (item) kit::SetCaption(*discountLabel_, fmt::format("{0}", item->GetConfShopItem().discount));
  loading_->SetActive(false);
}

// Puts the piggy in place of the illustration. Without shake it shines in a loop; with shake it
// plays one celebration and then picks its resting look by whether the bank is full.
void CoinBankPanel::SetPiggyMode(bool shake) {
  panelIcon_->SetActive(false);
  pig_->SetActive(true);
  // The endless shine would otherwise go on setting the flash beneath the next clip, so it stops
  // before the values are reset.
  pig_->Get<Animator>()->StopAll();
  pig_->SetScale(1).SetAlpha(1).SetFlash(0);
  isShake4AdShow_ = shake;
  if (!shake) {
    PlayClip(*pig_, "saoguang");
    return;
  }
  kit::Sparkle(*this, pig_->WorldPosition(), 16, 240);
  PlayClip(*pig_, "huanghuang", [this] {
    isShake4AdShow_ = false;
    // Asked again at the end of the clip, because the free take may have left the bank no longer
    // full.
    if (Bank() && Bank()->HasReachedCurLevel()) {
      PlayClip(*pig_, "saoguang");
    } else {
      panelIcon_->SetActive(true);
      pig_->SetActive(false);
    }
  });
}

// Narrows the ad button's caption at most once per panel: after that textLimited_ keeps the box,
// and later calls return at once.
void CoinBankPanel::CheckTextWidth() {
  if (textLimited_) return;
  // The button fits its caption first, and leaves it be until the caption changes.
  Scene::Layout(*adButton_);
  Label& label = adButton_->GetLabel();
  if (!NeedsTextLimit(MultiLanguageManager::Instance().GetCurLanguageType(), label.PreferredSize().x)) return;
  textLimited_ = true;
  // Two lines of the shrunk caption fit within the face.
  label.Sized(defaultTextWidth, adButton_->Size().y * 0.68f);
}

void CoinBankPanel::OnAdButton() {
  SoundManager::PlaySound("button_click");
  ActivityCoinBank* bank = Bank();
  // Taps during the celebration are ignored, so a second ad cannot start before the coins of the
  // first are shown.
  if (!bank || isShake4AdShow_) return;
  // Needs a take left and strictly more coins than one take gives; a bank holding exactly that
  // amount is refused with the second tip. If the coins suffice, it is the number of takes that
  // has run out, and the first tip says so.
  if (bank->GetLeftNumCanFreeTake() > 0 && bank->GetLeftCoinCanFreeTake() > ActivityCoinBank::FREE_TAKE_COIN_NUM) {
    GameAdManager::Instance().ShowRewardedAd(WhileOpen(), "piggy_bank", {.onFinished = [] {
                                               // The activity is fetched again when the ad ends, as
                                               // it may have gone meanwhile. The view is not
                                               // touched here: it updates through the free-take
                                               // event.
                                               if (auto* bank = Bank()) bank->FreeTakeSuccess();
                                             }});
  } else {
    TipsManager::ShowTipByTransId(
        bank->GetLeftCoinCanFreeTake() > ActivityCoinBank::FREE_TAKE_COIN_NUM ? "piggy_bank_05" : "piggy_bank_06");
  }
}

void CoinBankPanel::AfterFreeTake() {
  SetPiggyMode(true);
  Timer::After(WhileOpen(), 0.8s, [this] {
    SoundManager::PlaySound(SOUND_NAME::PiggyBankCoinClaimed);
    // The bag already holds the coins, so the counter steps back by that amount and the event sent
    // on arrival brings it up to date.
    shopBtnGroup_->CoinBtn()->ForceSetText(Coins() - ActivityCoinBank::FREE_TAKE_COIN_NUM);
    CoinFlyManager::Instance().FlyIcon(WhileOpen(), 10, pig_->WorldPosition(), ActivityCoinBank::FREE_TAKE_COIN_NUM,
                                       shopBtnGroup_->CoinBtn(), kFlyTime, {}, [this] {
                                         EventCenter::Send(EventKeys::EventAssetsCoinNumChange,
                                                           ActivityCoinBank::FREE_TAKE_COIN_NUM);
                                         RefreshProgress();
                                       });
  });
}

void CoinBankPanel::OnBuyBtn() {
  ActivityCoinBank* bank = Bank();
  if (!bank) return;
  // The spinner runs until the store answers: success closes the panel through AfterPurchase,
  // failure reaches RefreshButtons.
  loading_->SetActive(true);
  PlayClip(*loading_, "spin");
  IAPManager::Instance().Purchase(bank->ProductId());
}

void CoinBankPanel::AfterPurchase(int coins) {
  // Stored before the success panel opens, because its OnOpen reads the amount from here. Only the
  // origin flag travels in the panel data.
  ActivityCoinBank::TempAddCoin = coins;
  Close();
  UI().ShowPanel<CoinBankPurchaseSuccess>(std::vector<bool>{isWinPanelShow_});
}

// Ignored while a break is running or without an activity. The effect starts first and the piggy
// follows after kBreakDelay; AfterBreak takes over when the clip ends.
void CoinBankPanel::BreakPiggy() {
  if (isBreaking_ || !Bank()) return;
  isBreaking_ = true;
  // Limits the level to the effects that exist: level 0 uses the first, level 6 the fourth.
  const int level = std::clamp(Record().CurrentCoinBankLevel(), 1, static_cast<int>(pigBoomEffects_.size()));
  Particles& effect = *pigBoomEffects_[level - 1];
  effect.SetActive(true);
  effect.Play();
  Timer::After(WhileOpen(), kBreakDelay, [this] {
    panelIcon_->SetActive(false);
    levelUpEffect_->SetActive(false);
    pig_->SetActive(true);
    pig_->Get<Animator>()->StopAll();
    pig_->SetScale(1).SetAlpha(1).SetFlash(0);
    isShake4AdShow_ = false;
    SoundManager::PlaySound(SOUND_NAME::PiggyBankPigCracked);
    PlayClip(*pig_, "suilie", [this] { AfterBreak(); });
  });
}

void CoinBankPanel::AfterBreak() {
  for (Particles* effect : pigBoomEffects_) effect->SetActive(false);
  pig_->SetActive(false);
  // Copied once, since the value is shared and static; the flight and the event at its end must
  // use the same amount.
  const int added = ActivityCoinBank::TempAddCoin;
  // The counter has them already: it shows them arrive, from no less than none if some are spent since.
  shopBtnGroup_->CoinBtn()->ForceSetText(std::max(Coins() - added, 0));
  CoinFlyManager::Instance().FlyIcon(
      WhileOpen(), added <= kFewCoins ? kFewIcons : kManyIcons, panelIcon_->WorldPosition(), added,
      shopBtnGroup_->CoinBtn(), kBreakFlyTime,
      [](int) { VibrateHelper::PlayVibrationModule(VibrationModule::GetCoin); },
      [this, added] {
        EventCenter::Send(EventKeys::EventAssetsCoinNumChange, added);
        isBreaking_ = false;
        if (Record().HasFinishCoinBank()) {
          Close();
          return;
        }
        RefreshAll();
        // Comes after the refresh to present the new level; BreakPiggy had put the rays out.
        levelUpEffect_->SetActive(true);
      });
}

void CoinBankPanel::OnPlayButton() {
  Close();
  // Opened from the level-complete screen, closing is enough: that screen is still there to go on
  // from.
  if (isWinPanelShow_) return;
  // Bound to the activity manager and not to this panel, which has just closed; a timer of
  // WhileOpen() would not outlive it.
  Timer::After(&ActivityManager::Instance(), 0.5s, [] {
    if (auto* bank = Bank()) bank->GoToClassic();
  });
}

// ---- The purchase

void CoinBankPurchaseSuccess::Build() {
  auto& body = kit::Dialog(*this, kit::Key("piggy_bank_01"), {.width = 600, .tone = kit::Gold, .closeButton = false});
  shopBtnGroup_ = &Add<ShopBtnGroup>("counters");
  shopBtnGroup_->InitBtnGroup("CoinBankPurchaseSuccess");
  auto& stage = body.Add("stage").Sized(kPigSize + 80, kPigSize + 40);
  kit::Rays(stage, kPigSize + 180);
  pig_ = &kit::Icon(stage, "piggy", "", kPigSize);
  AddPiggyClips(*pig_);
  for (int level = 1; level <= static_cast<int>(pigBoomEffects_.size()); ++level)
    pigBoomEffects_[level - 1] = &BoomEffect(stage, level);
  coins_ = &stage.Add("coins");
  kit::Icon(*coins_, "heap", "Kit/coins_4", kPigSize - 40);
  numText_ = &kit::Text(*coins_, "amount", "", kit::Headline(64), 360);
  numText_->At(0, -kPigSize / 2 + 10);
  claimBtn_ = &kit::Button(body, "claim", kit::Green, kit::Key("piggy_bank_claim"), [this] { OnClaim(); });
}

// Plays by the clock: the piggy grows for 0.3 s and breaks until 1.0 s, then its coins grow and
// fade in from 1.5 s to 2.0 s.
void CoinBankPurchaseSuccess::OnOpen(const PanelData& data) {
  fromWinPanel_ = Flag(data, 0);
  const int added = ActivityCoinBank::TempAddCoin;
  if (auto* diamonds = shopBtnGroup_->DiamondBtn())
    diamonds->ForceSetText(BagManager::Instance().GetItemNum(ItemId::Diamond));
  shopBtnGroup_->CoinBtn()->ForceSetText(Coins() - added);
  ActivityCoinBank::DoButtonShopTween(*shopBtnGroup_, 0.3s,
                                      [this, added] { shopBtnGroup_->CoinBtn()->ForceSetText(Coins() - added); });
  claimBtn_->SetInteractable(true);
  ActivityCoinBank* bank = Bank();
  const int levels = bank ? bank->GetCoinBankMaxLevel() : 1;
  // The purchase has already moved the record on, so the broken piggy is the one before: at level
  // 3 it wears skin 2 and uses effect index 1. A finished bank has no next level and takes the
  // last one.
  const int skin = Record().HasFinishCoinBank() ? levels : std::max(Record().CurrentCoinBankLevel() - 1, 1);
  pig_->SetPicture(GameDynamicRes::GetCoinBankBigIconByLevel(std::clamp(skin, 1, 4)));
  pig_->SetActive(true);
  // The break effect of the level just bought, or the last one's when the bank is done; the others stay hidden.
  const int boom = (Record().HasFinishCoinBank() ? levels : skin) - 1;
  const int shown = std::clamp(boom, 0, static_cast<int>(pigBoomEffects_.size()) - 1);
  for (int index = 0; index < static_cast<int>(pigBoomEffects_.size()); ++index) {
    pigBoomEffects_[index]->SetActive(index == shown);
  }
  pigBoomEffects_[shown]->Play();
  Tween::Sequence(WhileOpen())
      .Append(Tween::Scale(*pig_, 1, 0.3s).From(0).SetEase(Ease::OutCubic))
      .AppendCallback([this] {
        SoundManager::PlaySound(SOUND_NAME::PiggyBankPigCracked);
        PlayClip(*pig_, "suilie", [this] { pig_->SetActive(false); });
      });
  kit::SetCaption(*numText_, kit::Times(added));
  Tween::Sequence(WhileOpen())
      .AppendInterval(1.5s)
      .Append(Tween::Scale(*coins_, 1, 0.5s).From(0).SetEase(Ease::OutCubic))
      .Join(Tween::Fade(*coins_, 1, 0.5s).From(0));
  PlayAnimatorShow();
}

// The dialog is built without a close button, so the claim is what leads out.
engine::Button* CoinBankPurchaseSuccess::WayOut() const { return claimBtn_; }

void CoinBankPurchaseSuccess::OnClaim() {
  // Disabled first so that a second tap cannot start another flight; OnOpen enables it again.
  claimBtn_->SetInteractable(false);
  SoundManager::PlaySound(SOUND_NAME::PiggyBankCoinClaimed);
  const int added = ActivityCoinBank::TempAddCoin;
  CoinFlyManager::Instance().FlyIcon(WhileOpen(), 10, coins_->WorldPosition(), added, shopBtnGroup_->CoinBtn(),
                                     kFlyTime, {}, [this, added] {
                                       Timer::After(WhileOpen(), 0.7s, [this, added] {
                                         EventCenter::Send(EventKeys::EventAssetsCoinNumChange, added);
                                         const bool reopen = !Record().HasFinishCoinBank();
                                         // Copied before Close, so that nothing below has to read
                                         // the panel's own state after it has closed.
                                         const bool fromWin = fromWinPanel_;
                                         Close();
                                         if (reopen) {
                                           // The second flag lights the rays for the new bank
                                           // level.
                                           UI().ShowPanel<CoinBankPanel>(std::vector<bool>{fromWin, true});
                                         } else {
                                           PopOperationManager::Instance().TryShow();
                                         }
                                       });
                                     });
}

// ---- The home entry

CoinBankBtn::CoinBankBtn()
    : Entry("UIImage/common/com_ent_pig_01", [] {
        if (auto* bank = Bank()) bank->ShowCoinBankPanel();
      }) {}

// A tick each second moves the countdown, while purchases, free takes and a change of day redraw
// the whole entry, since they can alter level, badge or visibility.
void CoinBankBtn::OnEnable() {
  Timer::Every(WhileEnabled(), 1s, [this] { RefreshTime(); });
  for (const EventId key :
       {EventId(CoinBankEventKeys::EventAfterBuyCoinBank), {CoinBankEventKeys::EventAfterFreeTakeCoin}})
    EventCenter::AddListener(key, WhileEnabled(), [this] { RefreshView(); });
  if (auto* bank = Bank()) bank->ChangeDay.Add(WhileEnabled(), [this] { RefreshView(); });
  RefreshView();
}

void CoinBankBtn::RefreshView() {
  ActivityCoinBank* bank = Bank();
  // Comes before visibility and level are read, so that both reflect whatever this check changes.
  if (bank) bank->CheckReturnCoinBankResetAndLogEs();
  SetActive(bank && bank->NeedShowCoinBank());
  if (!IsActive()) return;
  GetIcon().SetPicture(GameDynamicRes::GetCoinBankEnterIconByLevel(Record().CurrentCoinBankLevel()));
  // The badge counts 1 for a full bank waiting to be bought, otherwise 0.
  SetCount(bank->HasReachedCurLevel() ? 1 : 0);
  RefreshTime();
}

void CoinBankBtn::RefreshTime() {
  const int64_t left = Bank() ? Bank()->GetLeftBuyTime() : 0;
  // No activity, or no time left, falls back to the entry's plain name.
  SetCaption(left > 0 ? TimeCaption(left) : kit::Key("piggy_bank_entry"));
}
