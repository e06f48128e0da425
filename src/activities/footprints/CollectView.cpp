#include "activities/footprints/CollectView.h"

#include <cmath>
#include <numbers>

#include "activities/footprints/PostcardLook.h"
#include "config/ConfigChapterList.h"
#include "core/Tools.h"
#include "engine/Engine.h"
#include "engine/scene/Templates.h"
#include "profile/language/MultiLanguageManager.h"
#include "puzzle/play/GameManager.h"
#include "resources/GameDynamicRes.h"
#include "resources/WzResTool.h"
#include "resources/sound/SoundManager.h"
#include "save/DPlayData.h"
#include "services/device/Devices.h"
#include "ui/kit/Kit.h"
#include "ui/panel/HomeRoute.h"

REGISTER_PANEL(CollectView, PanelLayer::Game);

namespace {

using Card = CollectCellLevelGroupData::Card;

constexpr int kCardsPerRow = 2;
constexpr float kRowHeight = 398, kTopBarHeight = 140, kBannerTailSpace = 75;
constexpr Vec2 kCardSize{332, 300};
/// Steps of the postcards' sway in a degree, and in a second.
constexpr float kSwaySteps = 6;
constexpr double kSwayBeats = 10;

/// Where things stand: a card's peg and the row's twine from their tops, the two cards of a row either side of its
/// middle, the large card's cross from its middle, and the top bar's buttons in from its ends.
constexpr struct {
  float peg = 10, twine = -18, cardsY = -58, cardsX = 180, barButtonInset = 64;
  Vec2 close{310, 350};
} kPlaces;
const std::string kTemplateFolder = "UIPrefab/Elements/Collect/";

Sprite PictureOf(const DataLevelgroup& group) {
  const Sprite picture = WzResTool::LoadAssetSync<Sprite>(GameDynamicRes::GetPostCardBg(group.background));
  return picture ? picture : WzResTool::LoadAssetSync<Sprite>(GameDynamicRes::PostCardDefaultBg);
}

PostcardSheet::Details DetailsOf(const Card& card) {
  const DataLevelgroup& group = *card.group;
  const auto* listed = ConfigChapterList::GetDisplayChapterListItem(std::to_string(group.ChapterId));
  const DataChapter* chapter = listed ? listed->ChapterItem : nullptr;
  return {.picture = PictureOf(group),
          .flag = postcard::LoadFlag(chapter ? GameDynamicRes::GetGameWinFlag(chapter->flag) : ""),
          .place = kit::Key(group.title),
          .country = chapter ? kit::Key(chapter->title) : kit::Caption(),
          .levels = postcard::LevelRange(group.BaseLevel, group.LastLevel),
          .date = Tools::GetDateTimeByStamp(card.timestamp, MultiLanguageManager::Instance().GetCurrentLanguageCode())};
}

/// A postcard that hangs from a peg.
class CollectViewCellItem : public kit::Tappable {
 public:
  CollectViewCellItem() : Tappable(kCardSize, [this] { GetInParents<CollectView>()->ShowPostCard(card_); }) {}

  void SetPostCardInfo(const Card& card) {
    card_ = card;
    SetName("postcard_" + card.group->id);
    look_->Photo().Style().fill = kWhite;
    look_->Photo().Style().picture = PictureOf(*card.group);
    look_->SetTitle(kit::Key(card.group->title));
  }

 private:
  void Build() override {
    look_ = &Face().Add<kit::Postcard>("look", kCardSize);
    kit::Icon(Face(), "peg", "UIImage/foot/peg", 76).At(Align::Top, 0, kPlaces.peg);
    SetPivot(Align::Top);
  }

