#include <gtest/gtest.h>

#include "engine/widgets/Button.h"
#include "home/HomePage.h"
#include "home/decoration/DStoryLocal.h"
#include "home/decoration/DecorationBtns.h"
#include "home/decoration/DecorationFixListUI.h"
#include "home/decoration/DecorationLoadingUI.h"
#include "home/decoration/DecorationManager.h"
#include "home/decoration/DecorationUI.h"
#include "home/decoration/StoryItemLockUI.h"
#include "home/decoration/StoryScene.h"
#include "home/decoration/StorySceneVisual.h"
#include "level/screen/GameView.h"
#include "level/story/MainPlayGroundStory.h"
#include "profile/settings/Quit.h"
#include "puzzle/play/GameManager.h"
#include "puzzle/story/StoryPuzzleManager.h"
#include "save/DGuide.h"
#include "support/Frames.h"
#include "support/PanelStage.h"
#include "support/RemoteValues.h"
#include "ui/panel/UIManager.h"

namespace {

/// The shipped first place, whose item 101 costs 4 crowns.
DecorationManager& Decoration() {
  UseRemoteValues(R"({"Story": {"scene_config": {"scene_order": {"1": 1}, "unlock_condition": {"101": 4}}}})");
  DecorationManager::Instance().TryReinit();
  return DecorationManager::Instance();
}

/// The place's screen, as its loading panel opens it once the place's art is ready, in place of the home page; the
/// restore list that it opens at first has been put away by its cross, its first guide seen before.
UIPanel* OpenPlace() {
  DecorationManager& manager = Decoration();
  const StoryScene* scene = manager.CurrentScene();
  if (!scene || !StorySceneVisual::Prepare(scene->Id(), manager.ResScenePrefabPath())) return nullptr;
  manager.SetSceneGoRes(manager.ResScenePrefabPath());
  DStoryLocal::SaveShowDecorationFirstFixGuide();
  UI().HidePanel<HomePage>();
  auto* place = UI().ShowPanel<DecorationUI>();
  for (Seconds run{}; run < 3s && !UI().IsPanelShow<DecorationFixListUI>(); run += 0.1s) RunFrames(0.1s);
  RunFrames(1s);
  if (auto* list = UI().GetPanel<DecorationFixListUI>(); list && list->IsOpen()) {
    if (auto* cross = list->Find<engine::Button>("close")) cross->Click();
  }
  RunFrames(1s);
  return place;
}

/// The item's story level, as the restore list starts it over the place's screen, past its first level's intro.
UIPanel* OpenStoryLevel() {
  if (!OpenPlace()) return nullptr;
  DecorationManager& manager = DecorationManager::Instance();
  StoryItem* item = manager.GetItem(101);
  if (!item) return nullptr;
  manager.SelectItem(item);
  DStoryLocal::SaveShowStoryLevelIntro();
  DGuide::Instance().SetProgress(DGuide::FinalProgressStep);
  if (!StoryPuzzleManager::Instance().EnterStoryItemMiniGame(item->Id())) return nullptr;
  GameManager::Instance().SetViewFactory(GameViewBase::Create);
  GameManager::Instance().OnGameStart(GamePlayType::Story);
  return UI().GetPanel<MainPlayGroundStory>();
}

/// A finished place's card on the home page shows what it became.
UIPanel* OpenFinishedPlace() {
  return UI().ShowPanel<DecorationCompleteUI>(DecorationCompleteUIArgs{.scene = Decoration().CurrentScene()});
}

/// A place's loading, opened by its card on the home page, while its art is downloaded.
UIPanel* LoadPlace() { return UI().ShowPanel<DecorationLoadingUI>(); }

/// An item that waits for its price, tapped in the place.
UIPanel* OpenLockedItem() {
  StoryItem* item = Decoration().GetItem(101);
  return item ? UI().ShowPanel<StoryItemLockUI>(StoryItemLockUI::Data{StoryItemLockUIArgs{.item = item}}) : nullptr;
}

}  // namespace

PANEL_STAGE(DecorationUI, {.Open = OpenPlace});
// The place's screen over it keeps the key, and nothing asks to leave the game.
PANEL_STAGE(MainPlayGroundStory, {.Open = OpenStoryLevel, .ComingIn = 2s, .ExpectAfterKey = [] {
                                    EXPECT_TRUE(UI().IsPanelShow<DecorationUI>());
                                    EXPECT_FALSE(UI().GetPanel<Quit>());
                                  }});
// Met before the download ends; here it fails, and the retry that it offers over itself is no answer to the key.
PANEL_STAGE(DecorationLoadingUI,
            {.Open = LoadPlace, .ComingIn = 0.3s, .ExpectAfterKey = [] { EXPECT_FALSE(UI().GetPanel<Quit>()); }});
PANEL_STAGE(DecorationCompleteUI, {.Open = OpenFinishedPlace});
PANEL_STAGE(StoryItemLockUI, {.Open = OpenLockedItem});
