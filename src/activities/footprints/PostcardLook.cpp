/*
 * Gives the postcard screens their shared look: pictures with a fallback, captions, backdrops and
 * the progress bar's text and count. PostcardPrint is a small framed photo with a title.
 * PostcardSheet is a large card with two faces on one leaf, which turns by squeezing that leaf
 * flat and swapping the faces. A sheet is filled by Set, usually from Details::Of, which gathers
 * the tables, the saved completion time and the language; Turn and RevealDate then animate what
 * Set has laid out.
 */
#include "activities/footprints/PostcardLook.h"

#include "activities/footprints/FootPrintDataManager.h"
#include "config/ConfigChapterList.h"
#include "core/Tools.h"
#include "profile/language/MultiLanguageManager.h"
#include "resources/GameDynamicRes.h"
#include "resources/WzResTool.h"
#include "resources/background/BackGroundManager.h"
#include "save/DPlayData.h"
#include "ui/kit/Kit.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 stamp{-140, -146};
  Vec2 postmark{-232, -206};
} kPlaces;

Sprite LoadOr(std::string_view address, std::string_view fallback) {
  Sprite sprite = WzResTool::LoadAssetSync<Sprite>(address);
  return sprite ? sprite : WzResTool::LoadAssetSync<Sprite>(fallback);
}

// Starts slowly and ends fast: at t = 0.6 it has covered only 0.2. t must stay within 0 to 1, or
// the root has no real value.
float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }

class BlurredPlace : public Image {
  void OnEnable() override {
    // Read at each showing, so the place follows the player's progress. The top level can pass the
    // last level that exists, hence the cap.
    const int level = std::min(DPlayData::Instance().TopLevel(), ConfigChapterList::GetMaxLevelId());
    const Sprite place = WzResTool::LoadAssetSync<Sprite>(BackGroundManager::GetGameNormalBgPath(level));
    SetSprite(place ? place->Blurred() : nullptr).SetMode(ImageMode::Cover);
  }
};

}  // namespace

namespace postcard {

Sprite LoadPicture(std::string_view address) { return LoadOr(address, GameDynamicRes::FootPrintDefaultCard); }

Sprite LoadFlag(std::string_view address) { return LoadOr(address, GameDynamicRes::FootPrintDefaultCountry); }

kit::Caption PlaceOf(const DataFootp_Postcard& card) {
  // A card's last level decides which level group names it; without a group the caption stays
  // empty.
  const DataLevelgroup* group = ConfigChapterList::GetLevelGroupItemByLevel(card.level);
  return group ? kit::Key(group->title) : kit::Caption();
}

kit::Caption LevelRange(int firstLevel, int lastLevel) {
  return kit::Key("show_regular_level2", firstLevel, lastLevel);
}

Node& Backdrop(Node& panel) {
  // As large as the screen, whatever room the panel leaves for the notch and the banner.
  // Opaque and still, it is the picture that the album's frames begin with: a card that sways costs that picture and
  // the card again where it moved, not the place below, the blurred place and its tint.
  Node& backdrop = panel.Add<BlurredPlace>("backdrop").Stretch(Insets::All(-160)).SetHitTarget(true).SetStill(true);
  kit::Backing(backdrop, kit::Flat({kit::kNight.WithAlpha(0.62f), kit::Blue.lip.WithAlpha(0.4f)}, 0));
  return backdrop;
}

void Dimmer(Node& content) {
  // Large enough to cover the screen while the content pops in.
  kit::Backing(content, kit::Flat(kit::kNight.WithAlpha(0.6f), 0)).Stretch(Insets::All(-500));
}

void ShowProgress(kit::Bar& bar, float done, int span) {
  // CountUp starts one below its target, which is -1 for a target of 0; the bar then simply stays
  // at 0.
  done = std::max(done, 0.0f);
  bar.SetValue(span > 0 ? done / span : 0);
  // The cast cuts off the fraction, so while the bar glides from 4 to 5 the label reads 4 until
  // the end.
  bar.GetLabel().SetText(fmt::format("{0}/{1}", static_cast<int>(done), span));
}

Tween CountUp(kit::Bar& bar, int done, int span, Seconds duration) {
  // Set at once and not by the tween, so the bar already shows the right start if the tween waits
  // in a sequence.
  ShowProgress(bar, done - 1, span);
  return Tween::Number(&bar, done - 1, done, duration, [&bar, span](float value) { ShowProgress(bar, value, span); });
}

}  // namespace postcard

// PostcardPrint

void PostcardPrint::Build() {
  constexpr float kMargin = 9, kFooter = 48;
  SetSize(kSize);
  ShapeStyle paper = kit::Paper(12);
  paper.shadowBlur = 14;
  paper.shadowOffset = {0, -4};
  frame_ = &kit::Backing(*this, paper);
  photo_ = &Add<Shape>("photo", kit::Flat(kWhite, 6));
  photo_->Stretch({kMargin, kMargin, kMargin, kFooter});
  title_ = &kit::Text(*this, "place", "", kit::Ink(24), kSize.x - 2 * kMargin);
  // Centres the title in the strip that the photo leaves free below it, one unit above the strip's
  // middle.
  title_->At(Align::Bottom, 0, kFooter / 2 + 1);
}

void PostcardPrint::Set(Sprite picture, const kit::Caption& title) {
  photo_->Style().picture = std::move(picture);
  kit::SetCaption(*title_, title);
}

// PostcardSheet