  Card card_;
  kit::Postcard* look_ = nullptr;
};

/// A length of twine with two postcards swaying on it. Under the large card's veil they hold still, for each step of
/// their sway would cost the veil and the card over them again.
class CollectViewCell : public TableViewCell {
 public:
  void Update() override {
    const auto* album = GetInParents<CollectView>();
    if (album && album->IsPostCardOver()) return;
    swayed_ += Time::Delta();
    // Every card of the album steps on the beats of one clock, so that they all turn in the same frames and those
    // between draw nothing again: cards that stepped each on its own, at the pace of their eased turns, had most
    // frames drawn over the backdrop's copy.
    const auto beat = static_cast<int64_t>(std::floor(Time::Now() * kSwayBeats));
    if (std::exchange(beat_, beat) == beat) return;
    for (size_t i = 0; i < items_.size(); ++i) {
      const float side = i == 0 ? -1.0f : 1.0f;
      // From one end to the other in this long, and back, easing in and out.
      const double length = 2.4 + side * 0.3, along = std::fmod(swayed_, 2 * length) / length;
      const double eased = 0.5 - 0.5 * std::cos(std::numbers::pi * (along <= 1 ? along : 2 - along));
      const float from = side * -0.6f, to = side * 2.2f;
      const float turn = from + (to - from) * static_cast<float>(eased);
      items_[i]->SetRotation(std::round(turn * kSwaySteps) / kSwaySteps);
    }
  }

  void OnCellShow(int, const ITableViewCellData* cellData) override {
    const auto& cards = static_cast<const CollectCellLevelGroupData*>(cellData)->cards;
    for (size_t i = 0; i < items_.size(); ++i) {
      items_[i]->SetActive(i < cards.size());
      if (i < cards.size()) items_[i]->SetPostCardInfo(cards[i]);
    }
  }

 private:
  void Build() override {
    Add<Image>("twine", "UIImage/foot/twine").Sized(1040, 80).At(Align::Top, 0, kPlaces.twine);
    for (const float side : {-1.0f, 1.0f}) {
      auto& item = Add<CollectViewCellItem>("postcard");
      item.At(Align::Top, side * kPlaces.cardsX, kPlaces.cardsY);
      // In steps of a sixth of a degree, which move a corner by less than a pixel.
      item.SetRotation(std::round(side * -0.6f * kSwaySteps) / kSwaySteps);
      items_.push_back(&item);
    }
  }

  std::vector<CollectViewCellItem*> items_;
  /// The time it has swayed, and the beat on which it last stepped.
  double swayed_ = 0;
  int64_t beat_ = -1;
};

REGISTER_TEMPLATE(CollectViewCell, kTemplateFolder + "CollectItem2");

}  // namespace

/// The large card over the collection, which a tap turns over.
class CollectViewPostCard : public Node {
 public:
  void Show(const Card& card) {
    SetActive(true);
    sheet_->Set(DetailsOf(card));
    tapArea_->SetInteractable(true);
    settled_ = false;
    PlayClip(*this, "Enter", [this] { settled_ = true; });
  }

  /// Come in and not yet leaving.
  bool IsSettled() const { return IsActive() && settled_; }

  void OnBackClick() {
    if (!std::exchange(settled_, false)) return;
    SoundManager::PlayButtonClick();
    PlayClip(*this, "Exit", [this] { SetActive(false); });
  }

 private:
  void Build() override {
    kit::Backing(*this, kit::Flat(kit::kNight.WithAlpha(0.76f), 0)).SetHitTarget(true);
    Node& content = Add("content");
    kit::Rays(content, 1150);
    tapArea_ = &content.Add<kit::Tappable>("postcard", PostcardSheet::kSize, [this] { OnPostCardClick(); })
                    .SetSound(SOUND_NAME::PostCardFlip);
    tapArea_->SetPressScale(0.97f).SetRotation(2);
    sheet_ = &tapArea_->Face().Add<PostcardSheet>("card");
    kit::CloseButton(content, [this] { OnBackClick(); }).SetSound("").SetPosition(kPlaces.close);
    AddClip(*this, "Enter",
            [this, &content](Tween clip) { clip.Append(kit::FadeIn(*this)).Join(kit::PopIn(content)); });
    AddClip(*this, "Exit",
            [this, &content](Tween clip) { clip.Append(kit::FadeOut(*this)).Join(kit::PopOut(content)); });
  }

