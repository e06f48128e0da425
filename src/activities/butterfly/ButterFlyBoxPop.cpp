/*
 * Runs two pop-ups that show a butterfly's gift box, count it down and open it. Both ask the
 * manager for the box again at each step and refresh through a named interval listener. Opening
 * goes from TryOpenBox, which obtains the rewards, through TryShowRewardsPop to HandOver, which
 * closes the pop-up and passes a copy of the box to GiftOpenPop. The first pop-up has no box until
 * LoadBox is called on it after opening, while the second loads its own in OnOpen. In both, a null
 * boxSkeleton_ means that there is no box to animate or that it has been handed over.
 */
#include "activities/butterfly/ButterFlyBoxPop.h"

#include "activities/butterfly/ButterFlyLevelScreen.h"
#include "activities/butterfly/ButterFlyManager.h"
#include "activities/butterfly/UIButterFlyBox.h"
#include "core/TimerManager.h"
#include "core/Tools.h"
#include "economy/counters/ShopBtnGroup.h"
#include "economy/rewards/GiftBox.h"
#include "engine/scene/Templates.h"
#include "level/complete/GiftOpenPop.h"
#include "level/screen/MainPlayGround.h"
#include "profile/language/MultiLanguageManager.h"
#include "resources/GameDynamicRes.h"
#include "resources/sound/SoundManager.h"
#include "ui/guide/GuidePanelTool.h"
#include "ui/kit/Kit.h"
#include "ui/popups/PopOperationManager.h"

REGISTER_PANEL(ButterFlyBoxPop, PanelLayer::Pop, PanelEffect::Black);
REGISTER_PANEL(ButterFlyGiftConflictPop, PanelLayer::Pop, PanelEffect::Black);

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 toClaimTarget{0, 40};
  Vec2 boxSkeleton{0, 0};
} kPlaces;

constexpr float kBoxSize = 300;
constexpr Vec2 kOpenNowSize{kit::kButtonSize.x + 80, kit::kButtonSize.y};
constexpr Seconds kToClaimTime = 0.45s, kArrivalTime = 0.7s, kReadySoundDelay = 0.3s;
constexpr std::string_view kBoxTimer = "UIButterFlyBoxPopIntervalTimer",
                           kConflictTimer = "UIButterFlyGiftConflictPopIntervalTimer";

ButterFlyManager* Manager() { return ButterFlyManager::Get(); }
// Null without a manager as well as without a box, so callers need just the one check before they
// read the box.
ButterFlyBoxInfo* CurrentBox() { return Manager() ? Manager()->ButterFlyBoxInfo() : nullptr; }

std::string TimeText(const ButterFlyBoxInfo& box) {
  // A countdown that has run past its end stays at zero, and fractions are cut off, so 59.9 counts
  // as 59.
  const auto parts = Tools::SecondsToTimeArr(static_cast<int64_t>(std::max(0.0f, box.LeftTime())));
  return fmt::format("{:02}:{:02}", parts[2], parts[3]);
}

/// "Open now" with the diamond and the price; filled again when the language changes.
kit::Caption OpenNowCaption(int price) {
  return fmt::format("{0} <sprite={1}>{2}", Tr("btn_open_now"), "Kit/diamond", price);
}

/// The box of a gift, as large as the pop-ups show it.
GiftBox* MakeBox(int giftId, Node& parent) {
  // Null for a gift without an address and for a template that is no GiftBox, so both LoadBox
  // methods check the result.
  const auto address = GameDynamicRes::ButterFlyBoxPath.find(giftId);
  if (address == GameDynamicRes::ButterFlyBoxPath.end()) return nullptr;
  auto* box = dynamic_cast<GiftBox*>(Templates::Instantiate(address->second, parent));
  if (box) box->SetScale(kBoxSize / GiftBox::kFullSize);
  return box;
}

// The clips that change a pop-up's look share this track. "boxToClaim" takes the next one, because
// it is started right after "toClaim" and both have to run.
constexpr int kStateTrack = 1;

