/*
 * Draws one tab of the bottom bar and turns its taps into a signal that carries the page type. The
 * type picks a row of the table below for name, click event and notice, while icons and caption
 * come from the resource look. Selection is kept apart from the type: it swaps icon and label
 * colour at once and plays a clip for the rest. The tab does not select itself on a tap; that
 * comes from outside through `SetSelectedState`.
 */
#include "home/pager/HomePageBtn.h"

#include "resources/GameDynamicRes.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"
#include "ui/notice/NoticeManager.h"
#include "ui/notice/RedNotice.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 icon{0, 18};
  Vec2 dot{44, 34};
} kPlaces;

struct Tab {
  HomePageType type;
  std::string_view name, clickEvent, notice;
};

constexpr Tab kTabs[] = {
    {HomePageType::None, "tab"},
    {HomePageType::Main, "tab_home", "tab_home_click"},
    {HomePageType::Shop, "tab_shop", "tab_shop_click", NoticeEnum::Home_Shop},
    {HomePageType::Collection, "tab_collection", "tab_collection_click"},
    {HomePageType::Decoration, "tab_decoration", "tab_decoration_click"},
    {HomePageType::Events, "tab_events", "", NoticeEnum::Home_Events},
};

// The search result is dereferenced directly, so each type passed in needs a row in the table.
const Tab& TabOf(HomePageType type) { return *std::ranges::find(kTabs, type, &Tab::type); }

constexpr Color kNormalLabel = Color::Hex(0x764515);
constexpr Seconds kSwitchTime = 0.28s;

}  // namespace

HomePageBtn::HomePageBtn()
    : Tappable(kSize, [this] {
        BtnCallBack(pageType_);
        LogES();
      }) {}

void HomePageBtn::Build() {
  // The page that is open is sunk into the dock; the others are cream keys on it.
  ShapeStyle keyStyle = kit::Flat({kit::kCream, kit::kSand}, 35);
  keyStyle.lip = 5;
  keyStyle.lipColor = kit::kSand.Shaded(-0.18f);
  kit::Backing(Face(), kit::Flat({kit::Blue.lip, kit::Blue.bottom}, keyStyle.radius));
  Node& key = kit::Plate(Face(), "key", keyStyle, {}).Stretch();
  icon_ = &kit::Icon(Face(), "icon", "", 62);
  icon_->SetPosition(kPlaces.icon);
  label_ = &kit::Text(Face(), "label", "", kit::Ink(26));
  label_->Stretch({.left = 14, .right = 14, .top = 66, .bottom = 8});

  // Fading the key bares the darker backing, which gives the sunk look. The fade takes a third of
  // the 0.28 s, about 0.09 s, while the icon grows for the whole time. "play_unclick" must undo
  // each of these changes.
  AddClip(*this, "play_click", [this, &key](Tween clip) {
    clip.Append(Tween::Fade(key, 0, kSwitchTime / 3))
        .Join(Tween::Scale(*icon_, 1.55f, kSwitchTime).SetEase(Ease::OutBack))
        .Join(Tween::Shift(*icon_, {0, 20}, kSwitchTime));
  });
  AddClip(*this, "play_unclick", [this, &key](Tween clip) {
    clip.Append(Tween::Fade(key, 1, kSwitchTime / 2))
        .Join(Tween::Scale(*icon_, 1, kSwitchTime))
        .Join(Tween::Shift(*icon_, {}, kSwitchTime));
  });
}

void HomePageBtn::SetPageType(HomePageType type) {
  // Setting the same type again does nothing, and so does a first call with `None`, the initial
  // value.
  if (std::exchange(pageType_, type) == type) return;
  const auto look = GameDynamicRes::GetHomePageBtn(type);
  SetName(std::string(TabOf(type).name)).SetActive(look.has_value());
  if (!look) return;
  kit::SetCaption(*label_, kit::Key(look->textId));
  UpdateButtonState();
  BindNotice();
}

void HomePageBtn::SetSelectedState(bool selected) {
  // An unset state differs from false too, so the first call takes effect whichever value it
  // brings.
  if (std::exchange(selected_, selected) == selected) return;
  UpdateButtonState();
  PlayClip(*this, selected ? "play_click" : "play_unclick");
}

void HomePageBtn::UpdateButtonState() {
  const auto look = GameDynamicRes::GetHomePageBtn(pageType_);
  if (!look) return;
  const bool selected = selected_.value_or(false);
  icon_->SetPicture(selected ? look->selectedIcon : look->icon);
  label_->EditStyle().fill = selected ? kWhite : kNormalLabel;
}

void HomePageBtn::BindNotice() {
  // The old dot belongs to the former type's notice and goes first, even when the new type has
  // none.
  if (Node* old = Find("dot")) old->Destroy();
  const auto path = TabOf(pageType_).notice;
  if (path.empty()) return;
  auto& dot = Face().Add<RedNotice>("dot");
  dot.SetPosition(kPlaces.dot);
  dot.Bind(path);
}

void HomePageBtn::LogES() const {
  if (const auto event = TabOf(pageType_).clickEvent; !event.empty()) Analysis::Logger::Log(event);
}