  void OnPostCardClick() {
    if (!settled_) return;
    tapArea_->SetInteractable(false);
    sheet_->Turn([this] { tapArea_->SetInteractable(true); });
  }

  Button* tapArea_ = nullptr;
  PostcardSheet* sheet_ = nullptr;
  /// Neither coming nor going.
  bool settled_ = false;
};

// CollectViewDataSource

void CollectViewDataSource::InitChapterList() {
  const DPlayData& play = DPlayData::Instance();
  const auto& groups = ConfigChapterList::GetLevelGroupList();
  const int finished = std::min(play.CompletedLevelGroupCount(), static_cast<int>(groups.size()));
  cellDataList_.clear();
  for (int i = 0; i < finished; ++i) {
    if (i % kCardsPerRow == 0) cellDataList_.emplace_back().CellIndex = i / kCardsPerRow;
    cellDataList_.back().cards.push_back({groups[i], play.GetLevelGroupCompleteTime(i)});
  }
}

Vec2 CollectViewDataSource::SizeForCell(int) { return {Screen::kDesignSize.x, kRowHeight}; }

std::string CollectViewDataSource::PrefabForIdentifier(const std::string& identifier) {
  return kTemplateFolder + identifier;
}

TableViewStart CollectViewDataSource::InitShowCellInfo() { return {NumberOfCells() - 1, kRowHeight, true}; }

// CollectView

void CollectView::Build() {
  postcard::Backdrop(*this);
  content_ = &Add("content").Stretch();
  tableView_ = &content_->Add<TableView>("table", TableView::Options{.headSpace = 24, .tailSpace = kBannerTailSpace});
  tableView_->Stretch({.top = kTopBarHeight}).SetClip(true, {0, 30});

  Node& bar = content_->Add("top_bar").SetAnchors(Align::TopLeft, Align::TopRight).At(0, -kTopBarHeight / 2);
  kit::IconButton(bar, "back", "Kit/back", [] {
    UI().HandleUIBackAction();
  }).At(Align::Left, kPlaces.barButtonInset, 0);
  kit::Text(bar, "title", kit::Key("postcard_title"), kit::Headline(60), 480);
  kit::IconButton(bar, "home", "Kit/home", [this] { ExitCollectView(); }).At(Align::Right, -kPlaces.barButtonInset, 0);
  postCard_ = &Add<CollectViewPostCard>("large_card");
  postCard_->Stretch();

  AddClip(*this, "anim_show", [this](Tween clip) {
    clip.Append(kit::FadeIn(*this)).Join(kit::SlideIn(*tableView_, {0, -120}));
  });
  AddClip(*this, "anim_hide", [this](Tween clip) { clip.Append(kit::FadeOut(*this)); });
}

void CollectView::AdjustSafeArea() {
  content_->SetInsets({.top = Devices::GetRawSafeArea().top / Screen::ScaleFactor()});
}

void CollectView::OnOpen(const PanelData&) {
  postCard_->SetActive(false);
  dataSource_.InitChapterList();
  tableView_->SetDataSource(this, &dataSource_);
  PlayViewAnimatorShow();
}

void CollectView::ShowPostCard(const Card& card) { postCard_->Show(card); }

bool CollectView::IsPostCardOver() const { return postCard_->IsSettled(); }

void CollectView::OnInvokeNativeBackTrigger() {
  if (!BIsShown()) return;
  if (postCard_->IsActive()) return postCard_->OnBackClick();
  // Opening this screen closed the level's, so closing alone would leave nothing on show.
  Close();
  if (!GameManager::Instance().OnGameStart(GamePlayType::Normal)) HomeRoute::Show();
}

void CollectView::ExitCollectView() {
  if (!BIsShown()) return;
  Close();
  HomeRoute::Show();
}