/// The clips of a box's two looks: "noClaimShow" brings in its countdown, "toClaim" the way to open it.
void AddStateClips(UIPanel& panel, Node& time, Node& buttons) {
  AddClip(
      panel, "noClaimShow",
      [&time, &buttons](Tween clip) { clip.Append(kit::FadeIn(time)).Join(kit::PopIn(buttons, 0.1s)); }, kStateTrack);
  AddClip(
      panel, "toClaim", [&buttons](Tween clip) { clip.Append(kit::FadeIn(buttons)).Join(kit::Pulse(buttons)); },
      kStateTrack);
}

/// Flies the box to `target`, then hands it and the rewards to the reward pop-up.
void HandOver(UIPanel& panel, GiftBox& box, Node& target, const std::vector<Hint>& rewards, Action afterGifts) {
  // The caller must already have taken the box out of its boxSkeleton_, or its OnClose would
  // destroy the box that is handed on.
  SoundManager::PlaySound("game_btf_box_open");
  box.Play(GiftBox::kStill);
  // Tied to the panel being open, since the steps use the panel and a box inside it. The rewards
  // are captured by value because the caller's list is gone before the flight ends.
  Tween::Sequence(panel.WhileOpen())
      .Append(Tween::MoveWorld(box, target.WorldPosition(), kToClaimTime).SetEase(Ease::InOutQuad))
      .AppendCallback([&panel, &box, rewards, afterGifts] {
        // The copy hangs on the UI root and so outlasts the panel. It has to be made before Close.
        GiftBox& copy = box.CopyTo(UI().UIRoot());
        panel.Close();
        auto* gifts = UI().ShowPanel<GiftOpenPop>();
        if (!gifts) {
          // Nobody else would take the copy over if the reward pop-up did not open.
          copy.Destroy();
          return;
        }
        gifts->SetGift(&copy);
        gifts->SetRewards(rewards);
        // Waits for the reward pop-up's hide animation, so what follows does not play behind it.
        if (afterGifts) gifts->HideAnimFinishedCallBack.Add(nullptr, afterGifts);
      });
}

}  // namespace

// ---- The box pop-up

void ButterFlyBoxPop::Build() {
  auto& body = kit::Dialog(*this, kit::Key("bf_box_title"), {.onClose = [this] { Close(); }});
  // The dialog makes its cross itself. It is looked up here because RefreshCloseButton has to hide
  // it at times.
  mCloseBtn = Find<Node>("close");
  mShopBtnGroup = &Add<ShopBtnGroup>("counters");
  mShopBtnGroup->InitBtnGroup("ButterFlyBoxPop");
  mTitleDescText = &kit::Paragraph(body, kit::Key("bf_box_text"), 30);
  // Room above the box for its lid when it hops.
  auto& stage = body.Add("stage").Sized(kBoxSize + 60, kBoxSize + 50);
  mBoxBgCon = &kit::Rays(stage, kBoxSize * 1.3f);
  mBoxBgCon->SetActive(false);
  mBoxCon = &stage.Add("box").Sized(kBoxSize, kBoxSize);
  mToClaimTarget = &stage.Add("to_claim");
  mToClaimTarget->SetPosition(kPlaces.toClaimTarget);
  mTimeText = &kit::Text(body, "time", "", kit::Headline(44, kit::Blue), 300);
  auto& buttons = kit::Row(body);
  // Both buttons lead to TryOpenBox, and UpdateTime shows one of them: this one when the box is
  // ready, the priced one before.
  mOpenBtn = &kit::Button(buttons, "open", kit::Green, kit::Key("btn_open"), [this] { TryOpenBox(); });
  // Wide enough for the caption with its price in the longer languages.
  mOpenCostBtn = &kit::Button(
      buttons, "open_now", kit::Gold, OpenNowCaption(1), [this] { TryOpenBox(); }, kOpenNowSize);
  AddStateClips(*this, *mTimeText, buttons);
  AddClip(
      *this, "beforeReadyClaim", [this](Tween clip) { clip.Append(Tween::Fade(*mBoxBgCon, 1, 0.3s).From(0.0f)); },
      kStateTrack);
  AddClip(
      *this, "readyClaim", [&buttons](Tween clip) { clip.Append(kit::FadeOut(buttons)); }, kStateTrack);
}

