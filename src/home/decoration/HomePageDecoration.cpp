/*
 * Lists the story's scenes as a scrolling column of cards and opens what fits the one tapped. Each
 * time the page is about to show, it takes the scenes afresh from `DecorationManager`, turns their
 * order round behind a null entry for the coming-soon card, and hands them to the list. The list
 * binds its rows to cards by index, then scrolls to a scene in work. A card keeps pointers to its
 * scene and to the page and passes a tap back to the page, which decides by the scene's state at
 * that moment.
 */
#include "home/decoration/HomePageDecoration.h"

#include "engine/scene/Templates.h"
#include "home/HomePage.h"
#include "home/decoration/DecorationBtns.h"
#include "home/decoration/DecorationManager.h"
#include "home/pager/PageDragController.h"
#include "resources/WzResTool.h"
#include "resources/sound/SoundManager.h"
#include "services/analytics/Logger.h"
#include "ui/kit/Kit.h"

REGISTER_TEMPLATE(HomePageDecoration, "UIPrefab/Elements/Home/Decoration/Decoration");

namespace {

/// Where its parts stand, from their anchors.
constexpr struct {
  Vec2 gray{0, 32};
  Vec2 future{0, 32};
  Vec2 complete{-60, -60};
  Vec2 progress{0, 10};
  Vec2 text{0, 48};
} kPlaces;

// The list reaches half of `kListWidth` to each side of the middle: 340 and 340 for 680, which is
// 60 more than a card's width of 620.
constexpr float kCardGap = 36, kListWidth = 680, kListPadding = 20;
constexpr int kFrames = 3;

// A null scene counts as `Close`, so the coming-soon entry is never taken for one in work.
bool InWork(const StoryScene* scene) {
  const StoryState state = scene ? scene->State() : StoryState::Close;
  return state == StoryState::Open || state == StoryState::Lock || state == StoryState::Progress;
}

}  // namespace

// A card

void DecorationPreviewVisual::Build() {
  SetSize(kSize);
  // The tap reads `scene_` and `ui_` when it happens, so a card bound again reports its new scene,
  // and the coming-soon card reports nothing.
  auto& btn = Add<kit::Tappable>("card", kSize, [this] {
    if (ui_ && scene_) ui_->OnPreviewBtn(scene_);
  });
  // The button stays silent because `OnPreviewBtn` plays the click itself.
  btn.SetSound("");
  btn_ = &btn;
  frame_ = &btn.Add<Image>("frame", "", ImageMode::Stretch);
  frame_->Stretch();
  icon_ = &btn.Add<Image>("icon", "", ImageMode::Cover);
  // These insets leave 564 by 300 of the 620 by 420 card, with the deeper strip of 92 kept for the
  // title. The `gray` and `future` plates repeat that size, and their offset of 32, half of 92 -
  // 28, centres them over the picture. A change here has to be made there too.
  icon_->Stretch({28, 28, 28, 92});
  gray_ = &kit::Plate(btn, "gray", kit::Flat(kit::kNight.WithAlpha(0.45f), 18), {kSize.x - 56, kSize.y - 120});
  gray_->SetPosition(kPlaces.gray);
  kit::Icon(*gray_, "lock", "Kit/lock", 120);
  future_ = &kit::Plate(btn, "future", kit::Flat(kit::kNight.WithAlpha(0.55f), 18), {kSize.x - 56, kSize.y - 120});
  future_->SetPosition(kPlaces.future);
  kit::Icon(*future_, "sparkle", "Kit/sparkle", 150);
  complete_ = &kit::Icon(btn, "complete", "Kit/check", 110);
  complete_->SetColor(kit::Green.top).SetAnchor(Align::TopRight).SetPosition(kPlaces.complete);
  progress_ = &btn.Add("progress").SetPosition(kPlaces.progress);
  progressBar_ = &progress_->Add<kit::Bar>("bar", Vec2{360, 48});
  text_ = &kit::Text(btn, "text", "", kit::Ink(36), kSize.x - 80);
  text_->SetAnchor(Align::Bottom).SetPosition(kPlaces.text);
}

void DecorationPreviewVisual::Setup(StoryScene* scene, int idx, HomePageDecoration* ui) {
  scene_ = scene;
  idx_ = idx;
  ui_ = ui;
  btn_->SetName(scene ? fmt::format("scene_{0}", scene->Id()) : "coming_soon");
  InitView();
}

void DecorationPreviewVisual::InitView() {
  // A card can be bound again to a scene in another state, so the parts that depend on the state
  // are reset first; otherwise an earlier check mark or grey picture would stay on.
  for (Node* node : {gray_, progress_, complete_, future_}) node->SetActive(false);
  icon_->SetGrey(false);
  // The frame goes by the place in the list, not by the scene: card 4 takes frame 4 % 3 = 1.
  static_cast<Image*>(frame_)->SetPicture(fmt::format("UIImage/story/decoration/story_frame_{0}", idx_ % kFrames));
  // The null scene has to leave here, since everything below reads `scene_`.
  if (!scene_) {
    future_->SetActive(true);
    icon_->SetPicture("UIImage/story/decoration/story_comingsoon");
    text_->SetText(Tr("story_comingsoon"));
    return;
  }
  const int id = scene_->Id();
  switch (scene_->State()) {
    case StoryState::Open:
    case StoryState::Lock:
    case StoryState::Progress: {
      icon_->SetPicture(DecorationManager::GetResBeforeImg(id));
      progress_->SetActive(true);
      const auto progress = DecorationManager::Instance().GetFixProgress(scene_);
      auto* bar = static_cast<kit::Bar*>(progressBar_);
      bar->SetValue(progress.Share());
      // With 3 of 8 fixed, the label reads "3/8" over a bar set from the same progress.
      bar->GetLabel().SetText(fmt::format("{0}/{1}", progress.fixedValue, progress.totalValue));
      break;
    }
    case StoryState::Complete:
      icon_->SetPicture(DecorationManager::GetResAfterImg(id));
      complete_->SetActive(true);
      break;
    // `Close` and `MiniGame` both end here and look alike: the picture from before the work,
    // greyed under the lock.
    default:
      icon_->SetPicture(DecorationManager::GetResBeforeImg(id));
      icon_->SetGrey(true);
      gray_->SetActive(true);
      break;
  }
  text_->SetText(Tr(scene_->config.title));
}

