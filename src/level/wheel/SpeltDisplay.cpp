/*
 * Draws the traced word on a pill that resizes to fit, and plays the clip for its outcome.
 * UpdateWordText is the way back to rest: it stops running clips and undoes the scale, offset and
 * alpha they left. The outcome clips end by calling it with an empty word through
 * RemoveAllLetters.
 */
#include "level/wheel/SpeltDisplay.h"

#include "ui/kit/Motion.h"
#include "ui/kit/Parts.h"
#include "ui/kit/Tiles.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct { Vec2 text{0, 2}; } kPlaces;

constexpr float kHeight = 64, kPadding = 26, kFontSize = 46;

}  // namespace

void SpeltDisplay::Build() {
  pill_ = &Add("pill");
  ShapeStyle surface = kit::Tile();
  surface.radius = ShapeStyle::kRound;
  surface.lip = 4;
  bg_ = &kit::Plate(*pill_, "bg", surface, {kHeight, kHeight});
  text_ = &kit::Text(*pill_, "word", "", kit::TileLetter(kFontSize, true));
  text_->SetPosition(kPlaces.text);

  AddClip(*this, "grow", [this](Tween clip) { clip.Append(Tween::Punch(*pill_, 0.08f, 0.16s)); });
  AddClip(*this, "spelt_haved",
          [this](Tween clip) { clip.Append(Tween::Punch(*pill_, 0.2f, 0.35s)).Append(kit::FadeOut(*pill_)); });
  AddClip(*this, "spelt_wrong", [this](Tween clip) {
    clip.Append(Tween::Shake(*pill_, {18, 0}, 0.4s, 6)).Append(kit::FadeOut(*pill_));
  });
  AddClip(*this, "dissolve", [this](Tween clip) { clip.Append(Tween::Fade(*bg_, 0, 0.1s).SetEase(Ease::Linear)); });
}

void SpeltDisplay::SetBgColor(Color color) { bg_->SetColor(color); }

void SpeltDisplay::UpdateWordText(const std::string& word) {
  // Compared before SetText replaces the old word, so that setting the same word again does not
  // replay the bounce.
  const bool changed = word != text_->GetText();
  GetOrAdd<Animator>().StopAll();
  pill_->SetAlpha(1).SetScale(1).SetOffset({});
  text_->SetText(word);
  // The width is measured after the text is set. An empty word would still leave a pill 52 wide,
  // so it is hidden.
  bg_->Sized(text_->PreferredSize().x + 2 * kPadding, kHeight).SetAlpha(1).SetActive(!word.empty());
  if (changed && !word.empty()) PlayClip(*this, "grow");
}

int SpeltDisplay::WordLen() const { return Text::Utf16Length(text_->GetText()); }

void SpeltDisplay::PlayKeyWordCompletedAction() {
  PlayClip(*this, "spelt_haved", [this] { OnAnimSpeltHaveEnd(); });
}

void SpeltDisplay::PlayKeyWordWrongAction() {
  PlayClip(*this, "spelt_wrong", [this] { OnAnimSpeltWrongEnd(); });
}

void SpeltDisplay::OnSpeltKeyWordComplete() {
  // Emptied directly, since UpdateWordText would hide the background at once and leave nothing to
  // fade.
  text_->SetText("");
  PlayClip(*this, "dissolve", [this] { RemoveAllLetters(); });
}