void ButterFlyBoxPop::OnOpen(const PanelData&) {
  ButterFlyBoxInfo* box = CurrentBox();
  // Notes whether the box was ready from the start. In that case LoadBox plays the arrival, and
  // UpdateTime must not play it a second time.
  panelShowBoxCompleted_ = box && box->IsCompleted();
  mShopBtnGroup->RefreshBtnText();
  RefreshCloseButton();
  FillOpenNowText();
  EventCenter::AddListener(MultiLanguageEvent::LanguageChange, WhileOpen(), [this] { FillOpenNowText(); });
  TimerManager::Instance().AddIntervalDetectorListener(WhileOpen(), std::string(kBoxTimer), 0s,
                                                       [this] { UpdateTime(); });
  // Fills the time and picks the button before the show animation starts, without waiting for the
  // listener's first call.
  UpdateTime();
  PlayAnimatorShow();
}

void ButterFlyBoxPop::OnDisable() {
  UIPanel::OnDisable();
  // Closed in the middle of the guide, the pop-up takes the guide panel along, which would
  // otherwise keep pointing at a button that is gone.
  if (isGuiding_) {
    isGuiding_ = false;
    if (auto* guide = UI().GetPanel<GuidePanelTool>()) UI().HidePanel(guide);
  }
  TimerManager::Instance().RemoveIntervalDetectorListener(std::string(kBoxTimer));
}

void ButterFlyBoxPop::OnClose(const PanelData&) {
  StopReadySound();
  // Null here after a hand-over, since the box then belongs to HandOver's flight.
  if (boxSkeleton_) boxSkeleton_->Destroy();
  boxSkeleton_ = nullptr;
}

// Ends the hiding at once instead of playing the tween, and then gives the level widget its box
// back. The weak reference is null if the widget has gone in the meantime.
void ButterFlyBoxPop::DoHideTween(PanelTween) {
  OnHideAnimEnd();
  if (UIButterFlyBox* widget = butterFlyBox_.Get()) widget->CheckFlyBoxVisible(true);
}

void ButterFlyBoxPop::OnInvokeNativeBackTrigger() {
  ButterFlyManager* manager = Manager();
  ButterFlyBoxInfo* box = CurrentBox();
  // A ready box or a pending guide blocks the back key, so the player leaves by opening the box.
  if (!manager || (!manager->NeedGuideButterFlyBoxOpen() && (!box || !box->IsCompleted()))) Close();
}

void ButterFlyBoxPop::RefreshCloseButton() {
  ButterFlyBoxInfo* box = CurrentBox();
  ButterFlyManager* manager = Manager();
  const bool guiding = manager && manager->NeedGuideButterFlyBoxOpen();
  // Depends on the guide and on the box being ready, so it is run again whenever either changes:
  // on opening, when the countdown ends and when the guide is left.
  mCloseBtn->SetActive(!guiding && (!box || !box->IsCompleted()));
}

void ButterFlyBoxPop::FillOpenNowText() {
  ButterFlyBoxInfo* box = CurrentBox();
  // The 1 merely fills the caption while there is no box to ask for its price.
  mOpenCostBtn->SetCaption(OpenNowCaption(box ? box->CostDiamond() : 1));
}