PostcardSheet::Details PostcardSheet::Details::Of(const DataFootp_Postcard& card) {
  const auto& journey = FootPrintDataManager::Instance();
  const auto* country = DataFootp_Country::Get(card.country_id);
  return {.picture = postcard::LoadPicture(card.picture_front),
          .flag = postcard::LoadFlag(country ? country->country_icon : ""),
          .place = postcard::PlaceOf(card),
          .country = country ? kit::Key(country->country) : kit::Caption(),
          .levels = postcard::LevelRange(card.level - journey.GetCardProgress(card.id).span + 1, card.level),
          .date = Tools::GetDateTimeByStamp(journey.GetCardCompleteTime(card.id),
                                            MultiLanguageManager::Instance().GetCurrentLanguageCode())};
}

void PostcardSheet::Build() {
  SetSize(kSize);
  // Both faces hang on this leaf, so scaling it turns the card while the sheet itself keeps its
  // size.
  leaf_ = &Add("leaf").Stretch();
  front_ = &leaf_->Add<kit::Postcard>("picture_side", kSize);
  BuildBack();
  AddTurnClip("TurnBack", false);
  AddTurnClip("TurnFront", true);
  // Needs both faces, so it comes after BuildBack.
  ShowFace(true);
}

void PostcardSheet::BuildBack() {
  constexpr float kLeft = 62, kLineWidth = 536, kLineHeight = 76;
  back_ = &kit::Plate(*leaf_, "text_side", kit::Paper(28), kSize);
  back_->Add<Image>("airmail", "UIImage/foot/airmail", ImageMode::Stretch).Stretch();

  Node& stamp = kit::Icon(*back_, "stamp", "UIImage/foot/stamp", 190)
                    .SetAnchor(Align::TopRight)
                    .SetPosition(kPlaces.stamp)
                    .SetRotation(-4);
  stampPicture_ = &kit::Plate(stamp, "picture", kit::Flat(kWhite, 3), {124, 154});
  kit::Icon(*back_, "postmark", "UIImage/foot/postmark", 230)
      .SetAnchor(Align::TopRight)
      .SetPosition(kPlaces.postmark)
      .SetRotation(10)
      .SetColor(kit::Blue.lip.WithAlpha(0.5f));

  // Places a left-aligned label by its distance from the top edge; top is positive downwards and
  // negated for the layout.
  const auto write = [&](std::string name, TextStyle style, float top, float width) -> Label& {
    style.align = Align::Left;
    Label& label = kit::Text(*back_, std::move(name), "", style, width);
    label.SetPivot(Align::Left).At(Align::TopLeft, kLeft, -top);
    return label;
  };
  flag_ = &kit::Icon(*back_, "flag", "", 120);
  flag_->At(Align::TopLeft, kLeft + 58, -112);
  country_ = &write("country", kit::Ink(52), 206, 250);

  float top = 318;
  // The three lines stand at 318, 394 and 470 from the top, each with a rule 32 below it.
  for (Label** line : {&place_, &levels_, &date_}) {
    *line = &write("line", line == &place_ ? kit::Ink(38) : kit::Muted(36), top, kLineWidth);
    kit::Plate(*back_, "rule", kit::Flat(kit::kSand.Shaded(-0.08f), 2), {kLineWidth, 3}).At(Align::Top, 0, -top - 32);
    top += kLineHeight;
  }
  // Takes its height from date_, so it must follow the loop. With its pivot on the right it
  // shrinks towards that side and uncovers the date from the left, as if it were being written.
  dateCover_ = &kit::Plate(*back_, "date_cover", kit::Flat(kit::kCream, 0), {320, 52})
                    .SetPivot(Align::Right)
                    .At(Align::TopLeft, kLeft + 316, date_->Position().y);
}

void PostcardSheet::AddTurnClip(std::string name, bool toFront) {
  AddClip(*this, std::move(name), [this, toFront](Tween clip) {
    // The leaf narrows to no width, and the faces change at that moment, when neither can be seen.
    // The slight growth in height makes the card seem to come nearer.
    clip.Append(Tween::Scale(*leaf_, Vec2{0, 1.08f}, 0.16s).SetEase(Ease::InQuad))
        .AppendCallback([this, toFront] { ShowFace(toFront); })
        .Append(Tween::Scale(*leaf_, 1, 0.3s).SetEase(Ease::OutBack));
  });
}

void PostcardSheet::Set(const Details& details) {
  // The sheet may be refilled in the middle of a turn. Stopping the clip keeps its callback from
  // swapping the faces later, and the scale is reset because the clip may have left the leaf
  // narrow.
  Get<Animator>()->StopAll();
  leaf_->SetScale(1);
  ShowFace(isFront_ = true);
  front_->Photo().Style().fill = kWhite;
  front_->Photo().Style().picture = stampPicture_->Style().picture = details.picture;
  front_->SetTitle(details.place);
  flag_->SetSprite(details.flag);
  kit::SetCaption(*country_, details.country);
  kit::SetCaption(*place_, details.place);
  kit::SetCaption(*levels_, details.levels);
  date_->SetText(details.date);
  // At no width the cover hides nothing, so the date is readable unless RevealDate is called.
  dateCover_->SetScale({0, 1});
}

void PostcardSheet::Turn(Action onEnd) {
  // Flips at once, while the visible face changes only halfway through the clip, so a second call
  // during a turn asks for the way back.
  isFront_ = !isFront_;
  PlayClip(*this, isFront_ ? "TurnFront" : "TurnBack", std::move(onEnd));
}

void PostcardSheet::RevealDate() {
  // Ends an earlier reveal, so that two tweens do not pull at the same scale.
  Tween::KillAll(dateCover_);
  Tween::Scale(*dateCover_, Vec2{0, 1}, 0.3s).From(1).SetDelay(0.2s).SetEase(InCirc);
}

void PostcardSheet::ShowFace(bool front) {
  front_->SetActive(front);
  back_->SetActive(!front);
}
