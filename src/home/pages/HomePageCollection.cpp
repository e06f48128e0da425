/*
 * Shows the collection page, a scrolling list of cards that each open a feature or tell the level
 * that unlocks it. The cards are made on the page's first show, from a fixed list, and stay for
 * later visits. Each card takes its lock state from `DFuncOpen`, and checks it again on a level-up
 * and whenever it is enabled with data. The page replaces the clip tweens of its base with an
 * immediate show.
 */
#include "home/pages/HomePageCollection.h"

#include "activities/core/OutsideHooks.h"
#include "core/SceneTools.h"
#include "economy/bag/BagManager.h"
#include "engine/Engine.h"
#include "engine/scene/Templates.h"
#include "home/HomePage.h"
#include "resources/sound/SoundManager.h"
#include "services/analytics/Logger.h"
#include "services/device/Devices.h"
#include "ui/kit/Kit.h"
#include "ui/loading/CloudTransitionPop.h"
#include "ui/notice/NoticeManager.h"
#include "ui/notice/RedNotice.h"
#include "ui/tips/TipsManager.h"

REGISTER_TEMPLATE(HomePageCollection, "UIPrefab/Elements/Home/Collection/Collection");

namespace {

/// A breath in this many steps of its scale, each drawn as a picture once it has been seen.
constexpr int kBreathSteps = 10;

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 icon{120, 0};
  Vec2 title{230, 40};
  Vec2 description{230, -20};
  Vec2 open{-90, 60};
  Vec2 lock{-90, 60};
  Vec2 redNotice{-24, -24};
} kPlaces;

// Used for the cards and for the list's insets, so the two stay equally wide.
constexpr float kCardWidth = 690;
constexpr Seconds kEntranceStep = 0.08s;

}  // namespace

// A card

void CollectionCell::Build() {
  SetSize({kCardWidth, CellHeight});
  auto& card = Add<kit::Tappable>("card", Vec2{kCardWidth, CellHeight - 20}, [this] { OnGoBtnClicked(); });
  card.SetSound("");
  mBg = &card.Add<Image>("bg", "", ImageMode::Cover);
  mBg->Stretch();
  kit::Backing(card, kit::Flat({kit::kNight.WithAlpha(0), kit::kNight.WithAlpha(0.55f)}, 26)).SetSiblingIndex(1);
  mIcon = &kit::Icon(card, "icon", "", 170);
  mIcon->SetAnchor(Align::Left).SetPosition(kPlaces.icon);
  mTitle = &kit::Text(card, "title", "", kit::Headline(46), 380);
  mTitle->SetPivot(Align::Left).SetAnchor(Align::Left).SetPosition(kPlaces.title);
  mDes = &kit::Text(card, "desc", "", kit::Light(28), 380);
  mDes->SetPivot(Align::Left).SetAnchor(Align::Left).SetPosition(kPlaces.description);
  // The open and lock groups share one corner; `RefreshLock` keeps exactly one of them active.
  mOpen = &card.Add("open").SetAnchor(Align::BottomRight).SetPosition(kPlaces.open);
  mGoBtn = &kit::Icon(*mOpen, "go", "", 100);
  mLock = &card.Add("lock").SetAnchor(Align::BottomRight).SetPosition(kPlaces.lock);
  kit::Icon(*mLock, "icon", "Kit/lock", 90);
  mRedNotice = &card.Add<RedNotice>("red");
  mRedNotice->SetAnchor(Align::TopRight).SetPosition(kPlaces.redNotice);
}

void CollectionCell::OnEnable() {
  EventCenter::AddListener(EventKeys::EventOnLevelUp, WhileEnabled(), [this] { RefreshLock(); });
  // An empty title marks a card that has no data yet, as on its first enabling. Later the stored
  // data is applied again, which catches an unlock that happened while the card was disabled and
  // not listening.
  if (!mData.Title.empty()) SetData(mData);
}

void CollectionCell::SetData(const CollectionCellData& data) {
  mData = data;
  mBg->SetPicture(data.BgPath);
  mGoBtn->SetPicture(data.ButtonPath);
  mIcon->SetPicture(data.IconPath);
  kit::SetCaption(*mTitle, kit::Key(data.Title));
  mTitle->SetColor(Tools::ChangeHexToColor(data.TitleColor));
  kit::SetCaption(*mDes, kit::Key(data.Desc));
  // A description colour that does not start with '#' is skipped and the label keeps its colour.
  // The title colour has no such check and must be a valid hex text.
  if (!data.DesColor.empty() && data.DesColor.front() == '#') mDes->SetColor(Tools::ChangeHexToColor(data.DesColor));
  RefreshLock();
}