void ButterFlyBoxPop::UpdateTime() {
  ButterFlyBoxInfo* box = CurrentBox();
  if (!box) return;
  kit::SetCaption(*mTimeText, TimeText(*box));
  const bool ready = box->IsCompleted();
  kit::SetCaption(*mTitleDescText, kit::Key(ready ? "bf_box_ready_text" : "bf_box_text"));
  mOpenBtn->SetActive(ready);
  mOpenCostBtn->SetActive(!ready);
  mTimeText->SetActive(!ready);
  // Without a loaded box the flag stays false, so the arrival is not lost but tried again at a
  // later update.
  if (ready && !panelShowBoxCompleted_ && boxSkeleton_) {
    // It became ready while the pop-up was open: the arrival plays once.
    panelShowBoxCompleted_ = true;
    RefreshCloseButton();
    // The buttons stay locked until the arrival and its "toClaim" clip are over, so a tap cannot
    // take the box away in mid-flight.
    SetOpenButtonsAvailable(false);
    PlayArrival([this] { SetOpenButtonsAvailable(true); });
  }
}

void ButterFlyBoxPop::LoadBox(const GiftBox* origin) {
  ButterFlyBoxInfo* box = CurrentBox();
  if (!mBoxCon || !box) return;
  // A repeated call replaces the box instead of stacking a second one on it.
  if (boxSkeleton_) boxSkeleton_->Destroy();
  boxSkeleton_ = MakeBox(box->GiftId(), *mBoxCon);
  if (!boxSkeleton_) return;
  // Starts where the level widget shows its box. A ready box flies in from there, while a waiting
  // one is moved to its place further down.
  if (origin) boxSkeleton_->SetWorldPosition(origin->WorldPosition());
  ShowBoxAnimation();
  ButterFlyManager* manager = Manager();
  if (box->IsCompleted()) {
    SetOpenButtonsAvailable(false);
    // First the rays fade in, then the box flies, and only then do the buttons unlock.
    PlayClip(*this, "beforeReadyClaim", [this] { PlayArrival([this] { SetOpenButtonsAvailable(true); }); });
    return;
  }
  // During the guide nothing can be tapped until the box has appeared. Without it the buttons work
  // from the start.
  if (manager && manager->NeedGuideButterFlyBoxOpen()) SetOpenButtonsAvailable(false);
  boxSkeleton_->SetPosition(kPlaces.boxSkeleton).SetScale(kBoxSize / GiftBox::kFullSize);
  PlayClip(*this, "noClaimShow");
  SoundManager::PlaySound("game_btf_box_onclick");
  PlayClip(*boxSkeleton_, "chuxian1", [this] {
    TryGuideOpenNow();
    // The box may have been opened and handed over while this clip ran.
    if (boxSkeleton_) boxSkeleton_->Play(GiftBox::kStill);
    SetOpenButtonsAvailable(true);
  });
}

void ButterFlyBoxPop::ShowBoxAnimation() {
  ButterFlyBoxInfo* box = CurrentBox();
  const bool ready = box && box->IsCompleted();
  mBoxBgCon->SetActive(ready);
  if (boxSkeleton_) boxSkeleton_->Play(ready ? GiftBox::kReady : GiftBox::kStill);
}

void ButterFlyBoxPop::PlayArrival(Action callback) {
  // The callback runs even without a box, because the callers count on it to unlock the buttons.
  if (!boxSkeleton_) return callback();
  GiftBox& box = *boxSkeleton_;
  SoundManager::PlaySound("game_btf_box_preopen");
  box.Play(GiftBox::kStill);
  const Vec2 end = mBoxCon->WorldPosition();
  const Vec2 start = box.WorldPosition();
  // The top of the arc lies midway between the ends and 260 above the higher one. From (0, 100) to
  // (200, -50) it is (100, 360).
  const Vec2 high = {(start.x + end.x) / 2, std::max(start.y, end.y) + 260};
  Tween::Sequence(WhileOpen())
      .Append(Tween::Scale(box, kBoxSize / GiftBox::kFullSize, kArrivalTime).SetEase(Ease::OutBack))
      .Join(Tween::Path(box, {start, high, end}, kArrivalTime).SetEase(Ease::InOutQuad))
      .AppendCallback([this, &box, callback] {
        box.Play(GiftBox::kLand);
        ShowBoxAnimation();
        // The callback is passed on to the clip, so it runs when "toClaim" has ended and not at
        // the landing.
        PlayClip(*this, "toClaim", callback);
        Timer::After(WhileOpen(), kReadySoundDelay, [this] { PlayReadySound(); });
      });
}

