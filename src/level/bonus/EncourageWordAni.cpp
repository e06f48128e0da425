/*
 * Shows a word of praise with a sound, an optional effect and, for a count above two, a vibration.
 * Two events lead here, and the feedback setting decides which of them is heeded: the older one
 * reads the choice from `MEncourageWord`, the newer one carries it in its parameters. Both end in
 * Show, which first clears the praise before it. The text's tweens and the effect's load hang on
 * one owner, so renewing that owner in Stop ends both.
 */
#include "level/bonus/EncourageWordAni.h"

#include "config/topics/QvConfigManager.h"
#include "engine/scene/Templates.h"
#include "resources/GameDynamicRes.h"
#include "resources/WzResTool.h"
#include "resources/sound/SoundManager.h"
#include "services/device/VibrateHelper.h"
#include "ui/UGUIExtensions.h"
#include "ui/kit/Kit.h"

namespace {

constexpr Seconds kDelayTime = 0.05s, kTextShowTime = 0.7s, kTextHideTime = 0.45s;
constexpr float kSmallScale = 0.6f, kLargeScale = 1.1f, kMaxWidth = 600;
// A count of 3 is the first to vibrate. The older feedback passes 0 and so never does.
constexpr int kLastCountWithoutHaptic = 2;
constexpr Color kOrange = Color::Hex(0xff6e0e), kBlue = Color::Hex(0x00b2f4);

struct Look {
  FeedbackWord word;
  const char* key;
  /// None for a top word, which has a text of its own.
  std::optional<Color> color;
};

using enum FeedbackWord;
// Stands in for a word that the table in use lacks, such as Great with the older looks.
constexpr Look kGood{Good, "comno_good", kOrange};
constexpr Look kOlderLooks[] = {{Nice, "combo_nice", kOrange},         {Excellent, "combo_excellent", kBlue},
                                {Fantastic, "combo_fantastic", kBlue}, {Impressive, "combo_impressive", kBlue},
                                {Amazing, "combo_amazing", {}},        {Unbelievable, "combo_unbelievable", {}}};
// The tables differ in more than their words: Excellent is a blue plain word in the older one and
// a top word here.
constexpr Look kNewLooks[] = {{Nice, "combo_nice", kOrange},      {Excellent, "combo_excellent", {}},
                              {Fantastic, "combo_fantastic", {}}, {Amazing, "combo_amazing", {}},
                              {Great, "combo_great", kBlue},      {Super, "combo_super", kBlue}};

const Look& LookOf(FeedbackWord word, bool newFeedback) {
  const auto& looks = newFeedback ? kNewLooks : kOlderLooks;
  const auto found = std::ranges::find(looks, word, &Look::word);
  return found == std::end(looks) ? kGood : *found;
}

bool IsNewFeedback() { return QvConfigManager::Instance().IsNewFeedbackOpen(); }

/// A flare behind the word. Each tier is wider, with more sparks; the top one adds paper.
template <int Tier>
class PraiseEffect : public Node {
  void Start() override {
    // Tier 0 is 460 by 190 and tier 2 is 720 by 270.
    Node& flare = Add<Image>("flare", "Kit/glow", ImageMode::Stretch).Sized(460 + 130 * Tier, 190 + 40 * Tier);
    Tween::Sequence(this)
        .Append(Tween::Scale(flare, 1, 0.35s).From(0.2f).SetEase(Ease::OutCubic))
        .Append(Tween::Fade(flare, 0, 0.6s));
    kit::Sparkle(*this, WorldPosition(), 8 + 10 * Tier, 220 + 90 * Tier);
    if (Tier == 2) kit::Confetti(*this);
  }
};

// Registered under an address, which is how Show asks for an effect.
REGISTER_TEMPLATE(PraiseEffect<0>, GameDynamicRes::EncourageEffects[0]);
REGISTER_TEMPLATE(PraiseEffect<1>, GameDynamicRes::EncourageEffects[1]);
REGISTER_TEMPLATE(PraiseEffect<2>, GameDynamicRes::EncourageEffects[2]);

}  // namespace

