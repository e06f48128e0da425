/*
 * Builds the two kinds of test ad, one that fills the screen and a banner, and reports by signals
 * what happens to them. The full-screen ad runs a timer under playing_ that ends in Finish, which
 * brings up the close button; Close then renews playing_, fades the ad out and destroys it. A skip
 * goes straight to Close, so the reward signal, which Finish raises, is not sent. The banner stays
 * until something else removes it, and a tap on it always reports a visit.
 */
#include "standins/ads/TestAds.h"

#include <algorithm>
#include <cmath>

#include "engine/Timer.h"
#include "engine/scene/Input.h"
#include "ui/kit/Kit.h"
#include "ui/kit/SolidBacking.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 stage{0, 190};
  Vec2 product{0, -70};
  Vec2 pitch{0, -145};
  Vec2 visit{0, -290};
  Vec2 disclaimer{0, 50};
  Vec2 testMark{30, -70};
  Vec2 countdown{-68, -70};
  // The same spot as the countdown, which Finish hides as it shows this button.
  Vec2 close{-68, -70};
  Vec2 skip{-123, -70};
  Vec2 progress{0, 130};
  Vec2 rewardNote{0, 180};
  Vec2 banner{0, 6};
  Vec2 bannerTile{46, 0};
  Vec2 bannerMark{-16, 0};
} kPlaces;

constexpr Seconds kInterstitialLength = 2s, kRewardedLength = 5s;
constexpr Seconds kFadeTime = 0.2s, kExpandedTime = 1.5s;
constexpr Vec2 kBannerSize{726, 92};
constexpr int kBannerOrder = 0, kFullScreenOrder = 1;

struct Creative {
  const char *product, *pitchId, *picture;
  kit::Tone tone;
};

// An ad's creative_ is an index into this table, so it has to be 0, 1 or 2.
constexpr Creative kCreatives[kTestCreativeCount] = {
    {"Pebble Tea", "test_ad_tea", "TestAds/tea", kit::ToneOf(Color::Hex(0x2fae8f))},
    {"Kite & Cloud", "test_ad_kite", "TestAds/kite", kit::Blue},
    {"Night Owl Books", "test_ad_books", "TestAds/books", kit::Purple},
};

/// Widens a pill from its width up to a limit as its text needs, so that a long caption keeps to one line in it, and
/// again whenever the text changes, as it does when the player picks another language.
class PillFit : public Component {
 public:
  PillFit(Label& text, float minWidth, float maxWidth) : text_(text), minWidth_(minWidth), maxWidth_(maxWidth) {}

  // Keeps half the pill's height free beside the text. For the full-screen test mark, 200 by 52
  // with a limit of 300, that is 26: a text 220 wide gives a pill of 246, and one of 290 stops at
  // 300 with 274 left for the text.
  void Fit() {
    fitted_ = text_.GetText();
    Node& pill = GetNode();
    const float padding = pill.Size().y / 2;
    const float width = std::clamp(text_.PreferredSize().x + padding, minWidth_, maxWidth_);
    pill.SetSize({width, pill.Size().y});
    text_.Sized(width - padding, 0);
  }

 protected:
  void UpdateLayout() override {
    // Fit itself changes sizes, so it runs again only when the text differs from the one last
    // measured.
    if (text_.GetText() != fitted_) Fit();
  }

 private:
  Label& text_;
  float minWidth_, maxWidth_;
  std::string fitted_;
};

void FitPill(Node& pill, Label& text, float maxWidth) {
  pill.AddComponent<PillFit>(text, pill.Size().x, maxWidth).Fit();
}

Node& AddTestMark(Node& parent, Vec2 size, float textSize, float maxWidth) {
  auto& mark = kit::Plate(parent, "test_mark", kit::Flat({kit::Gold.top, kit::Gold.bottom}, ShapeStyle::kRound), size);
  FitPill(mark, kit::Text(mark, "text", kit::Key("test_ad_mark"), kit::Brown(textSize), size.x - size.y / 2), maxWidth);
  return mark;
}

}  // namespace