void ButterFlyBoxPop::ReadyClaimToDisableBox(UIButterFlyBox& widget) {
  // Remembered even when the box still waits, because it may become ready later and DoHideTween
  // needs the widget in either case.
  butterFlyBox_ = &widget;
  ButterFlyBoxInfo* box = CurrentBox();
  if (box && box->IsCompleted()) widget.CheckFlyBoxVisible(false);
}

void ButterFlyBoxPop::TryGuideOpenNow() {
  ButterFlyManager* manager = Manager();
  ButterFlyBoxInfo* box = CurrentBox();
  // The guide points at the priced button, so it makes sense only while the box is not ready.
  if (!manager || !box || box->IsCompleted() || !manager->NeedGuideButterFlyBoxOpen()) return;
  auto* guide = UI().ShowPanel<GuidePanelTool>();
  if (!guide) return;
  isGuiding_ = true;
  guide->SetMaskInvisible().Guide(
      mOpenCostBtn, {.owner = WhileOpen(), .handTrans = mOpenCostBtn, .onLeave = [this] { OnGuideLeft(); }});
}

void ButterFlyBoxPop::OnGuideLeft() {
  // The guide keeps the way out hidden; left, it is over, and the box waits or opens as it ever does.
  isGuiding_ = false;
  // Has to come before RefreshCloseButton, which keeps the cross hidden as long as the manager
  // still asks for the guide.
  if (ButterFlyManager* manager = Manager()) manager->SetNeedGuideButterFlyBoxOpen(false);
  RefreshCloseButton();
}

// Sets both buttons, since UpdateTime can swap the visible one at any moment.
void ButterFlyBoxPop::SetOpenButtonsAvailable(bool available) {
  mOpenBtn->SetAvailable(available);
  mOpenCostBtn->SetAvailable(available);
}

void ButterFlyBoxPop::TryOpenBox() {
  ButterFlyManager* manager = Manager();
  ButterFlyBoxInfo* box = CurrentBox();
  if (!manager || !box) return;
  // Price and id are read before OpenGift, so the log tells what the box cost when it was tapped.
  const int price = box->CostDiamond();
  const int butterFlyId = box->ButterFlyId();
  if (isGuiding_) {
    isGuiding_ = false;
    manager->SetNeedGuideButterFlyBoxOpen(false);
    manager->LogEsInfo(butterFlyId, "open_now_guide_click");
  }
  const auto rewards = manager->OpenGift();
  // Without rewards the pop-up stays as it is, with its box and buttons, and no opening is logged.
  if (!rewards || rewards->empty()) return;
  // Below 1 the opening counts as free. A price of 0 logs "open_click", a price of 5 logs
  // "open_now_click" with num 5.
  if (price < 1) {
    manager->LogEsInfo(butterFlyId, "open_click");
  } else {
    manager->LogEsInfo(butterFlyId, "open_now_click", {{"num", price}});
  }
  TryShowRewardsPop(*rewards);
}

void ButterFlyBoxPop::TryShowRewardsPop(const std::vector<Hint>& rewards) {
  if (rewards.empty() || !boxSkeleton_) return;
  StopReadySound();
  SetOpenButtonsAvailable(false);
  PlayClip(*this, "readyClaim");
  // Emptying the member makes OnClose leave the box alone and stops a second call at the check
  // above.
  GiftBox* box = std::exchange(boxSkeleton_, nullptr);
  HandOver(*this, *box, *mToClaimTarget, rewards, {});
}

