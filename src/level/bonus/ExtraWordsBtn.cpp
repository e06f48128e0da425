/*
 * Shows how far the bonus words have come toward the next coins and opens their pop-up. Progress
 * is read afresh from `ExtraWordsManager` on enabling, after coins are collected and when the last
 * letter lands, and RefreshProgress derives the ring, the rays and the breathing from it. The star
 * is lifted while the guide or the pop-up is open, and lowered when that ends or the button is
 * disabled. The event listeners last while the button is enabled and are added again the next
 * time.
 */
#include "level/bonus/ExtraWordsBtn.h"

#include "level/bonus/ExtraWordsUI.h"
#include "puzzle/words/ExtraWordsManager.h"
#include "services/analytics/Logger.h"
#include "ui/UGUIExtensions.h"
#include "ui/guide/BtnGuideUI.h"
#include "ui/kit/Kit.h"
#include "ui/widgets/Progress.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 icon{0, 2}; } kPlaces;

constexpr float kSize = 88;
constexpr int kLiftedOrder = 3000;

float Progress() { return ExtraWordsManager::Instance().Data().GetProgress(); }

}  // namespace

void ExtraWordsBtn::Build() {
  Sized(kSize, kSize);
  OnClick.Add(this, [this] {
    Analysis::Logger::Log("bonus_icon_click");
    OnBtn();
  });
  content_ = &Face().Add("content");
  getEffect_ = &content_->Add("ready");
  // Added before the disc, so the rays lie behind it.
  kit::Rays(*getEffect_, 2 * kSize);
  kit::Plate(*content_, "disc", kit::Glass(), {kSize, kSize});
  Image& ring = kit::Icon(*content_, "progress", "Bonus/progress", kSize).SetFill(0, FillMethod::Radial);
  progressBar_ = &ring.SetColor(kit::Gold.top).AddComponent<EasingProgress>(0.3s);
  kit::Icon(*content_, "icon", "Kit/star", 58).SetPosition(kPlaces.icon);
  // Grows to 1.12 and back without end, so something else has to stop it.
  AddClip(*content_, "Content_breathe", [this](Tween clip) {
    clip.Append(Tween::Scale(*content_, 1.12f, 0.6s).From(1).SetEase(Ease::InOutSine)).SetLoops(-1, LoopType::Yoyo);
  });
  AddClip(*content_, "Content_Scale", [this](Tween clip) { clip.Append(Tween::Punch(*content_, 0.25f, 0.35s)); });

  // A child of the button and not of the content, so neither the breathing nor the lift touches
  // it.
  repeatTip_ = &kit::Plate(*this, "repeat_tip", kit::Paper(ShapeStyle::kRound), {0, 54});
  repeatTip_->SetPivot(Align::Left).At(-kSize / 2, kSize - 6).SetAlpha(0);
  repeatTip_->AddComponent<Stack>(
      StackLayout{.axis = Axis::Horizontal, .spacing = 8, .padding = {16, 20}, .fitWidth = true});
  kit::Icon(*repeatTip_, "check", "Kit/check", 28).SetColor(kit::Green.bottom);
  repeatText_ = &kit::Text(*repeatTip_, "word", "", kit::Ink(30));
  AddClip(*repeatTip_, "Tip_Appear", [this](Tween clip) {
    clip.Append(kit::PopIn(*repeatTip_)).AppendInterval(1.2s).Append(kit::FadeOut(*repeatTip_));
  });
}

void ExtraWordsBtn::OnEnable() {
  progressBar_->Init(Progress());
  RefreshProgress(/*force=*/false);
  repeatText_->SetText("");
  // The clip ends faded out, so a tip that was cut off by disabling does not come back.
  repeatTip_->GetOrAdd<Animator>().PoseAtEnd("Tip_Appear");

  const Owner* active = WhileEnabled();
  EventCenter::AddListener(ExtraWordsEvent::ShowRepeatTip, active, [this](const EventObj& event) {
    const auto* word = event.Param1.If<std::string>();
    ShowRepeatTip(word ? *word : "");
  });
  EventCenter::AddListener(ExtraWordsEvent::GetCoinComplete, active, [this] { RefreshProgress(/*force=*/true); });
  EventCenter::AddListener(ExtraWordsEvent::ShowGuide, active, [this] { ShowGuide(); });
  EventCenter::AddListener(ExtraWordsEvent::OnLetterFlyLastArrive, active, [this] { OnLetterFlyLastArrive(); });
}

void ExtraWordsBtn::RefreshProgress(bool force) {
  progressBar_->Set(Progress(), force);
  const bool full = Progress() >= 1;
  getEffect_->SetActive(full);
  auto& clips = content_->GetOrAdd<Animator>();
  if (!full) {
    clips.StopAll();
    // Stopping may leave the star halfway through a breath, so its size is set back.
    content_->SetScale(1);
  } else if (!clips.IsPlaying("Content_breathe")) {
    // Played only when it is not running already, so that a refresh does not start the breath
    // over.
    clips.Play("Content_breathe");
  }
}

void ExtraWordsBtn::ShowRepeatTip(const std::string& word) {
  repeatText_->SetText(word);
  PlayClip(*repeatTip_, "Tip_Appear");
}

void ExtraWordsBtn::OnLetterFlyLastArrive() {
  RefreshProgress(/*force=*/true);
  // A full star is breathing already, and both clips scale the same node.
  if (Progress() < 1) PlayClip(*content_, "Content_Scale");
}

void ExtraWordsBtn::ShowGuide() {
  const auto onGuideComplete = [this] {
    UI().HidePanel<BtnGuideUI>();
    // Lifts the star again, this time until the pop-up closes.
    OnBtn();
  };
  UI().ShowPanel<BtnGuideUI>(BtnGuideUIArgs{.owner = WhileEnabled(),
                                            .getArrowPos = [this] { return content_->WorldPosition(); },
                                            .arrowDir = {0, 1},
                                            .textPos = {0, 354},
                                            .textKey = "bonus_word_guide",
                                            .btnPos = {0, 167},
                                            .onBtn = onGuideComplete,
                                            .onLeave =
                                                [this] {
                                                  // This way out opens no pop-up, so the star has to
                                                  // be lowered here.
                                                  UI().HidePanel<BtnGuideUI>();
                                                  LayerDown();
                                                }});
  LayerUp();
}

void ExtraWordsBtn::OnBtn() {
  LayerUp();
  // The action runs when the pop-up closes, by when the button may be gone; hence the weak
  // reference.
  UI().ShowPanel<ExtraWordsUI>(Action([self = Weak<ExtraWordsBtn>(this)] {
    if (self) self->LayerDown();
  }));
}

void ExtraWordsBtn::LayerUp() { content_->SetSorting(NameOf(PanelLayer::Top), kLiftedOrder); }

void ExtraWordsBtn::LayerDown() { SortingLayerExtension::RemoveCanvasSortingLayer(*content_); }