void FullScreenTestAd::Build() {
  const kit::Tone tone = kCreatives[creative_].tone;
  Stretch().SetSorting(kOverlaySortingLayer, kFullScreenOrder).SetHitTarget(true);
  kit::SolidBacking(*this, {tone.bottom, tone.lip.Shaded(-0.45f)});
  BuildPitch();
  BuildControls();
  kit::FadeIn(*this);

  // The finger that was on the game is not on the ad.
  Timer::NextFrame(this, Input::Cancel);
  // Back does nothing while the ad plays, and closes it once Finish has run. Close drops this
  // listener together with the timer, as both belong to playing_.
  Input::OnBackKey().Add(&playing_, [this] {
    if (finished_) Close();
  });
  // The label is built with an empty text, so it needs a number before the timer's first update.
  ShowTimeLeft(0);
  Timer::Register(&playing_, rewarded_ ? kRewardedLength : kInterstitialLength,
                  {.onComplete = [this] { Finish(); }, .onUpdate = [this](float elapsed) { ShowTimeLeft(elapsed); }});
}

void FullScreenTestAd::BuildPitch() {
  const Creative& creative = kCreatives[creative_];
  auto& stage = Add("stage").SetPosition(kPlaces.stage);
  kit::Rays(stage, 900).SetAlpha(0.3f);
  // Over the sunburst, the disc and the texts are kept as pictures, and the picture floats as one.
  auto& disc = kit::Plate(stage, "disc", kit::Paper(ShapeStyle::kRound), {330, 330});
  disc.SetStill(true);
  kit::Hover(kit::Icon(disc, "picture", creative.picture, 190).SetMoving(true));
  kit::PopIn(disc, 0.1s);

  kit::Text(*this, "product", creative.product, kit::Light(68), 660).SetPosition(kPlaces.product).SetStill(true);
  kit::Text(*this, "pitch", kit::Key(creative.pitchId), kit::Light(34), 660).SetPosition(kPlaces.pitch).SetStill(true);
  kit::Button(*this, "visit", kit::Gold, kit::Key("test_ad_visit"), [this] { OnVisit(); }, {380, 108})
      .SetPosition(kPlaces.visit)
      .SetStill(true);
  kit::Text(*this, "disclaimer", kit::Key("test_ad_disclaimer"), kit::Light(24), 680)
      .SetAnchor(Align::Bottom)
      .SetPosition(kPlaces.disclaimer)
      .SetAlpha(0.7f);
}

void FullScreenTestAd::BuildControls() {
  // The mark grows from the left edge and the skip button from the countdown, towards each other.
  AddTestMark(*this, {200, 52}, 26, 300).SetPivot(Align::Left).SetAnchor(Align::TopLeft).SetPosition(kPlaces.testMark);

  countdown_ =
      &kit::Plate(*this, "countdown", kit::Glass(), {76, 76}).SetAnchor(Align::TopRight).SetPosition(kPlaces.countdown);
  seconds_ = &kit::Text(*countdown_, "seconds", "", kit::Light(36));
  close_ = &kit::IconButton(*this, "close", "Kit/close", [this] { Close(); })
                .SetAnchor(Align::TopRight)
                .SetPosition(kPlaces.close);
  close_->SetActive(false);
  // The parts below exist only in a rewarded ad. Otherwise their pointers stay null, so code that
  // uses them has to check rewarded_ or the pointer first.
  if (!rewarded_) return;

  auto& skip = Add<kit::Tappable>("skip", Vec2{210, 60}, [this] { Close(); });
  kit::Backing(skip.Face(), kit::Glass());
  FitPill(skip, kit::Text(skip.Face(), "text", kit::Key("test_ad_skip"), kit::Light(26), 180), 270);
  skip_ = &skip.SetPivot(Align::Right).SetAnchor(Align::TopRight).SetPosition(kPlaces.skip);
  progress_ = &Add<kit::Bar>("progress", Vec2{480, 24});
  progress_->SetAnchor(Align::Bottom).SetPosition(kPlaces.progress);
  rewardNote_ = &kit::Text(*this, "reward_note", kit::Key("test_ad_watch"), kit::Light(30), 660);
  rewardNote_->SetAnchor(Align::Bottom).SetPosition(kPlaces.rewardNote);
}