void EncourageWordAni::Build() {
  SetSorting(NameOf(PanelLayer::Game), OrderInLayerConstent::Game_Grid_Fly_Add);
  effectPanel_ = &Add("effect");
  encourageWordText1_ = &kit::Text(*this, "plain", "", {}, kMaxWidth);
  encourageWordText2_ = &kit::Text(*this, "top", "", kit::Headline(84), kMaxWidth);
}

void EncourageWordAni::OnEnable() {
  // Clears whatever a praise cut short by disabling left on show.
  Stop();
  EventCenter::AddListener(EventKeys::EventEncourageShouldShow, WhileEnabled(), [this] { OnEncourageShouldShow(); });
  EventCenter::AddListener(EventKeys::EventShowNewFeedbackTip, WhileEnabled(),
                           [this](const EventObj& event) { OnShowNewFeedbackTip(event); });
}

void EncourageWordAni::OnEncourageShouldShow() {
  const auto& picker = MEncourageWord::Instance();
  if (!IsNewFeedback()) Show(picker.EncourageWordIndex(), picker.EncourageAnim(), /*newFeedback=*/false, 0);
}

void EncourageWordAni::OnShowNewFeedbackTip(const EventObj& event) {
  const auto* word = event.Param1.If<FeedbackWord>();
  const auto* effect = event.Param2.If<std::string>();
  const auto* count = event.Param3.If<int>();
  // An event that lacks a part, or holds it as another type, shows nothing.
  if (IsNewFeedback() && word && effect && count) Show(*word, *effect, /*newFeedback=*/true, *count);
}

void EncourageWordAni::Stop() {
  praise_.Renew();
  // An effect that has already loaded is a child here and must be removed by hand; renewing the
  // owner covers the load still under way.
  effectPanel_->DestroyChildren();
  encourageWordText1_->SetActive(false);
  encourageWordText2_->SetActive(false);
}

void EncourageWordAni::Show(FeedbackWord word, const std::string& effectAddress, bool newFeedback, int count) {
  Stop();
  if (count > kLastCountWithoutHaptic) VibrateHelper::PlayVibrationModule(VibrationModule::SpeltCombo);
  constexpr std::array kSounds{SOUND_NAME::GameEncourage01, SOUND_NAME::GameEncourage02, SOUND_NAME::GameEncourage03};
  SoundManager::PlaySound(GameDynamicRes::GetStrByIndex(kSounds, MEncourageWord::Instance().AniIndex()));
  if (!effectAddress.empty()) WzResTool::InstantiateAsync(&praise_, effectAddress, *effectPanel_, [](Node*) {});
  ShowText(word, newFeedback);
}

void EncourageWordAni::ShowText(FeedbackWord word, bool newFeedback) {
  const Look& look = LookOf(word, newFeedback);
  Label& text = look.color ? *encourageWordText1_ : *encourageWordText2_;
  // Only the plain label is restyled, since its colour depends on the word; the top label keeps
  // its style from Build.
  if (look.color) text.EditStyle() = kit::Headline(72, kit::ToneOf(*look.color));
  kit::SetCaption(text, kit::Key(look.key));
  text.SetAlpha(0).SetScale(kSmallScale).SetActive(true);
  // The text is gone after 0.05 + 0.7 + 0.45 = 1.2 s. This sequence leaves the effect's node
  // alone; Stop removes it.
  Tween::Sequence(&praise_)
      .AppendInterval(kDelayTime)
      .Append(Tween::Fade(text, 1, kTextShowTime).SetEase(Ease::OutCubic))
      .Join(Tween::Scale(text, kLargeScale, kTextShowTime).SetEase(Ease::OutCubic))
      .Append(Tween::Fade(text, 0, kTextHideTime).SetEase(Ease::OutCubic))
      .Join(Tween::Scale(text, kSmallScale, kTextHideTime).SetEase(Ease::OutCubic))
      .AppendCallback([&text] { text.SetActive(false); });
}
