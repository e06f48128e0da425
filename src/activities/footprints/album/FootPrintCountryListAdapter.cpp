/*
 * Builds a column of flags from the country table and keeps one of them highlighted. The selection
 * changes in two ways: AutoJump follows the album, and a tap on a flag makes the album follow.
 * Both end in Select, which plays the hide clip of the old flag and the show clip of the new one.
 */
#include "activities/footprints/album/FootPrintCountryListAdapter.h"

#include "activities/footprints/PostcardLook.h"
#include "activities/footprints/album/FootPrintGridAdapter.h"
#include "config/tables/JourneyTables.h"
#include "ui/kit/Kit.h"

namespace {

constexpr Vec2 kItemSize{140, 108};
constexpr float kIconSize = 190, kRestScale = 0.4f, kSelectedScale = 0.6f;
constexpr float kEdgeFade = 16;
constexpr Seconds kJumpTime = 0.1s, kSelectTime = 0.2s;

}  // namespace

void FootPrintCountryListAdapter::Build() {
  SetClip(true, {0, kEdgeFade});
  Content().AddComponent<Stack>(StackLayout{.padding = {.top = kEdgeFade, .bottom = kEdgeFade}, .fitHeight = true});
  for (const DataFootp_Country* country : DataFootp_Country::GetList()) AddItem(country->id, country->country_icon);
}

void FootPrintCountryListAdapter::AddItem(int countryId, std::string_view iconAddress) {
  auto& item = Content().Add<kit::Tappable>(fmt::format("country_{}", countryId), kItemSize,
                                            [this, countryId] { OnItemClicked(countryId); });
  Node& highlight = kit::Backing(item.Face(), kit::Flat({kit::Gold.top, kit::Gold.bottom}, 24)).SetAlpha(0);
  Node& icon = kit::Icon(item.Face(), "flag", "", kIconSize).SetSprite(postcard::LoadFlag(iconAddress));
  icon.SetScale(kRestScale);
  AddClip(item, "click_show", [&](Tween clip) {
    clip.Append(Tween::Scale(icon, kSelectedScale, kSelectTime).From(kRestScale).SetEase(Ease::OutBack))
        .Join(Tween::Fade(highlight, 1, kSelectTime));
  });
  AddClip(item, "click_hide", [&](Tween clip) {
    clip.Append(Tween::Scale(icon, kRestScale, kSelectTime).From(kSelectedScale))
        .Join(Tween::Fade(highlight, 0, kSelectTime));
  });
  items_[countryId] = &item;
}

void FootPrintCountryListAdapter::AutoJump() {
  const int countryId = album_.GetStartViewingCountry();
  const auto item = items_.find(countryId);
  if (item == items_.end()) return;
  // Items are 108 high, so the third flag, at index 2, scrolls to 216. The top padding then keeps
  // it clear of the faded edge. It is highlighted when the scroll ends.
  ScrollTo(item->second->SiblingIndex() * kItemSize.y, kJumpTime, [this, countryId] { Select(countryId); });
}

void FootPrintCountryListAdapter::Select(int countryId) {
  if (countryId == curSelectedId_) return;
  // Before the first selection the id is 0, which is not among the items, so nothing is hidden.
  if (items_.contains(curSelectedId_)) PlayClip(*items_.at(curSelectedId_), "click_hide");
  curSelectedId_ = countryId;
  // Throws for an unknown id; both callers pass ids that have an item.
  PlayClip(*items_.at(countryId), "click_show");
}

void FootPrintCountryListAdapter::OnItemClicked(int countryId) {
  // A flag that is still shrinking ignores taps, since its show clip starts from the rest scale
  // and would make it jump.
  if (countryId == curSelectedId_ || items_.at(countryId)->Get<Animator>()->IsPlaying("click_hide")) return;
  Select(countryId);
  // Goes to the country's header row. For a country that the album does not hold the index is -1,
  // and the album stays where it is.
  album_.SmoothScrollOpt(album_.Layout().GetCountryFirstIndex(countryId));
}
