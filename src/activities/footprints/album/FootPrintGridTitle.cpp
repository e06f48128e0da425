/*
 * Draws a country's header and the sheet that lies behind its cards. Both take their look from
 * TallyOf, which counts the country's cards by state in FootPrintDataManager. Build makes the
 * parts without content, and SetCountryId or Refresh fills them, and has to run again when the
 * progress changes. Taking a reward raises OnRewardTaken, through which the owner can repaint
 * other titles of the same country.
 */
#include "activities/footprints/album/FootPrintGridTitle.h"

#include "activities/footprints/FootPrintDataManager.h"
#include "activities/footprints/PostcardLook.h"
#include "activities/footprints/album/FootPrintRewardPop.h"
#include "config/tables/JourneyTables.h"
#include "resources/sound/SoundManager.h"
#include "resources/sound/SoundNames.h"
#include "ui/kit/Kit.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 icon{74, 3};
  Vec2 count{-78, 3};
  Vec2 completed{-70, 4};
  Vec2 box{-70, 4};
  Vec2 title{0, 0};
} kPlaces;

constexpr float kRadius = 30, kNameWidth = 415;

/// Neighbouring countries alternate between two colours; those still ahead have none.
kit::Tone ToneOfCountry(int countryId, bool reached) {
  if (!reached) return {kit::Slate.bottom, kit::Slate.lip, kit::Slate.lip.Shaded(-0.25f)};
  return countryId % 2 == 1 ? kit::Blue : kit::Purple;
}

// A country's progress. 0 of 0 counts as complete, which is what a country without cards gets.
struct Tally {
  int finished = 0, total = 0;
  bool reached = false;

  bool IsComplete() const { return finished == total; }
};

Tally TallyOf(int countryId) {
  const auto& journey = FootPrintDataManager::Instance();
  Tally tally;
  const auto cards = journey.SortDic().find(countryId);
  if (cards == journey.SortDic().end()) return tally;
  for (const int cardId : cards->second) {
    const FootPrintCardState state = journey.GetCardState(cardId);
    ++tally.total;
    // The comparison adds 1 or 0. Two finished cards, one locked and one in neither state give 2
    // of 4, and the country is reached.
    tally.finished += state == FootPrintCardState::Finish;
    tally.reached |= state != FootPrintCardState::Lock;
  }
  return tally;
}

}  // namespace

// FootPrintGridTitle

void FootPrintGridTitle::Build() {
  SetSize(kSize).SetHitTarget(true);
  // Has no style yet; SetCountryId gives it the country's colour.
  band_ = &kit::Backing(*this, {});
  icon_ = &kit::Icon(*this, "flag", "", 96);
  icon_->SetAnchor(Align::Left).SetPosition(kPlaces.icon);
  // The style is taken by value, since its alignment is changed here.
  const auto line = [this](std::string name, TextStyle style, float y) {
    style.align = Align::Left;
    Label& label = kit::Text(*this, std::move(name), "", style, kNameWidth);
    label.SetPivot(Align::Left).At(Align::Left, 140, y);
    return &label;
  };
  name_ = line("name", kit::Light(42), 19);
  level_ = line("levels", kit::Light(25), -21);

  // The count, the star and the chest share the right end of the band. SetCountryId shows exactly
  // one of them.
  Node& pill = kit::Plate(*this, "count", kit::Flat(kit::kNight.WithAlpha(0.28f), ShapeStyle::kRound), {104, 52});
  count_ = &kit::Text(pill.SetAnchor(Align::Right).SetPosition(kPlaces.count), "text", "", kit::Light(30), 88);
  completed_ = &kit::Icon(*this, "completed", "Kit/star", 78).SetAnchor(Align::Right).SetPosition(kPlaces.completed);
  auto& box = Add<kit::Tappable>("chest", Vec2{110, 100}, [this] { OnBoxClicked(); });
  kit::Rays(box.Face(), 170);
  // A breath in steps, each a picture of it once seen, so that the page around it stays a picture.
  kit::Pulse(kit::Icon(box.Face(), "gift", "Kit/gift_gold", 88).SetMoving(true), 0.12f, 10);
  box_ = &box.SetAnchor(Align::Right).SetPosition(kPlaces.box);
}