// The list

void DecorationListAdapter::RefreshView(std::vector<StoryScene*> infos, HomePageDecoration* ui) {
  SetAlpha(0);
  // The row callbacks read `data_` by index, so it is replaced before `SetRows` asks for its size
  // and shows rows from it.
  data_ = std::move(infos);
  ui_ = ui;
  SetRows({.count = static_cast<int>(data_.size()),
           .length = [](int) { return DecorationPreviewVisual::kSize.y; },
           .create = [](int, Node& parent) { return &parent.Add<DecorationPreviewVisual>("card"); },
           .show = [this](int index,
                          Node& row) { static_cast<DecorationPreviewVisual&>(row).Setup(data_[index], index, ui_); },
           .spacing = kCardGap,
           .head = kListPadding,
           .tail = kListPadding});
  SetDistance(0);
  ScrollTo(data_);
  SetAlpha(1);
}

// Searches from the end, so the last scene in work wins. The page passes the list reversed, which
// makes that the earliest one in the manager's order. With A complete, B in progress and C open,
// the list is null, C, B, A; index 3 is passed over and index 2, B, is brought to the middle.
void DecorationListAdapter::ScrollTo(const std::vector<StoryScene*>& infos) {
  int found = -1;
  for (int i = static_cast<int>(infos.size()) - 1; i >= 0; --i) {
    if (InWork(infos[i])) {
      found = i;
      break;
    }
  }
  // With no scene in work the list stays at row 0, which the page fills with the coming-soon card.
  if (found < 0) {
    ScrollToRow(0, 0s, 0);
    return;
  }
  ScrollToRow(found, 0s, 0.5f);
}

bool DecorationListAdapter::OnBeginDrag(const PointerEvent& event) {
  // Without a controller this check is skipped and the base class alone decides.
  if (mDragController && !mDragController->IsPageChangFinished()) return false;
  return RecyclingList::OnBeginDrag(event);
}

// The page

void HomePageDecoration::Build() {
  kit::Backing(*this, kit::Flat({kit::Purple.top.WithAlpha(0.85f), kit::kNight.WithAlpha(0.9f)}, 0));
  adapter_ = &Add<DecorationListAdapter>("list");
  // Between the top bar and the tab bar, so that no card scrolls under the counters.
  adapter_->SetAnchors(Align::Bottom, Align::Top)
      .SetInsets({-kListWidth / 2, -kListWidth / 2, HomePage::kTopHeight, HomePage::kListBottom});
  adapter_->SetClip(true, {0, kListPadding});
  adapter_->SetPageDragController(&Home().DragController());
}

void HomePageDecoration::OnEnable() {
  const auto show = [this] {
    // Only an alpha of exactly 0 is lifted; one part of the way, such as 0.5, is left alone. This
    // runs at once and again at each `ForceShowHomeDecoration` while the page is enabled.
    if (Alpha() == 0) SetAlpha(1);
  };
  show();
  EventCenter::AddListener(DecorationEvent::ForceShowHomeDecoration, WhileEnabled(), show);
}

void HomePageDecoration::OnPageWillShow() {
  AHomePage::OnPageWillShow();
  RefreshView();
}

void HomePageDecoration::RefreshView() {
  DecorationManager::Instance().CheckInit();
  // A copy, so the null entry and the reversal below leave the manager's own list as it was.
  std::vector<StoryScene*> scenes = DecorationManager::Instance().SceneDic();
  // Added last so that the reversal puts it first, at the top of the column.
  scenes.push_back(nullptr);
  std::ranges::reverse(scenes);
  adapter_->RefreshView(std::move(scenes), this);
}

void HomePageDecoration::OnPreviewBtn(StoryScene* scene) {
  if (!scene) return;
  SoundManager::PlayButtonClick();
  const auto log = [scene](std::string_view type) {
    Analysis::Logger::Log("new_scenario_tab_click", {{"scene_type", type}, {"scene_id", scene->Id()}}, false, false,
                          true);
  };
  // The state is read anew here and may differ from what the card was drawn with. A `Close` scene
  // is only logged, and a `MiniGame` one does nothing past the click sound.
  switch (scene->State()) {
    case StoryState::Open:
    case StoryState::Lock:
    case StoryState::Progress:
      log("processing");
      DecorationManager::Instance().EnterStory(scene, false);
      break;
    case StoryState::Close:
      log("locked");
      break;
    case StoryState::Complete:
      log("finished");
      UI().ShowPanel<DecorationCompleteUI>(DecorationCompleteUIArgs{.scene = scene});
      break;
    case StoryState::MiniGame:
      break;
  }
}