// Rounds the remaining time up: a rewarded ad shows 5 at the start, 3 after 2.4 seconds (2.6 left)
// and 1 through the last second. The floor of 1 keeps a 0 off the screen at the very end, and the
// bar is capped in case the elapsed time passes the length.
void FullScreenTestAd::ShowTimeLeft(float elapsed) {
  const float length = (rewarded_ ? kRewardedLength : kInterstitialLength).count();
  seconds_->SetText(std::to_string(std::max(1, static_cast<int>(std::ceil(length - elapsed)))));
  if (progress_) progress_->SetValue(std::min(elapsed / length, 1.0f));
}

void FullScreenTestAd::Finish() {
  finished_ = true;
  countdown_->SetActive(false);
  kit::PopIn(close_->SetActive(true));
  if (!rewarded_) return;
  skip_->SetActive(false);
  progress_->SetValue(1);
  kit::SetCaption(*rewardNote_, kit::Key("test_ad_earned"));
  kit::PopIn(*rewardNote_);
  // Reported last, when the controls already show the finished state.
  OnRewardEarned();
}

void FullScreenTestAd::Close() {
  // Stops the countdown and the back key. Otherwise a skip just before the end could still earn
  // the reward during the fade, and a second press of back could start a second closing.
  playing_.Renew();
  // It goes on swallowing taps while it fades.
  Add("shield").Stretch().SetHitTarget(true);
  Tween::Fade(*this, 0, kFadeTime);
  // The node lasts until the end of the frame in which it is destroyed, so its signal can still be
  // raised after Destroy.
  Timer::After(this, kFadeTime, [this] {
    Destroy();
    OnClosed();
  });
}

void BannerTestAd::Build() {
  const Creative& creative = kCreatives[creative_];
  SetSorting(kOverlaySortingLayer, kBannerOrder)
      .SetSize(kBannerSize)
      .SetPivot(Align::Bottom)
      .SetAnchor(Align::Bottom)
      .SetPosition(kPlaces.banner);
  auto& button = Add<Button>("visit");
  button.SetPressScale(0.98f).SetSize(kBannerSize);
  button.OnClick.Add(this, [this] { Visit(); });
  card_ = &button.Face();
  kit::Backing(*card_, kit::Paper(20));

  auto& tile = kit::Plate(*card_, "tile", kit::Flat({creative.tone.top, creative.tone.bottom}, 14), {72, 72});
  kit::Icon(tile.SetAnchor(Align::Left).SetPosition(kPlaces.bannerTile), "picture", creative.picture, 52);
  const auto addLine = [this](const char* name, const kit::Caption& caption, TextStyle style, float y) {
    style.align = Align::Left;
    kit::Text(*card_, name, caption, style, 440).SetPivot(Align::Left).At(Align::Left, 98, y);
  };
  addLine("product", creative.product, kit::Ink(28), 16);
  addLine("pitch", kit::Key(creative.pitchId), kit::Muted(22), -18);
  AddTestMark(*card_, {156, 42}, 21, 250)
      .SetPivot(Align::Right)
      .SetAnchor(Align::Right)
      .SetPosition(kPlaces.bannerMark);

  // Added last, so it lies over the tile, the texts and the mark.
  expansion_ = &kit::Plate(*card_, "expansion", kit::Flat({creative.tone.bottom, creative.tone.lip}, 20), kBannerSize);
  kit::Text(*expansion_, "text", kit::Key("test_ad_disclaimer"), kit::Light(26), kBannerSize.x - 50);
  expansion_->SetActive(false);
}

void BannerTestAd::OnEnable() { kit::FadeIn(*card_); }

// A tap on an expanded banner reports a visit but starts no second timer. With taps at 0 and 1
// second, OnExpand gives true once and false at 1.5 seconds, while OnVisit is raised twice.
void BannerTestAd::Visit() {
  if (!expansion_->IsActive()) {
    kit::FadeIn(expansion_->SetActive(true));
    OnExpand(true);
    Timer::After(this, kExpandedTime, [this] {
      expansion_->SetActive(false);
      OnExpand(false);
    });
  }
  // Last, for a click can be the end of this banner.
  OnVisit();
}
