/*
 * Supplies the story mode's letter cells, spelt letters and collectibles from object pools, and
 * the slider that shows how many pieces are collected. The templates and pools are set up during
 * static initialisation; the containers then draw their views from the pools, and the views go
 * back when they are unspawned. The slider keeps no count of its own but works it out anew from
 * the managers at each refresh.
 */
#include "level/story/StoryViews.h"

#include "core/ObjectPool.h"
#include "core/SceneTools.h"
#include "engine/scene/Templates.h"
#include "home/decoration/DecorationManager.h"
#include "puzzle/story/StoryPuzzleManager.h"
#include "resources/GameDynamicRes.h"
#include "resources/sound/SoundManager.h"

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 slider{12, 0};
  Vec2 icon{-95, 2};
} kPlaces;

}  // namespace
#include "ui/kit/Kit.h"

REGISTER_TEMPLATE(UILetterGridStory, GameDynamicRes::UILetterGridStoryPath);
REGISTER_TEMPLATE(UILetterSpeltStory, GameDynamicRes::UILetterSpeltStoryPath);
REGISTER_TEMPLATE(UIStoryCollectItem, GameDynamicRes::StoryCollectItems);
// Static initialisers in one source file run from top to bottom, so the pools stay below the
// template registrations whose paths they use.
static const bool kCellsPooled =
    Word::ObjectPool::Standing<UILetterGridStory>(GameDynamicRes::UILetterGridStoryPath, 32);
static const bool kLettersPooled =
    Word::ObjectPool::Standing<UILetterSpeltStory>(GameDynamicRes::UILetterSpeltStoryPath, 8);
static const bool kItemsPooled = Word::ObjectPool::Standing(GameDynamicRes::StoryCollectItems, 32);

namespace {}  // namespace

Color StoryColor() { return Tools::ChangeHexToColor(StoryPuzzleManager::ColorString()); }

void UILetterGridStory::Unspawn() { Word::ObjectPool::Set(this); }

void UILetterSpeltStory::UnSpawn() { Word::ObjectPool::Set(this); }

LetterSpeltBase& UISpeltContainerStory::SpawnLetter() { return *Word::ObjectPool::Get<UILetterSpeltStory>(); }

UILetterGridBase& UIGridContainerStory::SpawGridItem() { return *Word::ObjectPool::Get<UILetterGridStory>(); }

// Collectibles

void UIStoryCollectItem::Build() {
  UICollectItemBase::Build();
  AddClip(Icon(), "show",
          [this](Tween clip) { clip.Append(Tween::Scale(Icon(), 1, 0.35s).From(0).SetEase(Ease::OutBack)); });
}

void UIStoryCollectItem::PlayAppear() {
  // Views come from their pool switched off.
  SetActive(true);
  // Set before the clip starts, so the icon does not flash at full size; the OutBack ease then
  // grows it slightly past 1 and settles there.
  Icon().SetScale(0);
  PlayClip(Icon(), "show");
}

// The slider

void StoryPuzzleCollectSlider::Build() {
  // Clear of the icon, which sits on the point that the collectibles fly to.
  mSlider = &Add<kit::Bar>("slider", Vec2{130, 46}, kit::Gold);
  mSlider->SetPosition(kPlaces.slider);
  icon_ = &kit::Icon(*this, "icon", "", 72);
  icon_->SetPosition(kPlaces.icon);
  SetSize({220, 80});
}

void StoryPuzzleCollectSlider::OnEnable() {
  EventCenter::AddListener(EventKeys::RefreshStoryCollectText, WhileEnabled(), [this] { RefreshStoryCollectText(); });
  // Filled at once too, since the event reports only later changes.
  RefreshStoryCollectText();
}

void StoryPuzzleCollectSlider::RefreshStoryCollectText() {
  const StoryItem* item = DecorationManager::Instance().SelectedItem();
  auto& story = StoryPuzzleManager::Instance();
  const int difficulty = item ? item->config.difficulty : 0;
  // The item's count and the current level's are added: 7 and 2 against a difficulty of 20 show
  // "9/20" and a bar at 0.45. Without a selected item the first part is 0.
  const int shown = (item ? story.GetCollectItemCount(item->Id()) : 0) + story.CurLevelCollectItemCount();
  // An empty path leaves the icon as it was.
  if (const std::string icon = DecorationManager::Instance().ResItemIconPath(); !icon.empty()) icon_->SetPicture(icon);
  mSlider->GetLabel().SetText(fmt::format("{0}/{1}", shown, difficulty));
  // A difficulty of 0, as with no item, empties the bar instead of dividing by zero. Only the bar
  // is capped: 22 of 20 fills it to 1 while the text reads "22/20".
  mSlider->SetValue(difficulty > 0 ? std::min(1.0f, static_cast<float>(shown) / difficulty) : 0);
}