void FootPrintGridTitle::SetCountryId(int countryId) {
  const auto* country = DataFootp_Country::Get(countryId);
  // Without a row the title keeps its old country and content.
  if (!country) return;
  countryId_ = countryId;
  // A country's row holds just its last level, so the first one comes from the row with the id
  // before. If that ends at 20 and this one at 35, the range is 21 to 35; without such a row it
  // starts at 1. Ids therefore have to follow the order of the journey.
  const auto* previous = DataFootp_Country::Get(countryId - 1);
  const Tally tally = TallyOf(countryId);
  const bool rewarded = FootPrintDataManager::Instance().IsCountryRewarded(countryId);

  band_->Style() = kit::Raised(ToneOfCountry(countryId, tally.reached), kRadius, 6);
  // Set after the line above, which replaces the whole style.
  band_->Style().gloss = 0.14f;
  icon_->SetSprite(postcard::LoadFlag(country->country_icon));
  kit::SetCaption(*name_, kit::Key(country->country));
  kit::SetCaption(*level_, postcard::LevelRange(previous ? previous->level + 1 : 1, country->level));
  // The label's parent is the pill, so the plate goes away together with its text.
  count_->SetText(fmt::format("{0}/{1}", tally.finished, tally.total)).Parent()->SetActive(!tally.IsComplete());
  box_->SetActive(tally.IsComplete() && !rewarded);
  completed_->SetActive(tally.IsComplete() && rewarded);
}

void FootPrintGridTitle::OnBoxClicked() {
  auto& journey = FootPrintDataManager::Instance();
  journey.GetCountryReward(countryId_, /*notifyChange=*/false);
  // Whether the reward was really given is asked afterwards; if it was not, no pop-up opens and
  // the chest stays.
  if (!journey.IsCountryRewarded(countryId_)) return;
  UI().ShowPanel<FootPrintRewardPop>()->SetRewards(DataFootp_Country::Get(countryId_)->Rewards(), /*needBox=*/true);
  // Makes the listeners repaint, which swaps the chest for the star.
  OnRewardTaken();
}

// FootPrintAlbumPage

void FootPrintAlbumPage::Build() {
  ShapeStyle sheet = kit::Raised({kit::kCream, kit::kCream.Shaded(-0.02f), kit::kSand.Shaded(-0.15f)}, kRadius + 4, 7);
  sheet.gloss = 0;
  kit::Backing(*this, sheet);
  title_ = &Add<FootPrintGridTitle>("title");
  title_->SetPivot(Align::Top).SetAnchor(Align::Top).SetPosition(kPlaces.title);

  // The cards leave at most two slots free in their last row. The visa takes the last of them and
  // the route the first, so with one free slot there is just the visa, and with a full row
  // neither.
  route_ = &kit::Icon(*this, "route", "UIImage/foot/route", 220).SetActive(freeSlots_.size() > 1);
  visa_ = &kit::Icon(*this, "visa", "UIImage/foot/visa", 196).SetActive(!freeSlots_.empty());
  // A child of the visa, so that it tilts and grows with it.
  flag_ = &kit::Icon(*visa_, "flag", "", 88);
  if (freeSlots_.empty()) return;
  route_->SetAnchor(Align::Top).SetPosition(freeSlots_.front());
  visa_->SetAnchor(Align::Top).SetPosition(freeSlots_.back()).SetRotation(countryId_ % 2 == 1 ? 12 : -10);
}

void FootPrintAlbumPage::Refresh() {
  title_->SetCountryId(countryId_);
  // While the stamp is held back, a finished country still looks unfinished, so that PlayStamp has
  // something to reveal.
  const bool complete = TallyOf(countryId_).IsComplete() && !stampHeld_;
  const Color faint = kit::kSand.Shaded(-0.06f);
  route_->SetColor(complete ? ToneOfCountry(countryId_, true).bottom.WithAlpha(0.6f) : faint);
  visa_->SetColor(complete ? kit::Coral.bottom.WithAlpha(0.85f) : faint);
  const auto* country = DataFootp_Country::Get(countryId_);
  // Without a row the address is empty, and the default flag stands in.
  flag_->SetSprite(postcard::LoadFlag(country ? country->country_icon : ""));
  flag_->SetGrey(!complete).SetAlpha(complete ? 1 : 0.14f);
}

void FootPrintAlbumPage::PlayStamp() {
  // The hold has to go before the refresh, or the visa would be painted faint again and stamped
  // that way.
  stampHeld_ = false;
  Refresh();
  SoundManager::PlaySound(SOUND_NAME::Stamp);
  Tween::Sequence(this)
      .Append(Tween::Scale(*visa_, 1, 0.35s).From(1.8f).SetEase(Ease::OutBack))
      .Join(Tween::Fade(*visa_, 1, 0.2s).From(0));
  // Starts shortly before the visa has settled, 0.3 of 0.35 seconds in. The position is read at
  // that moment, so the sparkle is right even if the page has scrolled since.
  Timer::After(this, 0.3s, [this] { kit::Sparkle(*this, visa_->WorldPosition(), 14, 180); });
}