void ButterFlyBoxPop::PlayReadySound() {
  // Starting it again while it plays would overwrite the handle, and StopReadySound could no
  // longer reach the first sound.
  if (!particleSound_.IsPlaying()) particleSound_ = SoundManager::PlaySound("game_btf_box_bling", true);
}

void ButterFlyBoxPop::StopReadySound() { particleSound_.Stop(); }

// ---- The conflict pop-up

void ButterFlyGiftConflictPop::Build() {
  // The cross means the same as the "later" button: it lets the new butterfly go and does not
  // merely close.
  auto& body = kit::Dialog(*this, kit::Key("bf_exist_title"), {.onClose = [this] { OnGiveUpClick(); }});
  content_ = &body;
  mShopBtnGroup = &Add<ShopBtnGroup>("counters");
  mShopBtnGroup->InitBtnGroup("ButterFlyGiftConflictPop");
  textInfo_ = &kit::Paragraph(body, "", 30);
  auto& stage = body.Add("stage").Sized(kBoxSize + 60, kBoxSize);
  mBoxCon = &stage.Add("box").Sized(kBoxSize, kBoxSize);
  toClaimTarget_ = &stage.Add("to_claim");
  toClaimTarget_->SetPosition(kPlaces.toClaimTarget);
  auto& timeRow = kit::Row(body, 12);
  mTimeText = &kit::Text(timeRow, "time", "", kit::Headline(40, kit::Blue), 200);
  auto& buttons = kit::Row(body);
  kit::Button(buttons, "later", kit::Coral, kit::Key("bf_exist_nexttime"), [this] { OnGiveUpClick(); },
              {kit::kButtonSize.x - 40, kit::kButtonSize.y});
  openBtn_ = &kit::Button(buttons, "open_now", kit::Gold, OpenNowCaption(1), [this] { TryOpenBox(); },
                          {kit::kButtonSize.x + 40, kit::kButtonSize.y});
  AddStateClips(*this, timeRow, buttons);
  AddClip(
      *this, "boxToClaim",
      [this](Tween clip) {
        // There is no box yet while Build runs, and LoadBox may fail to make one. The clip then
        // stays empty.
        if (boxSkeleton_) clip.Append(Tween::Punch(*boxSkeleton_, 0.2f, 0.5s));
      },
      kStateTrack + 1);
}

void ButterFlyGiftConflictPop::OnOpen(const PanelData&) {
  ButterFlyBoxInfo* box = CurrentBox();
  ButterFlyManager* manager = Manager();
  if (!box || !manager) return;
  // Both ids are kept, because the logging after OpenGift or GiveUpConflictInfo can no longer rely
  // on the manager's box.
  giftId_ = box->GiftId();
  butterFlyId_ = box->ButterFlyId();
  showsReady_ = false;
  kit::SetCaption(*textInfo_, kit::Key("bf_exist_subtitle", giftId_));
  // Comes before UpdateTime, which needs the box in place to switch it to its ready look.
  LoadBox();
  TimerManager::Instance().AddIntervalDetectorListener(WhileOpen(), std::string(kConflictTimer), 0s,
                                                       [this] { UpdateTime(); });
  if (!box->IsCompleted()) SoundManager::PlaySound("game_btf_box_onclick");
  manager->AddButterFlyGiftConflictShowTime(butterFlyId_);
  manager->LogEsInfo(butterFlyId_, "butterfly_gift_exist_show");
  mShopBtnGroup->RefreshBtnText();
  UpdateTime();
  PlayAnimatorShow();
}

void ButterFlyGiftConflictPop::LoadBox() {
  if (boxSkeleton_) boxSkeleton_->Destroy();
  boxSkeleton_ = MakeBox(giftId_, *mBoxCon);
  if (!boxSkeleton_) return;
  boxSkeleton_->SetScale(0.85f * kBoxSize / GiftBox::kFullSize).SetPosition(kPlaces.boxSkeleton);
  // The clip's callback holds this pointer, since TryShowRewardsPop may have emptied the member by
  // then.
  GiftBox* box = boxSkeleton_;
  PlayClip(*this, "noClaimShow");
  PlayClip(*box, "chuxian1", [box] { box->Play(GiftBox::kStill); });
}