// Looks the feature up by the number of the card's type, so the values of `CollectionType` must
// match the ids there. A locked card returns before the notice is bound, and therefore does not
// pulse.
void CollectionCell::RefreshLock() {
  mFuncData = DFuncOpen::GetFuncData(static_cast<int>(mData.Type));
  mIsLock = !DFuncOpen::IsFuncOpen(mFuncData.Id);
  mLock->SetActive(mIsLock);
  mOpen->SetActive(!mIsLock);
  if (mIsLock) return;
  // The cell shows a waiting notice only through its icon.
  mRedNotice->Bind(mFuncData.NoticeNode, [](const std::string&, RedNotice& dot) { dot.SetActive(false); });
  if (NoticeManager::Instance().IsNotice(mFuncData.NoticeNode)) kit::Pulse(mIcon->SetMoving(true), 0.06f, kBreathSteps);
}

void CollectionCell::OnGoBtnClicked() {
  if (mIsLock) {
    TipsManager::Instance().ShowTip(Tr("daiy_unlock_tips", mFuncData.OpenLevel));
    return;
  }
  // Its feature says what it opens.
  const auto* open = OutsideHooks::CollectionOpener(static_cast<int>(mData.Type));
  // Without a registered opener the tap ends here, before the click sound and the log entry.
  if (mData.Type != CollectionType::FOOTPRINT || !open) return;
  SoundManager::PlayButtonClick();
  (*open)();
  Analysis::Logger::Log("bt_footprints",
                        {{"coins", BagManager::Instance().GetItemNum(ItemId::Coin)}, {"bt_source", "home"}}, false,
                        false, true);
  if (mRedNotice->IsActive()) DFuncOpen::SetFuncClicked(mFuncData);
}

// The page

std::vector<CollectionCellData> HomePageCollection::CellDataList() {
  return {{.Type = CollectionType::FOOTPRINT,
           .BgPath = "UIImage/abtest/collect/clt_ent_01_pad",
           .IconPath = "Spine/collection/xiangce/xiangce_SkeletonData",
           .Title = "footprint_title",
           .Desc = "footprint_subtitle",
           .ButtonPath = "UIImage/common/new_com_btn_01_s",
           .TitleColor = "#FFFA6B",
           .TitleShadowColor = "#000000",
           .DesColor = "#FFFFFF"}};
}

void HomePageCollection::Build() {
  kit::Backing(*this, kit::Flat({kit::kNight.WithAlpha(0.25f), kit::kNight.WithAlpha(0.55f)}, 0));
  auto& list = kit::ScrollList(*this, "table", {kCardWidth, 900}, 0);
  // Both side anchors lie on the centre line, so insets of -345 on each side give the width of
  // 690. Top and bottom leave room for the home screen's bars.
  list.SetAnchors(Align::Bottom, Align::Top)
      .SetInsets({-kCardWidth / 2, -kCardWidth / 2, HomePage::kTopHeight + 20, HomePage::kListBottom});
  mTableView = &list.Content();
}

// A raw top of 88 at a scale factor of 2 moves the table by 22 units, on top of the insets from
// the base. The lookup may find nothing, in which case only the insets are set.
void HomePageCollection::AdjustPage() {
  AHomePage::AdjustPage();
  // The table sits a little lower on a screen with a notch, by half of it.
  if (Node* table = Find("table")) table->SetOffset({0, Devices::GetRawSafeArea().top / Screen::ScaleFactor() * 0.5f});
}

void HomePageCollection::OnPageWillShow() {
  AHomePage::OnPageWillShow();
  // The flag is set on the first show, and later shows return here, so the cards are not added
  // twice.
  if (std::exchange(mInitTableView, true)) return;
  InitData();
}

void HomePageCollection::InitData() {
  int index = 0;
  // Each entry is copied, so its index can be filled in before the card stores it.
  for (CollectionCellData data : CellDataList()) {
    data.CellIndex = index++;
    mTableView->Add<CollectionCell>("CollectionCell").SetData(data);
  }
  OnTableViewInited();
}

void HomePageCollection::OnTableViewInited() {
  if (std::exchange(mInitTweenFinished, true)) return;
  int index = 0;
  for (CollectionCell* cell : mTableView->GetInChildren<CollectionCell>()) {
    // Hidden first, so that a card cannot be seen at full strength before its fade.
    cell->SetAlpha(0);
    // The index rises between the two calls, so the fade runs one step behind the slide: the first
    // card gets 0 s and 0.08 s, the second 0.08 s and 0.16 s.
    kit::SlideIn(*cell, {0, -60}, kEntranceStep * index++);
    kit::FadeIn(*cell, kEntranceStep * index);
  }
}

// Raises both signals in one go, as the base demands, so there is no stretch in which page changes
// are held up.
void HomePageCollection::OnPageDoShowTween(bool, bool) {
  OnPageStartShow(PageType());
  SetVisible(true);
  OnPageShown(PageType());
}

void HomePageCollection::OnPageDoHideTween(bool, bool) {
  // The first show sets this flag, so from then on the page stays visible when it is left. Its
  // input is still switched off by the will-hide hook.
  if (!mInitTweenFinished) SetVisible(false);
}