void ButterFlyGiftConflictPop::UpdateTime() {
  ButterFlyBoxInfo* box = CurrentBox();
  if (!box) return;
  kit::SetCaption(*mTimeText, TimeText(*box));
  // A single button serves both cases here, so its caption changes instead of its visibility.
  openBtn_->SetCaption(box->IsCompleted() ? kit::Key("btn_open") : OpenNowCaption(box->CostDiamond()));
  // What follows runs once per opening, at the first update that finds the box ready. For a box
  // that is ready already, that is the call in OnOpen.
  if (!box->IsCompleted() || showsReady_) return;
  showsReady_ = true;
  mShopBtnGroup->RefreshBtnText();
  mTimeText->SetActive(false);
  // With the countdown hidden and the caption final, there is nothing left to refresh.
  TimerManager::Instance().RemoveIntervalDetectorListener(std::string(kConflictTimer));
  if (boxSkeleton_) boxSkeleton_->Play(GiftBox::kReady);
  PlayClip(*this, "toClaim");
  PlayClip(*this, "boxToClaim", [this] {
    if (!particleSound_.IsPlaying()) particleSound_ = SoundManager::PlaySound("game_btf_box_bling", true);
  });
  SoundManager::PlaySound("game_btf_box_ready");
}

void ButterFlyGiftConflictPop::TryOpenBox() {
  ButterFlyManager* manager = Manager();
  ButterFlyBoxInfo* box = CurrentBox();
  if (!manager || !box) return;
  // Logs the tap itself, whether or not it leads to an opening.
  manager->LogEsInfo(butterFlyId_, "butterfly_gift_exist_click_open");
  const int price = box->CostDiamond();
  const auto rewards = manager->OpenGift();
  if (!rewards || rewards->empty()) return;
  if (price >= 1) {
    manager->LogEsInfo(butterFlyId_, "open_now_click", {{"num", price}});
  } else {
    manager->LogEsInfo(butterFlyId_, "open_click");
  }
  TryShowRewardsPop(*rewards);
}

void ButterFlyGiftConflictPop::TryShowRewardsPop(const std::vector<Hint>& rewards) {
  if (rewards.empty() || !boxSkeleton_) return;
  StopReadySound();
  content_->SetAlpha(0);
  GiftBox* box = std::exchange(boxSkeleton_, nullptr);
  // Captures nothing from the pop-up, which has closed by the time this runs, and looks up the
  // level's widget only then.
  HandOver(*this, *box, *toClaimTarget_, rewards, [] {
    // The caught butterfly's own box arrives in the level's widget.
    if (UIButterFlyBox* widget = ButterFlyLevelScreen::Box(UI().GetPanel<MainPlayGround>())) widget->CheckVisible(true);
  });
}

void ButterFlyGiftConflictPop::OnGiveUpClick() {
  if (ButterFlyManager* manager = Manager()) {
    // The stored butterFlyId_ serves the log line after this, when the manager has already dropped
    // the conflict.
    manager->GiveUpConflictInfo();
    manager->LogEsInfo(butterFlyId_, "butterfly_gift_exist_click_nexttime");
  }
  Close();
}

void ButterFlyGiftConflictPop::OnClose(const PanelData&) {
  TimerManager::Instance().RemoveIntervalDetectorListener(std::string(kConflictTimer));
  // Undoes the hiding in TryShowRewardsPop, so the content is visible if the pop-up opens again.
  content_->SetAlpha(1);
  if (boxSkeleton_) boxSkeleton_->Destroy();
  boxSkeleton_ = nullptr;
  StopReadySound();
  // Giving up and opening both end in this method, so the queue of pop-ups moves on in either
  // case.
  PopOperationManager::Instance().TryShow();
}

void ButterFlyGiftConflictPop::StopReadySound() { particleSound_.Stop(); }
